/*
 * Writes a visit's rendel row and its diagnoses, the patient memo and the data-processing
 * declaration. Rendelrogzit builds the update from the VisitRecord, then runs the writes inside
 * one step of the VisitLock's transaction: the memo through StoreMemo, the row, the diagnoses
 * replaced by delete and insert, and the declaration through StoreConsent. A failure undoes the
 * step, or rolls the whole transaction back, and is rethrown. StoreMemoAlone gives StoreMemo a
 * transaction of its own.
 */
#include "patients/visit/visitsave.h"

#include <QSqlQuery>
#include <algorithm>
#include <QVariant>

#include "patients/enrolment/enrolmentrules.h"
#include "patients/visit/visitcounting.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "platform/sql/storablenumber.h"

namespace visitsave {
namespace {

// A vital sign as typed, named by the sheet's caption when it is no whole number.
QVariant VitalValue(const char* caption, const QString& text) {
  return platform::sql::WholeOrNull(QString::fromUtf8(caption), text);
}

}  // namespace

bool IsSubstituteTaj(const QString& taj) {
  // Example: "712345678" is a substitute number; "112345678" and the ten-character "7123456789"
  // are not.
  return taj.size() == 9 && (taj[0] == u'6' || taj[0] == u'7' || taj[0] == u'8');
}

bool EFormCheckDue(bool ambulant, const QString& idType) {
  return ambulant && enrolment::IsForeignDocument(idType);
}

void Rendelrogzit(visitday::VisitLock& lock, const VisitRecord& r) {
  const QSqlDatabase db = lock.Connection();
  // A value the database refuses is named by the sheet's caption of its field.
  const platform::sql::FieldCaptions captions({{QStringLiteral("panasz"), QStringLiteral("Panasz")},
                                               {QStringLiteral("statusz"), QStringLiteral("Státusz")},
                                               {QStringLiteral("terapia"), QStringLiteral("Terápia")},
                                               {QStringLiteral("rmegj"), QStringLiteral("Megjegyzés")},
                                               {QStringLiteral("rrsyst"), QStringLiteral("RR (szisztolés)")},
                                               {QStringLiteral("rrdiast"), QStringLiteral("RR (diasztolés)")},
                                               {QStringLiteral("pulzus"), QStringLiteral("Pulzus")}});
  // The statement grows: kvazitaj is added only for a substitute TAJ, and the id placeholder
  // always comes last, so the values list must be extended in the same order as the text.
  QString sql = QStringLiteral(
      "update rendel set rerk=?, rsorszam=?, naploszam=?, rorvos=?, panasz=?, statusz=?, terapia=?, rmegj=?, "
      "ell_form=?, ell_hely=?, terkat=?, elljogcim=?, eu_adatlap=?, vdij=?, vdijmod=?, rrsyst=?, rrdiast=?, "
      "pulzus=?, ");
  // Built before the step begins, so a vital sign that is no whole number throws from VitalValue
  // while nothing is written. ell_form is 2 for ambulant, 1 otherwise; placeIndex is clamped to
  // 0..4, so 7 takes the fifth place code; payer keeps its first letter ("TB terhére" gives "T").
  QVariantList values{r.arrival,
                      r.serial,
                      r.naploszam,
                      r.doctorStamp,
                      r.panasz,
                      r.statusz,
                      r.terapia,
                      r.rmegj,
                      r.ambulant ? QStringLiteral("2") : QStringLiteral("1"),
                      QString(visitdiagnoses::kPlaceCodes.at(std::clamp(r.placeIndex, 0, 4))),
                      r.paymentCategory.left(2),
                      r.payer.left(1),
                      r.euForm ? QStringLiteral("1") : QStringLiteral("2"),
                      QStringLiteral("05"),
                      QStringLiteral("99"),
                      VitalValue("RR (szisztolés)", r.rrsyst),
                      VitalValue("RR (diasztolés)", r.rrdiast),
                      VitalValue("Pulzus", r.pulzus)};
  if (IsSubstituteTaj(r.taj)) {
    sql += QStringLiteral("kvazitaj=?, ");
    values << r.taj;
  }
  sql += QStringLiteral("mentve=true where id=?");
  values << r.rendelId;

  // Every write from here until KeepStep belongs to this step, so a failure takes back only them.
  lock.BeginStep();
  try {
    // The memo goes first, so its conflict check throws before any other write of this call.
    if (r.memo) StoreMemo(db, r.patientId, r.memo->read, r.memo->text);
    platform::sql::Run(db, sql, values);
    // The old diagnoses are deleted and the sheet's list inserted afresh, so the stored set equals
    // r.diagnoses in its order; ell_ok is derived from each activity code by Tev2Ellok.
    platform::sql::Run(db, QStringLiteral("delete from bno_has_rendel WHERE rendelID=?"), {r.rendelId});
    for (const visitdiagnoses::Diagnosis& d : r.diagnoses)
      platform::sql::Run(db, QStringLiteral("insert into bno_has_rendel (rendelid,bno,tevkod,ell_ok) values(?, ?, ?, ?)"),
                         {r.rendelId, d.Bno, d.TEVkod, visitdiagnoses::Tev2Ellok(d.TEVkod)});
    if (r.consent) StoreConsent(db, r.patientId, r.consent->nyilatk, r.consent->day);
  } catch (const platform::sql::SqlError&) {
    // UndoStep returns to the step's start; if that fails too, the whole transaction is rolled
    // back. Either way the original error is rethrown.
    try {
      lock.UndoStep();
    } catch (const platform::sql::SqlError&) {
      // The server ended the transaction itself; nothing of it will be committed, and nothing
      // more may be written as if it were still open.
      lock.Rollback();
    }
    throw;
  }
  lock.KeepStep();
}

// Only the patient's last row by id is looked at: dated today, its NYILATK is changed, otherwise a
// row is added. Example: row 3 of yesterday and row 9 of today update row 9; row 3 of today and
// row 9 of yesterday add a row.
void StoreConsent(const QSqlDatabase& adat, int patientId, int nyilatk, const QDate& today) {
  QSqlQuery q = platform::sql::Exec(adat, QStringLiteral("select id, DATUM from adatkezeles WHERE betegID=? order by id"),
                                    {patientId});
  QVariant lastId;
  QDate lastDate;
  while (q.next()) {
    lastId = q.value(0);
    lastDate = q.value(1).toDate();
  }
  if (lastId.isValid() && lastDate == today)
    platform::sql::Run(adat, QStringLiteral("update adatkezeles set NYILATK=? where id=?"), {nyilatk, lastId});
  else
    platform::sql::Run(adat, QStringLiteral("insert into adatkezeles (betegID, DATUM, NYILATK) values (?, ?, ?)"),
                       {patientId, today, nyilatk});
}

void DiscardNewRow(const QSqlDatabase& rendel, int rendelId) {
  // The saved-once condition from visitcounting guards the row delete, so a row already saved is
  // not removed by it.
  platform::sql::Run(rendel,
                     QStringLiteral("delete from rendel WHERE id=? and not ") +
                         visitcounting::Condition(visitcounting::Counted::SavedOnce),
                     {rendelId});
  platform::sql::Run(rendel, QStringLiteral("delete from bno_has_rendel WHERE rendelID=?"), {rendelId});
}

void ClearEligibilityResult(const QSqlDatabase& db, int patientId) {
  platform::sql::Run(db, QStringLiteral("UPDATE beteg SET OJOTERES='' WHERE betegID=?"), {patientId});
}

// ReadCopy records the row key and the memo as read; the current memo is compared with it, and
// only on a match is the update issued through RowWriter against that copy. An invalid value from
// the select skips the comparison.
void StoreMemo(const QSqlDatabase& db, int patientId, const QString& read, const QString& memo) {
  const QString label = QString::fromUtf8(kMemoLabel);
  const platform::sql::FieldCaptions captions({{QStringLiteral("memo"), label}});
  platform::sql::ReadCopy copy(QStringLiteral("beteg"), {{QStringLiteral("betegID"), patientId}});
  copy.Keep(QStringLiteral("memo"), read, label);
  // A memo already changed elsewhere is refused before the row is locked: in the open visit a
  // rollback to the step's savepoint keeps the row locks taken since, and the patient row would
  // stay locked against every other workstation until the sheet closes.
  const QVariant now =
      platform::sql::Scalar(db, QStringLiteral("SELECT memo FROM beteg WHERE betegID=?"), {patientId});
  if (now.isValid() && !platform::sql::SameStoredValue(now, read))
    throw platform::sql::WriteConflict(platform::sql::WriteConflict::Kind::Changed, copy.Table(), {label});
  platform::sql::RowWriter(db, QStringLiteral("beteg")).Set(QStringLiteral("memo"), memo).Update(copy);
}

void StoreMemoAlone(const QSqlDatabase& db, int patientId, const QString& read, const QString& memo) {
  // Commit is reached only when StoreMemo returns, so a WriteConflict leaves the transaction
  // uncommitted.
  platform::sql::Transaction tx(db);
  StoreMemo(db, patientId, read, memo);
  tx.Commit();
}

}  // namespace visitsave
