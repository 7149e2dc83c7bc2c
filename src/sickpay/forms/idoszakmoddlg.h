#pragma once
// "Nyomtatandó időszak": moves one certificate period to another stretch before printing.
#include <QDialog>

#include "sickpay/forms/certificateperiods.h"

class QDateEdit;
class QPushButton;
namespace Ui {
class TIdoszakModDlg;
}

class TIdoszakModDlg : public QDialog {
 public:
  // Edits `period`, which the caller's period table holds.
  explicit TIdoszakModDlg(certificateperiods::Period& period, QWidget* parent = nullptr);
  ~TIdoszakModDlg() override;

  void FormShow();
  // "Módosít": both days and the shown text go back into the period; paper and tick stay.
  void BitBtn1Click();

 private:
  void TakeWidgets(const Ui::TIdoszakModDlg& ui);

  certificateperiods::Period& period_;
  QDateEdit* DateTimePicker1;
  QDateEdit* DateTimePicker2;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
};

inline TIdoszakModDlg* IdoszakModDlg = nullptr;

void ShowIdoszakModDlg(certificateperiods::Period& period);
