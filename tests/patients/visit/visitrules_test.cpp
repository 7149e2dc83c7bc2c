// The visit sheet's rules without widgets or database: header markers, activity codes, places of
// care and the substitute TAJ.
#include <gtest/gtest.h>

#include "patients/visit/visitdiagnoses.h"
#include "patients/visit/visitmarkers.h"
#include "patients/visit/visitsave.h"
#include "support/text.h"

using namespace visitmarkers;
using namespace visitdiagnoses;

namespace {
// A fixed day, so the age and interval cases do not depend on when the tests run.
const QDate kToday{2026, 6, 15};
// Gives a date that many years before the fixed day, moved extraDays further back; for example,
// YearsAgo(18, 300) is 2008-06-15 minus 300 days, which is 2007-08-20, about 18 years 10 months of
// age.
QDate YearsAgo(int years, int extraDays = 0) { return kToday.addYears(-years).addDays(-extraDays); }
using testsupport::S;
}  // namespace

// The cases bound the rule from both sides. Someone of 20 never screened is due, while 18 years 10
// months is not. At 70 a 13-month gap is due and an 11-month gap is not. At 50 a 13-month gap is
// not yet due but a 25-month gap is.
TEST(VisitMarkers, ScreeningDue) {
  struct Case {
    const char* what;
    QDate birth;
    QDate last;  // invalid: never screened
    bool due;
  } cases[] = {
      {"20 years, never screened", YearsAgo(20, 10), {}, true},
      {"18 years, never screened", YearsAgo(18, 300), {}, false},
      {"70 years, screened 13 months ago", YearsAgo(70), kToday.addMonths(-13), true},
      {"70 years, screened 11 months ago", YearsAgo(70), kToday.addMonths(-11), false},
      {"50 years, screened 13 months ago", YearsAgo(50), kToday.addMonths(-13), false},
      {"50 years, screened 25 months ago", YearsAgo(50), kToday.addMonths(-25), true},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreeningDue(c.birth, c.last, kToday), c.due) << c.what;
}

// With no card, 3 years 30 days (under 1460 days) is not due while 30 years is. A card 2 months or
// 1 year old is not due, one 2 or 3 years old is, and an ambulant patient is never due.
TEST(VisitMarkers, MasterCardDue) {
  struct Case {
    const char* what;
    QDate birth;
    QDate last;
    bool ambulant;
    bool due;
  } cases[] = {
      {"10 years, card 2 years ago", YearsAgo(10, 30), kToday.addYears(-2), false, true},
      {"10 years, card 2 months ago", YearsAgo(10, 30), kToday.addMonths(-2), false, false},
      {"3 years (under 1460 days), no card", YearsAgo(3, 30), {}, false, false},
      {"30 years, no card", YearsAgo(30, 100), {}, false, true},
      {"30 years, card a year ago", YearsAgo(30, 100), kToday.addYears(-1), false, false},
      {"40 years, card 3 years ago", YearsAgo(40, 200), kToday.addYears(-3), false, true},
      {"ambulant, no card", YearsAgo(30), {}, true, false},
  };
  for (const Case& c : cases) EXPECT_EQ(MasterCardDue(c.birth, c.last, c.ambulant, kToday), c.due) << c.what;
}

