#pragma once
// The patient picker "Betegválasztás": chooses the patient a workflow is about and, from the
// consultation loop, what to do with that patient. Confirming fills the current-patient values
// of merkunit.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "core/merkunit.h"
#include "patients/picker/betegvalmodel.h"

namespace betegvaldlg {
inline const char* const kNoPatients = "Még nincs beteg az adatbázisban!";
inline constexpr int kHelpContext = 240;
// The grid column by which a picker last sorted: the next picker opens sorted so. Kept for the
// program run, not saved; Forget puts the name order back.
int LastSortColumn();
void ForgetSortColumn();
}  // namespace betegvaldlg
namespace Ui {
class TBetegvalDlg;
}

class TBetegvalDlg : public QDialog {
 public:
  explicit TBetegvalDlg(QWidget* parent = nullptr);
  ~TBetegvalDlg() override;

  // The object name of an action's mode button; empty for paPickOnly.
  static QString ModeButtonName(merkunit::TPickerAction action);
  // Whether the button is painted as the chosen one.
  static bool IsHighlighted(const QPushButton* button);

  // Handlers.
  void FormShow();
  // The first paint: an empty register closes the picker with a notice.
  void FormFirstPaint();
  void TitleClick(int column);
  // A typed character (u'\b' for Backspace) while the grid has the focus.
  void GridKeyPress(QChar key);
  void AmbRejtBoxClick();
  void ModeButtonClick(merkunit::TPickerAction action);
  void OKBtnClick();
  void NaptarBtnClick();

  // The row under the cursor; -1 when the list is empty.
  int CurrentRow() const;
  void SetCurrentRow(int row);
  // Whether a row was confirmed (the current patient is then that row's).
  bool Confirmed() const { return confirmed_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The mode button of an action; nullptr for paPickOnly.
  QPushButton* ModeButton(merkunit::TPickerAction action) const;
  void OpenQuery();
  void PaintTitles(int column);
  void UpdateOjoteLabel();
  betegvaldlg::IncrementalSearch search_;
  bool showHandled_ = false;
  bool confirmed_ = false;
  std::map<int, QPushButton*> modeButtons_;
  betegvaldlg::BetegvalModel* qBeteg;

  // The layout (betegvaldlg.ui).
  std::unique_ptr<Ui::TBetegvalDlg> ui_;
};

inline TBetegvalDlg* BetegvalDlg = nullptr;

// Sets PickerAction, shows the picker modally and frees it; true when a row was confirmed.
bool ShowBetegvalDlg(merkunit::TPickerAction action);
