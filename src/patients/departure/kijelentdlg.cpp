#include "patients/departure/kijelentdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

TKijelentDlg::TKijelentDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KijelentDlg"));
  setWindowTitle(QStringLiteral("Beteg kijelentkezése a praxisból"));
  NevLabel = new QLabel(this);
  SzulLabel = new QLabel(this);
  CimLabel = new QLabel(this);
  TAJLabel = new QLabel(this);
  for (QLabel* l : {NevLabel, SzulLabel, CimLabel, TAJLabel}) l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont bold = NevLabel->font();
  bold.setBold(true);
  NevLabel->setFont(bold);
  DatumPicker = new QDateEdit(this);
  DatumPicker->setObjectName(QStringLiteral("DatumPicker"));
  DatumPicker->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
  DatumPicker->setCalendarPopup(true);
  OkaLabel = new QLabel(QStringLiteral("Kijelentkezés oka:"), this);
  OkaCombo = new QComboBox(this);
  OkaCombo->setObjectName(QStringLiteral("OkaCombo"));
  OkaCombo->addItems(departure::kReasons);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Név:"), NevLabel);
  fields->addRow(QStringLiteral("Szül. dátum:"), SzulLabel);
  fields->addRow(QStringLiteral("Lakcím:"), CimLabel);
  fields->addRow(QStringLiteral("TAJ:"), TAJLabel);
  fields->addRow(QStringLiteral("Kijelentkezés dátuma:"), DatumPicker);
  fields->addRow(OkaLabel);
  fields->addRow(OkaCombo);

  KijelentBtn = new QPushButton(QStringLiteral("Kijelentkezés"), this);
  KijelentBtn->setObjectName(QStringLiteral("KijelentBtn"));
  KijelentBtn->setDefault(true);
  DokuBtn = new QPushButton(QStringLiteral("Dokumentáció nyomtatása"), this);
  DokuBtn->setObjectName(QStringLiteral("DokuBtn"));
  MegsemBtn = new QPushButton(QStringLiteral("Mégsem"), this);
  MegsemBtn->setObjectName(QStringLiteral("MegsemBtn"));
  SugoBtn = new QPushButton(QStringLiteral("Súgó"), this);
  SugoBtn->setObjectName(QStringLiteral("SugoBtn"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(DokuBtn);
  buttons->addStretch(1);
  for (QPushButton* b : {KijelentBtn, MegsemBtn, SugoBtn}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(fields);
  main->addLayout(buttons);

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