// FirstOpenSickPay returns the index of the first open, unflagged case, or -1. An end date on the
// day itself already counts as ended and a later one as open. The flag is matched as either t or
// T.
TEST(VisitMarkers, OpenSickPayCaseIsTheFirstNotEndedAndNotFlagged) {
  const QDate start = kToday.addDays(-10);
  struct Case {
    const char* what;
    std::vector<SickPayCase> cases;
    int open;
  } cases[] = {
      {"ended yesterday", {{1, start, kToday.addDays(-1), "J0690", ""}}, -1},
      {"ends today", {{1, start, kToday, "J0690", ""}}, -1},
      {"ends tomorrow", {{1, start, kToday.addDays(1), "J0690", ""}}, 0},
      {"no end", {{1, start, {}, "J0690", ""}}, 0},
      {"flag t", {{1, start, {}, "J0690", "t"}}, -1},
      {"flag T, then an open one", {{1, start, {}, "J0690", "T"}, {2, start, {}, "I10H0", ""}}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstOpenSickPay(c.cases, kToday), c.open) << c.what;
}

TEST(VisitMarkers, LicenceWeightAndEligibilityCorrection) {
  // A licence counts as expired on its own expiry day; a missing date never counts as expired.
  EXPECT_TRUE(LicenceExpired(kToday, kToday));
  EXPECT_TRUE(LicenceExpired(kToday.addDays(-1), kToday));
  EXPECT_FALSE(LicenceExpired(kToday.addDays(1), kToday));
  EXPECT_FALSE(LicenceExpired({}, kToday));

  const QDate birth{2024, 1, 1};
  // Grams at 100 days of age, kilograms at 350 and 730 days; kilograms use a decimal comma and
  // show no decimals for a whole number.
  EXPECT_EQ(WeightText(4200, birth.addDays(100), birth), "4200 g");
  EXPECT_EQ(WeightText(12.5, birth.addDays(730), birth), "12,5 kg");
  EXPECT_EQ(WeightText(9, birth.addDays(350), birth), "9 kg");

  struct Case {
    const char* what;
    QDate birth;
    int place;
    QDate checked;
    bool due;
  } cases[] = {
      {"child at home on the check day", YearsAgo(5), kHome, kToday, true},
      {"child in the surgery", YearsAgo(5), kSurgery, kToday, false},
      {"child checked yesterday", YearsAgo(5), kHome, kToday.addDays(-1), false},
      {"15-year-old at home", YearsAgo(15), kHome, kToday, false},
      {"child never checked", YearsAgo(5), kCounselling, {}, false},
  };
  // Only the first case is due: a child, at home, checked on that very day. Changing the place,
  // the check day or the age, or having no check, each turns it off.
  for (const Case& c : cases)
    EXPECT_EQ(EligibilityCorrectionDue(c.birth, c.place, c.checked, kToday), c.due) << c.what;
}

// Each code with its name, care reason and lowest place of care; the sheet tests store these same
// values, for example activity 10 with ell_ok "1".
TEST(VisitActivities, TableOfActivities) {
  struct Row {
    int code;
    const char* name;
    const char* careReason;
    int minPlace;
  } rows[] = {
      {0, "Akut betegség ellátása", "0", 1},   {3, "Baleseti ellátás", "A", 1},
      {4, "Beteghívás", "0", 2},               {5, "Egészséges látogatás", "5", 2},
      {6, "Gépjárművez. alkalmassági", "D", 1}, {7, "Gondozás", "3", 1},
      {10, "Krónikus betegség ellátása", "1", 1}, {12, "Tanácsadás", "6", 3},
      {13, "Újszülött látogatás", "5", 2},     {14, "Védőoltás", "E", 1},
      {15, "Veszélyeztetett látogatás", "5", 2},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(BNOTevekenyseg(r.code), S(r.name));
    EXPECT_EQ(Tev2Ellok(r.code), r.careReason) << r.code;
    EXPECT_EQ(Tev2Ellhely(r.code), r.minPlace) << r.code;
  }
  // There are 16 names against the 11 codes tried here, and 16 itself is past the end, so it gives
  // an empty name.
  EXPECT_EQ(ActivityNames().size(), 16);
  EXPECT_EQ(BNOTevekenyseg(16), "");
}

// typed is what a code gets when typed under each picker action, and book what it gets when picked
// from the BNO book. Typed Z0240 gives 6, 4 or 12 depending on the action, but from the book at a
// visit it gives 0. Lower case is accepted. Z2791 and ordinary codes get 0.
TEST(VisitActivities, ActivityOfANewDiagnosis) {
  using merkunit::paCounselling;
  using merkunit::paHomeVisit;
  using merkunit::paVisit;
  struct Case {
    const char* code;
    merkunit::TPickerAction action;
    int typed;
    int book;  // from the BNO book, not from care programmes
  } cases[] = {
      {"Z0240", paVisit, 6, 0},    {"Z0240", paHomeVisit, 4, 4},   {"z0240", paCounselling, 12, 12},
      {"Z2500", paVisit, 14, 14},  {"Z2500", paHomeVisit, 14, 14}, {"Z2300", paCounselling, 14, 14},
      {"Z2790", paVisit, 14, 14},  {"Z2791", paVisit, 0, 0},       {"J0690", paVisit, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ActivityForTypedCode(S(c.code), c.action), c.typed) << c.code << " " << c.action;
    EXPECT_EQ(ActivityForBookCode(S(c.code), false, c.action), c.book) << c.code << " " << c.action;
  }
  // With the care flag set, a book code gets the care activity, or the home-call one on a home
  // visit.
  EXPECT_EQ(ActivityForBookCode("I10H0", true, paVisit), kCare);
  EXPECT_EQ(ActivityForBookCode("I10H0", true, paHomeVisit), kHomeCall);
  // The codes turned into 0 are exactly the ones with lowest place 2 in the table above; the
  // others are taken over unchanged.
  for (int home : {4, 5, 13, 15}) EXPECT_EQ(ActivityFromEarlier(home), 0) << home;
  for (int other : {1, 7, 12, 14}) EXPECT_EQ(ActivityFromEarlier(other), other);
}

// The place rises to the activity's minimum. Surgery with 12 becomes counselling and surgery with
// 4 becomes home. Counselling with 4 is not lowered, and elsewhere and accident scene are left as
// they are.
TEST(VisitActivities, PlaceOfCareRisesToTheActivitysMinimum) {
  struct Case {
    int place;
    int activity;
    int result;
  } cases[] = {
      {kSurgery, 12, kCounselling}, {kElsewhere, 12, kElsewhere}, {kSurgery, 4, kHome},
      {kHome, 12, kCounselling},    {kCounselling, 4, kCounselling}, {kAccidentScene, 0, kAccidentScene},
      {kSurgery, 0, kSurgery},
  };
  for (const Case& c : cases) EXPECT_EQ(RaisePlace(c.place, c.activity), c.result) << c.place << "/" << c.activity;
}

TEST(VisitSaveRules, SubstituteTaj) {
  // Nine digits starting with 6, 7 or 8 count as a substitute TAJ; a leading 1, eight or ten
  // digits, or an empty text do not.
  for (const char* taj : {"612345678", "712345678", "812345678"}) EXPECT_TRUE(visitsave::IsSubstituteTaj(taj)) << taj;
  for (const char* taj : {"112345678", "81234567", "8123456789", ""}) EXPECT_FALSE(visitsave::IsSubstituteTaj(taj)) << taj;
}

TEST(VisitSaveRules, EFormCheckedOnlyForAnAmbulantPatientWithAForeignDocument) {
  const struct {
    bool ambulant;
    const char* idType;
    bool due;
  } cases[] = {
      {true, "3", true}, {true, "8", true},  {true, "1", false},
      {true, "6", false}, {true, "", false}, {false, "8", false},
  };
  // Due only for an ambulant patient with document type 3 or 8; type 8 on a non-ambulant patient
  // is not due.
  for (const auto& c : cases)
    EXPECT_EQ(visitsave::EFormCheckDue(c.ambulant, c.idType), c.due) << c.ambulant << "/" << c.idType;
}
