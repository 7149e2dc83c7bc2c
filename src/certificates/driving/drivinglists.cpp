/*
 * Builds the two practice-wide queries of the licence lists and the colours for the validity
 * cells.
 */
#include "certificates/driving/drivinglists.h"

#include "platform/sql/sql.h"

namespace drivinglists {

QSqlQuery ExpiringLicences(const QSqlDatabase& adat, const QDate& today) {
  // The cutoff is strict: with today on 1 March it is 31 March, so a JOGSIERV of 30 March is
  // listed and one of 31 March is not. A NULL amb still counts as not ambulant.
  return platform::sql::Exec(adat,
                             QStringLiteral("SELECT * FROM beteg WHERE tavozott=false AND (amb<>? OR ISNULL(amb)) "
                                            "AND JOGSIERV<? ORDER BY nev"),
                             {QStringLiteral("A"), today.addDays(kExpiringDays)});
}

Expiry ExpiryOf(const QDate& validUntil, const QDate& today) {
  if (!validUntil.isValid()) return Expiry::None;
  if (today > validUntil) return Expiry::Expired;
  // This matches the query's cutoff: with today on 1 March, 30 March leaves 29 days and is
  // expiring, while 31 March leaves 30 days and gives none. A validity ending today is expiring,
  // not expired.
  if (today.daysTo(validUntil) < kExpiringDays) return Expiry::Expiring;
  return Expiry::None;
}

QColor ExpiryColour(Expiry expiry) {
  switch (expiry) {
    case Expiry::Expiring: return QColor(Qt::yellow);
    case Expiry::Expired: return QColor(Qt::red);
    case Expiry::None: break;
  }
  return {};
}

QSqlQuery ExaminationsDone(const QSqlDatabase& adat, const QDate& today) {
  return platform::sql::Exec(adat,
                             QStringLiteral("SELECT datum, nev, TIMESTAMPDIFF(YEAR, szuldatum, ?) AS kor, hajo "
                                            "FROM jogsi INNER JOIN beteg USING (betegID) ORDER BY datum, jogsi.id"),
                             {today});
}

}  // namespace drivinglists
