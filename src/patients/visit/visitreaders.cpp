/*
 * Reads the visit sheet's inputs from the databases and returns plain values for the marker rules
 * and the diagnosis list. Patient and declaration data come from the adat connection, citizenship
 * data from torzs, and the visit's diagnoses from whichever connection the caller passes. Where
 * only the last row matters, the readers walk every row in id or date order and keep the last one.
 */
#include "patients/visit/visitreaders.h"

#include <QSqlQuery>

#include "core/merkroutines.h"
#include "patients/visit/visitcounting.h"
#include "platform/sql/sql.h"

namespace visitreaders {

using platform::sql::Exec;

QSqlRecord PatientRow(const QSqlDatabase& adat, int patientId) {
  QSqlQuery q = Exec(adat, QStringLiteral("SELECT * from beteg where betegID=?"), {patientId});
  // An empty record when the patient has no row.
  return q.next() ? q.record() : QSqlRecord();
}

int DangerLevel(const QSqlDatabase& adat, int patientId) {
  return platform::sql::Scalar(adat, QStringLiteral("SELECT VESZELY from beteg where betegID=?"), {patientId}).toInt();
}

// Ordered by id, so FirstOpenSickPay's "first" is the earliest-entered open case.
std::vector<visitmarkers::SickPayCase> SickPayCases(const QSqlDatabase& adat, int patientId) {
  std::vector<visitmarkers::SickPayCase> cases;
  QSqlQuery q = Exec(adat, QStringLiteral("SELECT tnaploszam, TVDATUM, TKIDATUM, TDG, FLAG from tappenz "
                                          "where betegID=? order by id"),
                     {patientId});
  while (q.next())
    cases.push_back({q.value(0).toInt(), q.value(1).toDate(), q.value(2).toDate(), q.value(3).toString(),
                     q.value(4).toString()});
  return cases;
}

std::optional<visitmarkers::SickPayCase> OpenSickPayCase(const QSqlDatabase& adat, int patientId, const QDate& today) {
  const std::vector<visitmarkers::SickPayCase> cases = SickPayCases(adat, patientId);
  const int open = visitmarkers::FirstOpenSickPay(cases, today);
  if (open < 0) return std::nullopt;
  // The index comes from the vector just read, so it is always within range.
  return cases[size_t(open)];
}

QDate LastMasterCardDate(const QSqlDatabase& adat, int patientId) {
  // The date feeds MasterCardDue, where an invalid date means no card was made.
  return platform::sql::Scalar(adat, QStringLiteral("SELECT MAX(DATUM) from torzskarton WHERE betegID=?"), {patientId})
      .toDate();
}

namespace {
// The last row (in date order) with a weight above zero.
std::optional<RecordedWeight> LastWeightIn(const QSqlDatabase& adat, const QString& sql, int patientId) {
  // Rows must arrive in date order; each later positive weight overwrites the one kept.
  QSqlQuery q = Exec(adat, sql, {patientId});
  std::optional<RecordedWeight> last;
  while (q.next()) {
    const double w = q.value(0).toDouble();
    // Zero or negative weights are skipped, so an examination row without a weight does not hide
    // an earlier one.
    if (w > 0) last = RecordedWeight{w, q.value(1).toDate()};
  }
  return last;
}
}  // namespace

std::optional<RecordedWeight> LastRecordedWeight(const QSqlDatabase& adat, int patientId) {
  // Examination weights take priority: the master cards are read only when no examination holds a
  // positive weight, even if a card is newer.
  const auto exam =
      LastWeightIn(adat, QStringLiteral("SELECT SULY, STDATUM from status WHERE betegID=? order by stdatum, id"), patientId);
  if (exam) return exam;
  return LastWeightIn(adat, QStringLiteral("SELECT SULY, DATUM from torzskarton WHERE betegID=? order by datum, id"),
                      patientId);
}

bool PrescriptionOnDay(const QSqlDatabase& adat, int patientId, const QDate& day) {
  // Any matching row is enough; the selected column is never read.
  return Exec(adat, QStringLiteral("select rpdatum from recept where betegid=? and rpdatum=?"), {patientId, day}).next();
}

bool ScreeningOnDay(const QSqlDatabase& adat, int patientId, const QDate& day, bool paediatric) {
  // Children's screenings live in status, adults' in szures. Both statements take the day before
  // the patient.
  const QString sql = paediatric ? QStringLiteral("select id from status where stdatum=? and betegid=?")
                                 : QStringLiteral("select id from szures where datum=? and betegid=?");
  return Exec(adat, sql, {day, patientId}).next();
}

std::optional<int> LastConsentDeclaration(const QSqlDatabase& adat, int patientId) {
  // The last declaration by id wins. A patient without rows gives nullopt, which ChoicesAfter
  // treats as no declaration.
  QSqlQuery q = Exec(adat, QStringLiteral("select NYILATK from adatkezeles WHERE betegID=? order by id"), {patientId});
  std::optional<int> last;
  while (q.next()) last = q.value(0).toInt();
  return last;
}

QStringList CitizenshipPaymentCategories(const QSqlDatabase& torzs, const QString& citizenshipId) {
  QStringList codes;
  // Older master data without the terkat column yields an empty list instead of a failed query.
  if (!merkunit::ColumnExists(QStringLiteral("Allampolgarsag"), QStringLiteral("terkat"), torzs)) return codes;
  QSqlQuery q = Exec(torzs, QStringLiteral("select terkat from Allampolgarsag where AllampolgarsagID=?"), {citizenshipId});
  while (q.next()) codes << q.value(0).toString().trimmed();
  return codes;
}

std::vector<EarlierDiagnosis> EarlierDiagnoses(const QSqlDatabase& db, int patientId) {
  // Groups by activity and text, so one code posted with two activities appears twice. The newest
  // visit of each pair comes first, up to 10 entries. The text is the code, two spaces, then the
  // name from Torzsek.BNO.
  QSqlQuery q = Exec(
      db, QStringLiteral("SELECT bno_has_rendel.tevkod, concat(bno_has_rendel.bno, '  ', Torzsek.BNO.Nev) as hbno "
                         "FROM rendel INNER JOIN (bno_has_rendel, Torzsek.BNO) ON (bno_has_rendel.rendelID=rendel.ID AND "
                         "bno_has_rendel.BNO=Torzsek.BNO.BnoID) WHERE betegid=? "
                         "GROUP BY bno_has_rendel.tevkod, hbno ORDER BY MAX(rdatum) DESC, hbno LIMIT 10"),
      {patientId});
  std::vector<EarlierDiagnosis> out;
  while (q.next()) out.push_back({q.value(1).toString(), q.value(0).toInt()});
  return out;
}

std::vector<VisitDiagnosis> VisitDiagnoses(const QSqlDatabase& db, int rendelId) {
  // In the order the entries were stored.
  QSqlQuery q = Exec(db, QStringLiteral("select BNO, Tevkod from bno_has_rendel WHERE rendelID=? order by id"), {rendelId});
  std::vector<VisitDiagnosis> out;
  while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toInt()});
  return out;
}

bool VisitRowSaved(const QSqlDatabase& db, int rendelId) {
  // Builds "select mentve from rendel WHERE id=?" from the shared SavedOnce condition without an
  // alias.
  return platform::sql::Scalar(db,
                               QStringLiteral("select ") + visitcounting::Condition(visitcounting::Counted::SavedOnce) +
                                   QStringLiteral(" from rendel WHERE id=?"),
                               {rendelId})
      .toBool();
}

}  // namespace visitreaders
