#pragma once
// "Beadott kötelező oltások összesítése": the vaccine usage of a period per product and batch,
// and its printout on the list printer.
#include <QDialog>
#include <vector>

#include "vaccination/usage/vaccineusage.h"

class QDateEdit;
class QPushButton;
namespace platform::ui {
class DataGrid;
}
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
  // The layout's widgets (oltasosszdlg.ui).
  void TakeWidgets(const Ui::TOltasosszDlg& ui);

  QDateEdit* DateTimePicker1;
  QDateEdit* DateTimePicker2;
  QPushButton* OsszesitBtn;
  platform::ui::DataGrid* SMDBGrid1;
  QPushButton* ListaPrint;
  QPushButton* KilepBtn;
  std::vector<vaccineusage::Usage> rows_;
  QDate from_, to_;
};

inline TOltasosszDlg* OltasosszDlg = nullptr;

void ShowOltasosszDlg();
