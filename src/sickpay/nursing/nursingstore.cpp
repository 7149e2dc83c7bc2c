/*
 * Reads and writes the home-nursing tables through the platform sql helpers. Each visit and each
 * set of sheet texts carries a ReadCopy of its guarded columns taken when read. Saves and deletes
 * compare that copy with the row first, so a change from another workstation raises WriteConflict
 * instead of being overwritten. kVisitColumns is the single list of visit columns and defines both
 * what SaveVisits writes and what those copies guard. Patient numbers are handed out under a named
 * lock, and multi-step writes run in a transaction.
 */
#include "sickpay/nursing/nursingstore.h"

#include <QSqlQuery>
#include <utility>

#include "platform/sql/sql.h"

namespace nursingstore {
namespace {

using platform::sql::Exec;
using platform::sql::NullIfEmpty;

// Numbers of nursed patients are handed out one workstation at a time under this lock.
const QString kNumberLock = QStringLiteral("halvenor.apoltak");

// Invalid dates and times and empty optionals become typed null QVariants, so the column is
// written as a NULL of its own type rather than as an empty value.
QVariant DateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }
QVariant TimeOrNull(const QTime& t) { return t.isValid() ? QVariant(t) : QVariant(QMetaType(QMetaType::QTime)); }
QVariant IntOrNull(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int)); }
// Reverses IntOrNull: a NULL column reads as no value instead of 0.
std::optional<int> OptionalInt(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  return v.toInt();
}

// The visit's columns as the sheet writes them, with the names the sheet shows them by.
struct VisitColumn {
  const char* column;
  const char* label;
  QVariant (*value)(const Visit&);
};
// The same table drives both the writes in SaveVisits and the guarded columns of VisitColumns, so
// a column added here is written and guarded together. The four type flags share one label and are
// stored as 1 or 0.
const VisitColumn kVisitColumns[] = {
    {"SORSZAM", "Sorsz", [](const Visit& v) { return NullIfEmpty(v.sorszam); }},
    {"DATUM", "Dátum", [](const Visit& v) { return DateOrNull(v.datum); }},
    {"apolonoID", "Ápolónő", [](const Visit& v) { return IntOrNull(v.apolonoId); }},
    {"helye", "Hely", [](const Visit& v) { return QVariant(v.helye); }},
    {"time1", "Érkezés", [](const Visit& v) { return TimeOrNull(v.time1); }},
    {"time2", "Távozás", [](const Visit& v) { return TimeOrNull(v.time2); }},
    {"ido", "Idő", [](const Visit& v) { return IntOrNull(v.ido); }},
    {"TEVEKENYS", "Elvégzett tevékenység", [](const Visit& v) { return NullIfEmpty(v.tevekenys); }},
    {"TIPUS_A", "Tevékenység típusa", [](const Visit& v) { return QVariant(v.tipusA ? 1 : 0); }},
    {"TIPUS_K", "Tevékenység típusa", [](const Visit& v) { return QVariant(v.tipusK ? 1 : 0); }},
    {"TIPUS_G", "Tevékenység típusa", [](const Visit& v) { return QVariant(v.tipusG ? 1 : 0); }},
    {"TIPUS_E", "Tevékenység típusa", [](const Visit& v) { return QVariant(v.tipusE ? 1 : 0); }},
    {"MEGJEGYZES", "Megjegyzés", [](const Visit& v) { return NullIfEmpty(v.megjegyzes); }},
};

// Builds the guarded-column list for ReadCopy: names and labels come from kVisitColumns, without
// the value functions.
std::vector<platform::sql::GuardedColumn> VisitColumns() {
  std::vector<platform::sql::GuardedColumn> columns;
  for (const VisitColumn& c : kVisitColumns) columns.push_back({QString::fromLatin1(c.column), QString::fromUtf8(c.label)});
  return columns;
}

