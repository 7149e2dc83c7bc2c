// The prescription form's rules without the window: the entitlement boxes and their codes, the
// boxes of a repeated row, the package unit, the quantity input, the ATC prefixes and the
// prescribing-right evaluation.
#include <gtest/gtest.h>

#include <initializer_list>

#include "medication/prescription/rxformrules.h"

namespace rxformrules_test {

using namespace rxform;

Boxes Ticked(std::initializer_list<Box> boxes) {
  Boxes b;
  for (Box x : boxes) b.ticked[x] = true;
  return b;
}

std::string Describe(const Boxes& b) {
  static const char* names[] = {"Alt", "HM", "Kgy", "Uz", "Eurend", "Euter", "Egyedi", "Teljes"};
  std::string s;
  for (int i = 0; i < kBoxCount; ++i)
    if (b.ticked[i]) s += std::string(s.empty() ? "" : "+") + names[i];
  return s.empty() ? "none" : s;
}

// Every combination the boxes allow, and what the print button makes of it.
TEST(EntitlementMapping, EachCombinationGivesItsCodeAndNumber) {
  struct Case {
    std::initializer_list<Box> boxes;
    const char* code;
    int number;
  };
  const Case cases[] = {
      {{bAlt}, "ALT", 1},           {{bHM}, "004", 2},           {{bKgy}, "001", 3},
      {{bUz}, "005", 4},            {{bEurend}, "002", 5},       {{bEuter}, "003", 6},
      {{bEgyedi}, "991", 10},       {{bTeljes}, "0NT", 7},       {{bKgy, bEurend}, "012", 8},
      {{bKgy, bEuter}, "011", 9},   {{bKgy, bTeljes}, "001", 3}, {{bUz, bEgyedi}, "005", 4},
  };
  for (const Case& c : cases) {
    const Boxes b = Ticked(c.boxes);
    const Entitlement e = EntitlementFor(b);
    EXPECT_TRUE(e.set) << Describe(b);
    EXPECT_EQ(e.code, QString::fromLatin1(c.code)) << Describe(b);
    EXPECT_EQ(e.number, c.number) << Describe(b);
  }
  EXPECT_FALSE(EntitlementFor(Boxes{}).set);
}

// A click on a box (after it changed) from a starting state.
TEST(EntitlementBoxes, ClicksKeepOneEntitlementTicked) {
  struct Case {
    const char* what;
    std::initializer_list<Box> before;  // the state after the click changed the box itself
    Box clicked;
    std::initializer_list<Box> after;
  };
  const Case cases[] = {
      {"Kgy ticked over Alt", {bAlt, bKgy}, bKgy, {bKgy}},
      {"Teljes ticked beside Kgy keeps both", {bKgy, bTeljes}, bTeljes, {bKgy, bTeljes}},
      {"Egyedi ticked beside Üzemi keeps both", {bUz, bEgyedi}, bEgyedi, {bUz, bEgyedi}},
      {"Üzemi ticked over Egyedi drops it", {bEgyedi, bUz}, bUz, {bUz}},
      {"Eü100 ticked beside Kgy keeps both", {bKgy, bEurend}, bEurend, {bKgy, bEurend}},
      {"Emelt ticked over Eü100 drops it", {bKgy, bEurend, bEuter}, bEuter, {bKgy, bEuter}},
      {"Alt ticked drops every other", {bAlt, bKgy, bEuter}, bAlt, {bAlt}},
      {"HM ticked drops every other", {bHM, bKgy, bTeljes}, bHM, {bHM}},
      {"unticking the only box ticks Alt again", {}, bAlt, {bAlt}},
      {"unticking HM ticks Alt", {}, bHM, {bAlt}},
      {"unticking Kgy alone ticks Alt", {}, bKgy, {bAlt}},
      {"unticking Kgy beside Emelt keeps Emelt", {bEuter}, bKgy, {bEuter}},
      {"unticking Eü100 beside Kgy keeps Kgy", {bKgy}, bEurend, {bKgy}},
      {"unticking Eü100 alone ticks Alt", {}, bEurend, {bAlt}},
      {"unticking Egyedi beside Üzemi keeps Üzemi alone", {bUz}, bEgyedi, {bUz}},
      {"unticking Teljes beside Kgy keeps Kgy alone", {bKgy}, bTeljes, {bKgy}},
  };
  for (const Case& c : cases) {
    Boxes b = Ticked(c.before);
    BoxClicked(b, c.clicked);
    EXPECT_EQ(Describe(b), Describe(Ticked(c.after))) << c.what;
  }
}

TEST(EntitlementBoxes, RepeatedRowTicksItsCodeOrFallsBackToAlt) {
  Boxes all;  // every box enabled
  Boxes noEu;
  noEu.enabled[bEurend] = noEu.enabled[bEuter] = false;
  Boxes noKgy;
  noKgy.enabled[bKgy] = false;
  Boxes none = noEu;
  none.enabled[bKgy] = false;
  none.enabled[bEgyedi] = false;
  struct Case {
    const char* code;
    Boxes start;
    std::initializer_list<Box> after;
  };
  const Case cases[] = {
      {"ALT", all, {bAlt}},          {"004", all, {bHM}},           {"001", all, {bKgy}},
      {"001", noKgy, {bAlt}},        {"005", all, {bUz}},           {"002", all, {bEurend}},
      {"002", noEu, {bAlt}},         {"003", noEu, {bAlt}},         {"991", none, {bEgyedi}},
      {"006", all, {bTeljes}},       {"0NT", all, {bTeljes}},       {"012", all, {bKgy, bEurend}},
      {"012", noEu, {bKgy}},         {"011", noKgy, {bEuter}},      {"011", none, {bAlt}},
      {"XYZ", all, {bAlt}},          {"", all, {bAlt}},
  };
  for (const Case& c : cases) {
    Boxes b = c.start;
    b.ticked[bTeljes] = true;  // left from the previous item
    TickForRepeat(b, QString::fromLatin1(c.code));
    EXPECT_EQ(Describe(b), Describe(Ticked(c.after))) << c.code;
    EXPECT_TRUE(b.enabled[bEgyedi]) << c.code;
  }
}

TEST(PackageUnit, LaterRulesWin) {
  struct Case {
    itemkind::ItemKind kind;
    const char* ttt;
    const char* name;
    const char* atc;
    const char* unit;
  };
  const Case cases[] = {
      {itemkind::ItemKind::Drug, "310000001", "Valami", "", "No."},
      {itemkind::ItemKind::Drug, "210000001", "Valami", "C07AB07", "Scat. orig. No."},
      {itemkind::ItemKind::RawMaterial, "120000001", "Valami", "", "Dos. No."},
      {itemkind::ItemKind::RawMaterial, "130000001", "Valami", "", "Dos. No."},
      {itemkind::ItemKind::Formula, "220000001", "Valami FoNo", "", "Dos. No."},
      {itemkind::ItemKind::Drug, "210000001", "Inzulin FoNo", "A10AB01", "Amp. Orig. No."},
      {itemkind::ItemKind::Formula, "220000001", "Valami", "A10AB01", "Scat. orig. No."},  // only drugs by ATC
  };
  for (const Case& c : cases)
    EXPECT_EQ(PackageUnit(c.kind, c.ttt, QString::fromUtf8(c.name), c.atc), QString::fromLatin1(c.unit)) << c.name;
}

TEST(ItemName, NicheNameLeadsWhenThereIsOne) {
  EXPECT_EQ(DrugItemName("Abrodex 5 mg 28x", QString()), "Abrodex 5 mg 28x");
  EXPECT_EQ(DrugItemName("Abrodex 5 mg 28x", "Minta hatóanyag"), "Minta hatóanyag (Abrodex 5 mg 28x)");
}

TEST(Recommendation, ShownForGpWithEuSupportOrMedicalAid) {
  const Boxes alt = Ticked({bAlt});
  EXPECT_FALSE(RecommendationShown(true, alt, itemkind::ItemKind::Drug));
  EXPECT_TRUE(RecommendationShown(true, alt, itemkind::ItemKind::MedicalAid));
  EXPECT_TRUE(RecommendationShown(true, Ticked({bKgy, bEuter}), itemkind::ItemKind::Drug));
  EXPECT_TRUE(RecommendationShown(true, Ticked({bEurend}), itemkind::ItemKind::Formula));
  EXPECT_FALSE(RecommendationShown(false, Ticked({bEurend}), itemkind::ItemKind::Drug));
}

TEST(AmountInput, DigitsCommaAndBackspaceOnly) {
  for (QChar k : {QChar(u'0'), QChar(u'9'), QChar(u','), QChar(u'\b')}) EXPECT_TRUE(AmountKeyAccepted(k));
  for (QChar k : {QChar(u'.'), QChar(u'a'), QChar(u'-'), QChar(u' ')}) EXPECT_FALSE(AmountKeyAccepted(k));
  EXPECT_TRUE(IsAmountNumber("1,5"));
  EXPECT_TRUE(IsAmountNumber("2"));
  EXPECT_FALSE(IsAmountNumber(""));
  EXPECT_FALSE(IsAmountNumber("1,2,3"));
}

TEST(AtcSuggestionCodes, LongestFirstShorterCodeWhole) {
  EXPECT_EQ(AtcPrefixes("C07AB07"), QStringList({"C07AB07", "C07AB0", "C07AB", "C07A", "C07"}));
  EXPECT_EQ(AtcPrefixes("M01AE"), QStringList({"M01AE", "M01AE", "M01AE", "M01A", "M01"}));
}

TEST(PrescribingRight, CategoriesExamsAndWildcards) {
  // Category 5 (primary care) by the everyone exams; category 0 by a specific exam.
  const QVector<RightRow> rows{{5, 54298, 3}, {0, 2, 1}, {3, 1, 1}, {8, 1, 1}};
  EXPECT_EQ(EvaluateRights(rows, {}, true), (Rights{true, false, true}));      // only the wildcard row
  EXPECT_EQ(EvaluateRights(rows, {2}, true), (Rights{true, true, true}));      // the exam adds the direct right
  EXPECT_EQ(EvaluateRights(rows, {2}, false), Rights{});   // no category without GP
  for (int wildcard : {1, 54298, 71457})
    EXPECT_EQ(EvaluateRights({{0, wildcard, 4}}, {}, true), (Rights{true, true, false})) << wildcard;
  EXPECT_EQ(EvaluateRights({{0, 7, 1}}, {2}, true), Rights{});  // someone else's exam
  EXPECT_EQ(EvaluateRights({{5, 1, 2}}, {}, true), (Rights{true, false, false}));   // another right kind: allowed, neither way
  // A recommendation stays valid for the longest limit of the rows that count, wherever it stands.
  EXPECT_EQ(EvaluateRights({{5, 1, 3, 12}, {0, 2, 3, 6}, {0, 7, 3, 24}}, {2}, true), (Rights{true, false, true, 12}));
  EXPECT_TRUE(PointCounts("EU100", true, false));
  EXPECT_FALSE(PointCounts("EU100", false, true));
  EXPECT_TRUE(PointCounts("EU90", false, true));
  EXPECT_FALSE(PointCounts("EU90", true, false));
}

}  // namespace rxformrules_test
