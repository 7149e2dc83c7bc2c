#include "patients/lists/beteglistadlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/controls/fieldexit.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "patients/lists/blistaablak.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_beteglistadlg.h"

TBeteglistaDlg::TBeteglistaDlg(QWidget* parent) : QDialog(parent) {
  Ui::TBeteglistaDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  VeszelyCombo->addItems(patientlist::AtRiskItems());
  connect(VeszelyCheck, &QCheckBox::toggled, this, [this] { VeszelyCheckClick(); });
  connect(ListazBtn, &QPushButton::clicked, this, [this] { ListazBtnClick(); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  dates_ = new TDateExitCheck(
      this, {SzulTolDatum, SzulIgDatum},
      controls::EmptyOrDate,
      [](TMaskedDatum&) { platform::ui::ShowWarning(QString::fromUtf8(patientlist::kBadDate), QStringLiteral("Hiba!")); });
}

void TBeteglistaDlg::TakeWidgets(const Ui::TBeteglistaDlg& ui) {
  SzulTolDatum = ui.SzulTolDatum;
  SzulIgDatum = ui.SzulIgDatum;
  CimEdit = ui.CimEdit;
  NemCombo = ui.NemCombo;
  PraxisbeliRadio = ui.PraxisbeliRadio;
  AmbulansRadio = ui.AmbulansRadio;
  MindkettoRadio = ui.MindkettoRadio;
  VeszelyCheck = ui.VeszelyCheck;
  VeszelyCombo = ui.VeszelyCombo;
  ListazBtn = ui.ListazBtn;
  KilepBtn = ui.KilepBtn;
}

TBeteglistaDlg::~TBeteglistaDlg() {
  if (BeteglistaDlg == this) BeteglistaDlg = nullptr;
}

void TBeteglistaDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TBeteglistaDlg::FormShow() {
  NemCombo->clear();
  NemCombo->addItems(patientlist::SexItems(merkunit::EditionCode));
  NemCombo->setCurrentIndex(0);
  SzulTolDatum->SetText(TMaskedDatum::kClearText);
  SzulIgDatum->SetText(TMaskedDatum::kClearText);
  CimEdit->clear();
  VeszelyCombo->setCurrentIndex(0);
  VeszelyCombo->setEnabled(false);
  PraxisbeliRadio->setChecked(true);
  VeszelyCheck->setChecked(false);
  const bool paediatric = merkunit::EditionCode == QStringLiteral("GY");
  VeszelyCheck->setVisible(paediatric);
  VeszelyCombo->setVisible(paediatric);
  merkunit::ScaleFormToScreen(this);
  SzulTolDatum->setFocus();
}

void TBeteglistaDlg::VeszelyCheckClick() { VeszelyCombo->setEnabled(VeszelyCheck->isChecked()); }

bool TBeteglistaDlg::DateFieldExit(TMaskedDatum* field) { return dates_->Exit(field); }

patientlist::Criteria TBeteglistaDlg::CurrentCriteria() const {
  patientlist::Criteria c;
  c.fromDate = controls::TypedDateText(*SzulTolDatum);
  c.toDate = controls::TypedDateText(*SzulIgDatum);
  c.address = CimEdit->text();
  c.sexIndex = NemCombo->currentIndex();
  c.sexText = NemCombo->currentText();
  c.kind = AmbulansRadio->isChecked()    ? patientlist::Kind::Ambulant
           : MindkettoRadio->isChecked() ? patientlist::Kind::Both
                                         : patientlist::Kind::Enrolled;
  // The category counts only where it is offered, and only while ticked.
  c.atRisk = merkunit::EditionCode == QStringLiteral("GY") && VeszelyCheck->isChecked();
  c.atRiskIndex = VeszelyCombo->currentIndex();
  c.atRiskText = VeszelyCombo->currentText();
  return c;
}

void TBeteglistaDlg::ListazBtnClick() {
  // A date typed in and then listed at once (Enter) has not been checked on leaving the field.
  if (!dates_->AllValid()) return;
  query_ = patientlist::BuildQuery(CurrentCriteria());
  bool any = false;
  if (!platform::ui::Guarded([&] {
        any = patientlist::Any(adatok->Adat(), query_);
      }))
    return;
  if (any)
    ShowBlistaablak(query_);
  else
    platform::ui::ShowWarning(QString::fromUtf8(patientlist::kNoRows), QStringLiteral("Figyelem"));
}

void ShowBeteglistaDlg() {
  modal::Run<TBeteglistaDlg>(BeteglistaDlg, [] { return new TBeteglistaDlg(QApplication::activeWindow()); });
}
