/*
 * Reads the patient's open care programmes in one query on the practice connection, joining each
 * stored code to the master table in Torzsek for its name.
 */
#include "core/bno/careprograms.h"

#include <QSqlQuery>

#include "platform/sql/sql.h"

namespace careprograms {

std::vector<OpenCareProgram> OpenCarePrograms(const QSqlDatabase& adat, int patientId) {
  // The LEFT JOIN keeps programmes whose code is missing from the master table; their name comes
  // back NULL and so turns into an empty string, and the third column, BnoID IS NOT NULL, becomes
  // inBook.
  QSqlQuery q = platform::sql::Exec(
      adat,
      QStringLiteral("SELECT gondozas.bno, Torzsek.BNO.Nev, Torzsek.BNO.BnoID IS NOT NULL FROM gondozas "
                     "LEFT JOIN Torzsek.BNO ON (gondozas.bno=Torzsek.BNO.BnoID) "
                     "WHERE gondozas.betegID=? AND gondozas.vege IS NULL ORDER BY gondozas.id"),
      {patientId});
  std::vector<OpenCareProgram> out;
  while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toBool()});
  return out;
}

}  // namespace careprograms
