#include "certificates/firearms/frmlofegyver.h"

#include <QApplication>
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
#include "ui_frmlofegyver.h"

using firearmsrules::ExamType;
using firearmsrules::Qualification;

namespace {
constexpr int kWheelStep = 40;
}

TfrmLofegyver::TfrmLofegyver(LofegyverMode mode, QString birthPlace,
                             std::optional<firearmsstore::Examination> shown, QWidget* parent)
    : QDialog(parent), mode_(mode), birthPlace_(std::move(birthPlace)), shown_(std::move(shown)) {
  Ui::TfrmLofegyver ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  raAlkalmassag = radiogroup::Make(this, QStringLiteral("raAlkalmassag"), 2);
  wheel_ = new TWheelScroll(this, ScrollBox1, kWheelStep);

  connect(cmbVizsgTip, &QComboBox::currentIndexChanged, this, [this] { cmbVizsgTipChange(); });
  connect(spFok, &QSpinBox::valueChanged, this, [this] { spFokChange(); });
  connect(dtpVizsgDatum, &QDateEdit::dateChanged, this, [this] { dtpVizsgDatumChange(); });
  connect(RogzitBtn, &QPushButton::clicked, this, platform::ui::GuardedAccept(this, &TfrmLofegyver::RogzitBtnClick));
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({RogzitBtn, MegsemBtn, btnKilep});
}

void TfrmLofegyver::TakeWidgets(const Ui::TfrmLofegyver& ui) {
  ScrollBox1 = ui.ScrollBox1;
  pAltalanos = ui.pAltalanos;
  pElozetes = ui.pElozetes;
  pIdoszakos = ui.pIdoszakos;
  pAlkalmassag = ui.pAlkalmassag;
  lblBetegneve = ui.lblBetegneve;
  dtpVizsgDatum = ui.dtpVizsgDatum;
  edOkirat = ui.edOkirat;
  spCsoport = ui.spCsoport;
  spFok = ui.spFok;
  cmbVizsgTip = ui.cmbVizsgTip;
  edFoglalkozasa = ui.edFoglalkozasa;
  edKorelozmeny = ui.edKorelozmeny;
  edBor = ui.edBor;
  edCsontok = ui.edCsontok;
  edMirigy = ui.edMirigy;
  edTudo = ui.edTudo;
  edSziv = ui.edSziv;
  edEKG = ui.edEKG;
  edVernyomas = ui.edVernyomas;
  edPulzus = ui.edPulzus;
  edErrendszer = ui.edErrendszer;
  edHas = ui.edHas;
  edMaj = ui.edMaj;
  edServ = ui.edServ;
  edIdeg = ui.edIdeg;
  edHallas = ui.edHallas;
  edSzem = ui.edSzem;
  edEgyebVizsg = ui.edEgyebVizsg;
  edLaborVizsg = ui.edLaborVizsg;
  edPsziVizsg = ui.edPsziVizsg;
  memStatuszValt = ui.memStatuszValt;
  memAlkCimke = ui.memAlkCimke;
  dtpAlkErvenyes = ui.dtpAlkErvenyes;
  edEgyebMegj = ui.edEgyebMegj;
  lblMasodfoku = ui.lblMasodfoku;
  memMasodfoku = ui.memMasodfoku;
  RogzitBtn = ui.RogzitBtn;
  MegsemBtn = ui.MegsemBtn;
  btnKilep = ui.btnKilep;
}

TfrmLofegyver::~TfrmLofegyver() {
  if (frmLofegyver == this) frmLofegyver = nullptr;
}

QList<QLineEdit*> TfrmLofegyver::FindingEdits() const {
  // In the order of firearmsstore::FindingColumns.
  return {edKorelozmeny, edBor,    edCsontok, edMirigy, edTudo, edSziv,   edEKG,
          edVernyomas,   edPulzus, edErrendszer, edHas, edMaj,  edServ,   edIdeg,
          edHallas,      edSzem,   edEgyebVizsg, edLaborVizsg, edPsziVizsg};
}

void TfrmLofegyver::FormShow() {
  {
    // The opening values are set without the date-change rule.
    const QSignalBlocker quiet(dtpVizsgDatum);
    if (mode_ == LofegyverMode::New) {
      const currentpatient::Patient& p = currentpatient::Get();
      lblBetegneve->setText(p.CurrentPatientName);
      btnKilep->hide();
      const QDate today = QDate::currentDate();
      dtpVizsgDatum->setDate(today);
      spFok->setValue(firearmsrules::kFirstDegree);
      spCsoport->setValue(firearmsrules::kGroup);
      birthDate_ = p.CurrentPatientBirthDate;
      dtpAlkErvenyes->setDate(firearmsrules::OpeningValidity(birthDate_, today));
    } else {
      RogzitBtn->hide();
      MegsemBtn->hide();
      lblBetegneve->setText(currentpatient::Get().CurrentPatientName);
      if (shown_) Load(*shown_);
      MakeReadOnly();
    }
  }
  spFokChange();
  cmbVizsgTipChange();
  ScrollBox1->verticalScrollBar()->setValue(0);
  edOkirat->setFocus();
  merkunit::ScaleFormToScreen(this);
}

