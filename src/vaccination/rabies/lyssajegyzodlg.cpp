#include "vaccination/rabies/lyssajegyzodlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

#include "core/controls/numberfield.h"
#include "core/controls/radiogroup.h"
#include "core/controls/wheelscroll.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_lyssajegyzodlg.h"
#include "vaccination/rabies/exclusiveboxes.h"

TLyssaJegyzoDlg::TLyssaJegyzoDlg(QWidget* parent) : QDialog(parent) {
  Ui::TLyssaJegyzoDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  raExpModja = radiogroup::Make(this, QStringLiteral("raExpModja"), lyssajegyzo::kExposureModes.size());
  raBorfelulet = radiogroup::Make(this, QStringLiteral("raBorfelulet"), lyssajegyzo::kSkinStates.size());
  raAllatMegf = radiogroup::Make(this, QStringLiteral("raAllatMegf"), lyssajegyzo::kYesNo.size());
  raHatAllatorvos = radiogroup::Make(this, QStringLiteral("raHatAllatorvos"), lyssajegyzo::kYesNo.size());
  raAllatNemFigy = radiogroup::Make(this, QStringLiteral("raAllatNemFigy"), lyssajegyzo::kNotObservableReasons.size());
  raTetem = radiogroup::Make(this, QStringLiteral("raTetem"), lyssajegyzo::kYesNo.size());
  // Each pair of opposite answers holds one of its two at most; the body parts are independent.
  exclusiveboxes::MakeExclusive({chkApont, chkBpont});
  for (int pair = 0; pair < 3; ++pair) exclusiveboxes::MakeExclusive({wound_[2 * pair], wound_[2 * pair + 1]});
  wheel_ = new TWheelScroll(this, ScrollBox1, lyssajegyzodlg::kWheelStep);

  connect(raAllatMegf, &QButtonGroup::idClicked, this, [this] { raAllatMegfClick(); });
  connect(btnPrint, &QPushButton::clicked, this, [this] {
    if (btnPrintClick()) accept();
  });
  connect(btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({btnPrint, btnKilep});
}

void TLyssaJegyzoDlg::TakeWidgets(const Ui::TLyssaJegyzoDlg& ui) {
  ScrollBox1 = ui.ScrollBox1;
  dtpKeszult = ui.dtpKeszult;
  edJelen = ui.edJelen;
  lblNev = ui.lblNev;
  edExpHely = ui.edExpHely;
  dtpExpIdo = ui.dtpExpIdo;
  edExpEgyeb = ui.edExpEgyeb;
  memExpKorulmeny = ui.memExpKorulmeny;
  bodyParts_ = {ui.chkFej, ui.chkVall, ui.chkkar, ui.chkkez, ui.chktorzs, ui.chkalsovegtag};
  wound_ = {ui.chkFeluletes, ui.chkMelyrehato, ui.chkEgyszeres, ui.chkTobbszoros, ui.chkKisKiterj, ui.chkKiterjedt};
  dtpSebIdeje = ui.dtpSebIdeje;
  edAllatFaja = ui.edAllatFaja;
  edAllatGazdaja = ui.edAllatGazdaja;
  edAllatorvos = ui.edAllatorvos;
  edAOmeghiusult = ui.edAOmeghiusult;
  edErintettHO = ui.edErintettHO;
  chkApont = ui.chkApont;
  chkBpont = ui.chkBpont;
  edAdag = ui.edAdag;
  numberfield::Take(edAdag, numberfield::Kind::Digits);  // a number of doses
  spNyPeldany = ui.spNyPeldany;
  btnPrint = ui.btnPrint;
  btnKilep = ui.btnKilep;
}

TLyssaJegyzoDlg::~TLyssaJegyzoDlg() {
  if (LyssaJegyzoDlg == this) LyssaJegyzoDlg = nullptr;
}

void TLyssaJegyzoDlg::FormShow() {
  lblNev->setText(currentpatient::Get().CurrentPatientName);
  const QDate today = QDate::currentDate();
  for (QDateEdit* d : {dtpKeszult, dtpExpIdo, dtpSebIdeje}) d->setDate(today);
  merkunit::ScaleFormToScreen(this);
}

void TLyssaJegyzoDlg::raAllatMegfClick() {
  const bool observable = raAllatMegf->checkedId() == lyssajegyzo::kYes;
  if (observable) radiogroup::Choose(raAllatNemFigy, -1);
  findChild<QGroupBox*>(QStringLiteral("raAllatNemFigy"))->setEnabled(!observable);
}

lyssajegyzo::Protocol TLyssaJegyzoDlg::ProtocolShown() const {
  const currentpatient::Patient& patient = currentpatient::Get();
  lyssajegyzo::Protocol p;
  p.intezmeny = merkunit::OperatorName;
  p.nev = lblNev->text();
  p.szulido = patient.BirthDateText();
  p.cim = patient.CurrentPatientAddress;
  p.keszult = dtpKeszult->date();
  p.expIdo = dtpExpIdo->date();
  p.sebIdeje = dtpSebIdeje->date();
  p.jelen = edJelen->text();
  p.expHely = edExpHely->text();
  p.expEgyeb = edExpEgyeb->text();
  p.korulmeny = memExpKorulmeny->toPlainText();
  p.allatFaja = edAllatFaja->text();
  p.allatGazdaja = edAllatGazdaja->text();
  p.allatorvos = edAllatorvos->text();
  p.aoMeghiusult = edAOmeghiusult->text();
  p.erintettHo = edErintettHO->text();
  p.adag = edAdag->text();
  p.expModja = raExpModja->checkedId();
  for (int i = 0; i < bodyParts_.size(); ++i) p.bodyParts[i] = bodyParts_[i]->isChecked();
  p.borfelulet = raBorfelulet->checkedId();
  for (int i = 0; i < wound_.size(); ++i) p.wound[i] = wound_[i]->isChecked();
  p.allatMegf = raAllatMegf->checkedId();
  p.hatAllatorvos = raHatAllatorvos->checkedId();
  p.allatNemFigy = raAllatNemFigy->checkedId();
  p.tetem = raTetem->checkedId();
  p.aPont = chkApont->isChecked();
  p.bPont = chkBpont->isChecked();
  p.copies = spNyPeldany->value();
  return p;
}

QWidget* TLyssaJegyzoDlg::FocusOf(lyssajegyzo::Answer answer) const {
  using lyssajegyzo::Answer;
  switch (answer) {
    case Answer::ExposureMode: return raExpModja->button(0);
    case Answer::SkinState: return raBorfelulet->button(0);
    case Answer::Observable: return raAllatMegf->button(0);
    case Answer::VetNotified: return raHatAllatorvos->button(0);
    case Answer::NotObservableReason: return raAllatNemFigy->button(0);
    case Answer::Carcass: return raTetem->button(0);
    case Answer::Vaccination: return chkApont;
  }
  return nullptr;
}

bool TLyssaJegyzoDlg::btnPrintClick() {
  const lyssajegyzo::Protocol p = ProtocolShown();
  if (const auto missing = lyssajegyzo::FirstMissing(p)) {
    platform::ui::ShowWarning(missing->message, QStringLiteral("Figyelem!"));
    QWidget* focus = FocusOf(missing->answer);
    ScrollBox1->ensureWidgetVisible(focus);
    focus->setFocus();
    return false;
  }
  return platform::report::Print(lyssajegyzo::PrepareLyssaJegyzo(p),
                                 printplace::PrintOptionsFor(printplace::Printout::List, p.copies));
}

void TLyssaJegyzoDlg::ApplicationEvents1Message(int angleDelta) { wheel_->Scroll(angleDelta); }

void ShowLyssaJegyzoDlg() {
  modal::Run<TLyssaJegyzoDlg>(LyssaJegyzoDlg, [] { return new TLyssaJegyzoDlg(QApplication::activeWindow()); },
                              {.show = [](TLyssaJegyzoDlg& f) {
                                f.FormShow();
                                return true;
                              }});
}
