#pragma once
// The appointment book apart from its widgets: the slot times from the practice record, the
// week's entries, writing one slot, the searches, the purge and the day's printout frxNaptar.
#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

#include "platform/report/prepared.h"

namespace appointments {

// The grid's slots: first and last start time ("hh:mm") and the slot length in minutes.
struct SlotSettings {
  QString startTime = QStringLiteral("08:00");
  QString endTime = QStringLiteral("16:00");
  int interval = 30;
};
// From the practice record; a time or interval never set keeps the default above.
// Throws platform::sql::SqlError.
SlotSettings ReadSlotSettings(const QSqlDatabase& db);

// One row of naptar.
struct Entry {
  QDate date;
  QString time;  // "hh:mm", as the slot's time column shows it
  QString text;
  int patientId = 0;
  bool operator==(const Entry&) const = default;
};

// The entries of the days from `first` on (`days` days), by day and time.
QList<Entry> ReadDays(const QSqlDatabase& db, const QDate& first, int days);
// One day's entries ordered by time (the day's printout).
QList<Entry> DayEntries(const QSqlDatabase& db, const QDate& day);

// What the week's grid showed of each slot, as read and as saved since: what a save compares
// with what the slot holds now, so that a booking made on another workstation meanwhile is never
// overwritten by a grid that still shows the slot free.
class ShownSlots {
 public:
  void Reset(const QList<Entry>& entries);
  QString Text(const QDate& date, const QString& time) const;
  void Set(const QDate& date, const QString& time, const QString& text);

 private:
  QHash<QString, QString> texts_;
};

enum class SaveResult { Nothing, Inserted, Updated, Deleted, ChangedMeanwhile };

// Writes the text typed into a slot: a blank text deletes the slot's row, any other text
// changes it or books the slot. `shown` is what the cell showed when editing began (empty for
// a free slot). patientId is the placed patient, 0 for a text typed by hand (a hand-typed text
// never keeps the earlier patient's id). Re-confirming the shown text leaves the row alone. The
// slot is written only while it still holds what the cell showed: a slot booked, changed or
// freed meanwhile on another workstation gives ChangedMeanwhile, writes nothing and puts what
// the slot holds now into `current` (empty when it is free). Throws platform::sql::SqlError.
SaveResult SaveSlot(const QSqlDatabase& db, const QDate& date, const QString& time, const QString& shown,
                    const QString& text, int patientId, QString* current = nullptr);
// What the losing workstation is told: the slot, what it holds now, and the text that was not
// saved, so it can be typed elsewhere.
QString ChangedMeanwhileText(const QDate& date, const QString& time, const QString& current, const QString& typed);

// "Visszarendelés: yyyy.mm.dd hh:mm" when a new booking placed the patient who was current when
// the calendar opened; empty otherwise (also when no patient was current or placed).
QString RecallNote(SaveResult result, int placedPatientId, int openingPatientId, const QDate& date,
                   const QString& time);

// The last entry (by day and time) whose text starts with the trimmed text, ignoring case.
std::optional<Entry> LastEntryStartingWith(const QSqlDatabase& db, const QString& text);
// The patient's last entry.
std::optional<Entry> LastEntryOfPatient(const QSqlDatabase& db, int patientId);

// The purge dialog's preset: the same day a year ago (28 February for 29 February).
QDate PurgePresetDate(const QDate& today);
// Deletes the entries dated before the day; returns how many went.
int PurgeBefore(const QSqlDatabase& db, const QDate& day);

// The row the cell cursor opens on: the first slot later than now, the last slot when none is.
// Rows count from 1 as in the grid.
int FirstRowAfter(const QStringList& slotTimes, const QTime& now);

// frxNaptar filled with the day's entries.
platform::report::PreparedReport PrepareNaptar(const QDate& day, const QList<Entry>& entries);

}  // namespace appointments
