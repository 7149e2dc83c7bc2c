#pragma once
// "Keresőképtelenségi statisztika": the sick-pay cases of a year and their days of incapacity.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;
namespace Ui {
class TStatKkeptelenDlg;
}

class TStatKkeptelenDlg : public QDialog {
 public:
  explicit TStatKkeptelenDlg(QWidget* parent = nullptr);
  ~TStatKkeptelenDlg() override;

  // Any year up to the current one, the current one chosen; the results blank.
  void FormShow();
  void SzamlalBtnClick();

 private:
  void TakeWidgets(const Ui::TStatKkeptelenDlg& ui);

  QSpinBox* Evszam;
  QPushButton* SzamlalBtn;
  QLineEdit* ossztp;
  QLineEdit* ossznap;
  QPushButton* btnKilep;
};

inline TStatKkeptelenDlg* StatKkeptelenDlg = nullptr;

void ShowStatKkeptelenDlg();
