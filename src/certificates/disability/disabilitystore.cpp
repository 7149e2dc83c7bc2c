/*
 * Reads, adds and deletes rows of sulyosfogy with plain SQL. PatientCertificates turns the query's
 * rows into Certificate values through FromRecord, and StoreCertificate writes a Certificate back
 * as a new row.
 */
#include "certificates/disability/disabilitystore.h"

#include "platform/sql/sql.h"

namespace disabilitystore {

using platform::sql::Exec;

QSqlQuery SelectPatientCertificates(const QSqlDatabase& adat, int betegId) {
  // Rows from the same day are ordered by their key.
  return Exec(adat, QStringLiteral("SELECT * FROM sulyosfogy WHERE BetegId=? ORDER BY RogzDatum, idSF"), {betegId});
}

// A NULL date column gives an invalid QDate, so the unused date group of a certificate reads back
// as invalid.
Certificate FromRecord(const QSqlRecord& row) {
  Certificate c;
  c.id = row.value(QStringLiteral("idSF")).toInt();
  c.betegId = row.value(QStringLiteral("BetegId")).toInt();
  c.adoazon = row.value(QStringLiteral("Adoazon")).toString();
  c.anamnezis = row.value(QStringLiteral("Anamnezis")).toString();
  c.statusz = row.value(QStringLiteral("Statusz")).toString();
  c.korisme = row.value(QStringLiteral("Korisme")).toString();
  c.temporary = row.value(QStringLiteral("fVeglIdeigl")).toBool();
  c.datumVegl = row.value(QStringLiteral("DatumVegl")).toDate();
  c.ideiglTol = row.value(QStringLiteral("DatumIdeiglTol")).toDate();
  c.ideiglIg = row.value(QStringLiteral("DatumIdeiglIg")).toDate();
  c.rogzDatum = row.value(QStringLiteral("RogzDatum")).toDate();
  return c;
}

// Returns an empty vector when the patient has no certificates.
std::vector<Certificate> PatientCertificates(const QSqlDatabase& adat, int betegId) {
  QSqlQuery q = SelectPatientCertificates(adat, betegId);
  std::vector<Certificate> rows;
  while (q.next()) rows.push_back(FromRecord(q.record()));
  return rows;
}

// The id is not written; the key comes from Insert. Only the date group matching temporary is set,
// so the other group's columns are left to the table.
int StoreCertificate(const QSqlDatabase& adat, const Certificate& c) {
  platform::sql::RowWriter w(adat, QStringLiteral("sulyosfogy"));
  w.Set(QStringLiteral("BetegId"), c.betegId)
      .Set(QStringLiteral("Adoazon"), c.adoazon)
      .Set(QStringLiteral("Anamnezis"), c.anamnezis)
      .Set(QStringLiteral("Statusz"), c.statusz)
      .Set(QStringLiteral("Korisme"), c.korisme)
      .Set(QStringLiteral("fVeglIdeigl"), c.temporary)
      .Set(QStringLiteral("RogzDatum"), c.rogzDatum);
  if (c.temporary)
    w.Set(QStringLiteral("DatumIdeiglTol"), c.ideiglTol).Set(QStringLiteral("DatumIdeiglIg"), c.ideiglIg);
  else
    w.Set(QStringLiteral("DatumVegl"), c.datumVegl);
  return int(w.Insert());
}

// A key that matches no row deletes nothing.
void DeleteCertificate(const QSqlDatabase& adat, int id) {
  Exec(adat, QStringLiteral("DELETE FROM sulyosfogy WHERE idSF=?"), {id});
}

}  // namespace disabilitystore
