/*
 * Dialog that collects the current patient's rabies-injury protocol and prints it. The constructor
 * builds a radio group for each choice list, sized by the lists in lyssajegyzo, and pairs the
 * opposite checkboxes. FormShow fills in the patient name and today's dates. Printing reads every
 * control into a Protocol and checks it with FirstMissing. It then either warns and moves focus to
 * the first missing answer, or prints on the list printer. The observability answer enables or
 * disables the group of reasons, and wheel messages scroll the scroll box. One instance is tracked
 * through LyssaJegyzoDlg and run modally by ShowLyssaJegyzoDlg.
 */
#include "vaccination/rabies/lyssajegyzodlg.h"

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
#include "platform/ui/workwindow.h"
#include "ui_lyssajegyzodlg.h"
#include "vaccination/rabies/exclusiveboxes.h"

TLyssaJegyzoDlg::TLyssaJegyzoDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TLyssaJegyzoDlg>()) {
  ui_->setupUi(this);
  // This order must match kBodyParts, because ProtocolShown copies the boxes by index into
  // Protocol::bodyParts.
  bodyParts_ = {ui_->chkFej, ui_->chkVall, ui_->chkkar, ui_->chkkez, ui_->chktorzs, ui_->chkalsovegtag};
  wound_ = {ui_->chkFeluletes,  ui_->chkMelyrehato, ui_->chkEgyszeres,
            ui_->chkTobbszoros, ui_->chkKisKiterj,  ui_->chkKiterjedt};
  numberfield::Take(ui_->edAdag, numberfield::Kind::Digits);  // a number of doses
  // Each group's button ids are the list's indexes, so checkedId gives the Protocol's index
  // directly, or -1 when nothing is chosen.
  raExpModja = radiogroup::Make(this, QStringLiteral("raExpModja"), lyssajegyzo::kExposureModes.size());
  raBorfelulet = radiogroup::Make(this, QStringLiteral("raBorfelulet"), lyssajegyzo::kSkinStates.size());
  raAllatMegf = radiogroup::Make(this, QStringLiteral("raAllatMegf"), lyssajegyzo::kYesNo.size());
  raHatAllatorvos = radiogroup::Make(this, QStringLiteral("raHatAllatorvos"), lyssajegyzo::kYesNo.size());
  raAllatNemFigy = radiogroup::Make(this, QStringLiteral("raAllatNemFigy"), lyssajegyzo::kNotObservableReasons.size());
  raTetem = radiogroup::Make(this, QStringLiteral("raTetem"), lyssajegyzo::kYesNo.size());
  // Each pair of opposite answers holds one of its two at most; the body parts are independent.
  exclusiveboxes::MakeExclusive({ui_->chkApont, ui_->chkBpont});
  // Pairs are (0,1), (2,3) and (4,5): superficial/deep, single/multiple, small/extensive.
  for (int pair = 0; pair < 3; ++pair) exclusiveboxes::MakeExclusive({wound_[2 * pair], wound_[2 * pair + 1]});
  wheel_ = new TWheelScroll(this, ui_->ScrollBox1, lyssajegyzodlg::kWheelStep);

  // Only this group reacts to clicks, because its answer decides whether the reasons group may be
  // used.
  connect(raAllatMegf, &QButtonGroup::idClicked, this, [this] { raAllatMegfClick(); });
  connect(ui_->btnPrint, &QPushButton::clicked, this, [this] {
    // The dialog closes only when printing succeeded; a failed check or print keeps it open with
    // the entries intact.
    if (btnPrintClick()) accept();
  });
  connect(ui_->btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->btnPrint, ui_->btnKilep});
}

TLyssaJegyzoDlg::~TLyssaJegyzoDlg() {
  if (LyssaJegyzoDlg == this) LyssaJegyzoDlg = nullptr;
}

void TLyssaJegyzoDlg::FormShow() {
  ui_->lblNev->setText(currentpatient::Get().CurrentPatientName);
  const QDate today = QDate::currentDate();
  // All three dates start at today, whatever the protocol is about.
  for (QDateEdit* d : {ui_->dtpKeszult, ui_->dtpExpIdo, ui_->dtpSebIdeje}) d->setDate(today);
  merkunit::ScaleFormToScreen(this);
}

void TLyssaJegyzoDlg::raAllatMegfClick() {
  const bool observable = raAllatMegf->checkedId() == lyssajegyzo::kYes;
  // Clearing the reasons to -1 keeps a "yes" answer from carrying a stale reason into the
  // printout. The group box is found by the radio group's name.
  if (observable) radiogroup::Choose(raAllatNemFigy, -1);
  findChild<QGroupBox*>(QStringLiteral("raAllatNemFigy"))->setEnabled(!observable);
}

