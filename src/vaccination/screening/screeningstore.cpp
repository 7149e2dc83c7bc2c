/*
 * Reads and writes a patient's adult screenings, the screening codes and the risk flags they
 * depend on. ReadScreenings turns each szures row into a Screening, keeping in its shown copy the
 * edited columns as read. UpdateScreenings later writes those columns back through a RowWriter
 * guarded by that copy, all inside one transaction. AppendScreening locks the patient row, reads
 * the latest screening day again and only then inserts, so the yearly limit holds across
 * workstations. SetScreeningColumns lists the columns both write paths share, and EditedColumns
 * gives the captions by which a refused or conflicting value is named.
 */
#include "vaccination/screening/screeningstore.h"

#include <QSqlQuery>

#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"

namespace screeningstore {
namespace {

using platform::sql::Exec;

// An absent measurement becomes a null QVariant, so the column stores NULL rather than 0.
QVariant ScreeningMeasure(const std::optional<int>& value) { return value ? QVariant(*value) : QVariant(); }
// The reverse mapping: a NULL column reads back as no value, so an empty field survives a round
// trip; any other value goes through toInt.
std::optional<int> ScreeningMeasure(const QVariant& value) {
  if (value.isNull()) return std::nullopt;
  return value.toInt();
}

// Writes the eight columns shared by a new and an edited row. betegid, datum, RSORSZAM and
// SZURKODOK are set only by AppendScreening, so an edit never moves a screening to another
// patient, day or code list.
void SetScreeningColumns(platform::sql::RowWriter& w, const Screening& s) {
  w.Set(QStringLiteral("ST21EV"), s.baseline ? 1 : 0)
      .Set(QStringLiteral("SULY"), ScreeningMeasure(s.weight))
      .Set(QStringLiteral("MAGASSAG"), ScreeningMeasure(s.height))
      .Set(QStringLiteral("HASKORF"), ScreeningMeasure(s.waist))
      .Set(QStringLiteral("RR_SYST"), ScreeningMeasure(s.systolic))
      .Set(QStringLiteral("RR_DIAST"), ScreeningMeasure(s.diastolic))
      .Set(QStringLiteral("BNO"), s.bno)
      .Set(QStringLiteral("STATUS"), s.status);
}

// The columns an edit of an earlier screening writes, with the names the dialog shows them by.
std::vector<platform::sql::GuardedColumn> EditedColumns() {
  // The same eight columns SetScreeningColumns writes, so the guard compares exactly what an edit
  // changes; both blood pressure columns share the caption RR.
  return {{QStringLiteral("ST21EV"), QStringLiteral("Felnőttkori alapstatus")},
          {QStringLiteral("SULY"), QStringLiteral("Súly")},
          {QStringLiteral("MAGASSAG"), QStringLiteral("Magasság")},
          {QStringLiteral("HASKORF"), QStringLiteral("Haskörfogat")},
          {QStringLiteral("RR_SYST"), QStringLiteral("RR")},
          {QStringLiteral("RR_DIAST"), QStringLiteral("RR")},
          {QStringLiteral("BNO"), QStringLiteral("BNO")},
          {QStringLiteral("STATUS"), QStringLiteral("Status")}};
}

}  // namespace

// The bound value is the string "200", so the comparison follows the column's type. Rows come in
// Szurkod order, and CheckedCodes relies on this by pairing list position i with codes_[i].
std::vector<Code> ReadCodes(const QSqlDatabase& torzs) {
  QSqlQuery q = Exec(torzs, QStringLiteral("SELECT Szurkod, Szurtext FROM Szurkod WHERE Szurkod>? ORDER BY Szurkod"),
                     {QStringLiteral("200")});
  std::vector<Code> codes;
  while (q.next()) codes.push_back({q.value(0).toString(), q.value(1).toString()});
  return codes;
}

// Linear search where the first match wins; a code no longer in the master data gives an empty
// text.
QString TextOf(const std::vector<Code>& codes, const QString& code) {
  for (const Code& c : codes)
    if (c.code == code) return c.text;
  return {};
}

// Only the first anamnesis row of the patient is used. With no row the default Risks, all false,
// are returned, so no risk-based examination is proposed.
screeningrules::Risks ReadRisks(const QSqlDatabase& adat, int patientId) {
  QSqlQuery q = Exec(adat, QStringLiteral("SELECT CVriziko, Diabriziko, Veseriziko FROM anamnf WHERE betegID=?"),
                     {patientId});
  if (!q.next()) return {};
  return {q.value(0).toBool(), q.value(1).toBool(), q.value(2).toBool()};
}

// Ordering by datum, then id, keeps two screenings of the same day in id order, so the dialog can
// take the last row as the latest screening.
std::vector<Screening> ReadScreenings(const QSqlDatabase& adat, int patientId) {
  QSqlQuery q = Exec(adat,
                     QStringLiteral("SELECT id, betegid, datum, ST21EV, RSORSZAM, SULY, MAGASSAG, HASKORF, RR_SYST, "
                                    "RR_DIAST, BNO, STATUS, SZURKODOK FROM szures WHERE betegid=? ORDER BY datum, id"),
                     {patientId});
  std::vector<Screening> rows;
  while (q.next()) {
    Screening s;
    s.id = q.value(0).toInt();
    s.patientId = q.value(1).toInt();
    s.date = q.value(2).toDate();
    s.baseline = q.value(3).toBool();
    s.serial = q.value(4).toInt();
    s.weight = ScreeningMeasure(q.value(5));
    s.height = ScreeningMeasure(q.value(6));
    s.waist = ScreeningMeasure(q.value(7));
    s.systolic = ScreeningMeasure(q.value(8));
    s.diastolic = ScreeningMeasure(q.value(9));
    // The guard copy is taken from the whole record, keyed by id and limited to the edited
    // columns; UpdateScreenings writes the row only while these values still match.
    s.shown = platform::sql::ReadCopy::FromRecord(QStringLiteral("szures"), {{QStringLiteral("id"), s.id}}, q.record(),
                                                  EditedColumns());
    s.bno = q.value(10).toString();
    s.status = q.value(11).toString();
    s.codes = q.value(12).toString();
    rows.push_back(s);
  }
  return rows;
}

// Each step runs inside one transaction; a return before Commit skips the commit, so nothing is
// inserted.
std::optional<int> AppendScreening(const QSqlDatabase& adat, const Screening& screening, const QDate& today) {
  platform::sql::Transaction tx(adat);
  // FOR UPDATE on the patient row makes a second append for the same patient wait here until the
  // first commits; the MAX below then sees the new row.
  Exec(adat, QStringLiteral("SELECT betegID FROM beteg WHERE betegID=? FOR UPDATE"), {screening.patientId});
  // MAX(datum) is NULL when the patient has no screenings, which gives an invalid QDate; TooSoon
  // receives that as the previous day.
  const QDate last =
      platform::sql::Scalar(adat, QStringLiteral("SELECT MAX(datum) FROM szures WHERE betegid=?"), {screening.patientId})
          .toDate();
  // The limit is measured against today's date, not screening.date.
  if (screeningrules::TooSoon(last, today)) return std::nullopt;
  platform::sql::RowWriter w(adat, QStringLiteral("szures"));
  w.Set(QStringLiteral("betegid"), screening.patientId)
      .Set(QStringLiteral("datum"), screening.date)
      .Set(QStringLiteral("RSORSZAM"), screening.serial)
      .Set(QStringLiteral("SZURKODOK"), screening.codes);
  SetScreeningColumns(w, screening);
  // Insert's result is narrowed to int, the type ids have throughout this code.
  const int id = static_cast<int>(w.Insert());
  tx.Commit();
  return id;
}

void UpdateScreenings(const QSqlDatabase& adat, const std::vector<Screening>& screenings) {
  // A value the database refuses is named by the field's caption, as a conflict is.
  QList<std::pair<QString, QString>> captions;
  // Builds the column-to-caption pairs from EditedColumns. named stays alive for the whole
  // function, so it spans every write and the commit.
  for (const platform::sql::GuardedColumn& c : EditedColumns()) captions.append({c.name, c.label});
  const platform::sql::FieldCaptions named(captions);
  // One transaction covers all rows: when any Update throws a conflict, Commit is never reached
  // and none of the edits are committed.
  platform::sql::Transaction tx(adat);
  for (const Screening& s : screenings) {
    platform::sql::RowWriter w(adat, QStringLiteral("szures"));
    SetScreeningColumns(w, s);
    // Update is given the copy read earlier and writes only while the row still holds those
    // values.
    w.Update(s.shown);
  }
  tx.Commit();
}

}  // namespace screeningstore
