/*
 * Reads one person by TAJ from table beteg and formats the find for the look-up window: Find gives
 * the raw row and TextsOf the display texts.
 */
#include "patients/lookup/tajlookup.h"

#include <QSqlQuery>

#include "core/merkroutines.h"
#include "platform/sql/sql.h"

namespace tajlookup {

std::optional<Person> Find(const QSqlDatabase& db, const QString& taj) {
  // An empty text runs no query and counts as no find.
  if (taj.isEmpty()) return std::nullopt;
  // The column's collation ignores trailing blanks and case: the exact test is made here.
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT TAJ, NEV, SZULDATUM, CIM, BEDATUM, KIDATUM, AMB FROM beteg WHERE TAJ=? ORDER BY betegID"),
      {taj});
  while (q.next()) {
    // For example, a stored "123456789 " comes back from the query for "123456789" but is skipped
    // here.
    if (q.value(0).toString() != taj) continue;
    return Person{q.value(1).toString(), q.value(2).toDate(), q.value(3).toString(),
                  q.value(4).toDate(),   q.value(5).toDate(), q.value(6).toString()};
  }
  return std::nullopt;
}

Texts TextsOf(const std::optional<Person>& person) {
  if (!person) return {};
  Texts t;
  t.nev = person->nev;
  t.szuldatum = merkunit::DisplayDateHu(person->szuldatum);
  t.cim = person->cim;
  t.bejelentkezett = merkunit::DisplayDateHu(person->bedatum);
  // Only the exact value "A" in AMB marks the ambulant person.
  if (person->amb == QStringLiteral("A")) t.bejelentkezett += QString::fromUtf8(kAmbulantMark);
  t.kijelentkezett = merkunit::DisplayDateHu(person->kidatum);
  return t;
}

}  // namespace tajlookup
