#pragma once
// "Beadott kötelező oltások összesítése": the vaccine usage of a period per product and batch,
// and its printout on the list printer.
#include <QDialog>
#include <memory>
#include <vector>

#include "vaccination/usage/vaccineusage.h"

namespace Ui {
class TOltasosszDlg;
}

class TOltasosszDlg : public QDialog {
 public:
  explicit TOltasosszDlg(QWidget* parent = nullptr);
  ~TOltasosszDlg() override;

  void FormShow();
  void OsszesitBtnClick();
  // The usage last summed up (an empty list before the first); true when printed.
  bool ListaPrintClick();

 private:
  std::vector<vaccineusage::Usage> rows_;
  QDate from_, to_;

  // The layout's widgets (oltasosszdlg.ui).
  std::unique_ptr<Ui::TOltasosszDlg> ui_;
};

inline TOltasosszDlg* OltasosszDlg = nullptr;

void ShowOltasosszDlg();
