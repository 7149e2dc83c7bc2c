// The examination's rules without a database: age, period and fee band by age, group and kind,
// the next examination's date, the printed texts and the restriction list.
#include <gtest/gtest.h>

#include <QSet>

#include "certificates/driving/drivingrules.h"
#include "certificates/driving/licencerestrictions.h"
#include "support/text.h"

using drivingrules::ExamKind;
using drivingrules::FeeBand;
using testsupport::S;

namespace {

// One expectation: for this age, group and kind, the period in years and the fee band.
struct ScheduleCase {
  int age;
  int group;
  ExamKind kind;
  int years;
  FeeBand fee;
};

TEST(DrivingSchedule, PeriodAndFeeByAgeGroupAndKind) {
  // Read by age: under 50 the period is 10 years (5 in group 2), from 50 to 59 it is 5, from 60 to
  // 69 it is 3 (2 in group 2) and from 70 it is 2 in both groups; the licence fee band changes at
  // 50, 60 and 70.
  const ScheduleCase cases[] = {
      {39, 1, ExamKind::Licence, 10, FeeBand::Under50},   {39, 2, ExamKind::Licence, 5, FeeBand::Under50},
      {39, 1, ExamKind::Boat, 10, FeeBand::Under50},
      // The boat fee rises at 40, the licence fee only at 50.
      {40, 1, ExamKind::Licence, 10, FeeBand::Under50},   {40, 1, ExamKind::Boat, 10, FeeBand::From50To60},
      {45, 1, ExamKind::Licence, 10, FeeBand::Under50},   {45, 2, ExamKind::Licence, 5, FeeBand::Under50},
      {45, 1, ExamKind::Boat, 10, FeeBand::From50To60},   {49, 1, ExamKind::Licence, 10, FeeBand::Under50},
      {49, 1, ExamKind::Boat, 10, FeeBand::From50To60},   {50, 1, ExamKind::Licence, 5, FeeBand::From50To60},
      {50, 2, ExamKind::Licence, 5, FeeBand::From50To60}, {50, 1, ExamKind::Boat, 5, FeeBand::From50To60},
      {59, 1, ExamKind::Licence, 5, FeeBand::From50To60}, {59, 1, ExamKind::Boat, 5, FeeBand::From50To60},
      {60, 1, ExamKind::Licence, 3, FeeBand::Over60},     {60, 2, ExamKind::Licence, 2, FeeBand::Over60},
      {60, 1, ExamKind::Boat, 3, FeeBand::Over60},        {69, 1, ExamKind::Licence, 3, FeeBand::Over60},
      {69, 2, ExamKind::Licence, 2, FeeBand::Over60},     {70, 1, ExamKind::Licence, 2, FeeBand::Over70},
      {70, 2, ExamKind::Licence, 2, FeeBand::Over70},     {70, 1, ExamKind::Boat, 2, FeeBand::Over70},
      // A boat has no group: a group 2 handed in still gives the group-1 period.
      {45, 2, ExamKind::Boat, 10, FeeBand::From50To60},   {65, 2, ExamKind::Boat, 3, FeeBand::Over60},
  };
  // Each failure names its case, since the table itself carries no labels.
  for (const ScheduleCase& c : cases) {
    const drivingrules::Schedule s = drivingrules::ScheduleFor(c.age, c.group, c.kind);
    EXPECT_EQ(s.years, c.years) << "age " << c.age << " group " << c.group << " boat " << drivingrules::IsBoat(c.kind);
    EXPECT_EQ(s.fee, c.fee) << "age " << c.age << " group " << c.group << " boat " << drivingrules::IsBoat(c.kind);
  }
  // Each of the four bands has its own column name.
  EXPECT_EQ(drivingrules::FeeColumn(FeeBand::Under50), "kor50alatt");
  EXPECT_EQ(drivingrules::FeeColumn(FeeBand::From50To60), "kor50_60");
  EXPECT_EQ(drivingrules::FeeColumn(FeeBand::Over60), "kor60felett");
  EXPECT_EQ(drivingrules::FeeColumn(FeeBand::Over70), "kor70felett");
}

TEST(DrivingSchedule, AgeIsTheDayDifferenceOver365Point25Truncated) {
  // 18,262 days from 1976-05-07 to 2026-05-07: 49.998 years, so not yet 50 by this rule.
  EXPECT_EQ(drivingrules::AgeAt(QDate(1976, 5, 7), QDate(2026, 5, 7)), 49);
  // One day more, 18,263 days, is just over 50 × 365.25 = 18,262.5, so the truncated age reaches
  // 50.
  EXPECT_EQ(drivingrules::AgeAt(QDate(1976, 5, 6), QDate(2026, 5, 7)), 50);
  // The same day gives 0, and a missing birth date gives no age at all rather than a number.
  EXPECT_EQ(drivingrules::AgeAt(QDate(2000, 1, 1), QDate(2000, 1, 1)), 0);
  EXPECT_FALSE(drivingrules::AgeAt(QDate(), QDate(2026, 5, 7)).has_value());
}

TEST(DrivingSchedule, NextExaminationKeepsTheDayOrTakesTheMonthsLast) {
  // Adding whole years keeps the day; a 29 February start landing in a year without it falls back
  // to the 28th, for each period the schedule uses: 2, 3, 5 and 10 years.
  EXPECT_EQ(drivingrules::NextExamination(QDate(2026, 3, 31), 10), QDate(2036, 3, 31));
  EXPECT_EQ(drivingrules::NextExamination(QDate(2024, 2, 29), 5), QDate(2029, 2, 28));
  EXPECT_EQ(drivingrules::NextExamination(QDate(2024, 2, 29), 3), QDate(2027, 2, 28));
  EXPECT_EQ(drivingrules::NextExamination(QDate(2024, 2, 29), 2), QDate(2026, 2, 28));
  EXPECT_EQ(drivingrules::NextExamination(QDate(2024, 2, 29), 10), QDate(2034, 2, 28));
}

TEST(DrivingTexts, FeeResultAndCondition) {
  // The fee is padded with one space on each side and a missing fee prints nothing.
  EXPECT_EQ(drivingrules::FeeText(8000), " 8000 ");
  EXPECT_EQ(drivingrules::FeeText(std::nullopt), "");
  EXPECT_EQ(drivingrules::ResultText(0), "NEM ALKALMAS");
  EXPECT_EQ(drivingrules::ResultText(1), "ALKALMAS");
  EXPECT_EQ(drivingrules::ResultText(2), S("ALKALMAS KORLÁTOZÁSSAL:"));
  // The condition is printed only with result 2, the restricted one; with 1 or 0, or with no
  // condition, the text is empty.
  EXPECT_EQ(drivingrules::ConditionText(2, S("01. 01. szemüveg")), S("01. 01. szemüveg"));
  EXPECT_EQ(drivingrules::ConditionText(2, {}), "");
  EXPECT_EQ(drivingrules::ConditionText(1, S("01. 01. szemüveg")), "");
  EXPECT_EQ(drivingrules::ConditionText(0, S("100 Gépjárművezetésre egészségügyi szempontból alkalmatlan")), "");
}

TEST(LicenceRestrictions, EveryCodeInOrderWithTheKnownWordingsOnly) {
  const QStringList items = licencerestrictions::Items();
  // 129 entries, none repeated, in a fixed order from the first code to 186.
  ASSERT_EQ(items.size(), 129);
  EXPECT_EQ(QSet<QString>(items.begin(), items.end()).size(), 129);
  EXPECT_EQ(items.first(), S("01. 01. szemüveg"));
  EXPECT_EQ(items[1], "01. 02.");
  EXPECT_TRUE(items.contains(S("44 Átalakított motorkerékpárok")));
  // A heading is followed directly by its first sub-code.
  EXPECT_EQ(items.indexOf(S("44 Átalakított motorkerékpárok")) + 1, items.indexOf("44. 01."));
  EXPECT_TRUE(items.contains("45"));
  EXPECT_TRUE(items.contains(S("100 Gépjárművezetésre egészségügyi szempontból alkalmatlan")));
  EXPECT_TRUE(items.contains(S("101 1. egészségügyi csoportban alkalmas")));
  EXPECT_TRUE(items.contains(S("102 2. egészségügyi csoportban alkalmas")));
  EXPECT_TRUE(items.contains(S("180 Maximális sebesség 80 km/h")));
  EXPECT_EQ(items.last(), "186");
  // No entry may exceed 115 characters.
  for (const QString& item : items) EXPECT_LE(item.size(), 115) << item.toStdString();
}

}  // namespace
