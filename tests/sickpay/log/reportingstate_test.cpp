// The reporting state of a sick-pay case: its flag read letter for letter, the log's delete, and
// what a correction leaves for every reported state and change.
#include <gtest/gtest.h>

#include <string>

#include "sickpay/log/reportingstate.h"

namespace reportingstate_test {

using namespace reportingstate;

// Each stored FLAG value maps to one Flag, and Code maps every flag except Other back to its
// letter. A null value and an empty string both read as None.
TEST(ReportingState, TheFlagIsReadLetterForLetter) {
  struct Row {
    QVariant stored;
    Flag flag;
  };
  // Reading is case-sensitive: 'K' is CorrectionOwed but 'k' is Other, and 't'/'T' and 'u'/'U' are
  // different flags.
  for (const Row& r : {Row{QVariant(), Flag::None}, Row{QStringLiteral(""), Flag::None},
                       Row{QStringLiteral("t"), Flag::DeletionOwed}, Row{QStringLiteral("T"), Flag::DeletionReported},
                       Row{QStringLiteral("K"), Flag::CorrectionOwed}, Row{QStringLiteral("U"), Flag::ResendOwed},
                       Row{QStringLiteral("u"), Flag::CorrectedVersion}, Row{QStringLiteral("k"), Flag::Other}}) {
    EXPECT_EQ(FlagOf(r.stored), r.flag) << r.stored.toString().toStdString();
    // Other has no letter of its own, so the round trip through Code is skipped for it.
    if (r.flag != Flag::Other) {
      EXPECT_EQ(Code(r.flag), r.stored.toString());
    }
  }
  EXPECT_TRUE(Deleted(Flag::DeletionOwed));
  EXPECT_TRUE(Deleted(Flag::DeletionReported));
  EXPECT_FALSE(Deleted(Flag::CorrectedVersion));
  // DeleteWayFor takes whether the case was reported: false removes the row, true keeps it marked
  // as deleted.
  EXPECT_EQ(DeleteWayFor(false), DeleteWay::Remove);
  EXPECT_EQ(DeleteWayFor(true), DeleteWay::MarkDeleted);
}

// One row of the correction table. The two reported parts, the current flag and the change go in;
// the expected row flag, whether a deletion copy is made, and the notice come out.
struct CorrectionCase {
  std::string name;
  bool admissionReported;
  bool closingReported;
  Flag current;
  Change change;
  Flag row;
  bool copy;
  CorrectionResult::Notice notice;
};

class Correction : public ::testing::TestWithParam<CorrectionCase> {};

TEST_P(Correction, LeavesTheStateTheChangeOwes) {
  const CorrectionCase& c = GetParam();
  // Correct is given no database, so each case checks only the decision it returns.
  const CorrectionResult r = Correct(c.admissionReported, c.closingReported, c.current, c.change);
  // No case in this table is refused. Refusal is only expected for deleted flags, which are tested
  // below.
  EXPECT_FALSE(r.refused);
  EXPECT_EQ(r.rowFlag, c.row);
  EXPECT_EQ(r.deletionCopy, c.copy);
  EXPECT_EQ(r.notice, c.notice);
}

// kNothing has no field set; the NameOnly cases use it for an edit that touches none of the
// tracked parts.
const Change kNothing{};
const Change kDiagnosis{.admission = true};
const Change kClosing{.closing = true};
// A TAJ change also sets admission, but it outranks it: a reported case gets a corrected version
// ('u'), a deletion copy and DeletionAndResend, not a correction.
const Change kTaj{.taj = true, .admission = true};
// A log-number change acts like a TAJ change, even when only the closing was reported.
const Change kLogNumber{.logNumber = true, .admission = true};
using N = CorrectionResult::Notice;

// Test names come from each row's name field. The table shows a pending ResendOwed kept whatever
// changes, and a diagnosis or closing change owing a correction only when that same part was
// reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, Correction,
    ::testing::Values(
        // Never reported: rewritten as it is, whatever changed.
        CorrectionCase{"UnreportedTajChange", false, false, Flag::None, kTaj, Flag::None, false, N::None},
        CorrectionCase{"UnreportedKeepsAPendingResend", false, false, Flag::ResendOwed, kDiagnosis, Flag::ResendOwed, false, N::None},
        // Reported.
        CorrectionCase{"NameOnly", true, false, Flag::None, kNothing, Flag::None, false, N::None},
        CorrectionCase{"NameOnlyKeepsAPendingCorrection", true, false, Flag::CorrectionOwed, kNothing, Flag::CorrectionOwed, false, N::None},
        CorrectionCase{"NameOnlyKeepsAPendingResend", true, true, Flag::ResendOwed, kNothing, Flag::ResendOwed, false, N::None},
        CorrectionCase{"DiagnosisOfAReportedAdmission", true, false, Flag::None, kDiagnosis, Flag::CorrectionOwed, false, N::Correction},
        CorrectionCase{"DiagnosisWhenOnlyTheClosingIsReported", false, true, Flag::None, kDiagnosis, Flag::None, false, N::None},
        CorrectionCase{"ClosingOfAReportedClosing", true, true, Flag::None, kClosing, Flag::CorrectionOwed, false, N::Correction},
        CorrectionCase{"ClosingWhenOnlyTheAdmissionIsReported", true, false, Flag::None, kClosing, Flag::None, false, N::None},
        CorrectionCase{"DiagnosisWhileAResendIsOwed", true, false, Flag::ResendOwed, kDiagnosis, Flag::ResendOwed, false, N::None},
        CorrectionCase{"TajOfAReportedCase", true, false, Flag::None, kTaj, Flag::CorrectedVersion, true, N::DeletionAndResend},
        CorrectionCase{"LogNumberWhenOnlyTheClosingIsReported", false, true, Flag::None, kLogNumber, Flag::CorrectedVersion, true, N::DeletionAndResend},
        CorrectionCase{"TajWhileACorrectionIsOwed", true, false, Flag::CorrectionOwed, kTaj, Flag::CorrectedVersion, true, N::DeletionAndResend},
        // The earlier version's deletion is owed already; the new version was never reported.
        CorrectionCase{"TajOfACorrectedVersion", true, false, Flag::CorrectedVersion, kTaj, Flag::CorrectedVersion, false, N::None},
        CorrectionCase{"AnUnknownLetterStays", true, false, Flag::Other, kNothing, Flag::Other, false, N::None}),
    [](const ::testing::TestParamInfo<CorrectionCase>& info) { return info.param.name; });

// Both deleted flags refuse every change tried (none, diagnosis, TAJ) and never make a deletion
// copy, even with admission and closing both reported.
TEST(ReportingState, ACorrectionNeverBringsADeletedCaseBack) {
  for (Flag deleted : {Flag::DeletionOwed, Flag::DeletionReported})
    for (const Change& change : {kNothing, kDiagnosis, kTaj}) {
      const CorrectionResult r = Correct(true, true, deleted, change);
      EXPECT_TRUE(r.refused);
      EXPECT_FALSE(r.deletionCopy);
    }
}

}  // namespace reportingstate_test
