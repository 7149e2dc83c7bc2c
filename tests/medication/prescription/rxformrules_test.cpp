// The prescription form's rules without the window: the entitlement boxes and their codes, the
// boxes of a repeated row, what each kind of item shows, the package unit, the quantity input,
// the diagnosis defaults, the ATC prefixes and the prescribing-right evaluation.
#include <gtest/gtest.h>

#include <QSqlField>
#include <QSqlRecord>
#include <initializer_list>
#include <utility>

#include "medication/prescription/rxformrules.h"

namespace rxformrules_test {

using namespace rxform;

// Only the given boxes are ticked; every box is left enabled by default.
Boxes Ticked(std::initializer_list<Box> boxes) {
  Boxes b;
  for (Box x : boxes) b.ticked[x] = true;
  return b;
}

// Names follow the Box values in order up to kBoxCount and are joined by "+". Two states then
// compare as strings and a failure prints readably; no tick gives "none".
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
  // Teljes is ignored beside Kgy (001, 3) and Egyedi beside Üzemi (005, 4). Kgy combines with
  // Eü100 into 012, 8 and with Emelt into 011, 9.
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
  // With no box ticked, no entitlement is set.
  EXPECT_FALSE(EntitlementFor(Boxes{}).set);
}

// A click on a box (after it changed) from a starting state.
TEST(EntitlementBoxes, ClicksKeepOneEntitlementTicked) {
  // The rules the cases trace: Alt and HM drop every other box. Kgy pairs with Eü100, Emelt or
  // Teljes, and Üzemi with Egyedi. Eü100 and Emelt exclude each other. Unticking the last box
  // ticks Alt.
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

// Teljes is ticked before each call to show that leftover ticks are cleared. A code whose box is
// closed falls back to what stays open, or to Alt. 006 and 0NT both tick Teljes, and an unknown or
// empty code gives Alt.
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
    // Egyedi is enabled again after every call, even from the start state where it was closed.
    EXPECT_TRUE(b.enabled[bEgyedi]) << c.code;
  }
}

// Builds a record of string fields in the given order, standing in for a master row.
QSqlRecord Row(std::initializer_list<std::pair<const char*, const char*>> fields) {
  QSqlRecord r;
  for (const auto& [name, value] : fields) {
    r.append(QSqlField(QString::fromLatin1(name), QMetaType(QMetaType::QString)));
    r.setValue(QString::fromLatin1(name), QString::fromUtf8(value));
  }
  return r;
}

// Alt ticked, and which of the boxes an item's support decides are open.
Boxes Open(bool eurend, bool euter, bool egyedi, bool kgy) {
  Boxes b;
  b.TickOnly(bAlt);
  b.enabled[bEurend] = eurend;
  b.enabled[bEuter] = euter;
  b.enabled[bEgyedi] = egyedi;
  b.enabled[bKgy] = kgy;
  return b;
}

