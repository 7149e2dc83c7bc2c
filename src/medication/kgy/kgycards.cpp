#include "medication/kgy/kgycards.h"

#include "platform/sql/sql.h"

namespace kgycards {

QSqlQuery SelectValidCards(const QSqlDatabase& adat, const QDate& today) {
  // A card that ends today is no longer listed.
  return platform::sql::Exec(
      adat,
      QStringLiteral("SELECT betegID, NEV, DATE_FORMAT(SZULDATUM, '%Y.%m.%d') AS SZULDATUM, CIM, KGYIG, "
                     "DATE_FORMAT(KGYERV, '%Y.%m.%d') AS KGYERV FROM beteg "
                     "WHERE TAVOZOTT=0 AND (AMB IS NULL OR AMB<>'A') AND KGYERV>? ORDER BY NEV"),
      {today});
}

}  // namespace kgycards
