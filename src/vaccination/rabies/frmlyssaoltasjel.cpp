/*
 * The rabies vaccination report for the current patient. For each dose it holds a given tick, a
 * date that can be edited only once the tick is set, and a doctor. It also has mutually exclusive
 * reason boxes and the vaccine's details. FormShow resets dates and doctors on each showing; a
 * print gathers the widgets into a lyssaoltasjel::Report and sends it to the list printer.
 */
#include "vaccination/rabies/frmlyssaoltasjel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/controls/numberfield.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "platform/report/output.h"
#include "platform/ui/workwindow.h"
#include "ui_frmlyssaoltasjel.h"
#include "vaccination/rabies/exclusiveboxes.h"
#include "vaccination/rabies/lyssaoltasjel.h"

TfrmLyssaOltasJel::TfrmLyssaOltasJel(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TfrmLyssaOltasJel>()) {
  ui_->setupUi(this);
  // The index in each list is the dose's index, matching across given_, dates_ and doctors_.
  given_ = {ui_->chk1, ui_->chk2, ui_->chk3, ui_->chk4, ui_->chk5};
  dates_ = {ui_->dtpOltido1, ui_->dtpOltido2, ui_->dtpOltido3, ui_->dtpOltido4, ui_->dtpOltido5};
  doctors_ = {ui_->edOltorvos1, ui_->edOltorvos2, ui_->edOltorvos3, ui_->edOltorvos4, ui_->edOltorvos5};
  reasons_ = {ui_->chkOltasisor1, ui_->chkOltasisor2, ui_->chkOltasisor3};
  numberfield::Take(ui_->edAdag, numberfield::Kind::Digits);  // a number of doses
  // A dose's date is typed only once the dose is ticked as given.
  for (int i = 0; i < lyssaoltasjel::kDoses; ++i)
    connect(given_[i], &QCheckBox::toggled, dates_[i], &QWidget::setEnabled);
  // At most one reason can be ticked, but none is also allowed.
  exclusiveboxes::MakeExclusive(reasons_);
  connect(ui_->btnPrint, &QPushButton::clicked, this, [this] {
    if (btnPrintClick()) accept();
  });
  connect(ui_->btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->btnPrint, ui_->btnKilep});
}

TfrmLyssaOltasJel::~TfrmLyssaOltasJel() {
  if (frmLyssaOltasJel == this) frmLyssaOltasJel = nullptr;
}

void TfrmLyssaOltasJel::FormShow() {
  ui_->lblNev->setText(currentpatient::Get().CurrentPatientName);
  for (int i = 0; i < lyssaoltasjel::kDoses; ++i) {
    dates_[i]->setDate(QDate::currentDate());
    // The toggled connection reacts only to changes, so the date's initial enabled state is set
    // here from the tick.
    dates_[i]->setEnabled(given_[i]->isChecked());
    // Each dose's doctor starts as the current doctor and can be overwritten.
    doctors_[i]->setText(merkunit::CurrentDoctorName);
  }
  merkunit::ScaleFormToScreen(this);
}

bool TfrmLyssaOltasJel::btnPrintClick() {
  const currentpatient::Patient& patient = currentpatient::Get();
  lyssaoltasjel::Report r;
  r.oltottneve = patient.CurrentPatientName;
  r.szuldatum = patient.BirthDateText();
  r.lakcim = patient.CurrentPatientAddress;
  r.orvosneve = merkunit::CurrentDoctorName;
  r.rendelocime = merkunit::OperatorAddress;
  r.oltoanyag = ui_->edOltoanyag->text();
  r.gysz = ui_->edGysz->text();
  r.adag = ui_->edAdag->text();
  for (int i = 0; i < lyssaoltasjel::kDoses; ++i)
    r.doses[i] = {given_[i]->isChecked(), dates_[i]->date(), doctors_[i]->text()};
  for (int i = 0; i < reasons_.size(); ++i)
    if (reasons_[i]->isChecked()) r.reason = i;
  r.egyeb = ui_->edOltsorEgyeb->text();
  // The report's date is always the day of printing.
  r.today = QDate::currentDate();
  r.copies = ui_->spNyPeldany->value();
  return platform::report::Print(lyssaoltasjel::PrepareLyssaOltasiJel(r),
                                 printplace::PrintOptionsFor(printplace::Printout::List, r.copies));
}

void ShowfrmLyssaOltasJel() {
  modal::Run<TfrmLyssaOltasJel>(frmLyssaOltasJel, [] { return new TfrmLyssaOltasJel(platform::ui::WorkWindow()); },
                                {.show = [](TfrmLyssaOltasJel& f) {
                                  f.FormShow();
                                  return true;
                                }});
}
