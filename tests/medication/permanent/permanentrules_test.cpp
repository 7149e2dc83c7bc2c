// The permanent medications' rules without the database: the recommendation's end and limit,
// the rights of recommendation rows, the entitlement codes, and what a batch-printed item
// carries (heading, supply days, redeem dates, copies, barcode, card text, therapy line).
#include <QSqlField>
#include <gtest/gtest.h>

#include "medication/permanent/permanentrules.h"

namespace permanentrules_test {

using namespace permanent;

TEST(PermanentRules, RecommendationEndKeepsTheDayOrTakesTheMonthsLastDay) {
  EXPECT_EQ(RecommendationEnd(QDate(2026, 1, 31), 6), QDate(2026, 7, 31));
  EXPECT_EQ(RecommendationEnd(QDate(2026, 8, 31), 6), QDate(2027, 2, 28));
  EXPECT_EQ(RecommendationEnd(QDate(2027, 8, 31), 6), QDate(2028, 2, 29));
  EXPECT_EQ(RecommendationEnd(QDate(2026, 3, 15), 12), QDate(2027, 3, 15));
  EXPECT_FALSE(RecommendationEnd(QDate(), 6).isValid());
}

TEST(PermanentRules, RightsTakeTheLargestRecommendationLimitOfTheRowsThatCount) {
  const QVector<RightRow> rows = {
      {5, 1, 3, 6},        // primary care, every doctor, on recommendation, 6 months
      {0, 71457, 3, 12},   // specialist category, every doctor, 12 months
      {3, 1, 3, 24},       // a category a primary-care prescriber never counts in
      {5, 4, 1, 0},        // direct, but only with exam 4
  };
  EXPECT_EQ(EvaluateJavRights(rows, {}, true), (JavRights{true, false, true, 12}));
  EXPECT_EQ(EvaluateJavRights(rows, {4}, true), (JavRights{true, true, true, 12}));
  // Without the primary-care categories nothing counts.
  EXPECT_EQ(EvaluateJavRights(rows, {4}, false), JavRights{});
}

TEST(PermanentRules, ValidityWithinTheLimit) {
  const QDate kelt(2026, 1, 31);
  struct Case {
    int javerv, limit;
    bool refused;
    QDate end;
  } cases[] = {
      {0, 12, false, QDate(2027, 1, 31)},   // no months typed: the limit
      {6, 12, false, QDate(2026, 7, 31)},   // typed months
      {12, 12, false, QDate(2027, 1, 31)},
      {13, 12, true, QDate()},              // over the limit
      {24, 999, false, QDate()},            // unlimited: nothing stored
      {0, 0, false, QDate()},               // no limit known
  };
  for (const Case& c : cases) {
    const ValidityCheck v = CheckValidity(kelt, c.javerv, c.limit);
    EXPECT_EQ(v.refused, c.refused) << c.javerv << "/" << c.limit;
    EXPECT_EQ(v.end, c.end) << c.javerv << "/" << c.limit;
  }
}

TEST(PermanentRules, EntitlementCodesAndTheirCardForms) {
  struct Case {
    const char* jogcim;
    Entitlement e;
  } cases[] = {{"Ált", {"ALT", 1}},     {"Kgy", {"001", 3}},   {"Eü100", {"002", 5}}, {"Emelt", {"003", 6}},
               {"Üzemi", {"005", 4}},   {"Egyedi", {"991", 10}}, {"", {"ALT", 1}},    {"Közgyógy", {"ALT", 1}}};
  for (const Case& c : cases) EXPECT_EQ(EntitlementOrGeneral(QString::fromUtf8(c.jogcim)), c.e) << c.jogcim;
  EXPECT_FALSE(EntitlementOf(QStringLiteral("xyz")).has_value());
  EXPECT_EQ(WithKgy({"003", 6}), (Entitlement{"011", 9}));
  EXPECT_EQ(WithKgy({"002", 5}), (Entitlement{"012", 8}));
  EXPECT_EQ(WithKgy({"001", 3}), (Entitlement{"001", 3}));
}

TEST(PermanentRules, HeadingByKindCodeAndName) {
  EXPECT_EQ(HeadingText(1, "", "210000001", "Tesztol", 2), "Scat. orig. No. II (duas)");
  EXPECT_EQ(HeadingText(1, "Amp. orig. No.", "210000001", "Tesztol", 3), "Amp. orig. No. III (tres)");
  EXPECT_EQ(HeadingText(3, "", "310000001", "Mankó", 1), "No. I (unam)");
  // A code below 150000000 prints digits, an oxygen the words again.
  EXPECT_EQ(HeadingText(1, "", "110000001", "Acidum boricum", 2), "Scat. orig. No. 2");
  EXPECT_EQ(HeadingText(1, "No.", "110000002", "Oxygenium medicinale", 2), "No. II (duas)");
  EXPECT_EQ(HeadingText(4, "No.", "maginev", "Kenőcs", 1), "");
}

TEST(PermanentRules, SupplyRedeemDatesAndTheFortyFiveDayRule) {
  const QDate visit(2026, 3, 1);
  // 30 tablets, 1 a day, one package: 30 days.
  const int days = SupplyDays("Oralis", 30, 1, 1, 1);
  EXPECT_EQ(days, 30);
  EXPECT_EQ(SuppliedText(1, 3, days, 60000, visit), "     Kiváltható: 2026.03.01 -tól");
  EXPECT_EQ(SuppliedText(2, 3, days, 60000, visit), "     Kiváltható: 2026.03.31 -tól");
  EXPECT_EQ(SuppliedText(3, 3, days, 60000, visit), "     Kiváltható: 2026.04.30 -tól");
  // Cheaper, or one copy only: no redeem date; above 30 days the supply is said.
  EXPECT_EQ(SuppliedText(2, 3, 45, 40000, visit), "Ellátva: 45 napra");
  EXPECT_EQ(SuppliedText(1, 1, 60, 90000, visit), "Ellátva: 60 napra");
  // Unknown supply counts 30 days a copy.
  EXPECT_EQ(SuppliedText(3, 3, 0, 60000, visit), "     Kiváltható: 2026.04.30 -tól");
  EXPECT_EQ(SupplyDays("Oralis", 30, 3, 2, 1), 45);
  EXPECT_EQ(SupplyDays("Injekció", 30, 3, 2, 1), 0);
  EXPECT_EQ(SupplyDays("Oralis", 30, 3, 0, 1), 0);
  EXPECT_TRUE(CopyPrinted(3, 44));
  EXPECT_FALSE(CopyPrinted(3, 45));
  EXPECT_TRUE(CopyPrinted(2, 90));
  EXPECT_TRUE(CopyPrinted(1, 90));
}

TEST(PermanentRules, ItemBarcodeCardAndTherapyTexts) {
  EXPECT_EQ(ItemText(2, 1, "tabletta", "étkezés után"), "DS: 2 x 1 tabletta étkezés után");
  EXPECT_EQ(ItemText(0.5, 1, "tabletta", "este"), "DS: este");
  EXPECT_EQ(ItemText(1, 0.5, "ml", "reggel"), "DS: 1 x 0,5 ml reggel");
  EXPECT_EQ(BarcodeProductCode(1, "210000001", 1234), "000001234");
  EXPECT_EQ(BarcodeProductCode(1, "110000001", 1234), "110000001");  // raw material: its own code
  EXPECT_EQ(BarcodeProductCode(2, "220000001", 0), "220000001");
  EXPECT_EQ(BarcodeProductCode(3, "310000001", 0), "000000000");
  EXPECT_EQ(KgyNumberText("123456789012"), "KGY 1  2  3  4  5  6  7  8  9  0  1  2");
  EXPECT_EQ(TherapyText(" Pihenés ", " Tesztol ", "DS: 1 x 1 tabletta reggel"), "Pihenés Tesztol 1 x 1 tabletta reggel,");
}

TEST(PermanentRules, RecommendationEndColour) {
  const QDate today(2026, 6, 1);
  EXPECT_EQ(JavdatColor(QDate(2026, 5, 31), today), QColor(Qt::red));
  EXPECT_EQ(JavdatColor(QDate(2026, 6, 30), today), QColor(Qt::yellow));  // 29 days ahead
  EXPECT_EQ(JavdatColor(QDate(2026, 6, 1), today), QColor(Qt::yellow));   // today: not passed yet
  EXPECT_FALSE(JavdatColor(QDate(2026, 7, 1), today).isValid());          // 30 days ahead
  EXPECT_FALSE(JavdatColor(QDate(), today).isValid());
  QSqlRecord row;
  row.append(QSqlField(QStringLiteral("JAVDAT"), QMetaType(QMetaType::QDate)));
  row.setValue(0, QDate(2026, 5, 1));
  EXPECT_EQ(PermanentCellStyle(row, "JAVDAT", today).background, QColor(Qt::red));
  EXPECT_EQ(PermanentCellStyle(row, "PRINTMENNY", today).background, kCream);
  EXPECT_FALSE(PermanentCellStyle(row, "GYNEV", today).background.isValid());
}

TEST(PermanentRules, SuppliedUntilFromTheLatestPrescriptionDay) {
  EXPECT_EQ(SuppliedUntil(QDate(2026, 1, 10), 2, 30, 2, 1), QDate(2026, 2, 9));  // 60 doses, 2 a day
  EXPECT_EQ(SuppliedUntil(QDate(2026, 1, 10), 1, 28, 3, 1), QDate(2026, 1, 19));  // 9.33 days: 9
  EXPECT_FALSE(SuppliedUntil(QDate(2026, 1, 10), 1, 0, 1, 1).isValid());
  EXPECT_FALSE(SuppliedUntil(QDate(2026, 1, 10), 1, 30, 1, 0).isValid());
}

}  // namespace permanentrules_test
