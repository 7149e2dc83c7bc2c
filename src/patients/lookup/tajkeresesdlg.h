#pragma once
// "TAJ szám keresése": finds anybody of the register by TAJ number and shows name, birth date,
// address and the enrolment and de-registration dates. The current patient is not changed.
#include <QDialog>
#include <memory>

namespace Ui {
class TTajkeresesDlg;
}

class TTajkeresesDlg : public QDialog {
 public:
  explicit TTajkeresesDlg(QWidget* parent = nullptr);
  ~TTajkeresesDlg() override;

  void FormShow();
  void KeresesBtnClick();

 private:
  // The layout (tajkeresesdlg.ui).
  std::unique_ptr<Ui::TTajkeresesDlg> ui_;
};

inline TTajkeresesDlg* TajkeresesDlg = nullptr;

void ShowTajkeresesDlg();
