/*
 * Reads a month's insurance-status log from the ojote table and formats one check for the
 * clipboard. It also decides from the birth date and the last result whether a patient needs a
 * check; the functions share only the Check record.
 */
#include "patients/eligibility/checklog.h"

#include <QSqlQuery>

#include "platform/sql/sql.h"

namespace checklog {

std::vector<Check> ReadMonth(const QSqlDatabase& adat, int year, int month) {
  // A range on DATUM instead of year()/month() lets the index serve the month.
  const QDate first(year, month, 1);
  QSqlQuery q = platform::sql::Exec(
      adat, QStringLiteral("SELECT DATUM, TAJ, TRANKOD FROM ojote WHERE DATUM >= ? AND DATUM < ? ORDER BY id"),
      {first, first.addMonths(1)});
  std::vector<Check> checks;
  while (q.next()) checks.push_back({q.value(0).toDate(), q.value(1).toString(), q.value(2).toString()});
  return checks;
}

QString ClipboardLine(const Check& check) {
  return QStringLiteral("TAJ: ") + check.taj + QStringLiteral("  Kód: ") + check.trankod;
}

QDate PreviousMonth(const QDate& today) {
  // Starting from the first day avoids day clamping, so a today on the 31st still lands on the 1st
  // of the month before.
  return QDate(today.year(), today.month(), 1).addMonths(-1);
}

bool NeedsCheck(const QDate& birthDate, const QString& lastResult, const QDate& today) {
  // A child born on the 5th of a month reaches this on the 5th of the same month fourteen years
  // later. The result is compared only after trimming, so "Z " also counts as "Z".
  if (!birthDate.isValid() || today >= birthDate.addMonths(168)) return true;
  const QString result = lastResult.trimmed();
  return result != QStringLiteral("Z") && result != QStringLiteral("I");
}

}  // namespace checklog
