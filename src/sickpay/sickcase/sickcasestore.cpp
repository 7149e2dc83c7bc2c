#include "sickpay/sickcase/sickcasestore.h"

#include <QSqlQuery>

#include "platform/sql/sql.h"

namespace sickcasestore {

using platform::sql::RowWriter;

namespace {

void SetAdmission(RowWriter& w, const Admission& a) {
  w.Set(QStringLiteral("TNEV"), a.tnev)
      .Set(QStringLiteral("Ev"), a.ev)
      .Set(QStringLiteral("TNAPLOSZAM"), a.tnaploszam)
      .Set(QStringLiteral("ENAPLOSZAM"), a.enaploszam)
      .Set(QStringLiteral("TKIO"), a.tkio)
      .Set(QStringLiteral("TVDATUM"), a.tvdatum)
      .Set(QStringLiteral("TDG"), a.tdg)
      .Set(QStringLiteral("GYEREKTAJ"), a.gyerektaj)
      .Set(QStringLiteral("BETEGNEME"), a.betegneme)
      .Set(QStringLiteral("TPTAJ"), a.tptaj)
      .Set(QStringLiteral("FELVMODJA"), a.felvmodja)
      .Set(QStringLiteral("TPJELLEGE"), a.tpjellege)
      .Set(QStringLiteral("BETEGKORA"), a.betegkora);
}

void SetClosing(RowWriter& w, const Closing& c, const QDate& admission) {
  w.Set(QStringLiteral("TKIDATUM"), c.tkidatum)
      .Set(QStringLiteral("TNAPOK"), int(admission.daysTo(c.tkidatum)))
      .Set(QStringLiteral("KIIRMODJA"), c.kiirmodja);
}

}  // namespace

int StoreNew(const QSqlDatabase& adat, const Opening& opening, const Admission& admission,
             const std::optional<Closing>& closing) {
  RowWriter w(adat, QStringLiteral("tappenz"));
  w.Set(QStringLiteral("betegID"), opening.betegId)
      .Set(QStringLiteral("Rdatum"), opening.rdatum)
      .Set(QStringLiteral("TORVOS"), opening.torvos)
      .Set(QStringLiteral("FLAG"), QStringLiteral(""))  // the empty text, not NULL: nothing extra owed
      .Set(QStringLiteral("F_JELENTVE"), false)
      .Set(QStringLiteral("M_JELENTVE"), false);
  SetAdmission(w, admission);
  if (closing) SetClosing(w, *closing, admission.tvdatum);
  return int(w.Insert());
}

Outcome StoreOpen(const QSqlDatabase& adat, int id, const Admission& admission, const std::optional<Closing>& closing) {
  platform::sql::Transaction tx(adat);
  QSqlQuery row = platform::sql::Exec(
      adat, QStringLiteral("SELECT F_JELENTVE, M_JELENTVE, TVDATUM FROM tappenz WHERE ID=? FOR UPDATE"), {id});
  if (!row.next()) return Outcome::Gone;
  const bool admissionReported = row.value(0).toBool();
  const bool closingReported = row.value(1).toBool();
  QDate start = row.value(2).toDate();
  RowWriter w(adat, QStringLiteral("tappenz"));
  if (!admissionReported) {
    SetAdmission(w, admission);
    start = admission.tvdatum;
  }
  if (closing && !closingReported) SetClosing(w, *closing, start);
  if (!w.IsEmpty()) w.Overwrite(QStringLiteral("ID"), id);
  tx.Commit();
  return Outcome::Stored;
}

}  // namespace sickcasestore
