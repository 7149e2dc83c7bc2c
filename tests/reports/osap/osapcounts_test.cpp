// What the questionnaire takes from the database for 2016: the patients registered on
// 2016.12.31 by band and sex (departure, birth and enrolment on the boundaries, ambulant
// patients never), the visits by place, the three referral counts and the nursing counts.
#include <gtest/gtest.h>

#include "osapfixture.h"
#include "reports/osap/osapcounts.h"

namespace osaptest {
namespace {

TEST(OsapBands, AgesFallIntoTheQuestionnairesBandsAndTheTableAddsThemUp) {
  const std::pair<int, int> ages[] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {14, 2}, {15, 3}, {18, 3}, {19, 4},
                                      {24, 4}, {25, 5}, {64, 8}, {65, 9}, {74, 9}, {75, 10}, {103, 10}};
  for (const auto& [age, band] : ages) EXPECT_EQ(osapcounts::BandOfAge(age), band) << age;
  osapcounts::People p;
  for (int b = 0; b < osapcounts::kBands; ++b) {
    p.men[b] = b + 1;
    p.women[b] = 10 * (b + 1);
  }
  const osapcounts::PeopleTable t = osapcounts::Table(p);
  EXPECT_EQ(t[0], (std::array<int, 3>{1, 10, 11}));
  EXPECT_EQ(t[4], (std::array<int, 3>{10, 100, 110}));   // children: bands 1 to 4
  EXPECT_EQ(t[5], (std::array<int, 3>{5, 50, 55}));      // 19-24
  EXPECT_EQ(t[11], (std::array<int, 3>{11, 110, 121}));  // 75 and over
  EXPECT_EQ(t[12], (std::array<int, 3>{56, 560, 616}));  // adults: bands 5 to 11
  EXPECT_EQ(t[13], (std::array<int, 3>{66, 660, 726}));
}

class OsapCounts : public OsapFixture {};

TEST_F(OsapCounts, ThePatientsRegisteredOnTheReferenceDateByBandAndSex) {
  AddYear();
  const osapcounts::People p = osapcounts::RegisteredPeople(Db(), QDate(2016, 12, 31));
  std::array<int, osapcounts::kBands> men{}, women{};
  men[0] = 1;    // born 2016.01.01
  women[1] = 1;  // born 2015.12.31
  women[9] = 1;  // left in 2017, aged 66
  men[6] = 1;    // amb null, aged 36
  women[10] = 1;  // enrolled on the day itself, aged 86
  EXPECT_EQ(p.men, men);
  EXPECT_EQ(p.women, women);
}

TEST_F(OsapCounts, VisitsReferralsAndNursingOfTheYear) {
  AddYear();
  const osapcounts::Visits v = osapcounts::VisitsByPlace(Db(), 2016);
  EXPECT_EQ(v.surgery, 3);    // "1" twice and "3"
  EXPECT_EQ(v.elsewhere, 3);  // "2", "A" and none
  const osapcounts::Referrals r = osapcounts::ReferralsOf(Db(), 2016);
  EXPECT_EQ(r.diagnostics, 2);
  EXPECT_EQ(r.other, 1);  // a referral without a reason is neither
  EXPECT_EQ(r.hospital, 2);
  const osapcounts::Nursing n = osapcounts::NursingOf(Db(), 2016);
  EXPECT_EQ((std::array<int, 4>{n.basic, n.treatment, n.care, n.other}), (std::array<int, 4>{1, 1, 1, 1}));
  // A visit with no type ticked counts nowhere; one with no recorded place counts by kind only.
  EXPECT_EQ(n.surgery, 2);
  EXPECT_EQ(n.home, 1);
}

}  // namespace
}  // namespace osaptest
