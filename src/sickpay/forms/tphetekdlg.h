#pragma once
// "Táppénzes hetek": the certificate periods of a case, to choose which to print and to move a
// period before printing it. The case dialog and the sick-pay log open it on their own table.
#include <QDialog>
#include <memory>
#include <vector>

#include "sickpay/forms/certificateperiods.h"
#include "sickpay/forms/certificateprint.h"

class QAction;
namespace Ui {
class TTPhetekDlg;
}

class TTPhetekDlg : public QDialog {
 public:
  // Works on the caller's `table`, which lives as long as the caller; `closed`: the case has a
  // closing date, which then goes on its last form.
  TTPhetekDlg(std::vector<certificateperiods::Period>& table, certificateprint::CertificateCase certificate,
              bool closed, QWidget* parent = nullptr);
  ~TTPhetekDlg() override;

  // Ticks the last period and makes the first current.
  void FormShow();
  // A click on a period opens it for editing.
  void GridCellClick(int row, int column);
  // "Nyomtatás": the ticked periods in table order; false when a print failed (the rest is not
  // printed and the dialog stays open).
  bool btnTPNyomtClick();
  void PrintbeallClick();

 private:
  void FillGrid();
  void CheckChanged(int row, int column);

  std::vector<certificateperiods::Period>& table_;
  certificateprint::CertificateCase certificate_;
  bool closed_;
  QAction* Printbeall;
  std::unique_ptr<Ui::TTPhetekDlg> ui_;
};

inline TTPhetekDlg* TPhetekDlg = nullptr;

void ShowTPhetekDlg(std::vector<certificateperiods::Period>& table, const certificateprint::CertificateCase& certificate,
                    bool closed);
