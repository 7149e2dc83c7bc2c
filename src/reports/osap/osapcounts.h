#pragma once
// What the OSAP 1021 questionnaire can take from the practice database for its reference year:
// registered patients by age band and sex on the reference date, visits by place, referrals and
// nursing by kind and place. Widget-free.
#include <QDate>
#include <QSqlDatabase>
#include <array>

namespace osapcounts {

// The age bands of the questionnaire: 0, 1-4, 5-14, 15-18, 19-24, 25-34, 35-44, 45-54, 55-64,
// 65-74, 75 and over.
inline constexpr int kBands = 11;
// The band of an age in whole years.
int BandOfAge(int years);

struct People {
  std::array<int, kBands> men{};
  std::array<int, kBands> women{};
};
// Registered on the reference date: enrolled by then (or with no enrolment date), not departed
// by then, not ambulant, born before it; age as the day difference over 365.25, truncated.
People RegisteredPeople(const QSqlDatabase& adat, const QDate& referenceDate);

// The questionnaire's fourteen rows (men, women, total) from the eleven bands: the four child
// bands, the children's sum, the seven adult bands, the adults' sum and the grand total.
inline constexpr int kTableRows = 14;
using PeopleTable = std::array<std::array<int, 3>, kTableRows>;
PeopleTable Table(const People& p);
// The table row of a band.
inline constexpr int RowOfBand(int band) { return band < 4 ? band : band + 1; }

struct Visits {
  int surgery = 0;    // place "1" or "3"
  int elsewhere = 0;  // any other place, none included
};
Visits VisitsByPlace(const QSqlDatabase& adat, int year);

struct Referrals {
  int hospital = 0;     // to an institution that admits (fifth character of its code "1")
  int diagnostics = 0;  // lab or imaging
  int other = 0;
};
Referrals ReferralsOf(const QSqlDatabase& adat, int year);

// Nursing visits' ticked activity types, by kind and by place (place 1 the surgery, 0 the
// patient's home; a visit with no recorded place counts by kind only).
struct Nursing {
  int basic = 0, treatment = 0, care = 0, other = 0;
  int surgery = 0, home = 0;
};
Nursing NursingOf(const QSqlDatabase& adat, int year);

}  // namespace osapcounts
