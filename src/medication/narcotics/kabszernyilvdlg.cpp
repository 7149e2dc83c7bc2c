/*
 * Lists every stored narcotics notice in a grid and prints that list. The columns come from
 * kabszer_nyilv::RegisterColumns and the rows from ReadRegister. FormShow fills the grid, selects
 * the last row and focuses the grid. PrintBtnClick passes the grid's records, the operator name
 * and the practice address line to PrepareKabszernyilv, then prints with the list print options.
 * ShowKabszernyilvDlg keeps the instance in KabszernyilvDlg, which the destructor clears.
 */
#include "medication/narcotics/kabszernyilvdlg.h"

#include <QPushButton>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "medication/narcotics/narcoticnotice.h"
#include "medication/narcotics/narcoticregister.h"
#include "platform/report/output.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/workwindow.h"
#include "ui_kabszernyilvdlg.h"

TKabszernyilvDlg::TKabszernyilvDlg(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TKabszernyilvDlg>()) {
  ui_->setupUi(this);
  ui_->KabszerGrid->Model()->SetColumns(kabszer_nyilv::RegisterColumns());
  ui_->KabszerGrid->ApplyColumnWidths();
  merkunit::GiveAccelerators({ui_->PrintBtn, ui_->KilepBtn});
  // Printing leaves the dialog open; only KilepBtn closes it.
  connect(ui_->PrintBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { PrintBtnClick(); }); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TKabszernyilvDlg::~TKabszernyilvDlg() {
  if (KabszernyilvDlg == this) KabszernyilvDlg = nullptr;
}

void TKabszernyilvDlg::FormShow() {
  platform::ui::GridModel* rows = ui_->KabszerGrid->Model();
  rows->SetRows(kabszer_nyilv::ReadRegister(adatok->Adat()));
  // The last row is selected when there are rows; an empty register selects none.
  if (rows->RowCount() > 0) ui_->KabszerGrid->SetCurrentRow(rows->RowCount() - 1);
  merkunit::ScaleFormToScreen(this);
  ui_->KabszerGrid->setFocus();
}

bool TKabszernyilvDlg::PrintBtnClick() {
  // Prints the records the grid holds rather than rereading them, so the printout follows the
  // screen.
  return platform::report::Print(
      kabszer_nyilv::PrepareKabszernyilv(ui_->KabszerGrid->Model()->Records(), merkunit::OperatorName,
                                         kabszer_ert::PracticeAddressLine(merkunit::OperatorAddress, merkunit::OperatorPhone)),
      printplace::PrintOptionsFor(printplace::Printout::List));
}

void ShowKabszernyilvDlg() {
  modal::Run<TKabszernyilvDlg>(KabszernyilvDlg, [] { return new TKabszernyilvDlg(platform::ui::WorkWindow()); },
                               {.show = [](TKabszernyilvDlg& f) {
                                 f.FormShow();
                                 return true;
                               }});
}
