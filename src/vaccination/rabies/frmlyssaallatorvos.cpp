#include "vaccination/rabies/frmlyssaallatorvos.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "platform/report/output.h"
#include "ui_frmlyssaallatorvos.h"
#include "vaccination/rabies/lyssaallatorvos.h"

TfrmLyssaAllatorvos::TfrmLyssaAllatorvos(QWidget* parent) : QDialog(parent) {
  Ui::TfrmLyssaAllatorvos ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  connect(btnPrint, &QPushButton::clicked, this, [this] {
    if (btnPrintClick()) accept();
  });
  connect(btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({btnPrint, btnKilep});
}

void TfrmLyssaAllatorvos::TakeWidgets(const Ui::TfrmLyssaAllatorvos& ui) {
  edAllatorvos = ui.edAllatorvos;
  edGazdanev = ui.edGazdanev;
  edGazdacim = ui.edGazdacim;
  dtpDatum = ui.dtpDatum;
  edAllatfajtaja = ui.edAllatfajtaja;
  edAllatfaja = ui.edAllatfaja;
  edAllatszine = ui.edAllatszine;
  edAllatneve = ui.edAllatneve;
  edSerultNevCimTel = ui.edSerultNevCimTel;
  spNyPeldany = ui.spNyPeldany;
  btnPrint = ui.btnPrint;
  btnKilep = ui.btnKilep;
}

TfrmLyssaAllatorvos::~TfrmLyssaAllatorvos() {
  if (frmLyssaAllatorvos == this) frmLyssaAllatorvos = nullptr;
}

void TfrmLyssaAllatorvos::FormShow() {
  dtpDatum->setDate(QDate::currentDate());
  merkunit::ScaleFormToScreen(this);
}

bool TfrmLyssaAllatorvos::btnPrintClick() {
  lyssaallatorvos::Notice n;
  n.allatorvos = edAllatorvos->text();
  n.datum = dtpDatum->date();
  n.gazdanev = edGazdanev->text();
  n.gazdacim = edGazdacim->text();
  n.szin = edAllatszine->text();
  n.faj = edAllatfaja->text();
  n.fajta = edAllatfajtaja->text();
  n.allatnev = edAllatneve->text();
  n.serult = edSerultNevCimTel->text();
  n.tel = merkunit::OperatorPhone;
  n.levcim = merkunit::OperatorAddress;
  n.kelt = QDate::currentDate();
  n.copies = spNyPeldany->value();
  return platform::report::Print(lyssaallatorvos::PrepareLyssaAllatorvos(n),
                                 printplace::PrintOptionsFor(printplace::Printout::List, n.copies));
}

void ShowfrmLyssaAllatorvos() {
  modal::Run<TfrmLyssaAllatorvos>(frmLyssaAllatorvos,
                                  [] { return new TfrmLyssaAllatorvos(QApplication::activeWindow()); },
                                  {.show = [](TfrmLyssaAllatorvos& f) {
                                    f.FormShow();
                                    return true;
                                  }});
}
