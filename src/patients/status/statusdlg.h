#pragma once
// "Gyermek status-vizsgálatok": a child's periodic status examinations. The first page lists
// the earlier ones with their growth percentiles (edits there are written back at close), the
// second records a new one for the visit open on the visit sheet.
#include <QDialog>
#include <QMap>
#include <QVariantMap>
#include <memory>
#include <vector>

#include "patients/status/statuscurrent.h"
#include "patients/status/statusstore.h"
#include "platform/ui/refusedrows.h"

class QLabel;
class QLineEdit;
class QWidget;
namespace Ui {
class TStatusDlg;
}

namespace statusdlg {
inline constexpr int kHelpContext = 630;
}

class TStatusDlg : public QDialog {
 public:
  explicit TStatusDlg(QWidget* parent = nullptr);
  ~TStatusDlg() override;

  void FormShow();
  void SetMezoDefault();
  void StatusComboUpdate();
  void StatusComboChange();
  // False when nothing was stored (no kind chosen, or the insert failed).
  bool RogzitBtnClick();
  void TorlesBtnClick();
  bool PrintBtClick();
  void qStatusAfterScroll();
  void PageControl1Change();
  void BNOBtnClick();
  bool BNOEditExit();
  void GBNOEditExit();
  // Leaving a measure: false (with the warning) when the text is no number.
  bool SulyEditExit();
  bool HosszEditExit();
  bool FejEditExit();
  bool MellEditExit();
  void TablazatBtnClick();
  void OtevesStatusBtnClick();
  // Writes the list page's edits, each examination on its own; false (the error shown, the edits
  // kept) when that failed. A value the database refuses keeps its examination's edits, nothing of
  // it stored, and the list stands on it, its field named; the other examinations are written.
  bool FormClose();
  int CurrentRow() const;
  void SelectRow(int row);

 protected:
  void reject() override;
  void accept() override;

 private:
  void Reload(int selectRow);
  void ApplyEntryLayout(const QString& code);
  void ApplyListLayout(const QString& code);
  void ListEditChanged(const QString& column);
  void TellRefused(const std::vector<platform::ui::RefusedRow>& refused);
  QMap<int, QVariantMap> pending_;  // list-page edits by row key
  QMap<int, statusstore::StatusRow> readById_;  // the edited rows as read
  bool showing_ = false;            // filling the list page's edits from a row
  std::vector<statusstore::StatusRow> Rows;  // the list, in the grid's order
  statuscurrent::Publication shown_;         // the row on show, for the five-year sheet

  QMap<QString, QLineEdit*> RegiEdits;  // by column: SULY, HOSSZ, FK, MK, GBNO and the findings
  QMap<QString, QLabel*> RegiLabels;    // the captions of the optional finding rows, by column
  QMap<QString, QLineEdit*> UjEdits;  // by column: the findings
  QMap<QString, QLabel*> UjLabels;

  // The layout (statusdlg.ui).
  std::unique_ptr<Ui::TStatusDlg> ui_;
};

inline TStatusDlg* StatusDlg = nullptr;

void ShowStatusDlg();
