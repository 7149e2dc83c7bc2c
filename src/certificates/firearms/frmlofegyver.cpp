/*
 * Dialog for one firearms examination, either entered new or shown read only. The constructor
 * builds the layout, the qualification radio group and the wheel scrolling. It wires the type,
 * degree and date controls to handlers that show or hide panels and recompute the validity.
 * FormShow must run after construction. In New mode it prefills the date, degree, group and a
 * validity from the birth date; in View mode it loads the given examination and locks the
 * controls. RogzitBtnClick checks the input, stores what Entered reads back from the controls, and
 * prints on request.
 */
#include "certificates/firearms/frmlofegyver.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include "certificates/firearms/firearmsopinion.h"
#include "core/adatok.h"
#include "core/controls/radiogroup.h"
#include "core/controls/wheelscroll.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_frmlofegyver.h"

using firearmsrules::ExamType;
using firearmsrules::Qualification;

namespace {
constexpr int kWheelStep = 40;
}

TfrmLofegyver::TfrmLofegyver(LofegyverMode mode, QString birthPlace, std::optional<firearmsstore::Examination> shown,
                             QWidget* parent)
    : QDialog(parent),
      mode_(mode),
      birthPlace_(std::move(birthPlace)),
      shown_(std::move(shown)),
      ui_(std::make_unique<Ui::TfrmLofegyver>()) {
  ui_->setupUi(this);
  // Button ids 0 and 1 are Qualification::Fit and Unfit. With nothing checked, checkedId gives -1,
  // which is Qualification::None, so Check refuses.
  raAlkalmassag = radiogroup::Make(this, QStringLiteral("raAlkalmassag"), 2);
  wheel_ = new TWheelScroll(this, ui_->ScrollBox1, kWheelStep);

  connect(ui_->cmbVizsgTip, &QComboBox::currentIndexChanged, this, [this] { cmbVizsgTipChange(); });
  connect(ui_->spFok, &QSpinBox::valueChanged, this, [this] { spFokChange(); });
  connect(ui_->dtpVizsgDatum, &QDateEdit::dateChanged, this, [this] { dtpVizsgDatumChange(); });
  // RogzitBtnClick's result goes to GuardedAccept. ShowfrmLofegyver counts an accepted dialog as a
  // stored examination.
  connect(ui_->RogzitBtn, &QPushButton::clicked, this,
          platform::ui::GuardedAccept(this, &TfrmLofegyver::RogzitBtnClick));
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->RogzitBtn, ui_->MegsemBtn, ui_->btnKilep});
}

TfrmLofegyver::~TfrmLofegyver() {
  // The global is cleared only while it points at this dialog, so a later instance stays
  // registered.
  if (frmLofegyver == this) frmLofegyver = nullptr;
}

// The list must have kFindingCount entries, because Load and Entered index it from 0 to 18
// alongside Examination::findings.
QList<QLineEdit*> TfrmLofegyver::FindingEdits() const {
  // In the order of firearmsstore::FindingColumns.
  return {ui_->edKorelozmeny, ui_->edBor,        ui_->edCsontok,    ui_->edMirigy,   ui_->edTudo,
          ui_->edSziv,        ui_->edEKG,        ui_->edVernyomas,  ui_->edPulzus,   ui_->edErrendszer,
          ui_->edHas,         ui_->edMaj,        ui_->edServ,       ui_->edIdeg,     ui_->edHallas,
          ui_->edSzem,        ui_->edEgyebVizsg, ui_->edLaborVizsg, ui_->edPsziVizsg};
}

