/*
 * A weekly appointment grid: column 0 holds the slot times, columns 1 to 7 the days from
 * CalendarWeekStart, and rows from 1 the slots. FormShow sizes the grid from the practice
 * settings, and LoadWeek fills it while resetting shown_ to what was read. Each cell edit reaches
 * SaveCell, which writes through appointments::SaveSlot against shown_ and then records the saved
 * text there. Every button first commits an open cell editor; the navigation buttons then move the
 * date and reload through AfterMove.
 */
#include "patients/calendar/naptardlg.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/controls/weekcaldynamic.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "core/services.h"
#include "patients/calendar/appointments.h"
#include "patients/calendar/datumvaldlg.h"
#include "patients/calendar/naptarkeresdlg.h"
#include "patients/calendar/naptartorlesdlg.h"
#include "platform/report/output.h"
#include "platform/sql/sql.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_naptardlg.h"

namespace {

constexpr int kHelpContext = 640;

}  // namespace

TNaptarDlg::TNaptarDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TNaptarDlg>()) {
  ui_->setupUi(this);
  ui_->Hetinaptar->SetStartOfWeek(1);
  // Typing or F2 edits a slot; a double click is the booking of the current patient.
  ui_->Hetinaptar->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  QFont bold = ui_->Hetinaptar->FontHeader();
  bold.setBold(true);
  ui_->Hetinaptar->SetFontHeader(bold);

  connect(ui_->MaiBtn, &QPushButton::clicked, this, [this] { MaiBtnClick(); });
  connect(ui_->ElozoHetBtn, &QPushButton::clicked, this, [this] { MoveDays(-7); });
  connect(ui_->KovHetBtn, &QPushButton::clicked, this, [this] { MoveDays(7); });
  connect(ui_->ElozoHonapBtn, &QPushButton::clicked, this, [this] { ElozoHonapBtnClick(); });
  connect(ui_->KovHonapBtn, &QPushButton::clicked, this, [this] { KovHonapBtnClick(); });
  connect(ui_->ElozoEvBtn, &QPushButton::clicked, this, [this] { ElozoEvBtnClick(); });
  connect(ui_->KovEvBtn, &QPushButton::clicked, this, [this] { KovEvBtnClick(); });
  connect(ui_->KeresBtn, &QPushButton::clicked, this, [this] { KeresBtnClick(); });
  connect(ui_->BetegBtn, &QPushButton::clicked, this, [this] { BetegBtnClick(); });
  connect(ui_->TorlesBtn, &QPushButton::clicked, this, [this] { TorlesBtnClick(); });
  connect(ui_->NyomtatBtn, &QPushButton::clicked, this, [this] { NyomtatBtnClick(); });
  // Commits the cell being typed so that closing does not lose it.
  connect(ui_->KilepBtn, &QPushButton::clicked, this, [this] {
    CommitEdit();
    reject();
  });
  // Typed text always carries patient id 0, so retyping a slot that holds a placed patient stores
  // it as hand-typed.
  connect(ui_->Hetinaptar, &TWeekCalDynamic::OnSetEditText, this,
          [this](int col, int row, const QString& text) { SaveCell(col, row, text, 0); });
  connect(ui_->Hetinaptar, &TWeekCalDynamic::OnDblClick, this, [this] { HetinaptarDblClick(); });
  // The patient button works only when a patient picker service is registered.
  ui_->BetegBtn->setEnabled(static_cast<bool>(services::ShowBetegvalDlg));
  modal::WireHelp(this, kHelpContext);
}

TNaptarDlg::~TNaptarDlg() {
  if (NaptarDlg == this) NaptarDlg = nullptr;
}

QDate TNaptarDlg::CalendarWeekStart() const { return ui_->Hetinaptar->Col1Date(); }

bool TNaptarDlg::FormShow() {
  appointments::SlotSettings settings;
  // A failed settings read ends FormShow with false before the grid is touched.
  if (!platform::ui::Guarded([&] { settings = appointments::ReadSlotSettings(adatok->Adat()); })) return false;
  // The grid refuses a start not before its end: widen first, then narrow to the practice's times.
  ui_->Hetinaptar->SetTimeInterval(settings.interval);
  ui_->Hetinaptar->SetStartTime(QStringLiteral("00:00"));
  ui_->Hetinaptar->SetEndTime(settings.endTime);
  ui_->Hetinaptar->SetStartTime(settings.startTime);
  ui_->Hetinaptar->SetCalendarDate(QDate::currentDate());
  LoadWeek();
  WriteHeader();
  QStringList times;
  // Collects the time texts of rows 1 onward, so list index i matches grid row i + 1 as
  // FirstRowAfter expects.
  for (int row = 1; row < ui_->Hetinaptar->RowCount(); ++row) times << ui_->Hetinaptar->Cells(0, row);
  ui_->Hetinaptar->SetCurrentCell(ColumnOfDate(QDate::currentDate()),
                                  appointments::FirstRowAfter(times, QTime::currentTime()));
  // Each opening starts with no placed patient.
  entryPatientId_ = 0;
  merkunit::ScaleFormToScreen(this);
  ui_->Hetinaptar->setFocus();
  return true;
}