TEST(ItemSetup, EachKindShowsAndFillsItsFields) {
  using itemkind::ItemKind;
  // An oral drug with NICHE 7: the NICHE name leads and the dose fields show. Eü100 and Kgy open,
  // Emelt closed.
  const QSqlRecord oralNiche = Row({{"Gyfullnev", "Tesztol 10 mg 30x"}, {"NICHE_ID", "7"}, {"OEP_TTT", "210000001"},
                                    {"OEP_ATC", "C07AB07"}, {"adagmod", "Oralis"}, {"adag_egys", "tabletta"},
                                    {"Adagolas", "Naponta 1 x 1"}, {"Eu100", "I"}, {"Emelt", "N"}, {"KGY", "I"}});
  // Parenteral with ATC A10AB01 gives the ampoule unit and no dose fields. Emelt opens from its
  // flag, while Kgy stays closed because the card is invalid.
  const QSqlRecord insulin = Row({{"Gyfullnev", "Inzulin 100 NE/ml"}, {"NICHE_ID", "0"}, {"OEP_TTT", "210000002"},
                                  {"OEP_ATC", "A10AB01"}, {"adagmod", "Parenteralis"}, {"Adagolas", "Reggel 10 NE"},
                                  {"Eu100", "N"}, {"Emelt", "I"}, {"KGY", "I"}});
  // A formula taken by mouth with a NICHE number: neither the dose fields nor the NICHE name.
  const QSqlRecord formula = Row({{"Gyfullnev", "Tápszer FoNo"}, {"NICHE_ID", "7"}, {"OEP_TTT", "220000001"},
                                  {"adagmod", "Oralis"}, {"KGY", "N"}});
  // A raw material number gives "Dos. No." and no signa; its KGY flag opens Kgy.
  const QSqlRecord raw = Row({{"Gyfullnev", "Acidum boricum"}, {"OEP_TTT", "120000001"}, {"KGY", "I"}});
  const QSqlRecord aid = Row({{"OEP_NEV", "Vércukormérő csík"}, {"Eu100", "N"}, {"Emelt", "I"}, {"Kgy", "I"}});
  const QSqlRecord magi = Row({{"MAGINEVE", "Kenőcs"}, {"SIGNATURA", "Külsőleg"}});
  struct Case {
    const char* what;
    ItemKind kind;
    QSqlRecord drug;
    bool kgyValid;
    ItemSetup expected;
  };
  // The medical aid passes an empty drug row and takes its name and flags from the aid row. The
  // recipe's boxes (Eü100 and Emelt open, Egyedi and Kgy closed) do not follow the drug row passed
  // with it.
  const Case cases[] = {
      {"drug by mouth with a NICHE name", ItemKind::Drug, oralNiche, true,
       {.name = "Minta hatóanyag (Tesztol 10 mg 30x)", .unit = "Scat. orig. No.", .quantity = "1",
        .signa = "Naponta 1 x 1", .doseUnit = "tabletta", .doseShown = true, .boxes = Open(true, false, true, true)}},
      {"insulin, no card", ItemKind::Drug, insulin, false,
       {.name = "Inzulin 100 NE/ml", .unit = "Amp. Orig. No.", .quantity = "1", .signa = "Reggel 10 NE",
        .boxes = Open(false, true, true, false)}},
      {"formula", ItemKind::Formula, formula, true,
       {.name = "Tápszer FoNo", .unit = "Dos. No.", .quantity = "1", .signa = "Tápszer",
        .boxes = Open(false, false, true, false)}},
      {"raw material", ItemKind::RawMaterial, raw, true,
       {.name = "Acidum boricum", .unit = "Dos. No.", .quantity = "1", .boxes = Open(false, false, true, true)}},
      {"medical aid", ItemKind::MedicalAid, {}, true,
       {.name = "Vércukormérő csík", .unit = "No.", .quantity = "1", .signaShown = false,
        .boxes = Open(false, true, true, true)}},
      {"magistral recipe", ItemKind::Magistral, oralNiche, false,
       {.name = "Kenőcs", .quantity = "1", .signa = "Külsőleg", .quantityShown = false,
        .boxes = Open(true, true, false, false)}},
      {"bath", ItemKind::Bath, oralNiche, true,
       {.name = "Gyógyfürdő ellátások", .supplied = "Hévíz", .quantityShown = false, .signaShown = false,
        .boxes = Open(false, false, false, true)}},
  };
  for (const Case& c : cases) {
    QVector<int> asked;
    // Records every NICHE ID asked for, and answers only 7.
    const auto niche = [&asked](int id) {
      asked << id;
      return id == 7 ? QStringLiteral("Minta hatóanyag") : QString();
    };
    const ItemSetup s = ItemSetupFor(c.kind, c.drug, aid, magi, c.kgyValid, niche, QStringLiteral("Hévíz"));
    EXPECT_EQ(s.name, c.expected.name) << c.what;
    EXPECT_EQ(s.unit, c.expected.unit) << c.what;
    EXPECT_EQ(s.quantity, c.expected.quantity) << c.what;
    EXPECT_EQ(s.signa, c.expected.signa) << c.what;
    EXPECT_EQ(s.doseUnit, c.expected.doseUnit) << c.what;
    EXPECT_EQ(s.supplied, c.expected.supplied) << c.what;
    EXPECT_EQ(s.quantityShown, c.expected.quantityShown) << c.what;
    EXPECT_EQ(s.signaShown, c.expected.signaShown) << c.what;
    EXPECT_EQ(s.doseShown, c.expected.doseShown) << c.what;
    EXPECT_EQ(s.boxes.enabled, c.expected.boxes.enabled) << c.what;
    // Whatever the kind, the setup starts with Alt ticked alone.
    EXPECT_EQ(Describe(s.boxes), "Alt") << c.what;
    // Only a drug with a NICHE number has its NICHE row read.
    EXPECT_EQ(asked, c.kind == ItemKind::Drug && c.drug == oralNiche ? QVector<int>{7} : QVector<int>{}) << c.what;
  }
}

// The rules run in order and a later match overrides an earlier one: "Inzulin FoNo" with an A10
// ATC gets the ampoule unit over the FoNo dose unit. A formula with an A10 ATC does not, because
// the ATC rule is for drugs only.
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
  // An empty NICHE name leaves the drug name alone; otherwise the NICHE name leads and the drug
  // name goes in brackets.
  EXPECT_EQ(DrugItemName("Abrodex 5 mg 28x", QString()), "Abrodex 5 mg 28x");
  EXPECT_EQ(DrugItemName("Abrodex 5 mg 28x", "Minta hatóanyag"), "Minta hatóanyag (Abrodex 5 mg 28x)");
}

