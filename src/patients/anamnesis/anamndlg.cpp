/*
 * Runs the anamnesis dialog, which shows either the adult or the child page depending on the
 * patient's age at the reference date. Edits are found by object name and keyed by column, then
 * filled from the stored row. The stored row and risk category are kept as read, and the data
 * layer writes over them. The constructor runs first, then FormShow, which sets adult_, read_ and
 * riskRead_ before any store. RogzitBtnClick relies on these, and Reload refreshes them when a
 * store conflicts.
 */
#include "patients/anamnesis/anamndlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/controls/numberfield.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/anamnesis/anamnesisdata.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "platform/sql/storablenumber.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_anamndlg.h"

// Looks the column up in fields_ and reads whichever edit kind it maps to; an unknown column or
// another widget kind gives an empty string.
QString TAnamnDlg::FieldText(const QString& column) const {
  QWidget* w = fields_.value(column);
  if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) return memo->toPlainText();
  return {};
}

// Writes into whichever edit kind the column maps to; an unknown column is ignored.
void TAnamnDlg::SetFieldText(const QString& column, const QString& text) {
  QWidget* w = fields_.value(column);
  if (auto* line = qobject_cast<QLineEdit*>(w)) line->setText(text);
  else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) memo->setPlainText(text);
}

TAnamnDlg::TAnamnDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TAnamnDlg>()) {
  ui_->setupUi(this);
  // Combo items must exist before ShowStored selects indexes in them.
  ui_->SzulmodCombo->addItems(anamnesis::BirthModes());
  ui_->VeszelyCombo->addItems(anamnesis::RiskCategories());
  // The edits of the text columns, named after their columns.
  for (QLineEdit* e : findChildren<QLineEdit*>())
    if (e->objectName().startsWith(u"Edit")) fields_[e->objectName().mid(4)] = e;
  // Both prefixes are four characters, so mid(4) leaves the column: "EditTERHESSEG" is keyed
  // "TERHESSEG". The memo loop runs second, so it wins a name clash.
  for (QPlainTextEdit* e : findChildren<QPlainTextEdit*>())
    if (e->objectName().startsWith(u"Memo")) fields_[e->objectName().mid(4)] = e;
  // The two adult number columns are handed to numberfield::TakeWhole with the range 0 to 99.
  for (QLineEdit* e : {ui_->EditTERHESSEG, ui_->EditSZULES}) numberfield::TakeWhole(e, 0, 99);

  connect(ui_->RogzitBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { RogzitBtnClick(); }); });
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->ScoreBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { ScoreBtnClick(); }); });
  modal::WireHelp(this, anamndlg::kHelpContext);
}

// Clears the global pointer only while it still refers to this dialog, so destroying another
// instance leaves a live pointer alone.
TAnamnDlg::~TAnamnDlg() {
  if (AnamnDlg == this) AnamnDlg = nullptr;
}

// A missing patient row shows a warning and returns false, so the dialog is not shown.
bool TAnamnDlg::FormShow() {
  // While departed patients are browsed, the store button is hidden.
  ui_->RogzitBtn->setVisible(!merkunit::BrowsingDepartedPatients);
  ui_->NevLabel->setText(currentpatient::Get().CurrentPatientName);
  ui_->SzuldatumLbl->setText(currentpatient::Get().BirthDateText());
  ui_->AmbLabel->setVisible(currentpatient::Get().CurrentPatientAmbulant);
  ui_->ScoreBtn->setEnabled(services::Has(servicekeys::dialog::kScoreChart));
  const QSqlDatabase db = adatok->Adat();
  const std::optional<anamnesis::PatientFacts> patient =
      anamnesis::ReadPatient(db, currentpatient::Get().CurrentPatientId);
  if (!patient) {
    platform::ui::ShowWarning(QStringLiteral("A beteg nem található!"), QStringLiteral("Hiba"));
    return false;
  }
  // Prefers the birth date stored in beteg and falls back to the current-patient date when
  // SZULDATUM is NULL.
  const QDate birth = patient->birth.isValid() ? patient->birth : currentpatient::Get().CurrentPatientBirthDate;
  const QDate today = QDate::currentDate();
  // For a departed patient the age is judged at KIDATUM: someone who left at 15 still gets the
  // child page years later.
  const QDate reference = anamnesis::ReferenceDate(merkunit::BrowsingDepartedPatients, patient->departure, today);
  if (merkunit::BrowsingDepartedPatients) ui_->KorLabel->clear();
  else ui_->KorLabel->setText(merkunit::AgeText(birth, today));
  adult_ = anamnesis::IsAdult(birth, reference);
  // adult_ decides the visible page and also which table ShowStored reads and RogzitBtnClick
  // writes.
  ui_->Lapok->setTabVisible(ui_->Lapok->indexOf(ui_->FelnottLap), adult_);
  ui_->Lapok->setTabVisible(ui_->Lapok->indexOf(ui_->GyermekLap), !adult_);
  ui_->Lapok->setCurrentWidget(adult_ ? ui_->FelnottLap : ui_->GyermekLap);

  // Keeps VESZELY raw, NULL included, so that SaveChild can check it is unchanged.
  riskRead_ = patient->storedRisk;
  ShowStored(patient->risk);
  merkunit::ScaleFormToScreen(this);
  // Runs after scaling: an edit with a "sample" property is fixed to that text's width plus 16
  // pixels.
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    const QString sample = e->property("sample").toString();
    if (sample.isEmpty()) continue;
    const int width = e->fontMetrics().horizontalAdvance(sample) + 16;
    e->setMinimumWidth(width);
    e->setMaximumWidth(width);
  }
  return true;
}

