/*
 * Collects the patient-list criteria and turns them into a query through patientlist::BuildQuery.
 * A one-row probe checks that something matches, and only then is the query handed to the result
 * window. The fields are reset once, on the first show, so a dialog shown again keeps what was
 * typed. Both birth-date fields share one TDateExitCheck, which validates them on leaving and
 * again before listing. The built query is kept in query_ so Listed() can give it back after the
 * list opens.
 */
#include "patients/lists/beteglistadlg.h"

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
#include "platform/ui/workwindow.h"
#include "ui_beteglistadlg.h"

TBeteglistaDlg::TBeteglistaDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TBeteglistaDlg>()) {
  ui_->setupUi(this);
  ui_->VeszelyCombo->addItems(patientlist::AtRiskItems());
  connect(ui_->VeszelyCheck, &QCheckBox::toggled, this, [this] { VeszelyCheckClick(); });
  connect(ui_->ListazBtn, &QPushButton::clicked, this, [this] { ListazBtnClick(); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Either date field may stay empty (EmptyOrDate); anything else that is not a date raises the
  // warning through this callback.
  dates_ = new TDateExitCheck(this, {ui_->SzulTolDatum, ui_->SzulIgDatum}, controls::EmptyOrDate, [](TMaskedDatum&) {
    platform::ui::ShowWarning(QString::fromUtf8(patientlist::kBadDate), QStringLiteral("Hiba!"));
  });
}

TBeteglistaDlg::~TBeteglistaDlg() {
  // Clears the global only while it still names this dialog, so a newer instance registered there
  // is not lost.
  if (BeteglistaDlg == this) BeteglistaDlg = nullptr;
}

void TBeteglistaDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TBeteglistaDlg::FormShow() {
  ui_->NemCombo->clear();
  ui_->NemCombo->addItems(patientlist::SexItems(merkunit::EditionCode));
  ui_->NemCombo->setCurrentIndex(0);
  ui_->SzulTolDatum->SetText(TMaskedDatum::kClearText);
  ui_->SzulIgDatum->SetText(TMaskedDatum::kClearText);
  ui_->CimEdit->clear();
  ui_->VeszelyCombo->setCurrentIndex(0);
  // Disabled until the at-risk box is ticked; VeszelyCheckClick keeps the two in step.
  ui_->VeszelyCombo->setEnabled(false);
  ui_->PraxisbeliRadio->setChecked(true);
  ui_->VeszelyCheck->setChecked(false);
  const bool paediatric = merkunit::EditionCode == QStringLiteral("GY");
  ui_->VeszelyCheck->setVisible(paediatric);
  ui_->VeszelyCombo->setVisible(paediatric);
  merkunit::ScaleFormToScreen(this);
  ui_->SzulTolDatum->setFocus();
}

void TBeteglistaDlg::VeszelyCheckClick() { ui_->VeszelyCombo->setEnabled(ui_->VeszelyCheck->isChecked()); }

bool TBeteglistaDlg::DateFieldExit(TMaskedDatum* field) { return dates_->Exit(field); }

patientlist::Criteria TBeteglistaDlg::CurrentCriteria() const {
  patientlist::Criteria c;
  c.fromDate = controls::TypedDateText(*ui_->SzulTolDatum);
  c.toDate = controls::TypedDateText(*ui_->SzulIgDatum);
  c.address = ui_->CimEdit->text();
  c.sexIndex = ui_->NemCombo->currentIndex();
  c.sexText = ui_->NemCombo->currentText();
  // When neither of the other two radios is checked the kind is Enrolled, which is the radio
  // FormShow checks.
  c.kind = ui_->AmbulansRadio->isChecked()    ? patientlist::Kind::Ambulant
           : ui_->MindkettoRadio->isChecked() ? patientlist::Kind::Both
                                              : patientlist::Kind::Enrolled;
  // The category counts only where it is offered, and only while ticked.
  c.atRisk = merkunit::EditionCode == QStringLiteral("GY") && ui_->VeszelyCheck->isChecked();
  // The index and text are passed even when atRisk is false; BuildQuery uses them only when atRisk
  // holds.
  c.atRiskIndex = ui_->VeszelyCombo->currentIndex();
  c.atRiskText = ui_->VeszelyCombo->currentText();
  return c;
}

void TBeteglistaDlg::ListazBtnClick() {
  // A date typed in and then listed at once (Enter) has not been checked on leaving the field.
  if (!dates_->AllValid()) return;
  query_ = patientlist::BuildQuery(CurrentCriteria());
  bool any = false;
  if (!platform::ui::Guarded([&] {
        // Any asks for one row only; the full load happens in the result window.
        any = patientlist::Any(adatok->Adat(), query_);
      }))
    return;
  if (any)
    ShowBlistaablak(query_);
  else
    platform::ui::ShowWarning(QString::fromUtf8(patientlist::kNoRows), QStringLiteral("Figyelem"));
}

void ShowBeteglistaDlg() {
  modal::Run<TBeteglistaDlg>(BeteglistaDlg, [] { return new TBeteglistaDlg(platform::ui::WorkWindow()); });
}
