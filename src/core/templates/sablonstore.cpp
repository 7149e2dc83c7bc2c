/*
 * Reads and writes rows of table sablon, with the kind held in Kod. A lab template (kind l) keeps
 * its name in sablonnev and its test ids in Szoveg; the other kinds keep their text in Szoveg.
 * Update and SaveLabTests go through WriteOver, which writes one column only while that column
 * still holds the value the caller listed. Insert, Delete and RemoveEmpty write directly.
 */
#include "core/templates/sablonstore.h"

#include <QSqlQuery>

#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"

namespace sablonstore {

namespace {
bool IsLab(const QString& kind) { return kind == kLab; }

// Writes `text` into one column of the template `id`, while the column still holds `read`.
void WriteOver(const QSqlDatabase& adat, int id, const QString& column, const QString& read, const QString& label,
               const QString& text) {
  // The copy names the row by idSablon; Keep adds the column's listed value, and the label goes
  // with it.
  platform::sql::ReadCopy copy(QStringLiteral("sablon"), {{QStringLiteral("idSablon"), id}});
  copy.Keep(column, read, label);
  // Commit is reached only when Update returns, so a failed Update leaves the transaction
  // uncommitted.
  platform::sql::Transaction tx(adat);
  platform::sql::RowWriter w(adat, QStringLiteral("sablon"));
  w.Set(column, text);
  w.Update(copy);
  tx.Commit();
}
}  // namespace

std::vector<Row> List(const QSqlDatabase& adat, const QString& kind) {
  // Lab templates sort by name and texts by Szoveg; idSablon breaks ties between equal values, so
  // the order stays stable.
  const QString sql = IsLab(kind)
      ? QStringLiteral("SELECT idSablon, Kod, Szoveg, sablonnev FROM sablon WHERE Kod=? ORDER BY sablonnev, idSablon")
      : QStringLiteral("SELECT idSablon, Kod, Szoveg, sablonnev FROM sablon WHERE Kod=? ORDER BY Szoveg, idSablon");
  QSqlQuery q = platform::sql::Exec(adat, sql, {kind});
  std::vector<Row> rows;
  while (q.next())
    rows.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
  return rows;
}

int Insert(const QSqlDatabase& adat, const QString& kind, const QString& text) {
  platform::sql::RowWriter w(adat, QStringLiteral("sablon"));
  // A new lab template gets only its name here; its Szoveg is first written by SaveLabTests.
  w.Set(QStringLiteral("Kod"), kind).Set(IsLab(kind) ? QStringLiteral("sablonnev") : QStringLiteral("Szoveg"), text);
  return static_cast<int>(w.Insert());
}

void Update(const QSqlDatabase& adat, const Row& read, const QString& kind, const QString& text) {
  // The column that is compared and written follows the kind: sablonnev for l, Szoveg for p, s and
  // t.
  if (IsLab(kind))
    WriteOver(adat, read.id, QStringLiteral("sablonnev"), read.sablonnev, QStringLiteral("Sablon név"), text);
  else
    WriteOver(adat, read.id, QStringLiteral("Szoveg"), read.szoveg, QStringLiteral("Sablonszöveg"), text);
}

void Delete(const QSqlDatabase& adat, int id) {
  platform::sql::Run(adat, QStringLiteral("DELETE FROM sablon WHERE idSablon=?"), {id});
}

void SaveLabTests(const QSqlDatabase& adat, const Row& read, const QString& ids) {
  // The ids overwrite Szoveg, guarded by the ids text that read held when it was listed.
  WriteOver(adat, read.id, QStringLiteral("Szoveg"), read.szoveg, QStringLiteral("Vizsgálatok"), ids);
}

int RemoveEmpty(const QSqlDatabase& adat) {
  // Both an empty string and NULL count as no text.
  return platform::sql::Run(adat, QStringLiteral("DELETE FROM sablon WHERE Szoveg='' OR Szoveg IS NULL"));
}

}  // namespace sablonstore