void TNaptarDlg::LoadWeek() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The destructor restores the cursor on every exit from LoadWeek, including an exception.
  struct RestoreCursor {
    ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
  } restore;
  ui_->Hetinaptar->UpdateCalendar();
  // Clears the previous week's texts before the new week's entries are written in.
  for (int col = 1; col <= 7; ++col)
    for (int row = 1; row < ui_->Hetinaptar->RowCount(); ++row)
      if (!ui_->Hetinaptar->Cells(col, row).isEmpty()) ui_->Hetinaptar->SetCells(col, row, QString());
  QList<appointments::Entry> entries;
  // After a failed read the grid shows empty slots and shown_ becomes empty; a later save then
  // takes such a slot as free and meets the table's key if it is booked.
  platform::ui::Guarded([&] { entries = appointments::ReadDays(adatok->Adat(), CalendarWeekStart(), 7); });
  shown_.Reset(entries);
  for (const appointments::Entry& e : entries) {
    const int col = ColumnOfDate(e.date);
    // An entry outside the shown week (column 0) or with a time that has no row is not shown,
    // though it remains in shown_.
    for (int row = 1; col > 0 && row < ui_->Hetinaptar->RowCount(); ++row)
      if (ui_->Hetinaptar->Cells(0, row) == e.time) {
        ui_->Hetinaptar->SetCells(col, row, e.text);
        break;
      }
  }
}

void TNaptarDlg::WriteHeader() {
  const QDate d = ui_->Hetinaptar->CalendarDate();
  ui_->EvLabel->setText(QStringLiteral("Év: %1").arg(d.year()));
  ui_->HonapLabel->setText(QStringLiteral("Hónap: ") +
                           merkunit::ProgramFormatSettings.locale.standaloneMonthName(d.month(), QLocale::LongFormat));
  ui_->HetLabel->setText(QStringLiteral("Hét: %1").arg(merkunit::IsoWeekNumber(d.year(), d.month(), d.day())));
}

int TNaptarDlg::RowOfTime(const QString& time) const {
  for (int row = 1; row < ui_->Hetinaptar->RowCount(); ++row)
    if (ui_->Hetinaptar->Cells(0, row) == time) return row;
  return 1;
}

int TNaptarDlg::ColumnOfDate(const QDate& date) const {
  // With the week starting on a Monday, a Wednesday gives offset 2 and column 3, while the next
  // Monday gives offset 7 and column 0.
  const qint64 offset = CalendarWeekStart().daysTo(date);
  return offset >= 0 && offset < 7 ? static_cast<int>(offset) + 1 : 0;
}

void TNaptarDlg::SaveCell(int col, int row, const QString& text, int patientId) {
  // Edits in the time column or outside the slot rows are not saved.
  if (col < 1 || col > 7 || row < 1 || row >= ui_->Hetinaptar->RowCount()) return;
  const QDate date = CalendarWeekStart().addDays(col - 1);
  const QString time = ui_->Hetinaptar->Cells(0, row);
  appointments::SaveResult result = appointments::SaveResult::Nothing;
  QString current;
  bool refused = false;
  // A RefusedValue is flagged and rethrown so Guarded still reports it, and the reload below is
  // skipped only for that case.
  if (!platform::ui::Guarded([&] {
        try {
          result = appointments::SaveSlot(adatok->Adat(), date, time, shown_.Text(date, time), text, patientId, &current);
        } catch (const platform::sql::RefusedValue&) {
          refused = true;
          throw;
        }
      })) {
    // A text the database cannot hold stays in its cell for the user to mend; after any other
    // failure the grid shows what is stored, not the text that failed.
    if (!refused) LoadWeek();
    return;
  }
  // After the warning, the reload makes both the grid and shown_ show what the database holds.
  if (result == appointments::SaveResult::ChangedMeanwhile) {
    platform::ui::ShowWarning(appointments::ChangedMeanwhileText(date, time, current, text), QStringLiteral("Figyelem!"));
    LoadWeek();
    return;
  }
  // The saved text becomes the comparison base for this slot's next save; a blank text marks the
  // slot free.
  shown_.Set(date, time, text);
  // The note applies only to the patient who was current when the calendar opened. An empty note
  // leaves any earlier note in RecallAppointmentText.
  const QString note = appointments::RecallNote(result, patientId, keep_.Saved().CurrentPatientId, date, time);
  if (!note.isEmpty()) merkunit::RecallAppointmentText = note;
}

