/*
 * Collects the typed notice into a lyssaallatorvos::Notice, adds the operator's phone and address
 * and today's date, and prints it on the list printer in the number of copies chosen. The dialog
 * closes only when the print reports success.
 */
#include "vaccination/rabies/frmlyssaallatorvos.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "platform/report/output.h"
#include "platform/ui/workwindow.h"
#include "ui_frmlyssaallatorvos.h"
#include "vaccination/rabies/lyssaallatorvos.h"

TfrmLyssaAllatorvos::TfrmLyssaAllatorvos(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TfrmLyssaAllatorvos>()) {
  ui_->setupUi(this);
  connect(ui_->btnPrint, &QPushButton::clicked, this, [this] {
    // A print that did not happen keeps the dialog and its typed fields for another try.
    if (btnPrintClick()) accept();
  });
  connect(ui_->btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->btnPrint, ui_->btnKilep});
}

TfrmLyssaAllatorvos::~TfrmLyssaAllatorvos() {
  // Clears the global only when it points at this instance.
  if (frmLyssaAllatorvos == this) frmLyssaAllatorvos = nullptr;
}

void TfrmLyssaAllatorvos::FormShow() {
  // The notice date starts at today on each showing, but can be changed.
  ui_->dtpDatum->setDate(QDate::currentDate());
  merkunit::ScaleFormToScreen(this);
}

bool TfrmLyssaAllatorvos::btnPrintClick() {
  lyssaallatorvos::Notice n;
  n.allatorvos = ui_->edAllatorvos->text();
  n.datum = ui_->dtpDatum->date();
  n.gazdanev = ui_->edGazdanev->text();
  n.gazdacim = ui_->edGazdacim->text();
  n.szin = ui_->edAllatszine->text();
  n.faj = ui_->edAllatfaja->text();
  n.fajta = ui_->edAllatfajtaja->text();
  n.allatnev = ui_->edAllatneve->text();
  n.serult = ui_->edSerultNevCimTel->text();
  n.tel = merkunit::OperatorPhone;
  n.levcim = merkunit::OperatorAddress;
  // kelt is always today, whatever date dtpDatum holds.
  n.kelt = QDate::currentDate();
  // The spin box's value sets both the Notice's copies and the printer's copy count.
  n.copies = ui_->spNyPeldany->value();
  return platform::report::Print(lyssaallatorvos::PrepareLyssaAllatorvos(n),
                                 printplace::PrintOptionsFor(printplace::Printout::List, n.copies));
}

void ShowfrmLyssaAllatorvos() {
  modal::Run<TfrmLyssaAllatorvos>(frmLyssaAllatorvos,
                                  [] { return new TfrmLyssaAllatorvos(platform::ui::WorkWindow()); },
                                  {.show = [](TfrmLyssaAllatorvos& f) {
                                    f.FormShow();
                                    return true;
                                  }});
}
