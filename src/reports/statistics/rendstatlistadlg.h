#pragma once
// "Rendelési statisztika   (listázva: n)": the rows of the consultation statistics listing the
// criteria form made, in a grid, printed with the layout of their mode.
#include <QDialog>

#include "reports/statistics/consultationstats.h"

class QPushButton;
namespace platform::ui {
class DataGrid;
}
namespace Ui {
class TRendStatlistaDlg;
}

class TRendStatlistaDlg : public QDialog {
 public:
  explicit TRendStatlistaDlg(consultationstats::Listing listing, QWidget* parent = nullptr);
  ~TRendStatlistaDlg() override;

  void FormShow();
  // "Nyomtat": the grid is held still while the listing prints.
  void OsszPrintBtnClick();

 private:
  const consultationstats::Listing listing_;
  void TakeWidgets(const Ui::TRendStatlistaDlg& ui);
  platform::ui::DataGrid* StatGrid;
  QPushButton* OsszPrintBtn;
  QPushButton* KilepBtn;
};

inline TRendStatlistaDlg* RendStatlistaDlg = nullptr;

void ShowRendStatlistaDlg(const consultationstats::Listing& listing);
