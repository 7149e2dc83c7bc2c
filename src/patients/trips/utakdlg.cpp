/*
 * The trip window for one month. A change of year or month calls Gridfeltoltes: it rebuilds the
 * month's generated trips from the visits, reads the month into trips_, fills the grid and shows
 * the total. After an add, edit, delete or distance query, Refresh rereads without rebuilding and
 * keeps the current row by trip id. trips_ is the grid's model: row i shows trips_[i], and
 * CurrentTrip, the printout and the visit column all index it by row. Each button and grid handler
 * runs inside platform::ui::Guarded.
 */
#include "patients/trips/utakdlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "core/routines/dates.h"
#include "core/routines/forms.h"
#include "patients/monthnames.h"
#include "patients/previous/elozmenydlg.h"
#include "patients/trips/distance.h"
#include "patients/trips/ujutdlg.h"
#include "platform/busy.h"
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_utakdlg.h"

namespace {
// The mark of a generated trip: a small arrow pointing at its visit.
QPixmap TripVisitIcon() {
  // A 12×12 transparent pixmap with a blue right-pointing triangle through (2,1), (11,6) and
  // (2,11).
  QPixmap pixmap(12, 12);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0, 90, 170));
  p.setPen(Qt::NoPen);
  const QPointF arrow[] = {{2, 1}, {11, 6}, {2, 11}};
  p.drawPolygon(arrow, 3);
  return pixmap;
}
}  // namespace

TUtakDlg::TUtakDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TUtakDlg>()) {
  ui_->setupUi(this);
  ui_->HonapCombo->addItems(monthnames::Names());
  // The columns are, in order, date, destination, km, note, and the visit mark in kVisitColumn.
  ui_->UtakGrid->setColumnWidth(0, 90);
  ui_->UtakGrid->setColumnWidth(1, 260);
  ui_->UtakGrid->setColumnWidth(2, 100);
  ui_->UtakGrid->setColumnWidth(3, 200);
  ui_->UtakGrid->setColumnWidth(utakdlg::kVisitColumn, 30);

  modal::WireHelp(this, utakdlg::kHelpContext);
  // Wraps a member handler in a slot that calls it inside Guarded.
  auto guarded = [this](void (TUtakDlg::*handler)()) {
    return [this, handler] { platform::ui::Guarded([this, handler] { (this->*handler)(); }); };
  };
  // Both the year and the month trigger a full rebuild. FormShow blocks them while it sets today,
  // so only one rebuild runs.
  connect(ui_->EvEdit, &QSpinBox::valueChanged, this, guarded(&TUtakDlg::Gridfeltoltes));
  connect(ui_->HonapCombo, &QComboBox::currentIndexChanged, this, guarded(&TUtakDlg::Gridfeltoltes));
  connect(ui_->UjBtn, &QPushButton::clicked, this, guarded(&TUtakDlg::UjBtnClick));
  connect(ui_->ModositBtn, &QPushButton::clicked, this, guarded(&TUtakDlg::ModositBtnClick));
  connect(ui_->TorolBtn, &QPushButton::clicked, this, guarded(&TUtakDlg::TorolBtnClick));
  connect(ui_->LekerdezBtn, &QPushButton::clicked, this, guarded(&TUtakDlg::LekerdezBtnClick));
  connect(ui_->NyomtatBtn, &QPushButton::clicked, this, guarded(&TUtakDlg::NyomtatBtnClick));
  // Single clicks go to UtakGridCellClick, which acts only on the visit column.
  connect(ui_->UtakGrid, &QTableWidget::cellClicked, this, [this](int row, int column) {
    platform::ui::Guarded([this, row, column] { UtakGridCellClick(row, column); });
  });
  connect(ui_->UtakGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
    // A double click in the visit column does not open the edit dialog, because its first click
    // already showed the visit.
    if (column != utakdlg::kVisitColumn) platform::ui::Guarded([this] { ModositBtnClick(); });
  });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TUtakDlg::~TUtakDlg() {
  if (UtakDlg == this) UtakDlg = nullptr;
}

