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
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_naptardlg.h"

namespace {

constexpr int kHelpContext = 640;

}  // namespace

TNaptarDlg::TNaptarDlg(QWidget* parent) : QDialog(parent) {
  Ui::TNaptarDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  Hetinaptar->SetStartOfWeek(1);
  // Typing or F2 edits a slot; a double click is the booking of the current patient.
  Hetinaptar->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  QFont bold = Hetinaptar->FontHeader();
  bold.setBold(true);
  Hetinaptar->SetFontHeader(bold);

  connect(MaiBtn, &QPushButton::clicked, this, [this] { MaiBtnClick(); });
  connect(ElozoHetBtn, &QPushButton::clicked, this, [this] { MoveDays(-7); });
  connect(KovHetBtn, &QPushButton::clicked, this, [this] { MoveDays(7); });
  connect(ElozoHonapBtn, &QPushButton::clicked, this, [this] { ElozoHonapBtnClick(); });
  connect(KovHonapBtn, &QPushButton::clicked, this, [this] { KovHonapBtnClick(); });
  connect(ElozoEvBtn, &QPushButton::clicked, this, [this] { ElozoEvBtnClick(); });
  connect(KovEvBtn, &QPushButton::clicked, this, [this] { KovEvBtnClick(); });
  connect(KeresBtn, &QPushButton::clicked, this, [this] { KeresBtnClick(); });
  connect(BetegBtn, &QPushButton::clicked, this, [this] { BetegBtnClick(); });
  connect(TorlesBtn, &QPushButton::clicked, this, [this] { TorlesBtnClick(); });
  connect(NyomtatBtn, &QPushButton::clicked, this, [this] { NyomtatBtnClick(); });
  connect(KilepBtn, &QPushButton::clicked, this, [this] {
    CommitEdit();
    reject();
  });
  connect(Hetinaptar, &TWeekCalDynamic::OnSetEditText, this,
          [this](int col, int row, const QString& text) { SaveCell(col, row, text, 0); });
  connect(Hetinaptar, &TWeekCalDynamic::OnDblClick, this, [this] { HetinaptarDblClick(); });
  BetegBtn->setEnabled(static_cast<bool>(services::ShowBetegvalDlg));
  modal::WireHelp(this, kHelpContext);
}

void TNaptarDlg::TakeWidgets(const Ui::TNaptarDlg& ui) {
  Hetinaptar = ui.Hetinaptar;
  EvLabel = ui.EvLabel;
  HonapLabel = ui.HonapLabel;
  HetLabel = ui.HetLabel;
  MaiBtn = ui.MaiBtn;
  ElozoHetBtn = ui.ElozoHetBtn;
  KovHetBtn = ui.KovHetBtn;
  ElozoHonapBtn = ui.ElozoHonapBtn;
  KovHonapBtn = ui.KovHonapBtn;
  ElozoEvBtn = ui.ElozoEvBtn;
  KovEvBtn = ui.KovEvBtn;
  KeresBtn = ui.KeresBtn;
  BetegBtn = ui.BetegBtn;
  TorlesBtn = ui.TorlesBtn;
  NyomtatBtn = ui.NyomtatBtn;
  KilepBtn = ui.KilepBtn;
  SugoBtn = ui.SugoBtn;
}

TNaptarDlg::~TNaptarDlg() {
  if (NaptarDlg == this) NaptarDlg = nullptr;
}

QDate TNaptarDlg::CalendarWeekStart() const { return Hetinaptar->Col1Date(); }

bool TNaptarDlg::FormShow() {
  appointments::SlotSettings settings;
  if (!platform::ui::Guarded([&] { settings = appointments::ReadSlotSettings(adatok->Adat()); })) return false;
  // The grid refuses a start not before its end: widen first, then narrow to the practice's times.
  Hetinaptar->SetTimeInterval(settings.interval);
  Hetinaptar->SetStartTime(QStringLiteral("00:00"));
  Hetinaptar->SetEndTime(settings.endTime);
  Hetinaptar->SetStartTime(settings.startTime);
  Hetinaptar->SetCalendarDate(QDate::currentDate());
  LoadWeek();
  WriteHeader();
  QStringList times;
  for (int row = 1; row < Hetinaptar->RowCount(); ++row) times << Hetinaptar->Cells(0, row);
  Hetinaptar->SetCurrentCell(ColumnOfDate(QDate::currentDate()), appointments::FirstRowAfter(times, QTime::currentTime()));
  entryPatientId_ = 0;
  merkunit::ScaleFormToScreen(this);
  Hetinaptar->setFocus();
  return true;
}

void TNaptarDlg::LoadWeek() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct RestoreCursor {
    ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
  } restore;
  Hetinaptar->UpdateCalendar();
  for (int col = 1; col <= 7; ++col)
    for (int row = 1; row < Hetinaptar->RowCount(); ++row)
      if (!Hetinaptar->Cells(col, row).isEmpty()) Hetinaptar->SetCells(col, row, QString());
  QList<appointments::Entry> entries;
  platform::ui::Guarded([&] { entries = appointments::ReadDays(adatok->Adat(), CalendarWeekStart(), 7); });
  shown_.Reset(entries);
  for (const appointments::Entry& e : entries) {
    const int col = ColumnOfDate(e.date);
    for (int row = 1; col > 0 && row < Hetinaptar->RowCount(); ++row)
      if (Hetinaptar->Cells(0, row) == e.time) {
        Hetinaptar->SetCells(col, row, e.text);
        break;
      }
  }
}

