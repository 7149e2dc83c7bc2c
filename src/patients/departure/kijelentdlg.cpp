#include "patients/departure/kijelentdlg.h"

#include <QApplication>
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
#include "ui_kijelentdlg.h"

TKijelentDlg::TKijelentDlg(QWidget* parent) : QDialog(parent) {
  Ui::TKijelentDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  OkaCombo->addItems(departure::kReasons);

  connect(KijelentBtn, &QPushButton::clicked, this, [this] {
    if (KijelentBtnClick() != Outcome::CorrectTheDate) accept();
  });
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(DokuBtn, &QPushButton::clicked, this,
          [] { platform::ui::Guarded([] { services::Run(servicekeys::menu::DokuprintMenu); }); });
  DokuBtn->setEnabled(services::Has(servicekeys::menu::DokuprintMenu));
  merkunit::GiveAccelerators({KijelentBtn, DokuBtn, MegsemBtn, SugoBtn});
  modal::WireHelp(this, kijelentdlg::kHelpContext);
}

void TKijelentDlg::TakeWidgets(const Ui::TKijelentDlg& ui) {
  NevLabel = ui.NevLabel;
  SzulLabel = ui.SzulLabel;
  CimLabel = ui.CimLabel;
  TAJLabel = ui.TAJLabel;
  DatumPicker = ui.DatumPicker;
  OkaLabel = ui.OkaLabel;
  OkaCombo = ui.OkaCombo;
  KijelentBtn = ui.KijelentBtn;
  DokuBtn = ui.DokuBtn;
  MegsemBtn = ui.MegsemBtn;
  SugoBtn = ui.SugoBtn;
}

TKijelentDlg::~TKijelentDlg() {
  if (KijelentDlg == this) KijelentDlg = nullptr;
}

void TKijelentDlg::FormShow() {
  patient_ = departure::ReadPatient(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  NevLabel->setText(currentpatient::Get().CurrentPatientName);
  SzulLabel->setText(currentpatient::Get().BirthDateText());
  CimLabel->setText(patient_.address);
  TAJLabel->setText(merkunit::FormatTaj(currentpatient::Get().CurrentPatientTaj));
  DatumPicker->setDate(QDate::currentDate());
  OkaCombo->setCurrentIndex(0);
  if (patient_.ambulant) {
    OkaLabel->setText(QStringLiteral("(Ambuláns beteg törlése)"));
    OkaCombo->hide();
  } else {
    OkaLabel->setText(QStringLiteral("Kijelentkezés oka:"));
    OkaCombo->show();
  }
  merkunit::ScaleFormToScreen(this);
}

TKijelentDlg::Outcome TKijelentDlg::KijelentBtnClick() {
  const QDate date = DatumPicker->date();
  const QString refusal = departure::Refusal(adatok->Adat(), patient_, date);
  if (!refusal.isEmpty()) {
    platform::ui::ShowWarning(refusal, QStringLiteral("Figyelem!"));
    // An open care programme is ended in the visit sheet; a date before the enrolment is
    // corrected here.
    if (departure::HasOpenCareProgramme(adatok->Adat(), patient_.id)) return Outcome::NotWritten;
    DatumPicker->setFocus();
    return Outcome::CorrectTheDate;
  }
  try {
    departure::Depart(adatok->Adat(), patient_, date, OkaCombo->currentIndex() + 1);
  } catch (const platform::sql::SqlError& e) {
    platform::ui::ShowError(QString::fromUtf8(departure::kSaveFailed), QStringLiteral("Hiba!"));
    platform::ui::ShowError(e.Message(), platform::ui::ApplicationTitle());
    return Outcome::NotWritten;
  }
  currentpatient::Clear();
  return Outcome::Written;
}

void ShowKijelentDlg() {
  modal::Run<TKijelentDlg>(KijelentDlg, [] { return new TKijelentDlg(QApplication::activeWindow()); },
                           {.show = [](TKijelentDlg& f) {
                             f.FormShow();
                             return true;
                           }});
}