// Values are read by column name, so the query must return every apolasok column. The stored copy
// is built from the same record and keyed by ID, so no second query is needed.
Visit VisitOf(const QSqlQuery& q) {
  Visit v;
  v.id = q.value(QStringLiteral("ID")).toLongLong();
  v.apid = q.value(QStringLiteral("APID")).toInt();
  v.sorszam = q.value(QStringLiteral("SORSZAM")).toString();
  v.datum = q.value(QStringLiteral("DATUM")).toDate();
  v.apolonoId = OptionalInt(q.value(QStringLiteral("apolonoID")));
  v.helye = q.value(QStringLiteral("helye")).toInt();
  v.time1 = q.value(QStringLiteral("time1")).toTime();
  v.time2 = q.value(QStringLiteral("time2")).toTime();
  v.ido = OptionalInt(q.value(QStringLiteral("ido")));
  v.tevekenys = q.value(QStringLiteral("TEVEKENYS")).toString();
  v.tipusA = q.value(QStringLiteral("TIPUS_A")).toInt() != 0;
  v.tipusK = q.value(QStringLiteral("TIPUS_K")).toInt() != 0;
  v.tipusG = q.value(QStringLiteral("TIPUS_G")).toInt() != 0;
  v.tipusE = q.value(QStringLiteral("TIPUS_E")).toInt() != 0;
  v.megjegyzes = q.value(QStringLiteral("MEGJEGYZES")).toString();
  v.stored = platform::sql::ReadCopy::FromRecord(QStringLiteral("apolasok"), {{QStringLiteral("ID"), v.id}}, q.record(),
                                                 VisitColumns());
  return v;
}

// Column and label pairs for the sheet's free texts in apoltak, guarded in the same way as the
// visit columns.
const char* const kSheetColumns[][2] = {{"DG", "Orvosi diagnózis"},
                                        {"INDOK", "Ápolás indoka"},
                                        {"VEGE", "Ápolás befejezésének időpontja"},
                                        {"ERTEKELES", "Ápolás eredménye, értékelése"}};

}  // namespace

std::optional<QSqlRecord> NursedPatient(const QSqlDatabase& adat, int apid) {
  QSqlQuery q = Exec(adat, QStringLiteral("SELECT * FROM apoltak WHERE APID=?"), {apid});
  // No row means the patient is no longer, or never was, in the register.
  if (!q.next()) return std::nullopt;
  return q.record();
}

platform::sql::ReadCopy SheetTextsCopy(const QSqlRecord& nursed) {
  std::vector<platform::sql::GuardedColumn> columns;
  for (const auto& c : kSheetColumns) columns.push_back({QString::fromLatin1(c[0]), QString::fromUtf8(c[1])});
  // The copy is keyed by APID, so the later update targets this patient's row only.
  return platform::sql::ReadCopy::FromRecord(QStringLiteral("apoltak"),
                                             {{QStringLiteral("APID"), nursed.value(QStringLiteral("APID"))}}, nursed,
                                             columns);
}

QVector<QSqlRecord> NursedPatients(const QSqlDatabase& adat, const QString& namePrefix) {
  // EscapeLike makes wildcard characters in the typed text match literally, and the appended %
  // turns the text into a prefix match.
  QSqlQuery q = namePrefix.isEmpty()
                    ? Exec(adat, QStringLiteral("SELECT * FROM apoltak ORDER BY APID"))
                    : Exec(adat, QStringLiteral("SELECT * FROM apoltak WHERE NEV LIKE ? ORDER BY APID"),
                           {platform::sql::EscapeLike(namePrefix) + u'%'});
  QVector<QSqlRecord> rows;
  while (q.next()) rows << q.record();
  return rows;
}

int AddNursedPatient(const QSqlDatabase& adat, int betegId, const QString& nev, const QString& taj) {
  // The lock object lives until the function returns, so it covers both the MAX read and the
  // insert; two workstations cannot read the same maximum.
  platform::sql::NamedLock lock(adat, kNumberLock, 10,
                                QStringLiteral("Az ápoltak sorszámozása foglalt, próbálja újra!"));
  const int apid =
      platform::sql::Scalar(adat, QStringLiteral("SELECT COALESCE(MAX(APID), 0) + 1 FROM apoltak")).toInt();
  platform::sql::RowWriter w(adat, QStringLiteral("apoltak"));
  w.Set(QStringLiteral("APID"), apid)
      .Set(QStringLiteral("betegID"), betegId)
      .Set(QStringLiteral("NEV"), nev)
      .Set(QStringLiteral("TAJ"), NullIfEmpty(taj));
  w.Insert();
  return apid;
}

