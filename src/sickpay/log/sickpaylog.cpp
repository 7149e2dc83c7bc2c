/*
 * Runs the log's SQL over tappenz joined with beteg: listing rows, re-reading one row, and the two
 * writes the log makes itself. DeleteCase re-reads F_JELENTVE under a row lock before it chooses
 * removal or a "t" mark. ResendCase writes "U" only through a guarded update that compares FLAG
 * with the listed row.
 */
#include "sickpay/log/sickpaylog.h"

#include <QSqlQuery>

#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"

namespace sickpaylog {

using platform::sql::Exec;
using reportingstate::DeleteWay;

namespace {

QString Text(const QSqlRecord& row, const char* column) {
  return platform::sql::ShownText(row.value(QString::fromLatin1(column)));
}

// The query has no WHERE: an appended AND extends the inner join's ON condition, which filters
// rows the same way. A blank or NULL tartcim takes cim and irszam from the patient's own address;
// otherwise cim is tartcim and irszam is four spaces.
QString BaseSql() {
  return QStringLiteral(
      "SELECT tappenz.*, beteg.nev, beteg.Anyalanyn, beteg.szuldatum, beteg.taj AS betegtaj, beteg.anyaanyja, "
      "beteg.Anyaszulev, beteg.apaanyja, beteg.apaszulev, beteg.tartcim, "
      "IF(TRIM(IFNULL(beteg.tartcim,''))='', beteg.cim, beteg.tartcim) AS cim, "
      "IF(TRIM(IFNULL(beteg.tartcim,''))='', beteg.irszam, '    ') AS irszam "
      "FROM tappenz INNER JOIN beteg ON tappenz.betegID=beteg.betegID");
}

}  // namespace

std::optional<QSqlRecord> LogRow(const QSqlDatabase& adat, int id) {
  QSqlQuery q = Exec(adat, BaseSql() + QStringLiteral(" WHERE tappenz.ID=?"), {id});
  if (!q.next()) return std::nullopt;
  return q.record();
}

QVector<QSqlRecord> LogRows(const QSqlDatabase& adat, const QString& tajPrefix, Order order) {
  QString sql = BaseSql();
  QVariantList values;
  if (!tajPrefix.isEmpty()) {
    sql += QStringLiteral(" AND tappenz.tptaj LIKE ?");
    // The prefix goes through EscapeLike and gets a trailing %, so "123" matches every TAJ
    // starting with 123.
    values << platform::sql::EscapeLike(tajPrefix) + QStringLiteral("%");
  }
  // Log-number order sorts by ev first and then by the number within each ev. Admission-date order
  // breaks ties by log number.
  sql += order == Order::LogNumber ? QStringLiteral(" ORDER BY tappenz.ev, tappenz.tnaploszam")
                                   : QStringLiteral(" ORDER BY tappenz.tvdatum, tappenz.tnaploszam");
  QSqlQuery q = Exec(adat, sql, values);
  QVector<QSqlRecord> rows;
  while (q.next()) rows << q.record();
  return rows;
}

certificateprint::CertificateCase Certificate(const QSqlRecord& row) {
  certificateprint::CertificateCase c;
  c.person = Text(row, "TNEV");
  c.taj = Text(row, "TPTAJ");
  c.kind = Text(row, "TPJELLEGE");
  c.relative = Text(row, "TKIO");
  c.admission = row.value(QStringLiteral("TVDATUM")).toDate();
  c.closing = row.value(QStringLiteral("TKIDATUM")).toDate();
  c.closingMode = Text(row, "KIIRMODJA");
  c.logNumber = Text(row, "TNAPLOSZAM");
  // betegtaj is the alias BaseSql gives beteg.taj, kept apart from the case's own TPTAJ.
  certificateprint::TakePatient(c, row, QStringLiteral("betegtaj"));
  return c;
}

Outcome DeleteCase(const QSqlDatabase& adat, int id) {
  platform::sql::Transaction tx(adat);
  // FOR UPDATE holds the row until commit, so the reported flag cannot change between this read
  // and the write.
  QSqlQuery q = Exec(adat, QStringLiteral("SELECT F_JELENTVE FROM tappenz WHERE ID=? FOR UPDATE"), {id});
  // When the row no longer exists, the function returns Gone without committing.
  if (!q.next()) return Outcome::Gone;
  Outcome outcome;
  if (reportingstate::DeleteWayFor(q.value(0).toBool()) == DeleteWay::Remove) {
    Exec(adat, QStringLiteral("DELETE FROM tappenz WHERE ID=?"), {id});
    outcome = Outcome::Removed;
  } else {
    Exec(adat, QStringLiteral("UPDATE tappenz SET FLAG=? WHERE ID=?"),
         {reportingstate::Code(reportingstate::Flag::DeletionOwed), id});
    outcome = Outcome::MarkedDeleted;
  }
  tx.Commit();
  return outcome;
}

Outcome ResendCase(const QSqlDatabase& adat, const QSqlRecord& listed) {
  const int id = listed.value(QStringLiteral("ID")).toInt();
  // The ReadCopy keys the row by ID and keeps FLAG as the log listed it. The update writes "U"
  // only while the stored FLAG still equals that value.
  const platform::sql::ReadCopy read =
      platform::sql::ReadCopy(QStringLiteral("tappenz"), {{QStringLiteral("ID"), id}})
          .Keep(QStringLiteral("FLAG"), listed.value(QStringLiteral("FLAG")), QStringLiteral("Jelentési állapot"));
  platform::sql::Transaction tx(adat);
  platform::sql::RowWriter(adat, QStringLiteral("tappenz"))
      .Set(QStringLiteral("FLAG"), reportingstate::Code(reportingstate::Flag::ResendOwed))
      .Update(read);
  tx.Commit();
  return Outcome::Resent;
}

}  // namespace sickpaylog