void TfrmLofegyver::FormShow() {
  {
    // The opening values are set without the date-change rule.
    const QSignalBlocker quiet(ui_->dtpVizsgDatum);
    // The signal blocker covers only the date edit. Setting today here does not clear the
    // occupation or replace the opening validity with ChangedValidity.
    if (mode_ == LofegyverMode::New) {
      const currentpatient::Patient& p = currentpatient::Get();
      ui_->lblBetegneve->setText(p.CurrentPatientName);
      // New keeps Rögzít and Mégsem, View keeps only Kilép, so each mode has one way out.
      ui_->btnKilep->hide();
      const QDate today = QDate::currentDate();
      ui_->dtpVizsgDatum->setDate(today);
      ui_->spFok->setValue(firearmsrules::kFirstDegree);
      ui_->spCsoport->setValue(firearmsrules::kGroup);
      // birthDate_ is set only for a new examination. In View it stays invalid, and the date edit
      // is disabled there anyway.
      birthDate_ = p.CurrentPatientBirthDate;
      // Example: a patient aged 45 today gets 5 years, so the validity is today five years on.
      ui_->dtpAlkErvenyes->setDate(firearmsrules::OpeningValidity(birthDate_, today));
    } else {
      ui_->RogzitBtn->hide();
      ui_->MegsemBtn->hide();
      ui_->lblBetegneve->setText(currentpatient::Get().CurrentPatientName);
      // Without a stored examination, View shows the empty layout, locked.
      if (shown_) Load(*shown_);
      MakeReadOnly();
    }
  }
  // Called directly because setValue and setCurrentIndex emit nothing when the value is already
  // the same. Without these calls the panels and the heading could keep their designer state.
  spFokChange();
  cmbVizsgTipChange();
  ui_->ScrollBox1->verticalScrollBar()->setValue(0);
  ui_->edOkirat->setFocus();
  merkunit::ScaleFormToScreen(this);
}

void TfrmLofegyver::Load(const firearmsstore::Examination& e) {
  ui_->dtpVizsgDatum->setDate(e.datum);
  ui_->edOkirat->setText(e.okirat);
  ui_->spCsoport->setValue(e.csoport);
  ui_->spFok->setValue(e.fok);
  ui_->cmbVizsgTip->setCurrentIndex(int(e.vizsgTip));
  ui_->edFoglalkozasa->setText(e.foglalkozasa);
  const QList<QLineEdit*> edits = FindingEdits();
  for (int i = 0; i < firearmsstore::kFindingCount; ++i) edits[i]->setText(e.findings[i]);
  // A loaded examination always has one qualification checked, since alkalmas is only true or
  // false.
  radiogroup::Choose(raAlkalmassag, int(e.alkalmas ? Qualification::Fit : Qualification::Unfit));
  // An invalid stored validity leaves the date edit's current value.
  if (e.alkErvenyes.isValid()) ui_->dtpAlkErvenyes->setDate(e.alkErvenyes);
  ui_->edEgyebMegj->setText(e.egyebMegj);
  ui_->memMasodfoku->setPlainText(e.masodfokuSzerv.trimmed());
  ui_->memStatuszValt->setPlainText(e.statuszValt.trimmed());
}

void TfrmLofegyver::MakeReadOnly() {
  ui_->cmbVizsgTip->setEnabled(false);
  ui_->dtpVizsgDatum->setEnabled(false);
  ui_->dtpAlkErvenyes->setEnabled(false);
  for (QAbstractButton* b : raAlkalmassag->buttons()) b->setEnabled(false);
  // findChildren reaches every line edit of the dialog, the finding edits and Okirat included.
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->setReadOnly(true);
  for (QPlainTextEdit* m : findChildren<QPlainTextEdit*>()) m->setReadOnly(true);
  ui_->spFok->setReadOnly(true);
  ui_->spCsoport->setReadOnly(true);
}

void TfrmLofegyver::cmbVizsgTipChange() {
  const ExamType type = firearmsrules::TypeFromIndex(ui_->cmbVizsgTip->currentIndex());
  // The panels stack in the scroll box 7 pixels apart, so hiding one moves the next up.
  ui_->pElozetes->setHidden(type != ExamType::Preliminary);
  ui_->pIdoszakos->setHidden(type == ExamType::Preliminary);
  ui_->memAlkCimke->setPlainText(firearmsrules::QualificationHeading(type));
}

void TfrmLofegyver::spFokChange() {
  // Only degree 2 shows the second-degree field, and Entered reads that field only while it is
  // visible.
  const bool second = ui_->spFok->value() == 2;
  ui_->lblMasodfoku->setHidden(!second);
  ui_->memMasodfoku->setHidden(!second);
}

void TfrmLofegyver::dtpVizsgDatumChange() {
  // The occupation belongs to the first examination only.
  ui_->edFoglalkozasa->clear();
  // A disabled occupation makes Entered store it empty. Any date change after opening triggers
  // this, even a change back to today.
  ui_->edFoglalkozasa->setEnabled(false);
  // Example: born 1960-05-01, date set to 2021-05-01. That is 22281 days, and 22281 / 365 = 61
  // years, so 1 year: the validity becomes 2022-05-01.
  ui_->dtpAlkErvenyes->setDate(firearmsrules::ChangedValidity(birthDate_, ui_->dtpVizsgDatum->date()));
}

void TfrmLofegyver::FormMouseWheel(int angleDelta) { wheel_->Scroll(angleDelta); }