void TfrmLofegyver::Load(const firearmsstore::Examination& e) {
  dtpVizsgDatum->setDate(e.datum);
  edOkirat->setText(e.okirat);
  spCsoport->setValue(e.csoport);
  spFok->setValue(e.fok);
  cmbVizsgTip->setCurrentIndex(int(e.vizsgTip));
  edFoglalkozasa->setText(e.foglalkozasa);
  const QList<QLineEdit*> edits = FindingEdits();
  for (int i = 0; i < firearmsstore::kFindingCount; ++i) edits[i]->setText(e.findings[i]);
  radiogroup::Choose(raAlkalmassag, int(e.alkalmas ? Qualification::Fit : Qualification::Unfit));
  if (e.alkErvenyes.isValid()) dtpAlkErvenyes->setDate(e.alkErvenyes);
  edEgyebMegj->setText(e.egyebMegj);
  memMasodfoku->setPlainText(e.masodfokuSzerv.trimmed());
  memStatuszValt->setPlainText(e.statuszValt.trimmed());
}

void TfrmLofegyver::MakeReadOnly() {
  cmbVizsgTip->setEnabled(false);
  dtpVizsgDatum->setEnabled(false);
  dtpAlkErvenyes->setEnabled(false);
  for (QAbstractButton* b : raAlkalmassag->buttons()) b->setEnabled(false);
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->setReadOnly(true);
  for (QPlainTextEdit* m : findChildren<QPlainTextEdit*>()) m->setReadOnly(true);
  spFok->setReadOnly(true);
  spCsoport->setReadOnly(true);
}

void TfrmLofegyver::cmbVizsgTipChange() {
  const ExamType type = firearmsrules::TypeFromIndex(cmbVizsgTip->currentIndex());
  // The panels stack in the scroll box 7 pixels apart, so hiding one moves the next up.
  pElozetes->setHidden(type != ExamType::Preliminary);
  pIdoszakos->setHidden(type == ExamType::Preliminary);
  memAlkCimke->setPlainText(firearmsrules::QualificationHeading(type));
}

void TfrmLofegyver::spFokChange() {
  const bool second = spFok->value() == 2;
  lblMasodfoku->setHidden(!second);
  memMasodfoku->setHidden(!second);
}

void TfrmLofegyver::dtpVizsgDatumChange() {
  // The occupation belongs to the first examination only.
  edFoglalkozasa->clear();
  edFoglalkozasa->setEnabled(false);
  dtpAlkErvenyes->setDate(firearmsrules::ChangedValidity(birthDate_, dtpVizsgDatum->date()));
}

void TfrmLofegyver::FormMouseWheel(int angleDelta) { wheel_->Scroll(angleDelta); }

firearmsstore::Examination TfrmLofegyver::Entered() const {
  firearmsstore::Examination e;
  e.opecset = merkunit::CurrentDoctorStamp;
  e.betegid = currentpatient::Get().CurrentPatientId;
  e.datum = dtpVizsgDatum->date();
  if (edFoglalkozasa->isEnabled()) e.foglalkozasa = edFoglalkozasa->text();
  if (!pElozetes->isHidden()) {
    const QList<QLineEdit*> edits = FindingEdits();
    for (int i = 0; i < firearmsstore::kFindingCount; ++i) e.findings[i] = edits[i]->text();
  }
  e.alkalmas = raAlkalmassag->checkedId() == int(Qualification::Fit);
  e.alkErvenyes = dtpAlkErvenyes->date();
  e.egyebMegj = edEgyebMegj->text();
  e.okirat = edOkirat->text();
  e.csoport = spCsoport->value();
  e.fok = spFok->value();
  e.vizsgTip = firearmsrules::TypeFromIndex(cmbVizsgTip->currentIndex());
  if (!memMasodfoku->isHidden()) e.masodfokuSzerv = memMasodfoku->toPlainText();
  e.statuszValt = memStatuszValt->toPlainText();
  return e;
}

bool TfrmLofegyver::RogzitBtnClick() {
  if (mode_ != LofegyverMode::New) return false;
  const auto refusal = firearmsrules::Check(Qualification(raAlkalmassag->checkedId()), dtpVizsgDatum->date(),
                                            dtpAlkErvenyes->date());
  if (refusal != firearmsrules::Refusal::None) {
    platform::ui::ShowWarning(firearmsrules::RefusalText(refusal), QStringLiteral("Figyelem!"));
    if (refusal == firearmsrules::Refusal::NoQualification)
      raAlkalmassag->button(int(Qualification::Fit))->setFocus();
    else
      dtpAlkErvenyes->setFocus();
    return false;
  }
  firearmsstore::Examination e = Entered();
  e.id = firearmsstore::StoreExamination(adatok->Adat(), e);
  storedId_ = e.id;
  if (platform::ui::AskYesNo(QStringLiteral("A nyomtatáshoz tegyen lapot a nyomtatóba."),
                             QStringLiteral("Alkalmassági vélemény nyomtatása"))) {
    // The opinion of the examination just stored, whatever date the list shows last.
    firearmsopinion::Header h = firearmsopinion::CurrentHeader(birthPlace_);
    h.name = lblBetegneve->text();
    firearmsopinion::PrintOpinion(h, e, platform::report::PrinterDialog::Never);
  }
  return true;
}

bool ShowfrmLofegyver(const QString& birthPlace) {
  return modal::Run<TfrmLofegyver>(
             frmLofegyver,
             [&birthPlace] { return new TfrmLofegyver(LofegyverMode::New, birthPlace, {}, QApplication::activeWindow()); },
             {.show = [](TfrmLofegyver& f) {
               f.FormShow();
               return true;
             }}) == QDialog::Accepted;
}

void ShowfrmLofegyverView(const firearmsstore::Examination& e, const QString& birthPlace) {
  modal::Run<TfrmLofegyver>(
      frmLofegyver,
      [&] { return new TfrmLofegyver(LofegyverMode::View, birthPlace, e, QApplication::activeWindow()); },
      {.show = [](TfrmLofegyver& f) {
        f.FormShow();
        return true;
      }});
}
