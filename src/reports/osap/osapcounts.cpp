/*
 * Computes the questionnaire's database figures with one or more SQL queries per figure, run
 * through the platform::sql helpers. The per-year queries share a half-open date range.
 * RegisteredPeople works on a single reference date instead, and Table only reshapes its result
 * into the questionnaire's rows. No state is kept between calls.
 */
#include "reports/osap/osapcounts.h"

#include <QSqlQuery>

#include "patients/visit/visitcounting.h"
#include "platform/sql/sql.h"

namespace osapcounts {
namespace {

using platform::sql::Exec;

// Bound in order to the two placeholders of each yearly query, e.g. year 2023 gives 2023-01-01
// inclusive to 2024-01-01 exclusive.
QVariantList YearBounds(int year) { return {QDate(year, 1, 1), QDate(year + 1, 1, 1)}; }

}  // namespace

int BandOfAge(int years) {
  // Ascending, so the loop ends on the highest band whose lowest age is reached: 17 passes 15 but
  // not 19, giving band 3; a negative age stays in band 0.
  static constexpr int kLowest[kBands] = {0, 1, 5, 15, 19, 25, 35, 45, 55, 65, 75};
  int band = 0;
  for (int b = 0; b < kBands; ++b)
    if (years >= kLowest[b]) band = b;
  return band;
}

People RegisteredPeople(const QSqlDatabase& adat, const QDate& referenceDate) {
  // All four placeholders take the reference date. Each result row is one sex and whole age, so
  // several rows fall into one band and are added up.
  QSqlQuery q = Exec(adat,
                     QStringLiteral("SELECT NEM, FLOOR(DATEDIFF(?, SZULDATUM) / 365.25) AS kor, COUNT(*) AS fo "
                                    "FROM beteg WHERE (TAVOZOTT=0 OR KIDATUM>?) "
                                    "AND (AMB IS NULL OR AMB<>'A') AND SZULDATUM<? "
                                    "AND (BEDATUM IS NULL OR BEDATUM<=?) GROUP BY NEM, kor"),
                     {referenceDate, referenceDate, referenceDate, referenceDate});
  People p;
  while (q.next()) {
    const int band = BandOfAge(q.value(1).toInt());
    // Only sex codes "1" and "2" are counted; any other value is dropped.
    const QString sex = q.value(0).toString().trimmed();
    if (sex == u"1") p.men[band] += q.value(2).toInt();
    if (sex == u"2") p.women[band] += q.value(2).toInt();
  }
  return p;
}

PeopleTable Table(const People& p) {
  PeopleTable t{};
  for (int b = 0; b < kBands; ++b) {
    // Children's bands 0-3 keep rows 0-3 and add into row 4; adult bands 4-10 move to rows 5-11
    // and add into row 12.
    auto& row = t[RowOfBand(b)];
    row = {p.men[b], p.women[b], p.men[b] + p.women[b]};
    auto& sum = t[b < 4 ? 4 : 12];
    for (int c = 0; c < 3; ++c) sum[c] += row[c];
  }
  for (int c = 0; c < 3; ++c) t[13][c] = t[4][c] + t[12][c];
  return t;
}

Visits VisitsByPlace(const QSqlDatabase& adat, int year) {
  QSqlQuery q =
      Exec(adat,
           QStringLiteral("SELECT ELL_HELY, COUNT(*) FROM rendel WHERE rdatum>=? AND rdatum<?") +
               visitcounting::AndCounted(visitcounting::Counted::EveryRow) + QStringLiteral(" GROUP BY ELL_HELY"),
           YearBounds(year));
  Visits v;
  while (q.next()) {
    const QString place = q.value(0).toString().trimmed();
    (place == u"1" || place == u"3" ? v.surgery : v.elsewhere) += q.value(1).toInt();
  }
  return v;
}

Referrals ReferralsOf(const QSqlDatabase& adat, int year) {
  const auto count = [&](const char* condition) {
    return platform::sql::Scalar(adat,
                                 QStringLiteral("SELECT COUNT(*) FROM beutalo WHERE datum>=? AND datum<? AND ") +
                                     QString::fromLatin1(condition),
                                 YearBounds(year))
        .toInt();
  };
  Referrals r;
  // Counted separately, so a referral may appear under hospital and under one of the other two as
  // well.
  r.diagnostics = count("TOV_OK IN ('1','2')");
  r.other = count("TOV_OK NOT IN ('1','2')");
  r.hospital = count("SUBSTR(TOV_IR, 5, 1)='1'");
  return r;
}

Nursing NursingOf(const QSqlDatabase& adat, int year) {
  QSqlQuery q = Exec(adat,
                     QStringLiteral("SELECT helye, SUM(TIPUS_A<>0), SUM(TIPUS_K<>0), SUM(TIPUS_G<>0), "
                                    "SUM(TIPUS_E<>0) FROM apolasok WHERE DATUM>=? AND DATUM<? GROUP BY helye"),
                     YearBounds(year));
  Nursing n;
  while (q.next()) {
    const int a = q.value(1).toInt(), k = q.value(2).toInt(), g = q.value(3).toInt(), e = q.value(4).toInt();
    n.basic += a;
    n.treatment += k;
    n.care += g;
    n.other += e;
    // Only a recorded place counts by place: a visit without one is neither, and the
    // questionnaire's check then shows the two totals apart for the user to settle.
    const QVariant place = q.value(0);
    if (place.isNull()) continue;
    if (place.toInt() == 1) n.surgery += a + k + g + e;
    if (place.toInt() == 0) n.home += a + k + g + e;
  }
  return n;
}

}  // namespace osapcounts
