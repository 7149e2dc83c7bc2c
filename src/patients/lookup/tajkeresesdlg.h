#pragma once
// "TAJ szám keresése": finds anybody of the register by TAJ number and shows name, birth date,
// address and the enrolment and de-registration dates. The current patient is not changed.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TTajkeresesDlg : public QDialog {
 public:
  explicit TTajkeresesDlg(QWidget* parent = nullptr);
  ~TTajkeresesDlg() override;

  void FormShow();
  void KeresesBtnClick();

 private:
  QLineEdit* TajEdit;        // at most 9 characters
  QLabel* NevLabel;          // after "Név:"
  QLabel* SzulLabel;         // after "Szül. dátum:"
  QLabel* CimLabel;          // after "Lakcím:"
  QLabel* BeLabel;           // after "Bejelentkezett:"
  QLabel* KiLabel;           // after "Kijelentkezett:"
  QPushButton* KeresesBtn;
  QPushButton* BezarBtn;
};

inline TTajkeresesDlg* TajkeresesDlg = nullptr;

void ShowTajkeresesDlg();
