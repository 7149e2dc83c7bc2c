#include "sickpay/sickcase/sickcasestore.h"

#include <QSqlQuery>
#include <optional>
#include <utility>

#include "platform/sql/sql.h"
#include "sickpay/sickcase/sickcasereaders.h"
#include "sickpay/sickcase/sickcaserules.h"

namespace sickcasestore {

using platform::sql::RowWriter;

namespace {

const QString kTable = QStringLiteral("tappenz");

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

// Under kLogNumberLock: the number to store, the offered one unless a case of the year holds it
// now. Every row counts, deleted ones too: the insurer has heard of their numbers.
int FreeLogNumber(const QSqlDatabase& adat, int year, int offered) {
  const bool taken =
      platform::sql::Scalar(adat, QStringLiteral("SELECT COUNT(*) FROM tappenz WHERE Ev=? AND TNAPLOSZAM=?"), {year, offered})
          .toInt() > 0;
  if (!taken) return offered;
  return platform::sql::Scalar(adat, QStringLiteral("SELECT COALESCE(MAX(TNAPLOSZAM), 0) + 1 FROM tappenz WHERE Ev=?"),
                               {year})
      .toInt();
}

std::optional<platform::sql::NamedLock> NumberLock(const QSqlDatabase& adat, const Admission& a, NumberOffer offer) {
  if (offer.offered == 0 || a.tnaploszam != offer.offered) return std::nullopt;
  return std::optional<platform::sql::NamedLock>(
      std::in_place, adat, kLogNumberLock, 10, QStringLiteral("A táppénzes napló számozása foglalt, próbálja újra!"));
}

}  // namespace

QString RenumberedText(int offered, int stored) {
  return QStringLiteral("A felajánlott %1. naplószámot időközben egy másik munkaállomáson kiadták, "
                        "ezért a táppénz a(z) %2. naplószámot kapta.")
      .arg(offered)
      .arg(stored);
}

Numbered StoreNew(const QSqlDatabase& adat, const Opening& opening, const Admission& given,
                  const std::optional<Closing>& closing, NumberOffer offer) {
  // Locks are taken in one order by every store of a case: the numbering, then the patient, then
  // rows. Both named locks are held until the row is committed, so the next workstation sees its
  // number and its case.
  const std::optional<platform::sql::NamedLock> lock = NumberLock(adat, given, offer);
  platform::sql::Transaction tx(adat);
  const platform::sql::NamedLock patient =
      platform::sql::FirstStoreLock(adat, kTable, {{QStringLiteral("betegID"), opening.betegId}});
  // The dialog found no open case when it opened; one there now was admitted on another
  // workstation meanwhile, and a second admission would owe the insurer a case nobody means.
  if (sickcaserules::OpenCase(sickcasereaders::PatientCases(adat, opening.betegId), QDate::currentDate()) >= 0)
    throw platform::sql::WriteConflict(platform::sql::WriteConflict::Kind::StoredFirst, kTable, {});
  Admission admission = given;
  if (lock) admission.tnaploszam = FreeLogNumber(adat, admission.ev, offer.offered);
  RowWriter w(adat, QStringLiteral("tappenz"));
  w.Set(QStringLiteral("betegID"), opening.betegId)
      .Set(QStringLiteral("Rdatum"), opening.rdatum)
      .Set(QStringLiteral("TORVOS"), opening.torvos)
      .Set(QStringLiteral("FLAG"), QStringLiteral(""))  // the empty text, not NULL: nothing extra owed
      .Set(QStringLiteral("F_JELENTVE"), false)
      .Set(QStringLiteral("M_JELENTVE"), false);
  SetAdmission(w, admission);
  if (closing) SetClosing(w, *closing, admission.tvdatum);
  const int id = int(w.Insert());
  tx.Commit();
  return {id, admission.tnaploszam, admission.tnaploszam != given.tnaploszam};
}

Outcome StoreOpen(const QSqlDatabase& adat, const platform::sql::ReadCopy& read, const Admission& given,
                  const std::optional<Closing>& closing, NumberOffer offer, Numbered* numbered) {
  const QVariant id = platform::sql::KeyValues(read.Key()).value(0);
  // Taken before the row lock, as StoreNew takes it, so that two stores never wait on each other
  // in opposite order.
  const std::optional<platform::sql::NamedLock> lock = NumberLock(adat, given, offer);
  platform::sql::Transaction tx(adat);
  QSqlQuery row = platform::sql::Exec(
      adat, QStringLiteral("SELECT F_JELENTVE, M_JELENTVE, TVDATUM FROM tappenz WHERE ID=? FOR UPDATE"), {id});
  if (!row.next()) return Outcome::Gone;
  const bool admissionReported = row.value(0).toBool();
  const bool closingReported = row.value(1).toBool();
  QDate start = row.value(2).toDate();
  platform::sql::VerifyUnchanged(adat, read);
  Admission admission = given;
  if (lock && !admissionReported) admission.tnaploszam = FreeLogNumber(adat, admission.ev, offer.offered);
  RowWriter w(adat, QStringLiteral("tappenz"));
  if (!admissionReported) {
    SetAdmission(w, admission);
    start = admission.tvdatum;
  }
  if (closing && !closingReported) SetClosing(w, *closing, start);
  if (!w.IsEmpty()) w.Update(read);
  tx.Commit();
  if (numbered) *numbered = {id.toInt(), admission.tnaploszam, admission.tnaploszam != given.tnaploszam};
  return Outcome::Stored;
}

}  // namespace sickcasestore
