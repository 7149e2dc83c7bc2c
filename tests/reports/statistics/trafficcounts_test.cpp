// The yearly traffic counts at the child-age and year boundaries.
#include <gtest/gtest.h>

#include "reports/fixturemonth.h"
#include "reports/statistics/trafficcounts.h"
#include "reports/reportsfixture.h"

namespace trafficcountstest {

using reportstest::Insert;
using testsupport::S;

class TrafficCounts : public reportstest::ReportsFixture {
 protected:
  int Patient(const QDate& birth, const char* name) {
    return Insert(Db(), "beteg", {{"NEV", S(name)}, {"SZULDATUM", birth}, {"NEM", "1"}});
  }
  int Visit(int patient, const QDate& day, const char* place = "1") {
    return Insert(Db(), "rendel", {{"betegid", patient}, {"rdatum", day}, {"naploszam", "01011001"}, {"ell_hely", place}});
  }
  void Diagnosis(int visit, const QVariant& tevkod) {
    Insert(Db(), "bno_has_rendel", {{"rendelid", visit}, {"bno", "J0690"}, {"tevkod", tevkod}});
  }
  void Referral(int patient, const QDate& day, const char* reason, const char* institution) {
    Insert(Db(), "beutalo", {{"betegid", patient}, {"datum", day}, {"TOV_OK", reason}, {"TOV_IR", institution}});
  }
};

TEST_F(TrafficCounts, ChildAndAdultVisitsAndReferralsOfTheYear) {
  const QDate may10(2024, 5, 10);
  // On the 6574th day after the birth still a child; a day older an adult.
  const int child = Patient(may10.addDays(-trafficcounts::kChildDays), "Gyerek Géza");
  const int adult = Patient(may10.addDays(-trafficcounts::kChildDays - 1), "Felnőtt Ferenc");
  const int home = Visit(child, may10);
  Diagnosis(home, 4);
  Diagnosis(home, 15);  // a second code of the same visit: the visit counts once
  Visit(child, QDate(2024, 4, 1));  // no diagnosis: not counted for a child
  Diagnosis(Visit(child, QDate(2024, 4, 2)), 5);
  Diagnosis(Visit(child, QDate(2024, 4, 3)), 12);
  Diagnosis(Visit(child, QDate(2024, 4, 4)), 15);
  Diagnosis(Visit(child, QDate(2024, 4, 5)), QVariant());
  Diagnosis(Visit(child, QDate(2023, 12, 31)), 4);  // the year before
  Diagnosis(Visit(child, may10.addDays(1)), 4);     // a day too old: an adult's visit
  Diagnosis(Visit(adult, may10), 5);
  Visit(adult, QDate(2024, 6, 1));  // no diagnosis: an adult visit counts all the same
  Visit(adult, QDate(2024, 6, 2), "2");
  Visit(adult, QDate(2024, 12, 31), "3");

  Referral(child, may10, "1", "123411234");        // laboratory, even to an inpatient institution
  Referral(child, may10, "3", "123410000");        // "1" in fifth place: inpatient
  Referral(child, may10, "3", "123400000");        // other
  Referral(adult, may10, "2", "000000000");
  Referral(adult, QDate(2024, 12, 31), "3", "00001");
  Referral(adult, QDate(2025, 1, 1), "3", "00001");  // the year after

  for (int run = 0; run < 2; ++run) {  // counting again gives the same numbers
    const trafficcounts::Counts c = trafficcounts::Count(Db(), 2024);
    EXPECT_EQ(c.children.home, 1);
    EXPECT_EQ(c.children.preventive, 1);
    EXPECT_EQ(c.children.counselling, 1);
    EXPECT_EQ(c.children.atRisk, 1);
    EXPECT_EQ(c.children.surgery, 1);
    EXPECT_EQ(c.children.Total(), 5);
    EXPECT_EQ(c.adults.surgery, 4);
    EXPECT_EQ(c.adults.home, 1);
    EXPECT_EQ(c.adults.Total(), 5);
    EXPECT_EQ(c.children.referrals.diagnostics, 1);
    EXPECT_EQ(c.children.referrals.inpatient, 1);
    EXPECT_EQ(c.children.referrals.other, 1);
    EXPECT_EQ(c.adults.referrals.diagnostics, 1);
    EXPECT_EQ(c.adults.referrals.inpatient, 1);
    EXPECT_EQ(c.adults.referrals.other, 0);
  }
}

}  // namespace trafficcountstest
