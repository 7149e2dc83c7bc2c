// The certificate periods of a case and the forms a print of them makes.
#include <gtest/gtest.h>

#include <QDate>
#include <optional>
#include <string>
#include <vector>

#include "sickpay/forms/certificateperiods.h"

namespace certificateperiods_test {

using namespace certificateperiods;

const QDate A(2026, 3, 1);

struct Stretch {
  // Offset of the first day of the stretch, read from the period's datumtol.
  int from;  // days after A
  // Offset of the last day covered, read from datumig. The tables show that the closing day itself
  // is never covered: a closing at 7 ends the stretch at 6.
  int to;
  Paper paper;
  // The defaulted comparison lets EXPECT_EQ compare whole vectors of stretches.
  bool operator==(const Stretch&) const = default;
};

// Turns each period, in the order Periods returned it, into offsets from A plus its paper, so a
// whole table can be written as small integers.
std::vector<Stretch> Stretches(const std::vector<Period>& periods) {
  std::vector<Stretch> out;
  for (const Period& p : periods) out.push_back({int(A.daysTo(p.datumtol)), int(A.daysTo(p.datumig)), p.tppapir});
  return out;
}

struct PeriodCase {
  std::string name;
  // Passed as the third member of the case. When true, the first stretch is on Large paper.
  bool largeFirst;
  std::optional<int> closing;  // days after A; none: open
  // Passed as the second argument of Periods. An open case runs up to and including this day, so
  // OpenFiveDays ends at 5.
  int today;                   // days after A
  std::vector<Stretch> expected;
};

class PeriodTable : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodTable, CoverEveryDayOnceFromTheAdmissionToTheEnd) {
  const PeriodCase& c = GetParam();
  std::optional<QDate> closing;
  // A case given no closing offset stays open, with std::nullopt as its closing.
  if (c.closing) closing = A.addDays(*c.closing);
  const std::vector<Period> periods = Periods({A, closing, c.largeFirst}, A.addDays(c.today));
  EXPECT_EQ(Stretches(periods), c.expected);
  // Only the last one is ticked, and each shows its stretch.
  for (size_t i = 0; i < periods.size(); ++i) {
    // Exactly one period is ticked, the one at the last index; i + 1 == size selects it.
    EXPECT_EQ(periods[i].Jel, i + 1 == periods.size()) << i;
    // The shown text must be what Datumint builds from the period's own two dates, so the text and
    // the dates cannot drift apart.
    EXPECT_EQ(periods[i].datumint, Datumint(periods[i].datumtol, periods[i].datumig));
  }
}

const Paper kL = Paper::Large;
const Paper kS = Paper::Small;

// The large first form covers days 0–6. Each later small form covers at most 14 days, so a closing
// at 30 gives 7–20 and then 21–29. A small first form covers 0–13. A closing at 0, or a today
// before A, leaves no period.
INSTANTIATE_TEST_SUITE_P(
    Cases, PeriodTable,
    ::testing::Values(
        PeriodCase{"LargeClosedOnTheEighthDay", true, 7, 40, {{0, 6, kL}}},
        PeriodCase{"LargeClosedOnTheNinthDay", true, 8, 40, {{0, 6, kL}, {7, 7, kS}}},
        PeriodCase{"LargeClosedAfterAMonth", true, 30, 40, {{0, 6, kL}, {7, 20, kS}, {21, 29, kS}}},
        PeriodCase{"SmallClosedAfterTwoWeeks", false, 14, 40, {{0, 13, kS}}},
        PeriodCase{"SmallClosedADayLater", false, 15, 40, {{0, 13, kS}, {14, 14, kS}}},
        PeriodCase{"OpenFiveDays", true, std::nullopt, 5, {{0, 5, kL}}},
        PeriodCase{"OpenSixDays", true, std::nullopt, 6, {{0, 6, kL}}},
        PeriodCase{"OpenSevenDays", true, std::nullopt, 7, {{0, 6, kL}, {7, 7, kS}}},
        PeriodCase{"ClosedOnItsFirstDay", true, 0, 40, {}},
        PeriodCase{"AdmittedAfterToday", true, std::nullopt, -1, {}}),
    [](const ::testing::TestParamInfo<PeriodCase>& info) { return info.param.name; });

TEST(CertificatePeriods, OnlyTheCaseDialogGivesTheModeDASmallFirstForm) {
  struct Row {
    const char* mode;
    bool dialog;
    bool log;
  };
  for (const Row& r : {Row{"I", true, true}, Row{"V", true, true}, Row{"D", false, true}, Row{"H", false, false},
                       Row{"A", false, false}}) {
    EXPECT_EQ(LargeFirstForm(QString::fromLatin1(r.mode), Caller::CaseDialog), r.dialog) << r.mode;
    EXPECT_EQ(LargeFirstForm(QString::fromLatin1(r.mode), Caller::Log), r.log) << r.mode;
  }
}

