#pragma once
// "Keresés a naptárban": finds the last entry that starts with a text, or the last entry of a
// chosen patient, and leaves it in appointments::SearchHit for the calendar to move to.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TNaptarKeresDlg : public QDialog {
 public:
  explicit TNaptarKeresDlg(QWidget* parent = nullptr);
  ~TNaptarKeresDlg() override;

  QLabel* Label1;
  QLineEdit* KeresEdit;
  QPushButton* KeressBtn;
  QPushButton* BetegKeresBtn;
  QPushButton* KilepBtn;

  void FormShow();
  void KeressBtnClick();
  void BetegKeresBtnClick();
};

inline TNaptarKeresDlg* NaptarKeresDlg = nullptr;

void ShowNaptarKeresDlg();