int TUtakDlg::Year() const { return ui_->EvEdit->value(); }
// The combo is zero-based, so index 0 gives month 1 and index 11 gives month 12.
int TUtakDlg::Month() const { return ui_->HonapCombo->currentIndex() + 1; }

void TUtakDlg::FormShow() {
  icon_ = TripVisitIcon();
  const QDate today = QDate::currentDate();
  {
    // Without the blockers, setting the year and then the month would each run Gridfeltoltes, once
    // for a half-set period.
    const QSignalBlocker a(ui_->EvEdit), b(ui_->HonapCombo);
    ui_->EvEdit->setValue(today.year());
    ui_->HonapCombo->setCurrentIndex(today.month() - 1);
  }
  merkunit::ScaleFormToScreen(this);
  // The single rebuild, run once both values are set.
  Gridfeltoltes();
}

void TUtakDlg::Gridfeltoltes() {
  // The rebuild comes before the read, so the read already sees the regenerated trips.
  triplog::RegenerateMonth(adatok->Adat(), Year(), Month(), merkunit::OperatorAddress);
  trips_ = triplog::ReadMonth(adatok->Adat(), Year(), Month());
  // A rebuild gives generated trips new ids, so passing 0 keeps no row and leaves the first row
  // current.
  FillGrid(0);
  SetButtons();
  ui_->UtakGrid->setFocus();
  Szummaz();
}

void TUtakDlg::Refresh() {
  const triplog::Trip* current = CurrentTrip();
  // The id is taken before trips_ is reassigned, because `current` points into the old vector.
  const int currentId = current ? current->id : 0;
  // Unlike Gridfeltoltes, this does not regenerate, so stored generated ids stay as they are.
  trips_ = triplog::ReadMonth(adatok->Adat(), Year(), Month());
  FillGrid(currentId);
  SetButtons();
}

void TUtakDlg::FillGrid(int currentId) {
  // Keeps the grid's signals quiet while rows are replaced and the current cell moves.
  const QSignalBlocker quiet(ui_->UtakGrid);
  // Growing or trimming the row count to the vector's size drops rows from a longer previous
  // month; setItem replaces any old item in a cell.
  ui_->UtakGrid->setRowCount(static_cast<int>(trips_.size()));
  int currentRow = 0;
  for (int i = 0; i < static_cast<int>(trips_.size()); ++i) {
    const triplog::Trip& t = trips_[static_cast<size_t>(i)];
    // If no trip has the kept id, for example because it was deleted, currentRow stays 0 and the
    // first row becomes current.
    if (t.id == currentId) currentRow = i;
    ui_->UtakGrid->setItem(i, 0, new QTableWidgetItem(merkunit::DisplayDateHu(t.datum)));
    ui_->UtakGrid->setItem(i, 1, new QTableWidgetItem(t.hova));
    // The km shows as stored, 0 included; only a missing value is blank.
    auto* km = new QTableWidgetItem(t.km ? QString::number(*t.km) : QString());
    km->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui_->UtakGrid->setItem(i, 2, km);
    ui_->UtakGrid->setItem(i, 3, new QTableWidgetItem(t.megjegyzes));
    auto* mark = new QTableWidgetItem;
    if (t.Generated()) {
      mark->setIcon(QIcon(icon_));
      mark->setToolTip(QStringLiteral("Az ellátás megtekintése"));
    }
    ui_->UtakGrid->setItem(i, utakdlg::kVisitColumn, mark);
  }
  // With no trips, no current cell is set, so CurrentTrip gives nullptr and SetButtons disables
  // the row buttons.
  if (!trips_.empty()) ui_->UtakGrid->setCurrentCell(currentRow, 0);
}

void TUtakDlg::SetButtons() {
  // Only the buttons that need a row are switched; Új and Nyomtat stay enabled even for an empty
  // month.
  const bool any = !trips_.empty();
  ui_->TorolBtn->setEnabled(any);
  ui_->ModositBtn->setEnabled(any);
  ui_->LekerdezBtn->setEnabled(any);
}

