// The proposals of an adult screening by age, risks and the years since the last one, the
// once-a-year limit, the tab it opens on, the BMI as typed and as stored.
#include <gtest/gtest.h>

#include <QLocale>

#include "vaccination/screening/screeningrules.h"

namespace screeningrulestest {

using screeningrules::Risks;

const QStringList kCodes = {"211", "212", "213", "215", "217", "220", "230", "240", "250", "260"};

// Keeps the order of kCodes and drops the codes that Proposed refuses, so a first screening at 45
// with no risks yields 211, 212, 213, 260 in that order, and the expected lists must follow it.
QStringList ProposedCodes(int age, double years, const Risks& risks) {
  QStringList codes;
  for (const QString& c : kCodes)
    if (screeningrules::Proposed(c, age, years, risks)) codes << c;
  return codes;
}

struct ProposalCase {
  const char* name;
  int age;
  // A negative value becomes an invalid QDate before it reaches YearsSince, which gives the years
  // value used for no earlier screening.
  int daysSinceLast;  // -1: no earlier screening
  Risks risks;
  QStringList expected;
};

TEST(ScreeningRules, ProposalsFollowAgeRisksAndTheYearsSinceTheLastScreening) {
  const QDate today(2026, 12, 14);
  const ProposalCase cases[] = {
      {"first at 45", 45, -1, {}, {"211", "212", "213", "260"}},
      {"first at 45, diabetes", 45, -1, {.diabetes = true}, {"211", "212", "213", "215", "260"}},
      {"first at 45, cardiovascular", 45, -1, {.cardiovascular = true}, {"211", "212", "213", "217", "260"}},
      {"first at 45, kidney", 45, -1, {.kidney = true}, {"211", "212", "213", "220", "260"}},
      {"first at 21", 21, -1, {}, {"211", "212", "213", "230", "240", "260"}},
      {"50 cardiovascular, 400 days", 50, 400, {.cardiovascular = true}, {}},
      {"50 cardiovascular, 800 days", 50, 800, {.cardiovascular = true}, {"211", "212", "213", "217", "260"}},
      {"50 without risk, 800 days", 50, 800, {}, {"260"}},
      // Kidney risk: two whole years since the last screening, 730.5 days.
      {"50 kidney, 730 days", 50, 730, {.kidney = true}, {}},
      {"50 kidney, 731 days", 50, 731, {.kidney = true}, {"220", "260"}},
      {"70, a year and a half", 70, 548, {}, {"250"}},
      {"70, cardiovascular, three years", 70, 1096, {.cardiovascular = true}, {"212", "213", "217", "250", "260"}},
      {"30 cardiovascular, three years", 30, 1096, {.cardiovascular = true}, {"211", "212", "213", "260"}},
  };
  // Each case goes through YearsSince, as the dialog's value would, so the day thresholds are
  // tested on days and not on a years value typed in.
  for (const ProposalCase& c : cases) {
    const QDate last = c.daysSinceLast < 0 ? QDate() : today.addDays(-c.daysSinceLast);
    EXPECT_EQ(ProposedCodes(c.age, screeningrules::YearsSince(last, today), c.risks), c.expected) << c.name;
  }
  // Code 101 is not among the adult screening codes, so it is refused even for a first screening
  // at 21.
  EXPECT_FALSE(screeningrules::Proposed("101", 21, screeningrules::kNoPrevious, {}));
}

// RuleAge divides the days by 365 and rounds to the nearest whole number: 7665 + 182 = 7847 days
// gives 21.498, so 21; 7483 days gives 20.501, so 21; 7482 days gives 20.499, so 20.
TEST(ScreeningRules, TheAgeRoundsDaysOver365AndProposesTheBaselineAt21And22) {
  const QDate today(2026, 12, 14);
  // 21 * 365 days, give or take half a year.
  EXPECT_EQ(screeningrules::RuleAge(today.addDays(-21 * 365 - 182), today), 21);
  EXPECT_EQ(screeningrules::RuleAge(today.addDays(-21 * 365 + 182), today), 21);
  EXPECT_EQ(screeningrules::RuleAge(today.addDays(-21 * 365 + 183), today), 20);
  // The baseline status is proposed only at 21 and 22.
  EXPECT_FALSE(screeningrules::BaselineProposed(20));
  EXPECT_TRUE(screeningrules::BaselineProposed(21));
  EXPECT_TRUE(screeningrules::BaselineProposed(22));
  EXPECT_FALSE(screeningrules::BaselineProposed(23));
}

TEST(ScreeningRules, ARecentScreeningOpensTheEarlierOnesAndAnyWithinAYearRefusesANewOne) {
  const QDate today(2026, 12, 14);
  // Opening on the earlier tab goes by the years since the last screening: it happens at 200 days,
  // not at 300, and not with no earlier screening. TooSoon counts up to 365 days inclusive, which
  // is why 365 is refused and 366 is allowed.
  EXPECT_TRUE(screeningrules::OpensOnEarlier(screeningrules::YearsSince(today.addDays(-200), today)));
  EXPECT_FALSE(screeningrules::OpensOnEarlier(screeningrules::YearsSince(today.addDays(-300), today)));
  EXPECT_FALSE(screeningrules::OpensOnEarlier(screeningrules::YearsSince(QDate(), today)));
  EXPECT_TRUE(screeningrules::TooSoon(today.addDays(-300), today));
  EXPECT_TRUE(screeningrules::TooSoon(today.addDays(-365), today));
  EXPECT_FALSE(screeningrules::TooSoon(today.addDays(-366), today));
  EXPECT_FALSE(screeningrules::TooSoon(QDate(), today));
}

TEST(ScreeningRules, TheBmiShowsOneDecimalWhileTypedAndAWholeNumberWhenStored) {
  // LiveBmi formats with the system locale, so the expected text is built with its decimal point.
  // 80 / 1.8² = 24.69 shows as 24.7 while typing, and StoredBmi rounds the same value to 25.
  const QString dp = QLocale::system().decimalPoint();
  EXPECT_EQ(screeningrules::LiveBmi("80", "180"), "24" + dp + "7");
  // A zero weight gives two spaces, while a height that is not a number gives an empty text.
  EXPECT_EQ(screeningrules::LiveBmi("0", "180"), "  ");
  EXPECT_EQ(screeningrules::LiveBmi("80", "x"), "");
  EXPECT_EQ(screeningrules::StoredBmi(80, 180), "25");
  EXPECT_EQ(screeningrules::StoredBmi(80, 0), "  ");
  // A blank BNO is stored as U9990, and a typed one is trimmed and upper-cased. CodesOf trims the
  // text and cuts it into three-character codes.
  EXPECT_EQ(screeningrules::StoredBno("  "), "U9990");
  EXPECT_EQ(screeningrules::StoredBno(" i10h0"), "I10H0");
  EXPECT_EQ(screeningrules::CodesOf(" 21121221 "), QStringList({"211", "212"}));
}

}  // namespace screeningrulestest
