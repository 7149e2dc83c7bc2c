#include "vaccination/rabies/frmlyssaoltasjel.h"

#include <QApplication>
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
#include "ui_frmlyssaoltasjel.h"
#include "vaccination/rabies/exclusiveboxes.h"
#include "vaccination/rabies/lyssaoltasjel.h"

TfrmLyssaOltasJel::TfrmLyssaOltasJel(QWidget* parent) : QDialog(parent) {
  Ui::TfrmLyssaOltasJel ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  // A dose's date is typed only once the dose is ticked as given.
  for (int i = 0; i < lyssaoltasjel::kDoses; ++i)
    connect(given_[i], &QCheckBox::toggled, dates_[i], &QWidget::setEnabled);
  exclusiveboxes::MakeExclusive(reasons_);
  connect(btnPrint, &QPushButton::clicked, this, [this] {
    if (btnPrintClick()) accept();
  });
  connect(btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({btnPrint, btnKilep});
}

void TfrmLyssaOltasJel::TakeWidgets(const Ui::TfrmLyssaOltasJel& ui) {
  lblNev = ui.lblNev;
  edOltoanyag = ui.edOltoanyag;
  edGysz = ui.edGysz;
  given_ = {ui.chk1, ui.chk2, ui.chk3, ui.chk4, ui.chk5};
  dates_ = {ui.dtpOltido1, ui.dtpOltido2, ui.dtpOltido3, ui.dtpOltido4, ui.dtpOltido5};
  doctors_ = {ui.edOltorvos1, ui.edOltorvos2, ui.edOltorvos3, ui.edOltorvos4, ui.edOltorvos5};
  reasons_ = {ui.chkOltasisor1, ui.chkOltasisor2, ui.chkOltasisor3};
  edOltsorEgyeb = ui.edOltsorEgyeb;
  edAdag = ui.edAdag;
  numberfield::Take(edAdag, numberfield::Kind::Digits);  // a number of doses
  spNyPeldany = ui.spNyPeldany;
  btnPrint = ui.btnPrint;
  btnKilep = ui.btnKilep;
}

TfrmLyssaOltasJel::~TfrmLyssaOltasJel() {
  if (frmLyssaOltasJel == this) frmLyssaOltasJel = nullptr;
}

void TfrmLyssaOltasJel::FormShow() {
  lblNev->setText(currentpatient::Get().CurrentPatientName);
  for (int i = 0; i < lyssaoltasjel::kDoses; ++i) {
    dates_[i]->setDate(QDate::currentDate());
    dates_[i]->setEnabled(given_[i]->isChecked());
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
  r.oltoanyag = edOltoanyag->text();
  r.gysz = edGysz->text();
  r.adag = edAdag->text();
  for (int i = 0; i < lyssaoltasjel::kDoses; ++i)
    r.doses[i] = {given_[i]->isChecked(), dates_[i]->date(), doctors_[i]->text()};
  for (int i = 0; i < reasons_.size(); ++i)
    if (reasons_[i]->isChecked()) r.reason = i;
  r.egyeb = edOltsorEgyeb->text();
  r.today = QDate::currentDate();
  r.copies = spNyPeldany->value();
  return platform::report::Print(lyssaoltasjel::PrepareLyssaOltasiJel(r),
                                 printplace::PrintOptionsFor(printplace::Printout::List, r.copies));
}

void ShowfrmLyssaOltasJel() {
  modal::Run<TfrmLyssaOltasJel>(frmLyssaOltasJel, [] { return new TfrmLyssaOltasJel(QApplication::activeWindow()); },
                                {.show = [](TfrmLyssaOltasJel& f) {
                                  f.FormShow();
                                  return true;
                                }});
}
