#pragma once
// "Nyomtatandó időszak": moves one certificate period to another stretch before printing.
#include <QDialog>
#include <memory>

#include "sickpay/forms/certificateperiods.h"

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
  certificateperiods::Period& period_;
  std::unique_ptr<Ui::TIdoszakModDlg> ui_;
};

inline TIdoszakModDlg* IdoszakModDlg = nullptr;

void ShowIdoszakModDlg(certificateperiods::Period& period);
