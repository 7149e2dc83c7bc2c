#pragma once
// "Naptár törlése": deletes the appointment book's entries older than a chosen day.
#include <QDialog>
#include <memory>

namespace Ui {
class TNaptarTorlesDlg;
}

class TNaptarTorlesDlg : public QDialog {
 public:
  explicit TNaptarTorlesDlg(QWidget* parent = nullptr);
  ~TNaptarTorlesDlg() override;

  void FormShow();
  void TorlesBtnClick();

 private:
  // The layout (naptartorlesdlg.ui).
  std::unique_ptr<Ui::TNaptarTorlesDlg> ui_;
};

inline TNaptarTorlesDlg* NaptarTorlesDlg = nullptr;

void ShowNaptarTorlesDlg();
