// The two limits the case dialog shows: the insurer's days for a diagnosis by its shortest
// prefix with a row, and the child-care allowance left until the child's next birthday.
#include <gtest/gtest.h>

#include "sickpay/sickcase/sickpaylimits.h"
#include "support/text.h"

namespace {

using namespace sickpaylimits;
using testsupport::S;

TEST(SickPayDayLimit, TheShortestPrefixWithARowDecidesAndBringsItsPicture) {
  const std::vector<LimitRow> rows{{"M5450", 28, "B"}, {"M54", 21, "A"}, {"J0690", 10, "C"}, {"j06", 3, "D"}};
  const auto m = LimitOf(rows, "M5450");
  ASSERT_TRUE(m);
  EXPECT_EQ(LimitText(m), "Limit: 21");
  EXPECT_EQ(PictureName(*m), "TA");
  EXPECT_EQ(LimitText(LimitOf(rows, "J0690")), "Limit: 10");  // "J06" has no row: the letter case counts
  EXPECT_EQ(LimitText(LimitOf(rows, "M54")), "Limit: 21");    // a three-character code
  EXPECT_EQ(LimitText(LimitOf(rows, "M5")), "");
  EXPECT_EQ(LimitText(LimitOf(rows, "K2100")), "");
  EXPECT_EQ(LimitText(LimitOf({}, "M5450")), "");
}

TEST(ChildCareAllowance, BirthdaysAroundTodayWithA29FebruaryBirth) {
  const QDate birth(2020, 2, 29);
  Birthdays b = AroundToday(birth, QDate(2026, 6, 15));
  EXPECT_EQ(b.last, QDate(2026, 2, 28));
  EXPECT_EQ(b.next, QDate(2027, 2, 28));
  EXPECT_EQ(b.age, 6);
  b = AroundToday(birth, QDate(2026, 2, 27));
  EXPECT_EQ(b.last, QDate(2025, 2, 28));
  EXPECT_EQ(b.next, QDate(2026, 2, 28));
  EXPECT_EQ(b.age, 5);
  b = AroundToday(birth, QDate(2028, 2, 29));  // a leap year has the day itself
  EXPECT_EQ(b.last, QDate(2028, 2, 29));
  EXPECT_EQ(b.age, 8);
  b = AroundToday(birth, QDate(2026, 2, 28));  // the birthday itself starts the new year of age
  EXPECT_EQ(b.last, QDate(2026, 2, 28));
  EXPECT_EQ(b.age, 6);
  // A birthday in a leap year next to one in another year is on the day itself.
  b = AroundToday(birth, QDate(2027, 6, 15));
  EXPECT_EQ(b.last, QDate(2027, 2, 28));
  EXPECT_EQ(b.next, QDate(2028, 2, 29));
  b = AroundToday(birth, QDate(2029, 1, 10));
  EXPECT_EQ(b.last, QDate(2028, 2, 29));
  EXPECT_EQ(b.next, QDate(2029, 2, 28));
}

TEST(ChildCareAllowance, DaysUsedCountCasesOfThisYearOfAgeOnly) {
  const QDate today(2026, 6, 15);
  const Birthdays b{QDate(2026, 3, 1), QDate(2027, 3, 1), 4};
  EXPECT_EQ(DaysUsed({}, b, today), 0);
  EXPECT_EQ(DaysUsed({{QDate(2026, 4, 1), QDate(2026, 4, 11)}}, b, today), 10);
  // Across the birthday: from the birthday on.
  EXPECT_EQ(DaysUsed({{QDate(2026, 2, 20), QDate(2026, 3, 6)}}, b, today), 5);
  // Ended on the birthday, or in the year before: nothing.
  EXPECT_EQ(DaysUsed({{QDate(2026, 2, 20), QDate(2026, 3, 1)}, {QDate(2025, 5, 1), QDate(2025, 5, 9)}}, b, today), 0);
  // Still open: up to today.
  EXPECT_EQ(DaysUsed({{QDate(2026, 6, 10), {}}}, b, today), 5);
  EXPECT_EQ(DaysUsed({{QDate(2026, 4, 1), QDate(2026, 4, 11)}, {QDate(2026, 6, 10), {}}}, b, today), 15);
}

struct AllowanceCase {
  int age;
  int used;
  int daysToNext;
  const char* text;
};

TEST(ChildCareAllowance, DaysLeftByAge) {
  const AllowanceCase cases[] = {
      {0, 30, 200, "200"},                                // under one: to the first birthday, whatever was used
      {1, 0, 300, "84"},         {2, 30, 300, "54"},      {2, 30, 40, "40"},  // at most the days to the birthday
      {2, 90, 300, "0"},                                  // used up
      {4, 10, 300, "32 nap, egyedülálló szülőnek 74"},    // the example: 42 - 10 and 84 - 10
      {4, 10, 50, "32 nap, egyedülálló szülőnek 50"},
      {3, 50, 300, "0 nap, egyedülálló szülőnek 34"},     // the single parent's share outlasts the regular one
      {6, 0, 300, "14 nap, egyedülálló szülőnek 28"},     {11, 20, 300, "0 nap, egyedülálló szülőnek 8"},
      {12, 0, 300, ""},                                   // no allowance at all
  };
  for (const AllowanceCase& c : cases)
    EXPECT_EQ(AllowanceText(c.age, c.used, c.daysToNext), S(c.text)) << c.age << " " << c.used << " " << c.daysToNext;
}

TEST(ChildCareAllowance, StatusBarText) {
  const struct {
    const char* name;
    QDate birth;
    QDate today;
    std::vector<CaseSpan> used;
    const char* text;
  } cases[] = {
      {"four, ten days used", QDate(2022, 3, 1), QDate(2026, 6, 15), {{QDate(2026, 4, 1), QDate(2026, 4, 11)}},
       "A beteg következő születésnapjáig (2027.03.01) igénybe vehető GYÁP:  32 nap, egyedülálló szülőnek 74 nap"},
      {"born on 29 February, next birthday in a leap year", QDate(2020, 2, 29), QDate(2027, 6, 15), {},
       "A beteg következő születésnapjáig (2028.02.29) igénybe vehető GYÁP:  14 nap, egyedülálló szülőnek 28 nap"},
      {"the twelfth birthday: no allowance, no text", QDate(2014, 6, 15), QDate(2026, 6, 15), {}, ""},
      {"no birth date", QDate(), QDate(2026, 6, 15), {}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StatusText(c.birth, c.today, c.used), S(c.text)) << c.name;
}

}  // namespace
