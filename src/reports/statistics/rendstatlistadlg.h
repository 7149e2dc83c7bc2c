#pragma once
// "Rendelési statisztika   (listázva: n)": the rows of the consultation statistics listing the
// criteria form made, in a grid, printed with the layout of their mode.
#include <QDialog>
#include <memory>

#include "reports/statistics/consultationstats.h"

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

  // The layout's widgets (rendstatlistadlg.ui).
  std::unique_ptr<Ui::TRendStatlistaDlg> ui_;
};

inline TRendStatlistaDlg* RendStatlistaDlg = nullptr;

void ShowRendStatlistaDlg(const consultationstats::Listing& listing);
