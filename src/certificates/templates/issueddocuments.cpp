/*
 * Lists a patient's beutalo rows as date and text pairs for the earlier-certificates window. Both
 * queries go through Read.
 */
#include "certificates/templates/issueddocuments.h"

#include <QSqlQuery>

#include "platform/sql/sql.h"

namespace issueddocuments {
namespace {

// Read takes the columns by position, so column 0 must be the date and column 1 the text, as both
// SELECTs order them.
std::vector<Issued> Read(QSqlQuery q) {
  std::vector<Issued> rows;
  while (q.next()) rows.push_back({q.value(0).toDate(), q.value(1).toString()});
  return rows;
}

}  // namespace

std::vector<Issued> Certificates(const QSqlDatabase& adat, int betegId) {
  // tipus=2 is DocumentKind::Certificate; ordering by id breaks ties within a day, so store order
  // is kept.
  return Read(platform::sql::Exec(
      adat, QStringLiteral("SELECT datum, SZOVEG FROM beutalo WHERE betegid=? AND tipus=2 ORDER BY datum, id"), {betegId}));
}

std::vector<Issued> IssuedOn(const QSqlDatabase& adat, int betegId, const QDate& day) {
  return Read(platform::sql::Exec(adat, QStringLiteral("SELECT datum, SZOVEG FROM beutalo WHERE betegid=? AND datum=? ORDER BY id"),
                                  {betegId, day}));
}

}  // namespace issueddocuments