// Never shown without primary care. For a GP it always shows for a medical aid, and for other
// kinds only when Eü100 or Emelt is ticked.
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
  // At most one comma, and never empty.
  EXPECT_TRUE(IsAmountNumber("1,5"));
  EXPECT_TRUE(IsAmountNumber("2"));
  EXPECT_FALSE(IsAmountNumber(""));
  EXPECT_FALSE(IsAmountNumber("1,2,3"));
}

TEST(DiagnosisSuggestions, KeysFollowTheKind) {
  using itemkind::ItemKind;
  const QSqlRecord drug = Row({{"OEP_ATC", "C07AB07"}, {"OEP_TTT", "210000001"}, {"MDD_ID", "MT0001"}});
  const QSqlRecord aid = Row({{"OEP_TTT", "310000001"}});
  struct Case {
    ItemKind kind;
    SuggestionKeys keys;
  };
  // Drugs and formulas take all three keys. A raw material drops the ATC, a recipe drops the
  // MDD_ID, a medical aid has only its own item number from the aid row, and a bath has none.
  const Case cases[] = {
      {ItemKind::Drug, {"C07AB07", "210000001", "MT0001"}},
      {ItemKind::Formula, {"C07AB07", "210000001", "MT0001"}},
      {ItemKind::RawMaterial, {"", "210000001", "MT0001"}},
      {ItemKind::MedicalAid, {"", "310000001", ""}},
      {ItemKind::Magistral, {"C07AB07", "210000001", ""}},
      {ItemKind::Bath, {"", "", ""}},
  };
  for (const Case& c : cases) {
    const SuggestionKeys k = SuggestionKeysFor(c.kind, drug, aid);
    EXPECT_EQ(k.atc, c.keys.atc) << itemkind::LogName(c.kind);
    EXPECT_EQ(k.ttt, c.keys.ttt) << itemkind::LogName(c.kind);
    EXPECT_EQ(k.mddId, c.keys.mddId) << itemkind::LogName(c.kind);
  }
}

TEST(DiagnosisDefaults, VisitSuggestionsRecipeAndFormulaDefault) {
  using itemkind::ItemKind;
  // The visit lists its diagnoses oldest first; the defaults reverse them, so I10H0 leads the BNO
  // list.
  const QVector<DiagnosisInput::VisitDiagnosis> visit{{"J0690", "Felső légúti hurut"}, {"I10H0", "Magasvérnyomás"}};
  const QString atc = QStringLiteral("I2510 Angina");
  const QStringList learned{QStringLiteral("K2100 Reflux"), atc};
  const QStringList eu{QStringLiteral("E1190 Diabetes"), QStringLiteral("E1090 Diabetes I")};
  const QStringList visitItems{"I10H0", "J0690"};
  struct Case {
    const char* what;
    DiagnosisInput in;
    std::optional<QStringList> bnoItems;
    std::optional<QString> bno;
    bool lookUp;
    QStringList suggestions;
    QString signa;
  };
  // A std::nullopt BNO leaves the field as it stands. The ATC suggestion is moved to the head of
  // the learned ones without a duplicate. EÜ indications replace every other suggestion and the
  // first one is picked. Formulas take U9990 without a lookup and always the formula signa. A
  // recipe brings its BNO and signa and shows no suggestions.
  const Case cases[] = {
      {"the ATC suggestion overrides the visit's diagnosis",
       {.kind = ItemKind::Drug, .sheetOpen = true, .visitDiagnoses = visit, .atcSuggestion = atc, .learned = learned},
       visitItems, "I2510", true, {kChooseEntry, atc, "K2100 Reflux"}, ""},
      {"a learned pair does not",
       {.kind = ItemKind::Drug, .sheetOpen = true, .visitDiagnoses = visit, .learned = learned},
       visitItems, std::nullopt, false, {kChooseEntry, "K2100 Reflux", atc}, ""},
      {"without a sheet the first suggestion is taken",
       {.kind = ItemKind::Drug, .typedBno = "J0690", .learned = learned},
       std::nullopt, "K2100", true, {kChooseEntry, "K2100 Reflux", atc}, ""},
      {"a repeated row keeps its diagnosis",
       {.kind = ItemKind::Drug, .repeat = true, .sheetOpen = true, .visitDiagnoses = visit, .typedBno = "M5410",
        .atcSuggestion = atc},
       std::nullopt, std::nullopt, false, {kChooseEntry, atc}, ""},
      {"EÜ support offers the indications only",
       {.kind = ItemKind::Drug, .sheetOpen = true, .visitDiagnoses = visit, .atcSuggestion = atc, .learned = learned,
        .euTicked = true, .euIndications = eu},
       visitItems, "E1190", true, {kNoChoiceEntry, eu[0], eu[1]}, ""},
      {"a medical aid has no indications",
       {.kind = ItemKind::MedicalAid, .sheetOpen = true, .learned = {"K2100 Reflux"}, .euTicked = true,
        .euIndications = eu},
       QStringList{}, "K2100", true, {kChooseEntry, "K2100 Reflux"}, ""},
      {"a recipe brings its own diagnosis",
       {.kind = ItemKind::Magistral, .sheetOpen = true, .visitDiagnoses = visit, .magiBno = "L3090",
        .atcSuggestion = atc, .signa = "Külsőleg"},
       visitItems, "L3090", true, {}, "Külsőleg"},
      {"a formula without a diagnosis gets U9990",
       {.kind = ItemKind::Formula, .signa = "Naponta"}, std::nullopt, "U9990", false, {kChooseEntry}, kFormulaSigna},
      {"a formula with a suggestion takes it",
       {.kind = ItemKind::Formula, .learned = {"K2100 Reflux"}}, std::nullopt, "K2100", true,
       {kChooseEntry, "K2100 Reflux"}, kFormulaSigna},
  };
  for (const Case& c : cases) {
    const DiagnosisDefaults d = DiagnosisDefaultsFor(c.in);
    EXPECT_EQ(d.bnoItems, c.bnoItems) << c.what;
    EXPECT_EQ(d.bno, c.bno) << c.what;
    EXPECT_EQ(d.lookUp, c.lookUp) << c.what;
    EXPECT_EQ(d.suggestionsShown, c.in.kind != ItemKind::Magistral) << c.what;
    EXPECT_EQ(d.suggestions, c.suggestions) << c.what;
    EXPECT_EQ(d.signa, c.signa) << c.what;
    // The name beside the list is the last diagnosis of the visit, when the list came from it.
    EXPECT_EQ(d.bnoName, c.bnoItems && !c.bnoItems->isEmpty() ? std::optional<QString>("Magasvérnyomás")
                                                              : std::nullopt)
        << c.what;
  }
}