firearmsstore::Examination TfrmLofegyver::Entered() const {
  // id stays 0; the key is known only after StoreExamination.
  firearmsstore::Examination e;
  e.opecset = merkunit::CurrentDoctorStamp;
  e.betegid = currentpatient::Get().CurrentPatientId;
  e.datum = ui_->dtpVizsgDatum->date();
  if (ui_->edFoglalkozasa->isEnabled()) e.foglalkozasa = ui_->edFoglalkozasa->text();
  // A periodic examination hides the preliminary panel, so its findings stay empty.
  if (!ui_->pElozetes->isHidden()) {
    const QList<QLineEdit*> edits = FindingEdits();
    for (int i = 0; i < firearmsstore::kFindingCount; ++i) e.findings[i] = edits[i]->text();
  }
  // Nothing checked would read as unfit here, but RogzitBtnClick refuses that case before calling
  // Entered.
  e.alkalmas = raAlkalmassag->checkedId() == int(Qualification::Fit);
  e.alkErvenyes = ui_->dtpAlkErvenyes->date();
  e.egyebMegj = ui_->edEgyebMegj->text();
  e.okirat = ui_->edOkirat->text();
  e.csoport = ui_->spCsoport->value();
  e.fok = ui_->spFok->value();
  e.vizsgTip = firearmsrules::TypeFromIndex(ui_->cmbVizsgTip->currentIndex());
  if (!ui_->memMasodfoku->isHidden()) e.masodfokuSzerv = ui_->memMasodfoku->toPlainText();
  e.statuszValt = ui_->memStatuszValt->toPlainText();
  return e;
}

bool TfrmLofegyver::RogzitBtnClick() {
  // View mode never stores.
  if (mode_ != LofegyverMode::New) return false;
  // With nothing checked, the cast gives Qualification::None, the first refusal.
  const auto refusal = firearmsrules::Check(Qualification(raAlkalmassag->checkedId()), ui_->dtpVizsgDatum->date(),
                                            ui_->dtpAlkErvenyes->date());
  if (refusal != firearmsrules::Refusal::None) {
    platform::ui::ShowWarning(firearmsrules::RefusalText(refusal), QStringLiteral("Figyelem!"));
    // Focus goes to the control the refusal is about.
    if (refusal == firearmsrules::Refusal::NoQualification)
      raAlkalmassag->button(int(Qualification::Fit))->setFocus();
    else
      ui_->dtpAlkErvenyes->setFocus();
    return false;
  }
  firearmsstore::Examination e = Entered();
  // StoreExamination throws platform::sql::SqlError on failure. The lines after it are then
  // skipped, so storedId_ stays unset and nothing prints.
  e.id = firearmsstore::StoreExamination(adatok->Adat(), e);
  storedId_ = e.id;
  // The answer decides only the printing. The examination is already stored, and the method
  // returns true either way.
  if (platform::ui::AskYesNo(QStringLiteral("A nyomtatáshoz tegyen lapot a nyomtatóba."),
                             QStringLiteral("Alkalmassági vélemény nyomtatása"))) {
    // The opinion of the examination just stored, whatever date the list shows last.
    firearmsopinion::Header h = firearmsopinion::CurrentHeader(birthPlace_);
    // The name printed is the one the dialog's label shows.
    h.name = ui_->lblBetegneve->text();
    // Never skips the printer dialog, and the print result is not checked.
    firearmsopinion::PrintOpinion(h, e, platform::report::PrinterDialog::Never);
  }
  return true;
}

bool ShowfrmLofegyver(const QString& birthPlace) {
  // True only when the dialog ended accepted, which the Rögzít path gives after a store.
  return modal::Run<TfrmLofegyver>(
             frmLofegyver,
             [&birthPlace] { return new TfrmLofegyver(LofegyverMode::New, birthPlace, {}, platform::ui::WorkWindow()); },
             {.show = [](TfrmLofegyver& f) {
               f.FormShow();
               return true;
             }}) == QDialog::Accepted;
}

// Nothing is returned; View mode cannot store.
void ShowfrmLofegyverView(const firearmsstore::Examination& e, const QString& birthPlace) {
  modal::Run<TfrmLofegyver>(
      frmLofegyver,
      [&] { return new TfrmLofegyver(LofegyverMode::View, birthPlace, e, platform::ui::WorkWindow()); },
      {.show = [](TfrmLofegyver& f) {
        f.FormShow();
        return true;
      }});
}
