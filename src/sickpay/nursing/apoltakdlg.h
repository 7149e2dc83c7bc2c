#pragma once
// "Ápolt betegek": the register of nursed patients with a search by name as one types in the
// list; registers a new nursed patient chosen in the patient picker and opens the nursing sheet
// of the chosen one.
#include <QDialog>
#include <memory>

namespace Ui {
class TApoltakDlg;
}

namespace apoltakdlg {
inline constexpr int kHelpContext = 660;
}

class TApoltakDlg : public QDialog {
 public:
  explicit TApoltakDlg(QWidget* parent = nullptr);
  ~TApoltakDlg() override;

  void FormShow();
  // A key typed in the list (u'\b' for Backspace): the list shows the names that start with
  // the text typed so far, every name for an empty text.
  void GridKeyPress(QChar key);
  // "Új beteg": the patient confirmed in the picker becomes the next nursed patient. Opened
  // from a visit sheet, the sheet's patient stays the current patient afterwards.
  void UjBtnClick();
  void AplapBtnClick();

 private:
  // Reads the list for the search text again, standing on its last row.
  void Reload();
  std::unique_ptr<Ui::TApoltakDlg> ui_;
};

inline TApoltakDlg* ApoltakDlg = nullptr;

void ShowApoltakDlg();