void TNaptarDlg::HetinaptarDblClick() {
  const int col = ui_->Hetinaptar->Col();
  const int row = ui_->Hetinaptar->Row();
  if (col < 1 || row < 1 || currentpatient::Get().CurrentPatientName.isEmpty()) return;
  // The name replaces whatever the cell showed. Because SaveCell compares with shown_, an existing
  // entry that still matches the database is overwritten with the patient.
  ui_->Hetinaptar->SetCells(col, row, currentpatient::Get().CurrentPatientName);
  entryPatientId_ = currentpatient::Get().CurrentPatientId;
  SaveCell(col, row, currentpatient::Get().CurrentPatientName, entryPatientId_);
}

void TNaptarDlg::CommitEdit() {
  // The grid's open cell editor is the viewport's one shown child (closed editors are hidden).
  const QList<QWidget*> children = ui_->Hetinaptar->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* editor : children) {
    if (editor->isHidden()) continue;
    emit ui_->Hetinaptar->itemDelegate()->commitData(editor);
    emit ui_->Hetinaptar->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

// The header is written after the reload because it reads the new CalendarDate.
void TNaptarDlg::AfterMove() {
  LoadWeek();
  WriteHeader();
}

void TNaptarDlg::MaiBtnClick() {
  CommitEdit();
  ui_->Hetinaptar->SetCalendarDate(QDate::currentDate());
  AfterMove();
}

void TNaptarDlg::MoveDays(int days) {
  CommitEdit();
  ui_->Hetinaptar->SetCalendarDate(ui_->Hetinaptar->CalendarDate().addDays(days));
  AfterMove();
}

void TNaptarDlg::ElozoHonapBtnClick() {
  CommitEdit();
  ui_->Hetinaptar->PrevMonth();
  AfterMove();
}

void TNaptarDlg::KovHonapBtnClick() {
  CommitEdit();
  ui_->Hetinaptar->NextMonth();
  AfterMove();
}

void TNaptarDlg::ElozoEvBtnClick() {
  CommitEdit();
  ui_->Hetinaptar->PrevYear();
  AfterMove();
}

void TNaptarDlg::KovEvBtnClick() {
  CommitEdit();
  ui_->Hetinaptar->NextYear();
  AfterMove();
}

void TNaptarDlg::KeresBtnClick() {
  CommitEdit();
  const std::optional<appointments::Entry> hit = ShowNaptarKeresDlg();
  // Without a hit the date stays and the cursor keeps its row.
  int row = ui_->Hetinaptar->Row();
  if (hit) {
    ui_->Hetinaptar->SetCalendarDate(hit->date);
    row = RowOfTime(hit->time);
  }
  AfterMove();
  // qMax keeps the cursor off row 0 when the current row is 0.
  ui_->Hetinaptar->SetCurrentCell(ColumnOfDate(ui_->Hetinaptar->CalendarDate()), qMax(row, 1));
  ui_->Hetinaptar->setFocus();
}

void TNaptarDlg::BetegBtnClick() {
  CommitEdit();
  // The chosen patient becomes current, ready to be placed with a double click.
  if (services::ShowBetegvalDlg) services::ShowBetegvalDlg(merkunit::paPickOnly);
  ui_->Hetinaptar->setFocus();
}

void TNaptarDlg::TorlesBtnClick() {
  CommitEdit();
  ShowNaptarTorlesDlg();
  // The week is reloaded even when the purge was cancelled, since rows of the shown week may be
  // gone.
  LoadWeek();
}

void TNaptarDlg::NyomtatBtnClick() {
  CommitEdit();
  // The printed day may lie outside the shown week; its entries are read from the database, not
  // from the grid.
  const std::optional<QDate> chosen = ShowDatumvalDlg();
  if (!chosen) return;
  const QDate day = *chosen;
  QList<appointments::Entry> entries;
  if (!platform::ui::Guarded([&] { entries = appointments::DayEntries(adatok->Adat(), day); })) return;
  if (entries.isEmpty()) {
    platform::ui::ShowWarning(QStringLiteral("Erre a napra nincs előjegyzés."), QStringLiteral("Figyelem!"));
    return;
  }
  const platform::report::PrintOptions options = printplace::PrintOptionsFor(printplace::Printout::List);
  platform::report::Print(appointments::PrepareNaptar(day, entries), options);
}

// NaptarDlg holds the single instance, and the dialog is shown only when FormShow returns true.
void ShowNaptarDlg() {
  modal::Run<TNaptarDlg>(NaptarDlg, [] { return new TNaptarDlg(platform::ui::WorkWindow()); },
                         {.show = [](TNaptarDlg& f) { return f.FormShow(); }});
}