void SaveSheetTexts(const QSqlDatabase& adat, const platform::sql::ReadCopy& read, const SheetTexts& texts) {
  platform::sql::Transaction tx(adat);
  // Update(read) writes only while the row still holds the texts in read. Empty texts are stored
  // as NULL.
  platform::sql::RowWriter(adat, QStringLiteral("apoltak"))
      .Set(QStringLiteral("DG"), NullIfEmpty(texts.dg))
      .Set(QStringLiteral("INDOK"), NullIfEmpty(texts.indok))
      .Set(QStringLiteral("VEGE"), NullIfEmpty(texts.vege))
      .Set(QStringLiteral("ERTEKELES"), NullIfEmpty(texts.ertekeles))
      .Update(read);
  tx.Commit();
}

std::vector<Visit> Visits(const QSqlDatabase& adat, int apid) {
  // Ordering by ID gives the visits in the order they were inserted.
  QSqlQuery q = Exec(adat, QStringLiteral("SELECT * FROM apolasok WHERE APID=? ORDER BY ID"), {apid});
  std::vector<Visit> visits;
  while (q.next()) visits.push_back(VisitOf(q));
  return visits;
}

Visit AddVisit(const QSqlDatabase& adat, int apid, const QDate& datum, int nurseId) {
  platform::sql::RowWriter w(adat, QStringLiteral("apolasok"));
  w.Set(QStringLiteral("APID"), apid).Set(QStringLiteral("DATUM"), datum).Set(QStringLiteral("apolonoID"), nurseId);
  // Insert returns the new row's ID. The row is then read back so the visit, its column defaults
  // and its stored copy match what the server holds.
  const qint64 id = w.Insert();
  QSqlQuery q = Exec(adat, QStringLiteral("SELECT * FROM apolasok WHERE ID=?"), {id});
  // If the new row cannot be read back, SqlError is raised rather than returning a visit without a
  // stored copy.
  if (!q.next()) throw platform::sql::SqlError(QStringLiteral("Az új látogatás nem olvasható vissza."), 0, {});
  return VisitOf(q);
}

void SaveVisits(const QSqlDatabase& adat, std::vector<Visit>& visits) {
  // With nothing to save, no transaction is opened.
  if (visits.empty()) return;
  std::vector<platform::sql::ReadCopy> written;
  platform::sql::Transaction tx(adat);
  for (const Visit& v : visits) {
    platform::sql::RowWriter w(adat, QStringLiteral("apolasok"));
    for (const VisitColumn& c : kVisitColumns) w.Set(QString::fromLatin1(c.column), c.value(v));
    // Each write is guarded by the copy read earlier. A changed or deleted row raises
    // WriteConflict, which skips the rest of the loop and the commit.
    w.Update(v.stored);
    // Read back as the server holds it (a time comes back in its own form), for the next save.
    written.push_back(
        platform::sql::ReadCopy::Read(adat, QStringLiteral("apolasok"), {{QStringLiteral("ID"), v.id}}, VisitColumns()));
  }
  tx.Commit();
  // The copies are replaced only after the commit. If any write throws, this line is never reached
  // and every visit keeps the copy it had.
  for (std::size_t i = 0; i < visits.size(); ++i) visits[i].stored = std::move(written[i]);
}

void DeleteVisit(const QSqlDatabase& adat, const Visit& visit) {
  platform::sql::Transaction tx(adat);
  try {
    // Compares the row with the copy read earlier before deleting it.
    platform::sql::VerifyUnchanged(adat, visit.stored);
  } catch (const platform::sql::WriteConflict& e) {
    // A row already deleted elsewhere is the outcome that was asked for, so the function returns
    // without deleting or committing. Any other conflict is passed on to the caller.
    if (e.ConflictKind() == platform::sql::WriteConflict::Kind::Gone) return;
    throw;
  }
  Exec(adat, QStringLiteral("DELETE FROM apolasok WHERE ID=?"), {visit.id});
  tx.Commit();
}

std::vector<Nurse> Nurses(const QSqlDatabase& adat) {
  // Returns the nurses ordered by their number.
  QSqlQuery q = Exec(adat, QStringLiteral("SELECT apid, nev FROM apolok ORDER BY apid"));
  std::vector<Nurse> nurses;
  while (q.next()) nurses.push_back({q.value(0).toInt(), q.value(1).toString()});
  return nurses;
}

}  // namespace nursingstore
