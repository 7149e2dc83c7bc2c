#include "patients/trips/ujutdlg.h"

#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/routines/forms.h"
#include "patients/trips/distance.h"
#include "patients/trips/utakdlg.h"
#include "platform/busy.h"
#include "platform/ui/guarded.h"

TUjutDlg::TUjutDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("UjutDlg"));
  setWindowTitle(QStringLiteral("Út"));
  DatumPicker = new QDateEdit(this);
  DatumPicker->setObjectName(QStringLiteral("DatumPicker"));
  DatumPicker->setCalendarPopup(true);
  DatumPicker->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
  HonnanEdit = new QLineEdit(this);
  HonnanEdit->setObjectName(QStringLiteral("HonnanEdit"));
  HonnanEdit->setMaxLength(150);
  HovaEdit = new QLineEdit(this);
  HovaEdit->setObjectName(QStringLiteral("HovaEdit"));
  HovaEdit->setMaxLength(150);
  KmEdit = new QLineEdit(this);
  KmEdit->setObjectName(QStringLiteral("KmEdit"));
  KmEdit->setMaxLength(4);
  KmEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), KmEdit));
  KmEdit->setFixedWidth(70);
  KmEdit->installEventFilter(this);
  MegjEdit = new QLineEdit(this);
  MegjEdit->setObjectName(QStringLiteral("MegjEdit"));
  MegjEdit->setMaxLength(100);
  LekerdezBtn = new QPushButton(QStringLiteral("lekérdezés"), this);
  LekerdezBtn->setObjectName(QStringLiteral("LekerdezBtn"));
  RogzitBtn = new QPushButton(QStringLiteral("Rögzít"), this);
  RogzitBtn->setObjectName(QStringLiteral("RogzitBtn"));
  RogzitBtn->setDefault(true);
  MegsemBtn = new QPushButton(QStringLiteral("Mégsem"), this);
  MegsemBtn->setObjectName(QStringLiteral("MegsemBtn"));
  merkunit::GiveAccelerators({LekerdezBtn, RogzitBtn, MegsemBtn});

  auto* km = new QHBoxLayout;
  km->addWidget(KmEdit);
  km->addWidget(LekerdezBtn);
  km->addStretch(1);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Dátum: "), DatumPicker);
  form->addRow(QStringLiteral("Honnan:"), HonnanEdit);
  form->addRow(QStringLiteral("Hová:"), HovaEdit);
  form->addRow(QStringLiteral("Megtett út oda-vissza (km):"), km);
  form->addRow(QStringLiteral("Megjegyzés:"), MegjEdit);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(RogzitBtn);
  buttons->addWidget(MegsemBtn);
  auto* main = new QVBoxLayout(this);
  main->addLayout(form);
  main->addLayout(buttons);
  resize(560, 240);

  connect(LekerdezBtn, &QPushButton::clicked, this, [this] { LekerdezBtnClick(); });
  connect(RogzitBtn, &QPushButton::clicked, this,
          platform::ui::GuardedAccept(this, &TUjutDlg::RogzitBtnClick, &TUjutDlg::Reload));
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TUjutDlg::~TUjutDlg() {
  if (UjutDlg == this) UjutDlg = nullptr;
}

bool TUjutDlg::eventFilter(QObject* watched, QEvent* event) {
  // A click into the km field selects it, so a new distance replaces the old one.
  if (watched == KmEdit && event->type() == QEvent::MouseButtonPress)
    QTimer::singleShot(0, KmEdit, [edit = KmEdit] { edit->selectAll(); });
  return QDialog::eventFilter(watched, event);
}

void TUjutDlg::FormShow(const std::optional<triplog::Trip>& trip) {
  trip_ = trip;
  if (!trip_) {
    setWindowTitle(QStringLiteral("Új út bevitele"));
    DatumPicker->setDate(QDate::currentDate());
    HonnanEdit->setText(merkunit::OperatorAddress);
  } else {
    setWindowTitle(QStringLiteral("Út módosítása"));
    ShowTrip();
  }
  merkunit::ScaleFormToScreen(this);
}

void TUjutDlg::ShowTrip() {
  DatumPicker->setDate(trip_->datum);
  HonnanEdit->setText(trip_->honnan);
  HovaEdit->setText(trip_->hova);
  KmEdit->setText(trip_->km && *trip_->km > 0 ? QString::number(*trip_->km) : QString());
  MegjEdit->setText(trip_->megjegyzes);
  // A generated trip is rebuilt from its visit and the practice's address: only its note and
  // distance are stored, so the other fields are not offered for editing.
  DatumPicker->setEnabled(!trip_->Generated());
  HonnanEdit->setEnabled(!trip_->Generated());
  HovaEdit->setEnabled(!trip_->Generated());
}

void TUjutDlg::Reload() {
  if (!trip_) return;
  std::optional<triplog::Trip> stored;
  if (!platform::ui::Guarded([&] { stored = triplog::ReadTrip(adatok->Adat(), *trip_); })) return;
  if (!stored) {
    reject();  // nothing left to edit; the trip window shows the month without it
    return;
  }
  trip_ = stored;
  ShowTrip();
}

void TUjutDlg::LekerdezBtnClick() {
  distance::Result result;
  {
    platform::BusyCursor busy;
    result = distance::QueryTripDistance(HonnanEdit->text(), HovaEdit->text());
  }
  switch (result.outcome) {
    case distance::Outcome::Failed: KmEdit->setText(QStringLiteral("hiba")); break;
    case distance::Outcome::NoDistance: KmEdit->setText(QStringLiteral("?")); break;
    case distance::Outcome::Km: KmEdit->setText(QString::number(result.km)); break;
  }
}

bool TUjutDlg::RogzitBtnClick() {
  const QString origin = HonnanEdit->text();
  const std::optional<int> km = triplog::KmFieldValue(KmEdit->text());
  const QSqlDatabase& adat = adatok->Adat();
  if (!trip_)
    triplog::InsertManualTrip(adat, DatumPicker->date(), origin, HovaEdit->text(), km, MegjEdit->text());
  else if (trip_->Generated())
    triplog::UpdateGeneratedTrip(adat, *trip_, MegjEdit->text(), km);
  else
    triplog::UpdateManualTrip(adat, *trip_, DatumPicker->date(), origin, HovaEdit->text(), km, MegjEdit->text());
  return true;
}

void ShowUjutDlg(bool isNew) {
  std::optional<triplog::Trip> trip;
  if (!isNew) {
    const triplog::Trip* current = UtakDlg ? UtakDlg->CurrentTrip() : nullptr;
    if (!current) return;
    trip = *current;
  }
  modal::Run<TUjutDlg>(UjutDlg, [] { return new TUjutDlg(QApplication::activeWindow()); },
                       {.show = [trip](TUjutDlg& f) {
                         f.FormShow(trip);
                         return true;
                       }});
}
