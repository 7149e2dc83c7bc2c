/*
 * Counts the patients registered at a year's end into eleven birth-year bands. RegisteredAtYearEnd
 * reads the patients, CaredForAtYearEnd reads the ids with a care programme open on 31 December,
 * and Count places each patient in the band whose window holds the birth date, tallying sex, care
 * and enrolment in the year. CountYear chains the three, and YearCount's sums add up the bands.
 */
#include "vaccination/agegroups/yearendbands.h"

#include <QSqlQuery>

#include "platform/sql/sql.h"

namespace yearendbands {

const std::array<const char*, kBands>& Captions() {
  static const std::array<const char*, kBands> captions = {
      "0-11 hónapos", "1-4 éves",   "5-14 éves",  "15-18 éves", "19-24 éves", "25-34 éves",
      "35-44 éves",   "45-54 éves", "55-64 éves", "65-74 éves", "75 év felett"};
  return captions;
}

Window BandWindow(int band, int year) {
  // Years before the counted one: youngest and oldest birth year of each band.
  static const int kYounger[kBands] = {0, 1, 5, 15, 19, 25, 35, 45, 55, 65, 75};
  static const int kOlder[kBands] = {0, 4, 14, 18, 24, 34, 44, 54, 64, 74, 120};
  // Bands go by birth year alone: for year Y, band 2 (5-14) takes births from 1 January of Y-14 to
  // 31 December of Y-5. The last band reaches back 120 years.
  return {QDate(year - kOlder[band], 1, 1), QDate(year - kYounger[band], 12, 31)};
}

int YearCount::Enrolled() const {
  int n = 0;
  for (const BandCount& b : bands) n += b.enrolled;
  return n;
}
int YearCount::Total() const {
  int n = 0;
  for (const BandCount& b : bands) n += b.total;
  return n;
}
int YearCount::Cared() const {
  int n = 0;
  for (const BandCount& b : bands) n += b.Cared();
  return n;
}

// Each window ends the year before the next one's start, so a patient counts in at most one band;
// one born after the year, more than 120 years before it or with no valid birth date counts in
// none.
YearCount Count(const std::vector<Patient>& patients, const QSet<int>& cared, int year) {
  YearCount count;
  for (const Patient& p : patients)
    for (int i = 0; i < kBands; ++i) {
      const Window w = BandWindow(i, year);
      if (!p.birth.isValid() || p.birth < w.from || p.birth > w.to) continue;
      BandCount& b = count.bands[i];
      ++b.total;
      const bool caredFor = cared.contains(p.id);
      // Anything but "1", including an empty NEM, counts as a woman.
      if (p.sex == QLatin1String("1")) {
        ++b.men;
        if (caredFor) ++b.caredMen;
      } else {
        ++b.women;
        if (caredFor) ++b.caredWomen;
      }
      // Only a BEDATUM in the counted year itself counts, so enrolled is a subset of total.
      if (p.enrolled.isValid() && p.enrolled.year() == year) ++b.enrolled;
    }
  return count;
}

// A NULL amb counts as not ambulant; a patient whose KIDATUM is 31 December is already gone, while
// one enrolled on that day is counted.
std::vector<Patient> RegisteredAtYearEnd(const QSqlDatabase& adat, int year) {
  const QDate end(year, 12, 31);
  QSqlQuery q = platform::sql::Exec(adat,
                                    QStringLiteral("SELECT betegID, SZULDATUM, NEM, BEDATUM FROM beteg "
                                                   "WHERE (amb IS NULL OR amb<>?) AND (KIDATUM>? OR KIDATUM IS NULL) "
                                                   "AND BEDATUM<=?"),
                                    {QStringLiteral("A"), end, end});
  std::vector<Patient> patients;
  while (q.next())
    patients.push_back({q.value(0).toInt(), q.value(1).toDate(), q.value(2).toString().trimmed(), q.value(3).toDate()});
  return patients;
}

// DISTINCT and the set make several open programmes count once; a programme ending on 31 December
// is not open at the year's end.
QSet<int> CaredForAtYearEnd(const QSqlDatabase& adat, int year) {
  const QDate end(year, 12, 31);
  QSqlQuery q = platform::sql::Exec(
      adat, QStringLiteral("SELECT DISTINCT betegID FROM gondozas WHERE (VEGE IS NULL OR VEGE>?) AND KEZDETE<=?"),
      {end, end});
  QSet<int> ids;
  while (q.next()) ids.insert(q.value(0).toInt());
  return ids;
}

YearCount CountYear(const QSqlDatabase& adat, int year) {
  return Count(RegisteredAtYearEnd(adat, year), CaredForAtYearEnd(adat, year), year);
}

}  // namespace yearendbands