lyssajegyzo::Protocol TLyssaJegyzoDlg::ProtocolShown() const {
  const currentpatient::Patient& patient = currentpatient::Get();
  lyssajegyzo::Protocol p;
  // The institution printed is the operator's name, not a field of the dialog.
  p.intezmeny = merkunit::OperatorName;
  // The name comes from the label FormShow set, not from the patient record read at the time of
  // printing.
  p.nev = ui_->lblNev->text();
  p.szulido = patient.BirthDateText();
  p.cim = patient.CurrentPatientAddress;
  p.keszult = ui_->dtpKeszult->date();
  p.expIdo = ui_->dtpExpIdo->date();
  p.sebIdeje = ui_->dtpSebIdeje->date();
  p.jelen = ui_->edJelen->text();
  p.expHely = ui_->edExpHely->text();
  p.expEgyeb = ui_->edExpEgyeb->text();
  p.korulmeny = ui_->memExpKorulmeny->toPlainText();
  p.allatFaja = ui_->edAllatFaja->text();
  p.allatGazdaja = ui_->edAllatGazdaja->text();
  p.allatorvos = ui_->edAllatorvos->text();
  p.aoMeghiusult = ui_->edAOmeghiusult->text();
  p.erintettHo = ui_->edErintettHO->text();
  p.adag = ui_->edAdag->text();
  p.expModja = raExpModja->checkedId();
  for (int i = 0; i < bodyParts_.size(); ++i) p.bodyParts[i] = bodyParts_[i]->isChecked();
  p.borfelulet = raBorfelulet->checkedId();
  for (int i = 0; i < wound_.size(); ++i) p.wound[i] = wound_[i]->isChecked();
  p.allatMegf = raAllatMegf->checkedId();
  p.hatAllatorvos = raHatAllatorvos->checkedId();
  p.allatNemFigy = raAllatNemFigy->checkedId();
  p.tetem = raTetem->checkedId();
  p.aPont = ui_->chkApont->isChecked();
  p.bPont = ui_->chkBpont->isChecked();
  p.copies = ui_->spNyPeldany->value();
  return p;
}

QWidget* TLyssaJegyzoDlg::FocusOf(lyssajegyzo::Answer answer) const {
  using lyssajegyzo::Answer;
  switch (answer) {
    // A button group cannot take focus, so its first button stands in for it.
    case Answer::ExposureMode: return raExpModja->button(0);
    case Answer::SkinState: return raBorfelulet->button(0);
    case Answer::Observable: return raAllatMegf->button(0);
    case Answer::VetNotified: return raHatAllatorvos->button(0);
    case Answer::NotObservableReason: return raAllatNemFigy->button(0);
    case Answer::Carcass: return raTetem->button(0);
    case Answer::Vaccination: return ui_->chkApont;
  }
  // Reached only for a value outside Answer; every enumerator returns above.
  return nullptr;
}

bool TLyssaJegyzoDlg::btnPrintClick() {
  const lyssajegyzo::Protocol p = ProtocolShown();
  if (const auto missing = lyssajegyzo::FirstMissing(p)) {
    platform::ui::ShowWarning(missing->message, QStringLiteral("Figyelem!"));
    QWidget* focus = FocusOf(missing->answer);
    // Scrolls the box until the control is in view, since it may lie below the visible part of the
    // form.
    ui_->ScrollBox1->ensureWidgetVisible(focus);
    focus->setFocus();
    return false;
  }
  // Copies come from the spin box, and both the prepared report and the print options carry the
  // count.
  return platform::report::Print(lyssajegyzo::PrepareLyssaJegyzo(p),
                                 printplace::PrintOptionsFor(printplace::Printout::List, p.copies));
}

// wheel_ moves ScrollBox1 by kWheelStep pixels per message.
void TLyssaJegyzoDlg::ApplicationEvents1Message(int angleDelta) { wheel_->Scroll(angleDelta); }

void ShowLyssaJegyzoDlg() {
  // The show step calls FormShow and returns true before the dialog runs.
  modal::Run<TLyssaJegyzoDlg>(LyssaJegyzoDlg, [] { return new TLyssaJegyzoDlg(platform::ui::WorkWindow()); },
                              {.show = [](TLyssaJegyzoDlg& f) {
                                f.FormShow();
                                return true;
                              }});
}