// A print run reduced to offsets. Large runs keep zeros and nullopt, so their dates never take
// part in the comparison.
struct Planned {
  PrintRun::Form form;
  bool kkepes;
  int leftFrom, leftTo;
  std::optional<int> rightFrom, rightTo;
  bool operator==(const Planned&) const = default;
};

// Fills the left half only for small forms and the right half only for SmallBothHalves, mirroring
// which dates each form prints.
std::vector<Planned> Runs(const std::vector<Period>& periods, bool closed) {
  std::vector<Planned> out;
  for (const PrintRun& r : PrintRuns(periods, closed)) {
    Planned run{r.form, r.kkepes, 0, 0, std::nullopt, std::nullopt};
    if (r.form != PrintRun::Form::Large) {
      run.leftFrom = int(A.daysTo(r.leftFrom));
      run.leftTo = int(A.daysTo(r.leftTo));
    }
    if (r.form == PrintRun::Form::SmallBothHalves) {
      run.rightFrom = int(A.daysTo(r.rightFrom));
      run.rightTo = int(A.daysTo(r.rightTo));
    }
    out.push_back(run);
  }
  return out;
}

using F = PrintRun::Form;

// With only the last period ticked, the month case gives a single run. Days 21–29 split into 21–27
// on the left half and 28–29 on the right, and that run carries the closing.
TEST(CertificatePrintRuns, AMonthPrintsTheLastPeriodTwoSidedWithTheClosingAndEverythingWhenAllAreTicked) {
  std::vector<Period> periods = Periods({A, A.addDays(30), true}, A.addDays(40));
  EXPECT_EQ(Runs(periods, true), (std::vector<Planned>{{F::SmallBothHalves, true, 21, 27, 28, 29}}));

  // Once every period is ticked, each becomes a run in table order, and only the final run carries
  // kkepes.
  for (Period& p : periods) p.Jel = true;
  EXPECT_EQ(Runs(periods, true), (std::vector<Planned>{{F::Large, false, 0, 0, std::nullopt, std::nullopt},
                                                   {F::SmallBothHalves, false, 7, 13, 14, 20},
                                                   {F::SmallBothHalves, true, 21, 27, 28, 29}}));
  // An open case carries no closing data anywhere.
  for (const Planned& r : Runs(periods, false)) EXPECT_FALSE(r.kkepes);
}

// A closing at 7 leaves one large period, 0–6. Its kkepes simply follows the closed argument.
TEST(CertificatePrintRuns, ALargeFormAloneCarriesTheClosingOnlyOfAClosedCase) {
  const std::vector<Period> periods = Periods({A, A.addDays(7), true}, A.addDays(40));
  EXPECT_EQ(Runs(periods, true), (std::vector<Planned>{{F::Large, true, 0, 0, std::nullopt, std::nullopt}}));
  EXPECT_EQ(Runs(periods, false), (std::vector<Planned>{{F::Large, false, 0, 0, std::nullopt, std::nullopt}}));
}

TEST(CertificatePrintRuns, SevenDaysGoOnOneHalfEightOnBothAnEditedPeriodFollowsItsNewLength) {
  // A small first form on an open case up to day 6 gives one seven-day period, 0–6.
  std::vector<Period> periods = Periods({A, std::nullopt, false}, A.addDays(6));
  ASSERT_EQ(periods.size(), 1u);
  EXPECT_EQ(Runs(periods, false), (std::vector<Planned>{{F::SmallLeft, false, 0, 6, std::nullopt, std::nullopt}}));

  // Stretching the period to day 7 (eight days) rewrites datumint, keeps the paper Small, and
  // makes the run spill into the right half as 7–7.
  SetStretch(periods[0], A, A.addDays(7));
  EXPECT_EQ(periods[0].datumint, QStringLiteral("2026.03.01 - 2026.03.08"));
  EXPECT_EQ(periods[0].tppapir, Paper::Small);
  EXPECT_EQ(Runs(periods, false), (std::vector<Planned>{{F::SmallBothHalves, false, 0, 6, 7, 7}}));

  // A small first period of a closed case is printed like any other, with the closing.
  periods = Periods({A, A.addDays(10), false}, A.addDays(40));
  // A closing at 10 gives 0–9, split into 0–6 and 7–9, and the run carries the closing.
  EXPECT_EQ(Runs(periods, true), (std::vector<Planned>{{F::SmallBothHalves, true, 0, 6, 7, 9}}));
}

}  // namespace certificateperiods_test
