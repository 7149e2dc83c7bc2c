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

std::optional<platform::sql::NamedLock> NumberLock(const QSqlDatabase& adat, const caserow::CaseRow& row,
                                                   NumberOffer offer) {
  if (offer.offered == 0 || row.tnaploszam != offer.offered) return std::nullopt;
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

Numbered StoreNew(const QSqlDatabase& adat, const caserow::CaseRow& given, NumberOffer offer) {
  // Locks are taken in one order by every store of a case: the numbering, then the patient, then
  // rows. Both named locks are held until the row is committed, so the next workstation sees its
  // number and its case.
  const std::optional<platform::sql::NamedLock> lock = NumberLock(adat, given, offer);
  caserow::CaseRow row = given;
  int id = 0;
  platform::sql::FirstStore(adat, caserow::kTable, {{QStringLiteral("betegID"), given.betegId}}, [&] {
    // The dialog found no open case when it opened; one there now was admitted on another
    // workstation meanwhile, and a second admission would owe the insurer a case nobody means.
    if (sickcaserules::OpenCase(sickcasereaders::PatientCases(adat, given.betegId), QDate::currentDate()) >= 0)
      throw platform::sql::WriteConflict(platform::sql::WriteConflict::Kind::StoredFirst, caserow::kTable, {});
    if (lock) row.tnaploszam = FreeLogNumber(adat, row.ev, offer.offered);
    RowWriter w(adat, caserow::kTable);
    caserow::SetOpening(w, row);
    caserow::SetAdmission(w, row, caserow::CaredChild::Write);
    if (row.tkidatum.isValid()) caserow::SetClosing(w, row, row.tvdatum);
    id = int(w.Insert());
  });
  return {id, row.tnaploszam, row.tnaploszam != given.tnaploszam};
}

Outcome StoreOpen(const QSqlDatabase& adat, const platform::sql::ReadCopy& read, const caserow::CaseRow& given,
                  NumberOffer offer, Numbered* numbered) {
  const QVariant id = platform::sql::KeyValues(read.Key()).value(0);
  // Taken before the row lock, as StoreNew takes it, so that two stores never wait on each other
  // in opposite order.
  const std::optional<platform::sql::NamedLock> lock = NumberLock(adat, given, offer);
  platform::sql::Transaction tx(adat);
  QSqlQuery stored = platform::sql::Exec(
      adat, QStringLiteral("SELECT F_JELENTVE, M_JELENTVE, TVDATUM FROM tappenz WHERE ID=? FOR UPDATE"), {id});
  if (!stored.next()) return Outcome::Gone;
  const bool admissionReported = stored.value(0).toBool();
  const bool closingReported = stored.value(1).toBool();
  QDate start = stored.value(2).toDate();
  caserow::CaseRow row = given;
  if (lock && !admissionReported) row.tnaploszam = FreeLogNumber(adat, row.ev, offer.offered);
  RowWriter w(adat, caserow::kTable);
  if (!admissionReported) {
    caserow::SetAdmission(w, row, caserow::CaredChild::Write);
    start = row.tvdatum;
  }
  if (row.tkidatum.isValid() && !closingReported) caserow::SetClosing(w, row, start);
  // Checks the shown columns even when both parts are reported and nothing is written.
  w.Update(read);
  tx.Commit();
  if (numbered) *numbered = {id.toInt(), row.tnaploszam, row.tnaploszam != given.tnaploszam};
  return Outcome::Stored;
}

}  // namespace sickcasestore
