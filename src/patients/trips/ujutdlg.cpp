/*
 * The dialog for one trip. When FormShow gets nothing it makes a new manual trip; otherwise it
 * edits a copy of the trip window's current trip, and a generated trip can then change only its
 * note and distance. ShowUjutDlg takes that copy from UtakDlg and runs the dialog modally. Rogzit
 * sends the fields to the triplog insert or to one of its two updates; GuardedAccept is handed
 * Reload, which rereads the trip after a conflict and shows it, or closes the dialog when the trip
 * is gone. Lekerdez asks the distance service about the typed addresses and writes the result, or
 * a marker text, into the km field.
 */
#include "patients/trips/ujutdlg.h"

#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/routines/forms.h"
#include "patients/trips/distance.h"
#include "patients/trips/utakdlg.h"
#include "platform/busy.h"
#include "platform/ui/guarded.h"
#include "platform/ui/workwindow.h"
#include "ui_ujutdlg.h"

TUjutDlg::TUjutDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TUjutDlg>()) {
  ui_->setupUi(this);
  // Typing is limited to at most four digits, so a typed km is empty or a number from 0 to 9999.
  ui_->KmEdit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), ui_->KmEdit));
  // The dialog watches the km field's mouse presses in eventFilter below.
  ui_->KmEdit->installEventFilter(this);
  merkunit::GiveAccelerators({ui_->LekerdezBtn, ui_->RogzitBtn, ui_->MegsemBtn});

  connect(ui_->LekerdezBtn, &QPushButton::clicked, this, [this] { LekerdezBtnClick(); });
  // RogzitBtnClick runs through GuardedAccept, with Reload as the step to take when the write
  // meets a conflict.
  connect(ui_->RogzitBtn, &QPushButton::clicked, this,
          platform::ui::GuardedAccept(this, &TUjutDlg::RogzitBtnClick, &TUjutDlg::Reload));
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TUjutDlg::~TUjutDlg() {
  // Clears the global only when it still points here, so it never refers to a destroyed dialog.
  if (UjutDlg == this) UjutDlg = nullptr;
}

bool TUjutDlg::eventFilter(QObject* watched, QEvent* event) {
  // A click into the km field selects it, so a new distance replaces the old one.
  if (watched == ui_->KmEdit && event->type() == QEvent::MouseButtonPress)
    QTimer::singleShot(0, ui_->KmEdit, [edit = ui_->KmEdit] { edit->selectAll(); });
  return QDialog::eventFilter(watched, event);
}

void TUjutDlg::FormShow(const std::optional<triplog::Trip>& trip) {
  trip_ = trip;
  if (!trip_) {
    setWindowTitle(QStringLiteral("Új út bevitele"));
    ui_->DatumPicker->setDate(QDate::currentDate());
    ui_->HonnanEdit->setText(merkunit::OperatorAddress);
  } else {
    setWindowTitle(QStringLiteral("Út módosítása"));
    ShowTrip();
  }
  merkunit::ScaleFormToScreen(this);
}

void TUjutDlg::ShowTrip() {
  ui_->DatumPicker->setDate(trip_->datum);
  ui_->HonnanEdit->setText(trip_->honnan);
  ui_->HovaEdit->setText(trip_->hova);
  // Zero or a negative km shows as blank, the same values FillMissingDistances counts as missing.
  ui_->KmEdit->setText(trip_->km && *trip_->km > 0 ? QString::number(*trip_->km) : QString());
  ui_->MegjEdit->setText(trip_->megjegyzes);
  // A generated trip is rebuilt from its visit and the practice's address: only its note and
  // distance are stored, so the other fields are not offered for editing.
  ui_->DatumPicker->setEnabled(!trip_->Generated());
  ui_->HonnanEdit->setEnabled(!trip_->Generated());
  ui_->HovaEdit->setEnabled(!trip_->Generated());
}

void TUjutDlg::Reload() {
  if (!trip_) return;
  std::optional<triplog::Trip> stored;
  // If the read fails, the dialog stays open and keeps showing the old values.
  if (!platform::ui::Guarded([&] { stored = triplog::ReadTrip(adatok->Adat(), *trip_); })) return;
  if (!stored) {
    reject();  // nothing left to edit; the trip window shows the month without it
    return;
  }
  // The reread trip becomes the base for the next save, so another Rogzit writes over what is
  // stored now.
  trip_ = stored;
  ShowTrip();
}

void TUjutDlg::LekerdezBtnClick() {
  distance::Result result;
  {
    // The busy cursor is scoped to the query alone, so it is gone before the field changes.
    platform::BusyCursor busy;
    // Uses the addresses as typed, not the stored ones, so edited addresses can be measured before
    // saving.
    result = distance::QueryTripDistance(ui_->HonnanEdit->text(), ui_->HovaEdit->text());
  }
  switch (result.outcome) {
    // "hiba" and "?" are not numbers. KmFieldValue turns them into nothing, so saving then leaves
    // the stored distance as it is.
    case distance::Outcome::Failed: ui_->KmEdit->setText(QStringLiteral("hiba")); break;
    case distance::Outcome::NoDistance: ui_->KmEdit->setText(QStringLiteral("?")); break;
    case distance::Outcome::Km: ui_->KmEdit->setText(QString::number(result.km)); break;
  }
}

bool TUjutDlg::RogzitBtnClick() {
  const QString origin = ui_->HonnanEdit->text();
  // "42" gives 42; an empty field, "?" or "hiba" gives nothing, which keeps the stored distance.
  const std::optional<int> km = triplog::KmFieldValue(ui_->KmEdit->text());
  const QSqlDatabase& adat = adatok->Adat();
  // No trip means an insert; otherwise the trip's Generated flag picks which update runs.
  if (!trip_)
    triplog::InsertManualTrip(adat, ui_->DatumPicker->date(), origin, ui_->HovaEdit->text(), km,
                              ui_->MegjEdit->text());
  else if (trip_->Generated())
    triplog::UpdateGeneratedTrip(adat, *trip_, ui_->MegjEdit->text(), km);
  else
    triplog::UpdateManualTrip(adat, *trip_, ui_->DatumPicker->date(), origin, ui_->HovaEdit->text(), km,
                              ui_->MegjEdit->text());
  // This line is reached only when the store call returned normally; a thrown conflict leaves
  // before it.
  return true;
}

void ShowUjutDlg(bool isNew) {
  std::optional<triplog::Trip> trip;
  // An edit needs a current trip. With no trip window or no current row, nothing opens.
  if (!isNew) {
    const triplog::Trip* current = UtakDlg ? UtakDlg->CurrentTrip() : nullptr;
    if (!current) return;
    // The trip is copied by value, so the dialog keeps its own snapshot even when the trip window
    // reloads its vector.
    trip = *current;
  }
  modal::Run<TUjutDlg>(UjutDlg, [] { return new TUjutDlg(platform::ui::WorkWindow()); },
                       {.show = [trip](TUjutDlg& f) {
                         f.FormShow(trip);
                         return true;
                       }});
}
