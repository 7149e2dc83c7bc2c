// The drug data module against the sample master data: every design statement runs, and the
// scroll handler shows the support of the chosen entitlement.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSqlField>

#include "medication/gyogyadat.h"
#include "medfixture.h"

namespace {

using namespace gyogyadat_sql;

class DrugDataTest : public medtest::MedicationFixture {
 protected:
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
