/*
 * The de-registration dialog for the current patient. FormShow reads the patient's row into
 * patient_ and switches the reason combo off for ambulant patients. KijelentBtnClick first asks
 * departure::Refusal, then writes with departure::Depart, and on success clears the current
 * patient. Its Outcome tells the button handler whether to close the window.
 */
#include "patients/departure/kijelentdlg.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_kijelentdlg.h"

TKijelentDlg::TKijelentDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TKijelentDlg>()) {
  ui_->setupUi(this);
  ui_->OkaCombo->addItems(departure::kReasons);

  connect(ui_->KijelentBtn, &QPushButton::clicked, this, [this] {
    // Both a write and a failed write close the window; only a date refusal keeps it open for
    // correction.
    if (KijelentBtnClick() != Outcome::CorrectTheDate) accept();
  });
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->DokuBtn, &QPushButton::clicked, this,
          [] { platform::ui::Guarded([] { services::Run(servicekeys::menu::DokuprintMenu); }); });
  // Disabled when no document-print service is registered.
  ui_->DokuBtn->setEnabled(services::Has(servicekeys::menu::DokuprintMenu));
  merkunit::GiveAccelerators({ui_->KijelentBtn, ui_->DokuBtn, ui_->MegsemBtn, ui_->SugoBtn});
  modal::WireHelp(this, kijelentdlg::kHelpContext);
}

TKijelentDlg::~TKijelentDlg() {
  if (KijelentDlg == this) KijelentDlg = nullptr;
}

void TKijelentDlg::FormShow() {
  // The row is re-read at every showing, so the ambulant flag and the enrolment date are current
  // when the patient is checked.
  patient_ = departure::ReadPatient(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  ui_->NevLabel->setText(currentpatient::Get().CurrentPatientName);
  ui_->SzulLabel->setText(currentpatient::Get().BirthDateText());
  ui_->CimLabel->setText(patient_.address);
  ui_->TAJLabel->setText(merkunit::FormatTaj(currentpatient::Get().CurrentPatientTaj));
  ui_->DatumPicker->setDate(QDate::currentDate());
  ui_->OkaCombo->setCurrentIndex(0);
  if (patient_.ambulant) {
    ui_->OkaLabel->setText(QStringLiteral("(Ambuláns beteg törlése)"));
    ui_->OkaCombo->hide();
  } else {
    ui_->OkaLabel->setText(QStringLiteral("Kijelentkezés oka:"));
    ui_->OkaCombo->show();
  }
  merkunit::ScaleFormToScreen(this);
}

TKijelentDlg::Outcome TKijelentDlg::KijelentBtnClick() {
  const QDate date = ui_->DatumPicker->date();
  const QString refusal = departure::Refusal(adatok->Adat(), patient_, date);
  if (!refusal.isEmpty()) {
    platform::ui::ShowWarning(refusal, QStringLiteral("Figyelem!"));
    // An open care programme is ended in the visit sheet; a date before the enrolment is
    // corrected here.
    if (departure::HasOpenCareProgramme(adatok->Adat(), patient_.id)) return Outcome::NotWritten;
    ui_->DatumPicker->setFocus();
    return Outcome::CorrectTheDate;
  }
  try {
    // The combo index is 0-based and the stored reason 1-based. For an ambulant patient the hidden
    // combo still passes 1, which Depart ignores.
    departure::Depart(adatok->Adat(), patient_, date, ui_->OkaCombo->currentIndex() + 1);
  } catch (const platform::sql::SqlError& e) {
    // The generic failure message comes first, followed by the database's own message.
    platform::ui::ShowError(QString::fromUtf8(departure::kSaveFailed), QStringLiteral("Hiba!"));
    platform::ui::ShowError(e.Message(), platform::ui::ApplicationTitle());
    return Outcome::NotWritten;
  }
  // The current patient is cleared only after a successful write, since the departed patient must
  // not stay selected.
  currentpatient::Clear();
  return Outcome::Written;
}

void ShowKijelentDlg() {
  modal::Run<TKijelentDlg>(KijelentDlg, [] { return new TKijelentDlg(platform::ui::WorkWindow()); },
                           {.show = [](TKijelentDlg& f) {
                             f.FormShow();
                             return true;
                           }});
}