// Re-reads the page's row into read_, the base that the save compares against, then fills the
// widgets. With no row every field is cleared.
void TAnamnDlg::ShowStored(int risk) {
  const QSqlDatabase db = adatok->Adat();
  if (adult_) {
    read_ = anamnesis::ReadAdult(db, currentpatient::Get().CurrentPatientId);
    const std::optional<anamnesis::Row>& row = read_;
    for (const QString& column : anamnesis::AdultTextColumns() + anamnesis::AdultNumberColumns())
      SetFieldText(column, row ? row->value(column).toString() : QString());
    const std::pair<QCheckBox*, QString> flags[] = {{ui_->CVrizikoBox, QStringLiteral("CVriziko")},
                                                    {ui_->DiabrizikoBox, QStringLiteral("Diabriziko")},
                                                    {ui_->VeserizikoBox, QStringLiteral("Veseriziko")}};
    // A missing row or a NULL flag leaves the box unchecked.
    for (const auto& [box, column] : flags) box->setChecked(row && row->value(column).toBool());
  } else {
    read_ = anamnesis::ReadChild(db, currentpatient::Get().CurrentPatientId);
    // For example, SZULMOD 2 selects index 1, "Sectio", and a risk of 0 gives index -1, which is
    // no selection.
    const std::optional<anamnesis::Row>& row = read_;
    for (const QString& column : anamnesis::ChildTextColumns())
      SetFieldText(column, row ? row->value(column).toString() : QString());
    // Stored 1-based; 0 (or nothing) shows no choice.
    ui_->SzulmodCombo->setCurrentIndex(row ? row->value(QStringLiteral("SZULMOD")).toInt() - 1 : -1);
    // The risk category is the patient row's own: shown also before a first anamnesis is saved.
    ui_->VeszelyCombo->setCurrentIndex(risk - 1);
  }
}

// When the patient row has gone, riskRead_ stays as it was and the combo's own choice is shown
// again: index+1 goes in and ShowStored subtracts 1.
void TAnamnDlg::Reload() {
  const std::optional<anamnesis::PatientFacts> patient =
      anamnesis::ReadPatient(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  if (patient) riskRead_ = patient->storedRisk;
  ShowStored(patient ? patient->risk : ui_->VeszelyCombo->currentIndex() + 1);
}

// Builds a Row from the visible page and stores it under GuardedStore; the dialog accepts only
// when the store reports success.
bool TAnamnDlg::RogzitBtnClick() {
  anamnesis::Row row;
  // The typed anamnesis stays on a conflict unless the user asks for the stored one.
  const bool stored = platform::ui::GuardedStore([&] {
    if (adult_) {
      // Empty texts become NULL; the number columns go as typed text so that SaveAdult can refuse
      // non-numbers.
      for (const QString& column : anamnesis::AdultTextColumns())
        row[column] = platform::sql::NullIfEmpty(FieldText(column));
      for (const QString& column : anamnesis::AdultNumberColumns()) row[column] = FieldText(column);
      row[QStringLiteral("CVriziko")] = ui_->CVrizikoBox->isChecked();
      row[QStringLiteral("Diabriziko")] = ui_->DiabrizikoBox->isChecked();
      row[QStringLiteral("Veseriziko")] = ui_->VeserizikoBox->isChecked();
      try {
        anamnesis::SaveAdult(adatok->Adat(), currentpatient::Get().CurrentPatientId, read_, row);
      } catch (const platform::sql::NotANumber& refusal) {
        platform::ui::ShowWarning(refusal.Message(), QStringLiteral("Figyelem!"));
        for (const QString& column : anamnesis::AdultNumberColumns())
          if (anamnesis::Caption(column) == refusal.Field()) Field(column)->setFocus();
        return false;
      }
    } else {
      for (const QString& column : anamnesis::ChildTextColumns())
        row[column] = platform::sql::NullIfEmpty(FieldText(column));
      // An index of -1 (no choice) stores 0, the "none" value; the risk index is shifted to
      // 1-based the same way.
      row[QStringLiteral("SZULMOD")] = ui_->SzulmodCombo->currentIndex() + 1;
      anamnesis::SaveChild(adatok->Adat(), currentpatient::Get().CurrentPatientId, read_, row,
                           ui_->VeszelyCombo->currentIndex() + 1, riskRead_);
    }
    return true;
  }, [this] { Reload(); });
  if (!stored) return false;
  accept();
  return true;
}

// The button is enabled in FormShow only when this service is registered.
void TAnamnDlg::ScoreBtnClick() { services::Run(servicekeys::dialog::kScoreChart); }

// Gives modal::Run the global slot, a factory parented to the work window, and FormShow as the
// show step.
void ShowAnamnDlg() {
  modal::Run<TAnamnDlg>(AnamnDlg, [] { return new TAnamnDlg(platform::ui::WorkWindow()); },
                        {.show = [](TAnamnDlg& f) { return f.FormShow(); }});
}
