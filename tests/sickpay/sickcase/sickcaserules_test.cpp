// The rules of a sick-pay case without the dialog: the checks before storing with their
// messages in order, the log year by the ISO week-year, the admission values and the open case.
#include <gtest/gtest.h>

#include "sickpay/sickcase/caserow.h"
#include "sickpay/sickcase/sickcaserules.h"
#include "support/text.h"

namespace {

using namespace sickcaserules;
using testsupport::S;

// A fixed today keeps the age and date checks independent of the run date; the child-care
// birthdays below are counted back from it.
const QDate kToday(2026, 6, 15);

// An entry that passes every check of an open case without a question.
Entry Valid() {
  Entry e;
  e.openCase = true;
  e.name = S("Kovács Anna");
  e.taj = QStringLiteral("111111110");
  e.bno = QStringLiteral("J0690");
  e.admission = QDate(2026, 6, 10);
  e.closing = QDate(2026, 6, 11);
  e.admissionMode = QStringLiteral("I");
  e.logNumber = QStringLiteral("12");
  e.kind = kOtherKind;
  e.relative = Relative::Self;
  e.birth = QDate(1980, 1, 1);
  return e;
}

QStringList Texts(const std::vector<Check>& checks) {
  QStringList texts;
  // Prefixes "? " for a question and "! " for a refusal, so one list comparison checks both order
  // and kind.
  for (const Check& c : checks) texts << (c.question ? QStringLiteral("? ") : QStringLiteral("! ")) + c.message.text;
  return texts;
}

TEST(SickCaseChecks, AValidOpenCasePassesWithoutAQuestion) { EXPECT_TRUE(Checks(Valid(), kToday).empty()); }

struct CheckCase {
  const char* name;
  std::function<void(Entry&)> change;
  QStringList texts;  // every check made, "?" a question, "!" the refusal that ends them
  Field focus;        // of the last one
};

// Lets gtest print a failing case by its name instead of by its bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

const QString kNew = S("? Valóban táppénzre szeretné venni?");
const QString kEnd = S("? Valóban rögzítjük a táppénz végét?");
// The message carries a "\r" inside it, and the expected text must keep it to compare equal.
const QString kOlderChild = S("? 12 évesnél idősebb gyermekhez csak akkor jár gyermekápolási táppénz, \r"
                              "ha méltányossági alapon a MEP engedélyezte. Biztosan GYÁP-ra veszi?");
const QString kPregnancy = S("? Biztosan ezt a BNO-t szeretné rögzíteni veszélyeztetett terhességhez?");

class SickCaseCheckTable : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SickCaseCheckTable, MakesItsChecksInOrderAndStopsAtTheFirstRefusal) {
  Entry e = Valid();
  GetParam().change(e);
  const std::vector<Check> checks = Checks(e, kToday);
  EXPECT_EQ(Texts(checks), GetParam().texts);
  // The focus is compared only when some check was made; cases that expect none carry Field::None
  // without it being tested.
  if (!checks.empty()) {
    EXPECT_EQ(checks.back().focus, GetParam().focus);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Checks, SickCaseCheckTable,
    ::testing::Values(
        CheckCase{"NewCaseAsksFirst", [](Entry& e) { e.openCase = false; }, {kNew}, Field::None},
        CheckCase{"ClosingAsks", [](Entry& e) { e.closingTicked = true; }, {kEnd}, Field::None},
        CheckCase{"EmptyNameAfterBothQuestions",
                  [](Entry& e) {
                    // Both questions come first. A name of spaces counts as empty and is refused,
                    // and the cleared TAJ is never reached because the checks stop at that
                    // refusal.
                    e.openCase = false;
                    e.closingTicked = true;
                    e.name = QStringLiteral("   ");
                    e.taj.clear();
                  },
                  {kNew, kEnd, S("! A táppénzes neve mindenképpen beírandó!")},
                  Field::Name},
        CheckCase{"EmptyTaj", [](Entry& e) { e.taj = QStringLiteral(" "); },
                  {S("! A táppénzes TAJ száma mindenképpen beírandó!")}, Field::Taj},
        CheckCase{"EmptyBno", [](Entry& e) { e.bno.clear(); }, {S("! A diagnózis (BNO) mindenképpen beírandó!")},
                  Field::Bno},
        CheckCase{"ClosingOnTheAdmissionDay",
                  [](Entry& e) {
                    e.closingTicked = true;
                    // A closing on the admission day is refused: it must be at least one day
                    // later.
                    e.closing = e.admission;
                  },
                  {kEnd, S("! A keresőképesség dátuma későbbi kell legyen, mint a táppénzre vétel!")},
                  Field::ClosingDate},
        CheckCase{"UntickedClosingDateIsNotChecked", [](Entry& e) { e.closing = e.admission.addDays(-5); }, {},
                  Field::None},
        CheckCase{"PreviousNumberWithModeA",
                  [](Entry& e) {
                    e.admissionMode = QStringLiteral("A");
                    e.previousLogNumber = QStringLiteral("7");
                  },
                  {S("! Előző naplószámot csak akkor kell megadni, ha a felvétel módja H vagy D!")},
                  Field::PreviousLogNumber},
        CheckCase{"PreviousNumberWithModeD",
                  [](Entry& e) {
                    // Mode D may carry a previous log number, whereas mode A is refused in the
                    // case above.
                    e.admissionMode = QStringLiteral("D");
                    e.previousLogNumber = QStringLiteral("7");
                  },
                  {}, Field::None},
        CheckCase{"ChildCareForThePatientHimself", [](Entry& e) { e.kind = kChildCareKind; },
                  {S("! A beteget önmagát nem lehet gyermekápolási táppénzre venni!")}, Field::Relative},
        CheckCase{"ChildCareForAThirteenYearOld",
                  [](Entry& e) {
                    e.kind = kChildCareKind;
                    e.relative = Relative::Mother;
                    // Thirteen years old on kToday brings the question, while the next case,
                    // exactly twelve today, brings none.
                    e.birth = kToday.addYears(-13);
                  },
                  {kOlderChild}, Field::None},
        CheckCase{"ChildCareOnTheTwelfthBirthday",
                  [](Entry& e) {
                    e.kind = kChildCareKind;
                    e.relative = Relative::Mother;
                    e.birth = kToday.addYears(-12);
                  },
                  {}, Field::None},
        CheckCase{"AtRiskPregnancyO3690", [](Entry& e) {
                    e.kind = kAtRiskPregnancyKind;
                    // O3690 passes for an at-risk pregnancy, while O3691 and Z3400 in the next
                    // cases each bring the question, focused on the diagnosis.
                    e.bno = QStringLiteral("O3690");
                  }, {}, Field::None},
        CheckCase{"AtRiskPregnancyO3691",
                  [](Entry& e) {
                    e.kind = kAtRiskPregnancyKind;
                    e.bno = QStringLiteral("O3691");
                  },
                  {kPregnancy}, Field::Bno},
        CheckCase{"AtRiskPregnancyZ3400",
                  [](Entry& e) {
                    e.kind = kAtRiskPregnancyKind;
                    e.bno = QStringLiteral("Z3400");
                  },
                  {kPregnancy}, Field::Bno},
        CheckCase{"OtherKindWithO30",
                  [](Entry& e) { e.bno = QStringLiteral("O30"); },
                  {S("! A táppénz jellege nem felel meg a BNO kódnak!")}, Field::Bno},
        CheckCase{"OtherKindWithO2600", [](Entry& e) { e.bno = QStringLiteral("O2600"); },
                  {S("! A táppénz jellege nem felel meg a BNO kódnak!")}, Field::Bno},
        CheckCase{"LogNumberNotWhole", [](Entry& e) { e.logNumber = QStringLiteral("1 2"); },
                  {S("! A naplószám csak egész szám lehet!")}, Field::LogNumber},
        CheckCase{"LogNumberEmpty", [](Entry& e) { e.logNumber.clear(); }, {S("! A naplószám csak egész szám lehet!")},
                  Field::LogNumber},
        CheckCase{"PreviousNumberNotWhole",
                  [](Entry& e) {
                    e.admissionMode = QStringLiteral("H");
                    // Spaces around a number are accepted ("3 " and " 12" both pass), but a space
                    // inside one ("3 4") is refused.
                    e.previousLogNumber = QStringLiteral("3 ");
                    e.logNumber = QStringLiteral(" 12");
                  },
                  {}, Field::None},
        CheckCase{"PreviousNumberWithAGap",
                  [](Entry& e) {
                    e.admissionMode = QStringLiteral("H");
                    e.previousLogNumber = QStringLiteral("3 4");
                  },
                  {S("! Az előző naplószám csak egész szám lehet!")}, Field::PreviousLogNumber},
        CheckCase{"ReportedAdmissionKeepsItsNumbers",
                  [](Entry& e) {
                    // Once the admission is reported, an empty log number is no longer refused.
                    e.admissionReported = true;
                    e.logNumber.clear();
                  },
                  {}, Field::None}),
    [](const auto& info) { return std::string(info.param.name); });

// Three checks in order: the new-case question, the Z3400 pregnancy question, then the refusal of
// log number "x".
TEST(SickCaseChecks, RefusalsAreWarningsAndQuestionsOfferYesAndNo) {
  Entry e = Valid();
  e.openCase = false;
  e.kind = kAtRiskPregnancyKind;
  e.relative = Relative::Mother;
  e.bno = QStringLiteral("Z3400");
  e.logNumber = QStringLiteral("x");
  const std::vector<Check> checks = Checks(e, kToday);
  ASSERT_EQ(checks.size(), 3u);
  EXPECT_EQ(checks[0].message.caption, S("Új táppénzre vétel"));
  EXPECT_EQ(checks[0].message.icon, platform::ui::Icon::Question);
  EXPECT_EQ(checks[1].message.icon, platform::ui::Icon::Warning);
  EXPECT_EQ(checks[1].message.buttons, platform::ui::Buttons::YesNo);
  EXPECT_EQ(checks[2].message.caption, S("Figyelem!"));
  EXPECT_EQ(checks[2].message.icon, platform::ui::Icon::Warning);
  EXPECT_EQ(checks[2].message.buttons, platform::ui::Buttons::Ok);
}

TEST(SickCaseNumbering, TheLogYearIsTheIsoWeekYear) {
  // 2021-01-01 lies in ISO week 53 of 2020, and Monday 2019-12-30 opens week 1 of 2020.
  EXPECT_EQ(LogYear(QDate(2021, 1, 1)), 2020);   // week 53 of 2020
  EXPECT_EQ(LogYear(QDate(2019, 12, 30)), 2020); // week 1 of 2020
  EXPECT_EQ(LogYear(QDate(2026, 6, 15)), 2026);
  // The highest stored number is 41 in log year 2020 and 7 in any other year.
  const auto highest = [](int year) { return year == 2020 ? 41 : 7; };
  // With no stored log, the date's log year 2020 gives 41 + 1 = 42.
  EXPECT_EQ(ProposedLogNumber(QDate(2021, 1, 1), std::nullopt, highest), 42);
  // An open case keeps its number while its date stays in its year, and gets a new one outside.
  const StoredLog stored{2020, 5};
  // 2020-12-31 is still in log year 2020, so the stored number 5 is kept; Monday 2021-01-04 opens
  // 2021, giving 7 + 1 = 8.
  EXPECT_EQ(ProposedLogNumber(QDate(2020, 12, 31), stored, highest), 5);
  EXPECT_EQ(ProposedLogNumber(QDate(2021, 1, 4), stored, highest), 8);
}

TEST(SickCaseValues, AgeCodeTajOfTheChildAndTheRelativesDefaults) {
  // Seven years exactly gives "07", under one year gives "00", and 101 years still gives two
  // digits, "01".
  EXPECT_EQ(AgeCodeFromBirth(QDate(2019, 6, 15), kToday), "07");
  EXPECT_EQ(AgeCodeFromBirth(QDate(1925, 6, 14), kToday), "01");  // 101 years
  EXPECT_EQ(AgeCodeFromBirth(QDate(2026, 1, 1), kToday), "00");
  // For the patient himself the child's TAJ is all zeros; for any other relative the given TAJ is
  // kept.
  EXPECT_EQ(CaredChildTaj(Relative::Self, "123456788"), "000000000");
  EXPECT_EQ(CaredChildTaj(Relative::Other, "123456788"), "123456788");

  const Person mother{S("Anya"), "1"}, father{S("Apa"), "2"}, patient{S("Beteg"), "3"};
  // Father takes the father's data with the child-care kind; Self takes the patient with the other
  // kind; Other leaves name, TAJ and kind empty.
  EXPECT_EQ(ForRelative(Relative::Father, mother, father, patient).taj, "2");
  EXPECT_EQ(ForRelative(Relative::Father, mother, father, patient).kind, kChildCareKind);
  EXPECT_EQ(ForRelative(Relative::Self, mother, father, patient).name, S("Beteg"));
  EXPECT_EQ(ForRelative(Relative::Self, mother, father, patient).kind, kOtherKind);
  const RelativeDefaults other = ForRelative(Relative::Other, mother, father, patient);
  EXPECT_TRUE(other.name.isEmpty() && other.taj.isEmpty() && !other.kind);

  // Born twelve years to the day before kToday still counts as a child, but one day earlier does
  // not.
  EXPECT_TRUE(IsChild(QDate(2014, 6, 15), kToday));
  EXPECT_FALSE(IsChild(QDate(2014, 6, 14), kToday));
  // Unknown or lower-case codes give -1.
  EXPECT_EQ(AdmissionModeIndex("D"), 2);
  EXPECT_EQ(ClosingModeIndex("E"), 7);
  EXPECT_EQ(ClosingModeIndex("k"), -1);
}

TEST(SickCaseOpen, TheFirstLiveCaseInAdmissionOrderIsOpen) {
  auto row = [](QDate start, QDate end, const char* flag) {
    caserow::CaseRow r;
    r.tvdatum = start;
    r.tkidatum = end;
    r.flag = QString::fromLatin1(flag);
    return r;
  };
  const QDate d = kToday;
  // Closed today, deleted (owed and reported), then two open ones: the earlier admission wins.
  EXPECT_EQ(OpenCase({row(d.addDays(-20), d, ""), row(d.addDays(-9), {}, "t"), row(d.addDays(-8), {}, "T"),
                      row(d.addDays(-5), {}, ""), row(d.addDays(-2), d.addDays(3), "K")},
                     d),
            3);
  // A case ending tomorrow is still open; with only a deleted case there is none, giving -1.
  EXPECT_EQ(OpenCase({row(d.addDays(-5), d.addDays(1), "")}, d), 0);
  EXPECT_EQ(OpenCase({row(d.addDays(-5), {}, "t")}, d), -1);
  // Only the flags given here are checked: t is deleted, while K and an empty flag are not.
  EXPECT_TRUE(Deleted("t"));
  EXPECT_FALSE(Deleted("K"));
  EXPECT_FALSE(Deleted(""));
}

}  // namespace
