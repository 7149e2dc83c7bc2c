// The validity a firearms examination is proposed with: by age on opening, by day-count age once
// the date changes, a missing month-end day clamped; and the two checks before storing.
#include <gtest/gtest.h>

#include "certificates/firearms/firearmsrules.h"

namespace {

using namespace firearmsrules;

TEST(FirearmsRules, ANewExaminationIsValidForYearsByAge) {
  const QDate exam(2026, 5, 7);
  const struct {
    int age;
    int years;
  } cases[] = {{39, 10}, {40, 5}, {59, 5}, {60, 3}, {69, 3}, {70, 2}};
  for (const auto& c : cases) {
    // Born the day after the birthday that would make the patient one year older.
    const QDate birth = exam.addYears(-(c.age + 1)).addDays(1);
    ASSERT_EQ(WholeYears(birth, exam), c.age);
    EXPECT_EQ(OpeningValidity(birth, exam), exam.addYears(c.years)) << c.age;
  }
}

TEST(FirearmsRules, AChangedDateGivesFiveYearsUnderSixtyDayCountYearsElseOne) {
  const QDate exam(2026, 5, 7);
  // 59 years of 365.25 days but already 60 of 365: the day-count age decides.
  const QDate nearSixty = exam.addDays(-60 * 365 - 3);
  ASSERT_EQ(WholeYears(nearSixty, exam), 59);
  ASSERT_EQ(DayCountYears(nearSixty, exam), 60);
  EXPECT_EQ(ChangedValidity(nearSixty, exam), QDate(2027, 5, 7));
  EXPECT_EQ(ChangedValidity(QDate(1990, 1, 1), exam), QDate(2031, 5, 7));
  // Older patients get the shorter periods after a change, younger ones too (10 -> 5).
  EXPECT_EQ(ChangedValidity(QDate(1950, 1, 1), exam), QDate(2027, 5, 7));
}

TEST(FirearmsRules, TheMonthEndIsClampedAndAnUnknownBirthDateCountsAsYoung) {
  EXPECT_EQ(AddYears(QDate(2024, 2, 29), 5), QDate(2029, 2, 28));
  EXPECT_EQ(AddYears(QDate(2024, 2, 29), 4), QDate(2028, 2, 29));
  EXPECT_EQ(OpeningValidity(QDate(), QDate(2024, 2, 29)), QDate(2034, 2, 28));
}

TEST(FirearmsRules, TheQualificationMustBeChosenAndAFitnessCannotEndBeforeTheExamination) {
  const QDate exam(2026, 5, 7);
  EXPECT_EQ(Check(Qualification::None, exam, exam.addYears(5)), Refusal::NoQualification);
  EXPECT_EQ(Check(Qualification::Fit, exam, exam.addDays(-1)), Refusal::ValidityBeforeExamination);
  EXPECT_EQ(Check(Qualification::Fit, exam, exam), Refusal::None);
  EXPECT_EQ(Check(Qualification::Unfit, exam, exam.addDays(-1)), Refusal::None);
  EXPECT_EQ(RefusalText(Refusal::NoQualification), QStringLiteral("Nincs megjelölve az alkalmasság!"));
  EXPECT_EQ(RefusalText(Refusal::ValidityBeforeExamination),
            QStringLiteral("Az alkalmasság érvényességének dátuma nem lehet kisebb a vizsgálat dátumánál!"));
}

}  // namespace
