/*
 * Reads and writes the naptar table, one row per booked slot holding its date, time text, entry
 * text and patient id. Every read goes through Entries or Last, which map columns by position via
 * EntryOf, so each SELECT must list DATUM, IDO, BEJEGYZES, betegID in that order. ShownSlots
 * keeps, per date-and-time key, the text the grid last showed. SaveSlot takes that text as `shown`
 * and writes only while the row still matches it: inserts rely on the table's key, and changes
 * rely on a row lock held until commit. The remaining functions turn settings into slot times,
 * search, purge, place the cursor and fill the day's printout.
 */
#include "patients/calendar/appointments.h"

#include <QSqlQuery>

#include "core/settings/basicsettings.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"

namespace appointments {

using platform::sql::Exec;

namespace {

// The same format writes the settings' start and end times and parses the grid's slot times in
// FirstRowAfter, so both agree with the time text the grid shows.
const QString kTimeText = QStringLiteral("hh:mm");

Entry EntryOf(const QSqlQuery& q) {
  // The time is trimmed so that it compares equal to the grid's time column text in
  // TNaptarDlg::LoadWeek and in ShownSlots keys.
  return {q.value(0).toDate(), q.value(1).toString().trimmed(), q.value(2).toString(), q.value(3).toInt()};
}

QList<Entry> Entries(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
  QList<Entry> entries;
  QSqlQuery q = Exec(db, sql, values);
  while (q.next()) entries << EntryOf(q);
  return entries;
}

// The caller's condition is pasted into the query while its values stay bound. Descending date and
// then time with LIMIT 1 yields the latest entry. Zero-padded "hh:mm" sorts as text in time order,
// for example "09:30" before "10:00".
std::optional<Entry> Last(const QSqlDatabase& db, const QString& where, const QVariantList& values) {
  QSqlQuery q = Exec(db, QStringLiteral("SELECT DATUM, IDO, BEJEGYZES, betegID FROM naptar WHERE ") + where +
                             QStringLiteral(" ORDER BY DATUM DESC, IDO DESC LIMIT 1"),
                     values);
  if (!q.next()) return std::nullopt;
  return EntryOf(q);
}

}  // namespace

SlotSettings ReadSlotSettings(const QSqlDatabase& db) {
  const basicsettings::TPracticeSettings practice = basicsettings::ReadPracticeSettings(db);
  SlotSettings s;
  if (practice.calendarStart.isValid()) s.startTime = practice.calendarStart.toString(kTimeText);
  if (practice.calendarEnd.isValid()) s.endTime = practice.calendarEnd.toString(kTimeText);
  // An interval outside 1..60 is ignored: 0 or 90 both leave the default 30.
  if (practice.calendarInterval >= 1 && practice.calendarInterval <= 60) s.interval = practice.calendarInterval;
  return s;
}

// BETWEEN includes both ends, so the last day is first + days - 1: a Monday with 7 days ends on
// Sunday. With days 0 the end falls before the start and nothing is read.
QList<Entry> ReadDays(const QSqlDatabase& db, const QDate& first, int days) {
  return Entries(db,
                 QStringLiteral("SELECT DATUM, IDO, BEJEGYZES, betegID FROM naptar WHERE DATUM BETWEEN ? AND ? "
                                "ORDER BY DATUM, IDO"),
                 {first, first.addDays(days - 1)});
}

QList<Entry> DayEntries(const QSqlDatabase& db, const QDate& day) {
  return Entries(db, QStringLiteral("SELECT DATUM, IDO, BEJEGYZES, betegID FROM naptar WHERE DATUM=? ORDER BY IDO"),
                 {day});
}

namespace {
// The key is the ISO date, a space and the time text exactly as given, so lookups must pass the
// same time text the grid's time column holds.
QString SlotKey(const QDate& date, const QString& time) { return date.toString(Qt::ISODate) + u' ' + time; }
}  // namespace

// Clearing first drops slots of the previous week. When two entries share a date and time,
// QHash::insert keeps the later one.
void ShownSlots::Reset(const QList<Entry>& entries) {
  texts_.clear();
  for (const Entry& e : entries) texts_.insert(SlotKey(e.date, e.time), e.text);
}

// A slot with no key yields an empty string, which SaveSlot treats as a free slot.
QString ShownSlots::Text(const QDate& date, const QString& time) const { return texts_.value(SlotKey(date, time)); }

void ShownSlots::Set(const QDate& date, const QString& time, const QString& text) {
  // A blank text removes the key so that the slot reads as free again. Other text is stored
  // untrimmed because SaveSlot compares it character for character.
  if (text.trimmed().isEmpty())
    texts_.remove(SlotKey(date, time));
  else
    texts_.insert(SlotKey(date, time), text);
}

SaveResult SaveSlot(const QSqlDatabase& db, const QDate& date, const QString& time, const QString& shown,
                    const QString& text, int patientId, QString* current) {
  const bool blank = text.trimmed().isEmpty();
  const bool wasFree = shown.trimmed().isEmpty();
  // Nothing is written for a blank over a free slot, or for the same text typed by hand: shown
  // "ABC", text "ABC", id 0 gives Nothing, while id 5 goes on and may store the patient.
  if ((blank && wasFree) || (text == shown && patientId == 0)) return SaveResult::Nothing;
  // Reports the slot's present text to the caller when a pointer was given.
  auto changed = [&](const QString& now) {
    if (current) *current = now;
    return SaveResult::ChangedMeanwhile;
  };
  if (wasFree) {
    // The key refuses a second booking of the slot; a booking not yet committed elsewhere makes
    // this one wait for it.
    try {
      // Success means the slot was still free in the database.
      platform::sql::Run(db, QStringLiteral("INSERT INTO naptar (DATUM, IDO, BEJEGYZES, betegID) VALUES (?, ?, ?, ?)"),
                         {date, time, text, patientId});
      return SaveResult::Inserted;
    } catch (const platform::sql::SqlError& e) {
      // Only a duplicate key means the slot was booked meanwhile; any other database error
      // propagates to the caller.
      if (e.NativeCode() != platform::sql::kDuplicateKey) throw;
    }
    // Reads what the other workstation stored so the warning can show it.
    return changed(platform::sql::Scalar(db, QStringLiteral("SELECT BEJEGYZES FROM naptar WHERE DATUM=? AND IDO=?"),
                                         {date, time})
                       .toString());
  }
  // The row is compared with what the cell showed under its lock, text for text (the
  // collation would let a change of letter case pass).
  platform::sql::Transaction tx(db);
  // FOR UPDATE locks the row until Commit, so no other save can change it between this check and
  // the write below.
  QSqlQuery q = Exec(db, QStringLiteral("SELECT BEJEGYZES, betegID FROM naptar WHERE DATUM=? AND IDO=? FOR UPDATE"),
                     {date, time});
  // No row means the slot was freed elsewhere, so current is empty.
  if (!q.next()) return changed(QString());
  const QString stored = q.value(0).toString();
  if (stored != shown) return changed(stored);
  // When stored equals text and the patient id is 0 or unchanged, no statement runs, and the
  // transaction is still committed.
  SaveResult result = SaveResult::Nothing;
  if (blank) {
    platform::sql::Run(db, QStringLiteral("DELETE FROM naptar WHERE DATUM=? AND IDO=?"), {date, time});
    result = SaveResult::Deleted;
  } else if (stored != text || (patientId != 0 && patientId != q.value(1).toInt())) {
    // Leaving the editor without a change keeps the booked patient; placing one stores it.
    platform::sql::Run(db, QStringLiteral("UPDATE naptar SET BEJEGYZES=?, betegID=? WHERE DATUM=? AND IDO=?"),
                       {text, patientId, date, time});
    result = SaveResult::Updated;
  }
  // Committing releases the row lock taken by the SELECT above.
  tx.Commit();
  return result;
}

// The message has two parts: what the slot holds now, which says it was freed when current is
// blank, and what was lost, which says the deletion was not saved when typed is blank.
QString ChangedMeanwhileText(const QDate& date, const QString& time, const QString& current, const QString& typed) {
  const QString slot = date.toString(QStringLiteral("yyyy.MM.dd")) + u' ' + time;
  const QString now = current.trimmed().isEmpty()
                          ? QStringLiteral("Ezt az időpontot (%1) közben egy másik munkahelyen felszabadították.").arg(slot)
                          : QStringLiteral("Ezt az időpontot (%1) közben egy másik munkahelyen lefoglalták: %2")
                                .arg(slot, current);
  const QString lost = typed.trimmed().isEmpty()
                           ? QStringLiteral("A törlést nem mentettük.")
                           : QStringLiteral("A beírt szöveget (%1) nem mentettük, más időpontra beírhatja.").arg(typed);
  // The parts are joined with carriage returns as line breaks.
  return now + u'\r' + lost + QStringLiteral("\rA naptár a mostani állapotot mutatja.");
}

QString RecallNote(SaveResult result, int placedPatientId, int openingPatientId, const QDate& date,
                   const QString& time) {
  // Only a new booking counts; an Updated slot gives no note even for the same patient. For
  // example, opening patient 12, placed 12 and Inserted give a note, and placed 0 gives none.
  if (result != SaveResult::Inserted || placedPatientId == 0 || placedPatientId != openingPatientId) return {};
  return QStringLiteral("Visszarendelés: ") + date.toString(QStringLiteral("yyyy.MM.dd")) + u' ' + time;
}

std::optional<Entry> LastEntryStartingWith(const QSqlDatabase& db, const QString& text) {
  // EscapeLike makes any wildcard characters in the typed text match literally; only the appended
  // % acts as a wildcard.
  return Last(db, QStringLiteral("BEJEGYZES LIKE ?"), {platform::sql::EscapeLike(text.trimmed()) + u'%'});
}

std::optional<Entry> LastEntryOfPatient(const QSqlDatabase& db, int patientId) {
  if (patientId == 0) return std::nullopt;  // 0 marks hand-typed entries, not a patient
  return Last(db, QStringLiteral("betegID=?"), {patientId});
}

// QDate::addYears moves a 29 February to 28 February when the target year has no leap day.
QDate PurgePresetDate(const QDate& today) { return today.addYears(-1); }

int PurgeBefore(const QSqlDatabase& db, const QDate& day) {
  // The comparison is strictly less than, so entries on `day` itself stay. Run's return value is
  // passed through as the count.
  return platform::sql::Run(db, QStringLiteral("DELETE FROM naptar WHERE DATUM<?"), {day});
}

// Row i + 1 corresponds to list index i because grid row 1 is the first slot. With times 08:00,
// 08:30 and 09:00, now 08:10 gives row 2, and now 08:30:00 gives row 3, because the comparison is
// strictly later. Now 09:15 falls through to row 3, and an empty list gives 0.
int FirstRowAfter(const QStringList& slotTimes, const QTime& now) {
  for (int i = 0; i < slotTimes.size(); ++i) {
    const QTime t = QTime::fromString(slotTimes[i], kTimeText);
    // Times that do not parse are skipped.
    if (t.isValid() && t > now) return i + 1;
  }
  return static_cast<int>(slotTimes.size());
}

// The variable name and the dataset's name and columns must match those used in the frxNaptar
// layout. Rows keep the order of `entries`, which DayEntries sorts by time.
platform::report::PreparedReport PrepareNaptar(const QDate& day, const QList<Entry>& entries) {
  auto report = platform::report::Report::Load(QStringLiteral(":/patients/calendar/layouts/frxNaptar.xml"));
  report->SetVariable(QStringLiteral("dátum"), day.toString(QStringLiteral("yyyy.MM.dd")));
  auto rows = std::make_shared<platform::report::TableDataset>(QStringList{QStringLiteral("IDO"), QStringLiteral("BEJEGYZES")});
  for (const Entry& e : entries) rows->AddRow({e.time, e.text});
  report->SetDataset(QStringLiteral("naptar"), rows);
  return report->Prepare();
}

}  // namespace appointments
