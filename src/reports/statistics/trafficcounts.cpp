/*
 * Counts a year's patient traffic by running three queries in turn into one Counts value. The
 * first counts children's visits, grouped by the activity code of their first diagnosis; the
 * second sums adults' visits by place; the third splits referrals by age group and, through
 * KindOfReferral, by destination. Each query limits the date to the half-open year from Year and
 * compares the patient's age in days with kChildDays. A visit or referral on the limit day
 * therefore counts as a child's in all three queries.
 */
#include "reports/statistics/trafficcounts.h"

#include <QDate>
#include <QSet>

#include "patients/visit/visitcounting.h"
#include "platform/sql/sql.h"

namespace trafficcounts {

namespace {

// Half-open range: for year Y it binds 1 January of Y and 1 January of Y+1, so the last day of Y
// is in and the first day of Y+1 is not.
QVariantList Year(int year) { return {QDate(year, 1, 1), QDate(year + 1, 1, 1)}; }

void AddReferral(Referrals& r, ReferralKind kind) {
  switch (kind) {
    case ReferralKind::Inpatient: ++r.inpatient; break;
    case ReferralKind::Diagnostics: ++r.diagnostics; break;
    case ReferralKind::Other: ++r.other; break;
  }
}

}  // namespace

ReferralKind KindOfReferral(const QString& tovOk, const QString& tovIr) {
  // This is checked before the institution code, so a reason of "1" or "2" is diagnostics even
  // where TOV_IR would mark an admitting institution.
  if (tovOk == QStringLiteral("1") || tovOk == QStringLiteral("2")) return ReferralKind::Diagnostics;
  // mid(4, 1) is the fifth character; a code shorter than five characters gives an empty string
  // and falls through to Other.
  if (tovIr.mid(4, 1) == QStringLiteral("1")) return ReferralKind::Inpatient;
  return ReferralKind::Other;
}

Counts Count(const QSqlDatabase& db, int year) {
  Counts c;
  // Children's visits with a diagnosis, the first diagnosis of each giving its activity. The
  // year's visits are read first, by their day key: left to itself the server starts from the
  // patients and reads every visit of every one.
  QSqlQuery visits = platform::sql::Exec(
      db,
      QStringLiteral("SELECT r.id, d.tevkod FROM rendel r STRAIGHT_JOIN beteg b ON b.betegID=r.betegid "
                     "INNER JOIN bno_has_rendel d ON d.rendelid=r.id WHERE r.rdatum>=? AND r.rdatum<? "
                     "AND DATEDIFF(r.rdatum, b.SZULDATUM)<=?") +
          visitcounting::AndCounted(visitcounting::Counted::EveryRow, u"r") + QStringLiteral(" ORDER BY r.id, d.id"),
      Year(year) + QVariantList{kChildDays});
  // Rows come ordered by visit id, then diagnosis id, so the first row of each visit carries its
  // first diagnosis and the later rows of that visit are skipped; previous starts at -1 so that a
  // first row with any other id is taken.
  int previous = -1;
  while (visits.next()) {
    const int id = visits.value(0).toInt();
    if (id == previous) continue;
    previous = id;
    switch (visits.value(1).toInt()) {
      case 5: case 13: ++c.children.preventive; break;
      case 4: ++c.children.home; break;
      case 15: ++c.children.atRisk; break;
      case 12: case 14: ++c.children.counselling; break;
      // Any activity code not listed, including a null one read as 0, counts as surgery.
      default: ++c.children.surgery; break;
    }
  }
  QSqlQuery adults = platform::sql::Exec(
      db,
      QStringLiteral("SELECT r.ell_hely, COUNT(*) FROM rendel r INNER JOIN beteg b ON b.betegID=r.betegid "
                     "WHERE r.rdatum>=? AND r.rdatum<? AND DATEDIFF(r.rdatum, b.SZULDATUM)>?") +
          visitcounting::AndCounted(visitcounting::Counted::EveryRow, u"r") + QStringLiteral(" GROUP BY r.ell_hely"),
      Year(year) + QVariantList{kChildDays});
  // An ell_hely of "2" adds its group's count to home visits; any other value, null included, adds
  // it to surgery.
  while (adults.next())
    (adults.value(0).toString() == QStringLiteral("2") ? c.adults.home : c.adults.surgery) += adults.value(1).toInt();
  // Here the age limit is bound before the year, unlike in the other two queries, to match the
  // order of this query's placeholders; patients without a birth date are left out.
  QSqlQuery referrals = platform::sql::Exec(
      db, QStringLiteral("SELECT u.TOV_OK, u.TOV_IR, DATEDIFF(u.datum, b.SZULDATUM)<=? FROM beutalo u "
                         "INNER JOIN beteg b ON b.betegID=u.betegid WHERE u.datum>=? AND u.datum<? "
                         "AND b.SZULDATUM IS NOT NULL"),
      QVariantList{kChildDays} + Year(year));
  while (referrals.next()) {
    const ReferralKind kind = KindOfReferral(referrals.value(0).toString(), referrals.value(1).toString());
    // The age test yields 1 for a child, so a result of 0 goes to the adults.
    AddReferral(referrals.value(2).toInt() == 1 ? c.children.referrals : c.adults.referrals, kind);
  }
  return c;
}

}  // namespace trafficcounts
