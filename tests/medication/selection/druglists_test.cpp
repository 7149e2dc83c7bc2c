// Drug selection's rules and lists on the sample master data: the tabs of each mode, the card
// rule, the cell colours, and the searches and filters as the dialog runs them.
#include <gtest/gtest.h>

#include <QSqlField>
#include <QStringList>
#include <QVariant>
#include <algorithm>

#include "medication/medfixture.h"
#include "medication/selection/druglists.h"
#include "medication/selection/drugselectrules.h"

namespace druglists_test {

using namespace drugselect;

// ---- Rules ---------------------------------------------------------------------------------------

TEST(DrugSelectRules, EachModeShowsItsTabsAndOkCaption) {
  // The tab pages are listed by number. The cases show that page 5 needs permanent rows, page 2
  // needs magistral, blank mode drops pages 5 and 6, a permanent-list pick drops 5 and 6, and a
  // public-healthcare pick keeps only 0, 1 and 3.
  struct Case {
    const char* name;
    Mode mode;
    QVector<int> pages;
    const char* ok;
    const char* caption;
  };
  // Starts from a mode with everything on, and each case below changes one flag of it.
  Mode all;
  all.magistralEnabled = all.medicalAidsEnabled = all.permanentEnabled = all.bathEnabled = true;
  all.patientHasPermanentDrugs = true;
  Mode noPermanentRows = all;
  noPermanentRows.patientHasPermanentDrugs = false;
  Mode noMagistral = all;
  noMagistral.magistralEnabled = false;
  Mode blank = all;
  blank.blank = true;
  Mode pickPermanent = all;
  pickPermanent.pick = DrugPick::PermanentList;
  Mode pickKgy = all;
  pickKgy.pick = DrugPick::Kgy;
  const Case cases[] = {
      {"normal", all, {0, 1, 2, 3, 4, 5, 6}, "Receptírás", "Gyógyszer választás:  Kiss Anna   45 év  "},
      {"no permanent drugs", noPermanentRows, {0, 1, 2, 3, 4, 6}, "Receptírás", nullptr},
      {"magistral off", noMagistral, {0, 1, 3, 4, 5, 6}, "Receptírás", nullptr},
      {"blank", blank, {0, 1, 2, 3, 4}, "Receptírás", "Gyógyszer választás:  bianco recept írása"},
      {"pick for permanent list", pickPermanent, {0, 1, 2, 3, 4}, "Kiválaszt", "Gyógyszer választás"},
      {"pick for public healthcare", pickKgy, {0, 1, 3}, "Kiválaszt", "Gyógyszer választás"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VisibleTabPages(TabVisibility(c.mode)), c.pages);
    EXPECT_EQ(OkCaption(c.mode), QString::fromUtf8(c.ok));
    // The caption is checked only where given. The normal form is the title, two blanks, the name,
    // three blanks and then the age text; blank and pick modes ignore name and age.
    if (c.caption) {
      EXPECT_EQ(Caption(c.mode, QStringLiteral("Kiss Anna"), QStringLiteral("45 év  ")), QString::fromUtf8(c.caption));
    }
  }
  // Neither a blank prescription nor a pick for the permanent list loads the patient's permanent
  // drugs.
  EXPECT_FALSE(LoadsPermanentDrugs(blank));
  EXPECT_FALSE(LoadsPermanentDrugs(pickPermanent));
  // The age text keeps its own trailing blanks and is padded further before "(Súly: date:
  // weight)".
  EXPECT_EQ(PaediatricAgeText("3 év  ", "2024.05.02", "14 kg"), QStringLiteral("3 év       (Súly: 2024.05.02: 14 kg)"));
}

TEST(DrugSelectRules, CardValidityWidthAndSearchKeys) {
  // A fixed day keeps the card checks independent of when the test runs.
  const QDate today(2025, 3, 10);
  // A card with no end date is valid, and an end date equal to today still counts.
  EXPECT_TRUE(KgyValid("K123", QDate(), today));               // no end date
  EXPECT_TRUE(KgyValid("K123", today, today));                 // ends today
  EXPECT_FALSE(KgyValid("K123", today.addDays(-1), today));    // ended yesterday
  // A number made only of blanks is invalid even with no end date.
  EXPECT_FALSE(KgyValid("   ", QDate(), today));
  // 1280 is the last screen width that gets the narrow dialog; 1281 gets the wide one.
  EXPECT_EQ(DialogWidth(1280), 1020);
  EXPECT_EQ(DialogWidth(1281), 1150);
  // On the drug tab the last flag decides; on the formula tab the middle one decides.
  EXPECT_TRUE(SearchTakesKey(pgDrugs, true, true));
  EXPECT_TRUE(SearchTakesKey(pgDrugs, false, true));
  EXPECT_FALSE(SearchTakesKey(pgDrugs, true, false));  // ATC or cost filter chosen
  EXPECT_TRUE(SearchTakesKey(pgFormulas, true, false));
  EXPECT_FALSE(SearchTakesKey(pgFormulas, false, true));
  // Maps sort columns to title columns: GYNEV to 0, TERDI to 8, NTK to 9.
  EXPECT_EQ(SortTitleColumn("GYNEV"), 0);
  EXPECT_EQ(SortTitleColumn("NTK"), 9);
  EXPECT_EQ(SortTitleColumn("TERDI"), 8);
}

// Each field takes the type of its value, and QVariantMap iterates by key, so fields come out
// sorted by name.
QSqlRecord DrugRecord(const QVariantMap& values) {
  QSqlRecord r;
  for (auto it = values.begin(); it != values.end(); ++it) {
    QSqlField f(it.key(), it.value().metaType());
    f.setValue(it.value());
    r.append(f);
  }
  return r;
}

TEST(DrugSelectRules, CellColoursFollowSupportCirculationPriceAndFocus) {
  // A baseline row with no HFIX type, in circulation, not deleted and priced below the limit, so
  // it has no colours of its own.
  const QVariantMap plain{{"NORM_TIP", "NOMIN"}, {"EUEM_TIP", "NT"}, {"EUKIEM_TIP", "NT"}, {"BESOROLAS", 10203},
                          {"FORGALOMBA", 1},     {"TKTORLES", ""},   {"OEP_FAB", 1200.0}};
  // Copies the baseline and overrides only the given columns, so each check changes one cause.
  auto with = [&](QVariantMap changes) {
    QVariantMap m = plain;
    for (auto it = changes.begin(); it != changes.end(); ++it) m[it.key()] = it.value();
    return DrugRecord(m);
  };
  // The 50000 / 50001 edge of the full-price column, only in that column.
  EXPECT_EQ(DrugCellStyle(with({{"OEP_FAB", 50001.0}}), dcFullPrice, false, 0).background, kMaroon);
  EXPECT_EQ(DrugCellStyle(with({{"OEP_FAB", 50001.0}}), dcFullPrice, false, 0).foreground, kWhite);
  EXPECT_FALSE(DrugCellStyle(with({{"OEP_FAB", 50000.0}}), dcFullPrice, false, 0).background.isValid());
  EXPECT_FALSE(DrugCellStyle(with({{"OEP_FAB", 50001.0}}), dcName, false, 0).background.isValid());
  // HFIX: the digit of the entitlement's position (1st, 3rd, 5th of 10203 = 1, 2, 3).
  struct Digit {
    int entitlement;
    const char* typeColumn;
    QColor background;
    bool bold;
  };
  // Digit 1 gives lime and bold, digit 2 gives lime, and digit 3 gives yellow.
  for (const Digit& d : {Digit{0, "NORM_TIP", kLime, true}, Digit{1, "EUEM_TIP", kLime, false},
                         Digit{2, "EUKIEM_TIP", kYellow, false}}) {
    SCOPED_TRACE(d.entitlement);
    const auto s = DrugCellStyle(with({{d.typeColumn, "HFIX"}}), dcName, false, d.entitlement);
    EXPECT_EQ(s.background, d.background);
    EXPECT_EQ(s.bold, d.bold);
    // Under another entitlement the row's HFIX of this one does not count.
    EXPECT_FALSE(DrugCellStyle(with({{d.typeColumn, "HFIX"}}), dcName, false, (d.entitlement + 1) % 3)
                     .background.isValid());
  }
  // With 40000, the digit under entitlement 0 is 4, and the cell turns red.
  EXPECT_EQ(DrugCellStyle(with({{"NORM_TIP", "HFIX"}, {"BESOROLAS", 40000}}), dcName, false, 0).background, kRed);
  // A "TT" deletion mark greys the text; leaving circulation greys the background.
  EXPECT_EQ(DrugCellStyle(with({{"TKTORLES", "TT"}}), dcName, false, 0).foreground, kGreyText);
  EXPECT_EQ(DrugCellStyle(with({{"FORGALOMBA", 0}}), dcName, false, 0).background, kGreyBackground);
  // Focus wins over the grey background and sets both colours.
  const auto focused = DrugCellStyle(with({{"FORGALOMBA", 0}}), dcName, true, 0);
  EXPECT_EQ(focused.background, kFocusBackground);
  EXPECT_EQ(focused.foreground, kFocusText);
}

// ---- Lists on the sample data ------------------------------------------------------------------------

class DrugListsTest : public medtest::MedicationFixture {
 protected:
  // Reads every row of a bound statement from the master data.
  static QVector<QSqlRecord> All(const gyogyadat_sql::BoundSql& s) { return druglists::ReadAll(Torzs(), s); }
  static QStringList Column(const QVector<QSqlRecord>& rows, const char* field) {
    QStringList v;
    for (const QSqlRecord& r : rows) v << r.value(field).toString();
    return v;
  }
  // Adds an OEP_TTT condition to the base drug statement and binds it as a value; returns an empty
  // record when no row matches.
  static QSqlRecord Drug(const char* oepTtt) {
    const auto rows = All({druglists::DrugBaseSql(false).sql + " and OEP_TTT = ?",
                           druglists::DrugBaseSql(false).values + QVariantList{QString::fromLatin1(oepTtt)}});
    return rows.value(0);
  }
};

TEST_F(DrugListsTest, SearchesTakeTypedTextLiterally) {
  const auto all = All(druglists::DrugSearch(false, {}, false));
  // The sample master data holds 300 drugs.
  ASSERT_EQ(all.size(), 300);
  // A name search is a case-insensitive prefix match on GYNEV.
  for (const char* typed : {"K", "kEl", "KELMIDEX"}) {
    SCOPED_TRACE(typed);
    const auto rows = All(druglists::DrugSearch(false, QString::fromUtf8(typed), false));
    ASSERT_FALSE(rows.isEmpty());
    for (const QString& n : Column(rows, "GYNEV")) EXPECT_TRUE(n.startsWith(typed, Qt::CaseInsensitive)) << n.toStdString();
  }
  // Substring of the active substance, anywhere in it.
  const auto substance = All(druglists::DrugSearch(false, "amidum", true));
  ASSERT_FALSE(substance.isEmpty());
  for (const QString& h : Column(substance, "HATOANYAG")) EXPECT_TRUE(h.contains("amidum")) << h.toStdString();
  // A quote, a backslash and the LIKE wildcards match only themselves.
  for (const char* typed : {"Kel'", "Kel\\", "%", "_elmi", "'", "\\"}) {
    SCOPED_TRACE(typed);
    EXPECT_TRUE(All(druglists::DrugSearch(false, QString::fromUtf8(typed), false)).isEmpty());
    EXPECT_TRUE(All(druglists::DrugSearch(false, QString::fromUtf8(typed), true)).isEmpty());
  }
  const QVariant original = Scalar(Torzs(), "SELECT GYNEV FROM Gyinfo WHERE OEP_TTT = '210000001'");
  // A temporary name with a quote, a backslash and a percent sign must be found by a lower-case
  // search exactly as typed. The original name is written back afterwards.
  Exec(Torzs(), "UPDATE Gyinfo SET GYNEV = ? WHERE OEP_TTT = '210000001'", {QStringLiteral("O'Brien\\ 50% kenőcs")});
  EXPECT_EQ(Column(All(druglists::DrugSearch(false, "o'brien\\ 50%", false)), "OEP_TTT"), QStringList{"210000001"});
  Exec(Torzs(), "UPDATE Gyinfo SET GYNEV = ? WHERE OEP_TTT = '210000001'", {original});
  // Formulas and raw materials.
  const auto formulas = All(druglists::FormulaSearch("nid"));
  ASSERT_FALSE(formulas.isEmpty());
  for (const auto& r : formulas) EXPECT_EQ(r.value("TIPUS").toString(), "T");
  // The raw-material search finds three "zincum" rows in the sample.
  EXPECT_EQ(All(druglists::RawMaterialSearch("zincum")).size(), 3);
  // Only those in circulation when asked.
  for (const auto& r : All(druglists::DrugSearch(true, {}, false))) EXPECT_NE(r.value("FORGALOMBA").toInt(), 0);
}

TEST_F(DrugListsTest, SearchesMatchInAnyCaseOverTheirOwnListsOnly) {
  const QStringList all = Column(All(druglists::DrugSearch(false, {}, false)), "OEP_TTT");
  // Mixed case still matches, and the hits come back in locale-aware name order.
  const QStringList names = Column(All(druglists::DrugSearch(false, "kELm", false)), "gyfullnev");
  ASSERT_FALSE(names.isEmpty());
  for (const QString& n : names) EXPECT_TRUE(n.startsWith("Kelmi")) << n.toStdString();
  QStringList sorted = names;
  std::sort(sorted.begin(), sorted.end(),
            [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
  EXPECT_EQ(names, sorted);
  // Accented capitals round-trip and match case-insensitively.
  const QStringList accented = Column(All(druglists::DrugSearch(false, "őrmi", false)), "GYNEV");
  ASSERT_FALSE(accented.isEmpty());
  EXPECT_TRUE(accented.first().startsWith("Őrmi"));
  const QStringList inCirculation = Column(All(druglists::DrugSearch(true, {}, false)), "FORGALOMBA");
  // The in-circulation list is strictly smaller than the whole list.
  EXPECT_LT(inCirculation.size(), all.size());
  EXPECT_FALSE(inCirculation.contains("0"));
  // The substance is matched anywhere in the text.
  const QStringList substances = Column(All(druglists::DrugSearch(false, "AMIDUM", true)), "HATOANYAG");
  ASSERT_FALSE(substances.isEmpty());
  // An upper-case substance search matches, and in the sample every hit is a two-substance text
  // joined by " és ".
  for (const QString& h : substances) EXPECT_TRUE(h.contains(" és ") && h.contains("amidum")) << h.toStdString();
  // An apostrophe is taken literally in both search kinds, and no sample name starts with "O'".
  EXPECT_TRUE(All(druglists::DrugSearch(false, "O'", false)).isEmpty());
  EXPECT_TRUE(All(druglists::DrugSearch(false, "O'", true)).isEmpty());
  // Every formula and only formulas; raw materials by name prefix.
  const QStringList formulas = Column(All(druglists::FormulaSearch({})), "TIPUS");
  // The sample has 15 formulas, and the formula list holds all of them and nothing else.
  EXPECT_EQ(formulas.size(), 15);
  EXPECT_EQ(formulas.count("T"), 15);
  // The raw-material search is a prefix match on the full name.
  const QStringList raw = Column(All(druglists::RawMaterialSearch("glycer")), "gyfullnev");
  ASSERT_FALSE(raw.isEmpty());
  for (const QString& r : raw) EXPECT_TRUE(r.startsWith("Glycerolum")) << r.toStdString();
}

TEST_F(DrugListsTest, PagesReadTheListInNameOrderWithoutGapsOrRepeats) {
  // Checks a full list and a filtered substance search, each sorted by name.
  for (const auto& statement : {druglists::DrugSearch(false, {}, false), druglists::DrugSearch(true, "olum", true)}) {
    SCOPED_TRACE(statement.sql.toStdString());
    const QStringList whole = Column(All(statement), "OEP_TTT");
    // More than 140 rows ensures at least three pages of 70.
    ASSERT_GT(whole.size(), 140);
    QStringList paged;
    for (int offset = 0;; offset += 70) {
      const auto page = druglists::ReadPage(Torzs(), statement, offset, 70);
      paged += Column(page, "OEP_TTT");
      // A short page ends the loop; if the list were a multiple of 70, one extra empty page would
      // end it.
      if (page.size() < 70) break;
    }
    // Equal lists mean the pages follow one stable order, with no row skipped or read twice.
    EXPECT_EQ(paged, whole);
  }
}

TEST_F(DrugListsTest, AtcGroupAndItsLabel) {
  const QSqlRecord drug = Drug("210000013");  // C09AA05
  // The group is every drug sharing the first five characters of the ATC code.
  const auto rows = All(druglists::AtcGroupList(false, drug.value("OEP_ATC").toString()));
  ASSERT_FALSE(rows.isEmpty());
  double previous = -1;
  for (const auto& r : rows) {
    EXPECT_TRUE(r.value("OEP_ATC").toString().startsWith("C09AA"));
    // Rows come back ascending by NTK.
    EXPECT_GE(r.value("NTK").toDouble(), previous);
    previous = r.value("NTK").toDouble();
  }
  // The label is the five-character group, two blanks, its name and "<--". An unknown code gives a
  // single blank.
  EXPECT_EQ(druglists::AtcLabelText(Torzs(), "C09AA05"), QStringLiteral("C09AA  ACE-gátlók <--"));
  EXPECT_EQ(druglists::AtcLabelText(Torzs(), "Z99ZZ01"), QStringLiteral(" "));
}

// Each case edits a copy of one sample drug in memory to give it a support type under one
// entitlement. It then checks which sort key the filter picks, whether it is an equivalence list,
// and which rows it lists.
TEST_F(DrugListsTest, CostEffectivenessUnderEachEntitlement) {
  struct Case {
    const char* name;
    int entitlement;
    QVariantMap changes;  // on a sample drug, to give it the support type wanted
    const char* sortKey;
    std::function<bool(const QSqlRecord&)> listed;
    bool equivalence;
  };
  const Case cases[] = {
      {"TFX general", 0, {{"NORM_TIP", "TFX"}, {"NORM_FIXID", 105}}, "TERDI",
       [](const QSqlRecord& r) { return r.value("NORM_FIXID").toInt() == 105; }, false},
      {"HFIX raised", 1, {{"EUEM_TIP", "HFIX"}, {"EUEM_FIXID", 201}}, "NTK",
       [](const QSqlRecord& r) { return r.value("EUEM_FIXID").toInt() == 201; }, false},
      {"TFX 100 %", 2, {{"EUKIEM_TIP", "TFX"}, {"EUKIEM_FIX", 300}}, "TERDI",
       [](const QSqlRecord& r) { return r.value("EUKIEM_FIX").toInt() == 300; }, false},
      {"NT without equivalence group", 0, {{"NORM_TIP", "NT"}, {"EGYENID", 0}, {"OEP_ATC", "C09AA05"}}, "NTK",
       [](const QSqlRecord& r) {
         const QString t = r.value("NORM_TIP").toString();
         return t != "TFX" && t != "HFIX" && r.value("OEP_ATC").toString().startsWith("C09AA");
       },
       false},
      {"NOMIN with equivalence group", 1, {{"EUEM_TIP", "NOMIN"}, {"EGYENID", 7}}, "NTK",
       [](const QSqlRecord& r) { return r.value("EGYENID").toInt() == 7; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QSqlRecord drug = Drug("210000013");
    // Only the record changes; the master data is untouched.
    for (auto it = c.changes.begin(); it != c.changes.end(); ++it) drug.setValue(it.key(), it.value());
    const druglists::CostFilter f = druglists::CostEffectiveness(false, c.entitlement, drug);
    EXPECT_EQ(f.sortKey, c.sortKey);
    EXPECT_EQ(f.equivalence, c.equivalence);
    const auto rows = All(f.statement);
    ASSERT_FALSE(rows.isEmpty());
    for (const auto& r : rows) EXPECT_TRUE(c.listed(r)) << r.value("OEP_TTT").toString().toStdString();
    // A TERDI sort must list rows ascending by the entitlement's own copayment column.
    if (QString(c.sortKey) == "TERDI") {
      const char* copay = druglists::Entitlement(c.entitlement).copaymentOrder;
      for (int i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1].value(copay).toDouble(), rows[i].value(copay).toDouble());
    }
  }
}

TEST_F(DrugListsTest, MedicalAidGroupsAndIsoFilter) {
  // The list starts with an "all" entry, and each deeper group level adds a leading blank before "
  // - ".
  const druglists::IsoGroups g = druglists::ReadIsoGroups(Torzs());
  ASSERT_EQ(g.items.size(), 14);
  EXPECT_EQ(g.items[0], QStringLiteral(" --- összes --- "));
  EXPECT_EQ(g.items[1], QStringLiteral("Személyes gyógykezelés segédeszközei (minta)"));
  EXPECT_EQ(g.items[2], QStringLiteral(" - Légzésterápia segédeszközei (minta)"));
  EXPECT_EQ(g.items[3], QStringLiteral("  - Inhalátorok tartozékai (minta)"));
  // An empty group lists all 40 medical aids in the sample.
  EXPECT_EQ(All(druglists::MedicalAidList({})).size(), 40);
  // A group code selects the aids whose ISO code starts with it.
  const auto group = All(druglists::MedicalAidList("0439"));
  ASSERT_EQ(group.size(), 8);
  for (const auto& r : group) EXPECT_TRUE(r.value("OEP_ISO").toString().startsWith("0439"));
  // A % in the group code is taken literally, so it matches nothing.
  EXPECT_TRUE(All(druglists::MedicalAidList("04%")).isEmpty());
}

}  // namespace druglists_test
