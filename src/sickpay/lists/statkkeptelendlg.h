#pragma once
// "Keresőképtelenségi statisztika": the sick-pay cases of a year and their days of incapacity.
#include <QDialog>
#include <memory>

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
  std::unique_ptr<Ui::TStatKkeptelenDlg> ui_;
};

inline TStatKkeptelenDlg* StatKkeptelenDlg = nullptr;

void ShowStatKkeptelenDlg();