TEST(AtcSuggestionCodes, LongestFirstShorterCodeWhole) {
  // Always five entries, each the code's left 7, 6, 5, 4 and 3 characters; a five-character code
  // repeats whole for the first three.
  EXPECT_EQ(AtcPrefixes("C07AB07"), QStringList({"C07AB07", "C07AB0", "C07AB", "C07A", "C07"}));
  EXPECT_EQ(AtcPrefixes("M01AE"), QStringList({"M01AE", "M01AE", "M01AE", "M01A", "M01"}));
}

TEST(PrescribingRight, CategoriesExamsAndWildcards) {
  // Category 5 (primary care) by the everyone exams; category 0 by a specific exam.
  const QVector<RightRow> rows{{5, 54298, 3}, {0, 2, 1}, {3, 1, 1}, {8, 1, 1}};
  EXPECT_EQ(EvaluateRights(rows, {}, true), (Rights{true, false, true}));      // only the wildcard row
  EXPECT_EQ(EvaluateRights(rows, {2}, true), (Rights{true, true, true}));      // the exam adds the direct right
  EXPECT_EQ(EvaluateRights(rows, {2}, false), Rights{});   // no category without GP
  // Each of these exam IDs is taken as a wildcard: a kind-4 row gives the direct right to a doctor
  // with no exams.
  for (int wildcard : {1, 54298, 71457})
    EXPECT_EQ(EvaluateRights({{0, wildcard, 4}}, {}, true), (Rights{true, true, false})) << wildcard;
  EXPECT_EQ(EvaluateRights({{0, 7, 1}}, {2}, true), Rights{});  // someone else's exam
  EXPECT_EQ(EvaluateRights({{5, 1, 2}}, {}, true), (Rights{true, false, false}));   // another right kind: allowed, neither way
  // A recommendation stays valid for the longest limit of the rows that count, wherever it stands.
  EXPECT_EQ(EvaluateRights({{5, 1, 3, 12}, {0, 2, 3, 6}, {0, 7, 3, 24}}, {2}, true), (Rights{true, false, true, 12}));
  // EU100 counts only with the first flag and EU90 only with the second.
  EXPECT_TRUE(PointCounts("EU100", true, false));
  EXPECT_FALSE(PointCounts("EU100", false, true));
  EXPECT_TRUE(PointCounts("EU90", false, true));
  EXPECT_FALSE(PointCounts("EU90", true, false));
}

}  // namespace rxformrules_test
