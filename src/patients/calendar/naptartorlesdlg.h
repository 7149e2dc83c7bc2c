#pragma once
// "Naptár törlése": deletes the appointment book's entries older than a chosen day.
#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

class TNaptarTorlesDlg : public QDialog {
 public:
  explicit TNaptarTorlesDlg(QWidget* parent = nullptr);
  ~TNaptarTorlesDlg() override;

  void FormShow();
  void TorlesBtnClick();

 private:
  QLabel* Label1;
  QDateEdit* DatumEdit;
  QPushButton* TorlesBtn;
  QPushButton* MegsemBtn;
};

inline TNaptarTorlesDlg* NaptarTorlesDlg = nullptr;

void ShowNaptarTorlesDlg();
