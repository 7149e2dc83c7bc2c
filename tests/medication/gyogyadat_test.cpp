// The drug data module against the sample master data: every design statement runs, and the
// search-as-you-type lists find what the user types.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSqlField>

#include "medication/gyogyadat.h"
#include "medfixture.h"

namespace {

using namespace gyogyadat_sql;

class DrugDataTest : public medtest::MedicationFixture {
 protected:
  static QStringList Column(const BoundSql& s, const char* column, Tgyogyadat::Query q = Tgyogyadat::Query::qGyogy) {
    Tgyogyadat module;
    QSqlQuery query = module.Open(q, s);
    QStringList values;
    while (query.next()) values << query.value(column).toString();
    return values;
  }
};

TEST_F(DrugDataTest, EveryDesignStatementRunsOnTheSampleData) {
  Tgyogyadat module;
  for (int i = 0; i < Tgyogyadat::kQueryCount; ++i) {
    const auto q = static_cast<Tgyogyadat::Query>(i);
    SCOPED_TRACE(Tgyogyadat::Def(q).name);
    QSqlQuery query;
    ASSERT_NO_THROW(query = module.Open(q));
    // The master tables carry sample rows; the practice's recipes start empty.
    if (q != Tgyogyadat::Query::qMagi) { EXPECT_TRUE(query.next()); }
  }
  // The computed columns of the drug lists.
  QSqlQuery q = module.Open(Tgyogyadat::Query::qGyogy,
                            {Tgyogyadat::Def(Tgyogyadat::Query::qGyogy).design.sql + " WHERE OEP_TTT = ?",
                             {QStringLiteral("210000011")}});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value("gyfullnev").toString(), q.value("GYNEV").toString() + ' ' + q.value("KISZ").toString());
  EXPECT_DOUBLE_EQ(q.value("norm_terdi").toDouble(), q.value("OEP_FAB").toDouble() - q.value("OEP_INB").toDouble());
  EXPECT_DOUBLE_EQ(q.value("eukiem_terdi").toDouble(), q.value("OEP_FAB").toDouble() - q.value("OEP_EU100B").toDouble());
}

TEST_F(DrugDataTest, NameSearchIsAPrefixMatchInAnyCaseOverDrugsOnly) {
  const QStringList all = Column(DrugNameSearch(false, ""), "OEP_TTT");
  EXPECT_EQ(all.size(), 300);  // the sample's drugs; formulas and "A" rows are not listed
  const QStringList names = Column(DrugNameSearch(false, "kELm"), "gyfullnev");
  ASSERT_FALSE(names.isEmpty());
  for (const QString& n : names) EXPECT_TRUE(n.startsWith("Kelmi")) << n.toStdString();
  QStringList sorted = names;
  std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
  EXPECT_EQ(names, sorted);
  // Accented capitals round-trip and match case-insensitively.
  const QStringList accented = Column(DrugNameSearch(false, "őrmi"), "GYNEV");
  ASSERT_FALSE(accented.isEmpty());
  EXPECT_TRUE(accented.first().startsWith("Őrmi"));
  // Only those in circulation when asked.
  const QStringList inCirculation = Column(DrugNameSearch(true, ""), "FORGALOMBA");
  EXPECT_LT(inCirculation.size(), all.size());
  EXPECT_FALSE(inCirculation.contains("0"));
}

TEST_F(DrugDataTest, SubstanceSearchFindsTheTextAnywhere) {
  const QStringList substances = Column(DrugSubstanceSearch(false, "AMIDUM"), "HATOANYAG");
  ASSERT_FALSE(substances.isEmpty());
  for (const QString& s : substances) EXPECT_TRUE(s.contains(" és ") && s.contains("amidum")) << s.toStdString();
}

TEST_F(DrugDataTest, TypedQuotesAndWildcardsAreTakenLiterally) {
  for (const char* typed : {"O'", "'", "%", "_elmi", "\\"}) {
    QStringList names;
    ASSERT_NO_THROW(names = Column(DrugNameSearch(false, typed), "GYNEV")) << typed;
    EXPECT_TRUE(names.isEmpty()) << typed;
    ASSERT_NO_THROW(names = Column(DrugSubstanceSearch(false, typed), "GYNEV")) << typed;
    EXPECT_TRUE(names.isEmpty()) << typed;
  }
}

TEST_F(DrugDataTest, FormulaAndRawMaterialLists) {
  const QStringList formulas = Column(FormulaNameSearch(""), "TIPUS", Tgyogyadat::Query::qTapszer);
  EXPECT_EQ(formulas.size(), 15);
  EXPECT_EQ(formulas.count("T"), 15);
  const QStringList raw = Column(RawMaterialNameSearch("glycer"), "gyfullnev", Tgyogyadat::Query::qAlapanyag);
  ASSERT_FALSE(raw.isEmpty());
  for (const QString& r : raw) EXPECT_TRUE(r.startsWith("Glycerolum")) << r.toStdString();
}

TEST_F(DrugDataTest, ScrollShowsTheSupportOfTheChosenEntitlement) {
  QSqlRecord row;
  row.append(QSqlField("NORM_TIP", QMetaType(QMetaType::QString)));
  row.append(QSqlField("EUEM_TIP", QMetaType(QMetaType::QString)));
  row.append(QSqlField("EUKIEM_TIP", QMetaType(QMetaType::QString)));
  row.setValue("NORM_TIP", "HFIX");
  row.setValue("EUEM_TIP", "TFX");
  row.setValue("EUKIEM_TIP", "NT");
  Tgyogyadat module;
  module.qGyogyAfterScroll(row);  // no drug selection: nothing to do
  QLabel label;
  int entitlement = 0;
  module.SetSupportLabel(&label, [&entitlement] { return entitlement; });
  const std::pair<int, const char*> cases[] = {
      {0, "Támogatás: hatóanyag alapú fix"}, {1, "Támogatás: terápiás fix"}, {2, "Támogatás: nincs"}};
  for (const auto& [index, text] : cases) {
    entitlement = index;
    module.qGyogyAfterScroll(row);
    EXPECT_EQ(label.text(), QString::fromUtf8(text)) << index;
  }
  row.setValue("NORM_TIP", "NOMIN");
  entitlement = 0;
  module.qGyogyAfterScroll(row);
  EXPECT_EQ(label.text(), "Támogatás: nominális");
}

}  // namespace
