/*
 * Reads every row of the orvosok table with platform::sql::Exec and returns each row's stamp and
 * doctor name in query order.
 */
#include "core/login/logindoctors.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/sql/sql.h"

namespace logindoctors {

QVector<TDoctor> ReadDoctors(const QSqlDatabase& db) {
  QSqlQuery q = platform::sql::Exec(db, QStringLiteral("select * from orvosok"));
  // The column positions are looked up once by name; a missing column gives -1.
  const int stamp = q.record().indexOf(QStringLiteral("pecsetszam"));
  const int name = q.record().indexOf(QStringLiteral("Orvosnev"));
  QVector<TDoctor> doctors;
  while (q.next()) doctors.push_back({q.value(stamp).toString(), q.value(name).toString()});
  return doctors;
}

}  // namespace logindoctors