void TUtakDlg::Szummaz() {
  // The total comes from the database, not from summing trips_.
  ui_->OsszLabel->setText(QString::number(triplog::MonthTotal(adatok->Adat(), Year(), Month())));
}

const triplog::Trip* TUtakDlg::CurrentTrip() const {
  const int row = ui_->UtakGrid->currentRow();
  // Rejects -1 (no current row) and any row beyond the vector.
  if (row < 0 || row >= static_cast<int>(trips_.size())) return nullptr;
  return &trips_[static_cast<size_t>(row)];
}

void TUtakDlg::UjBtnClick() {
  // The dialog is modal, so Refresh runs after it closes, whether it saved or not.
  ShowUjutDlg(true);
  Refresh();
  ui_->UtakGrid->setFocus();
  Szummaz();
}

void TUtakDlg::ModositBtnClick() {
  if (!CurrentTrip()) return;
  ShowUjutDlg(false);
  Refresh();
  ui_->UtakGrid->setFocus();
  Szummaz();
}

void TUtakDlg::TorolBtnClick() {
  const triplog::Trip* trip = CurrentTrip();
  if (!trip) return;
  // A generated trip belongs to its visit and is rebuilt from it, so it only gets a warning.
  if (trip->Generated()) {
    platform::ui::ShowWarning(QStringLiteral("Ez az út ellátáshoz társul, nem törölhető!"), QStringLiteral("Figyelem"));
  } else if (platform::ui::AskYesNo(QStringLiteral("Töröljük a kijelölt utat?"), QStringLiteral("Törlés"))) {
    // The result is ignored; the Refresh below shows whatever is stored now.
    triplog::DeleteManualTrip(adatok->Adat(), trip->id);
    Refresh();
  }
  ui_->UtakGrid->setFocus();
  // The total is recomputed even when nothing was deleted.
  Szummaz();
}

void TUtakDlg::LekerdezBtnClick() {
  {
    platform::BusyCursor busy;
    // Every trip of the month without a distance is queried here, all under one busy cursor.
    triplog::FillMissingDistances(adatok->Adat(), Year(), Month(), &distance::QueryTripDistance);
    Refresh();
    Szummaz();
  }
  // The message comes after the scope ends, so it shows with the normal cursor.
  platform::ui::MessageBox(QStringLiteral("Útvonal lekérdezés kész"), QString(), platform::ui::Icon::None,
                           platform::ui::Buttons::Ok);
}

void TUtakDlg::NyomtatBtnClick() {
  const platform::report::PrintOptions options = printplace::PrintOptionsFor(printplace::Printout::List);
  // Prints trips_ as shown in the grid, without reading the month again.
  platform::report::Print(triplog::PrepareUtak(trips_, Year(), Month()), options);
}

void TUtakDlg::UtakGridCellClick(int row, int column) {
  // Acts only on the visit column of an existing row.
  if (column != utakdlg::kVisitColumn || row < 0 || row >= static_cast<int>(trips_.size())) return;
  // A copy, so the values stay valid whatever happens to trips_ while the visit dialog is open.
  const triplog::Trip trip = trips_[static_cast<size_t>(row)];
  if (!trip.Generated()) return;
  // The visit's patient becomes the current one while the visit is on screen: all of its
  // values, so a reprint from there carries this patient's birth date, TAJ and address.
  currentpatient::Keep keep;
  // If the patient's row cannot be loaded, only the id and the name are set, and the name comes
  // from the trip's note.
  if (!currentpatient::LoadFromRow(adatok->Adat(), trip.betegId)) {
    currentpatient::Patient p = currentpatient::Get();
    p.CurrentPatientId = trip.betegId;
    p.CurrentPatientName = trip.megjegyzes;
    currentpatient::Set(p);
  }
  // The trip's date goes in as the second argument, with an empty date as the first.
  ShowElozmenyDlg(QDate(), trip.datum);
}

void ShowUtakDlg() {
  modal::Run<TUtakDlg>(UtakDlg, [] { return new TUtakDlg(platform::ui::WorkWindow()); },
                       {.show = [](TUtakDlg& f) {
                         f.FormShow();
                         return true;
                       }});
}