void TNaptarDlg::WriteHeader() {
  const QDate d = Hetinaptar->CalendarDate();
  EvLabel->setText(QStringLiteral("Év: %1").arg(d.year()));
  HonapLabel->setText(QStringLiteral("Hónap: ") +
                      merkunit::ProgramFormatSettings.locale.standaloneMonthName(d.month(), QLocale::LongFormat));
  HetLabel->setText(QStringLiteral("Hét: %1").arg(merkunit::IsoWeekNumber(d.year(), d.month(), d.day())));
}

int TNaptarDlg::RowOfTime(const QString& time) const {
  for (int row = 1; row < Hetinaptar->RowCount(); ++row)
    if (Hetinaptar->Cells(0, row) == time) return row;
  return 1;
}

int TNaptarDlg::ColumnOfDate(const QDate& date) const {
  const qint64 offset = CalendarWeekStart().daysTo(date);
  return offset >= 0 && offset < 7 ? static_cast<int>(offset) + 1 : 0;
}

void TNaptarDlg::SaveCell(int col, int row, const QString& text, int patientId) {
  if (col < 1 || col > 7 || row < 1 || row >= Hetinaptar->RowCount()) return;
  const QDate date = CalendarWeekStart().addDays(col - 1);
  const QString time = Hetinaptar->Cells(0, row);
  appointments::SaveResult result = appointments::SaveResult::Nothing;
  QString current;
  if (!platform::ui::Guarded([&] {
        result = appointments::SaveSlot(adatok->Adat(), date, time, shown_.Text(date, time), text, patientId, &current);
      })) {
    LoadWeek();  // the grid shows what is stored, not the text that failed
    return;
  }
  if (result == appointments::SaveResult::ChangedMeanwhile) {
    platform::ui::ShowWarning(appointments::ChangedMeanwhileText(date, time, current, text), QStringLiteral("Figyelem!"));
    LoadWeek();
    return;
  }
  shown_.Set(date, time, text);
  const QString note = appointments::RecallNote(result, patientId, keep_.Saved().CurrentPatientId, date, time);
  if (!note.isEmpty()) merkunit::RecallAppointmentText = note;
}

void TNaptarDlg::HetinaptarDblClick() {
  const int col = Hetinaptar->Col();
  const int row = Hetinaptar->Row();
  if (col < 1 || row < 1 || currentpatient::Get().CurrentPatientName.isEmpty()) return;
  Hetinaptar->SetCells(col, row, currentpatient::Get().CurrentPatientName);
  entryPatientId_ = currentpatient::Get().CurrentPatientId;
  SaveCell(col, row, currentpatient::Get().CurrentPatientName, entryPatientId_);
}

void TNaptarDlg::CommitEdit() {
  // The grid's open cell editor is the viewport's one shown child (closed editors are hidden).
  const QList<QWidget*> children = Hetinaptar->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* editor : children) {
    if (editor->isHidden()) continue;
    emit Hetinaptar->itemDelegate()->commitData(editor);
    emit Hetinaptar->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void TNaptarDlg::AfterMove() {
  LoadWeek();
  WriteHeader();
}

void TNaptarDlg::MaiBtnClick() {
  CommitEdit();
  Hetinaptar->SetCalendarDate(QDate::currentDate());
  AfterMove();
}

void TNaptarDlg::MoveDays(int days) {
  CommitEdit();
  Hetinaptar->SetCalendarDate(Hetinaptar->CalendarDate().addDays(days));
  AfterMove();
}

void TNaptarDlg::ElozoHonapBtnClick() {
  CommitEdit();
  Hetinaptar->PrevMonth();
  AfterMove();
}

void TNaptarDlg::KovHonapBtnClick() {
  CommitEdit();
  Hetinaptar->NextMonth();
  AfterMove();
}

void TNaptarDlg::ElozoEvBtnClick() {
  CommitEdit();
  Hetinaptar->PrevYear();
  AfterMove();
}

void TNaptarDlg::KovEvBtnClick() {
  CommitEdit();
  Hetinaptar->NextYear();
  AfterMove();
}

void TNaptarDlg::KeresBtnClick() {
  CommitEdit();
  const std::optional<appointments::Entry> hit = ShowNaptarKeresDlg();
  int row = Hetinaptar->Row();
  if (hit) {
    Hetinaptar->SetCalendarDate(hit->date);
    row = RowOfTime(hit->time);
  }
  AfterMove();
  Hetinaptar->SetCurrentCell(ColumnOfDate(Hetinaptar->CalendarDate()), qMax(row, 1));
  Hetinaptar->setFocus();
}

void TNaptarDlg::BetegBtnClick() {
  CommitEdit();
  // The chosen patient becomes current, ready to be placed with a double click.
  if (services::ShowBetegvalDlg) services::ShowBetegvalDlg(merkunit::paPickOnly);
  Hetinaptar->setFocus();
}

void TNaptarDlg::TorlesBtnClick() {
  CommitEdit();
  ShowNaptarTorlesDlg();
  LoadWeek();
}

void TNaptarDlg::NyomtatBtnClick() {
  CommitEdit();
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

void ShowNaptarDlg() {
  modal::Run<TNaptarDlg>(NaptarDlg, [] { return new TNaptarDlg(QApplication::activeWindow()); },
                         {.show = [](TNaptarDlg& f) { return f.FormShow(); }});
}
