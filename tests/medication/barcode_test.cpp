// The extra barcode: its fields, the recommendation and drug-data rules, the flags and the
// three errors.
#include <gtest/gtest.h>

#include "medication/extravonalkod.h"
#include "support/messagescript.h"

namespace {

using namespace extravonalkod;

// The worked example: 1 March 2024, no TAJ, J0690, "ALT", product 211111111, two packages, no
// recommendation, substitutable, drug data of 10 January 2024.
struct Input {
  QString taj = QStringLiteral("000000000");
  QString bno = QStringLiteral("J0690");
  quint8 entitlement = 1;
  QDate date{2024, 3, 1};
  quint8 substitutable = 1;
  QString product = QStringLiteral("211111111");
  quint16 quantity = 2;
  QString stamp;
  QDate recommendation;
  QDate drugData{2024, 1, 10};

  // The fixed "006" appears unchanged in every expected barcode, just before the drug-data digit.
  QString Build() const {
    return BuildExtraBarcode(taj, bno, entitlement, date, substitutable, product, quantity, stamp, recommendation,
                             QStringLiteral("006"), drugData);
  }
};

TEST(ExtraBarcode, WorkedExample) {
  testsupport::MessageScript script;
  // Reading the worked example: 061 is the day of the year (31 + 29 + 1). Then come the nine TAJ
  // zeros, 740690 for J0690, entitlement 1, the product, quantity 002, stamp 00000 and months 00.
  // Then 006, then 1 because the drug data is one full month old, and finally 2 for the flag bits
  // 010.
  EXPECT_EQ(Input{}.Build(), "0610000000007406901211111111002000000000612");
  EXPECT_TRUE(script.Messages().empty());
}

struct Case {
  const char* name;
  std::function<void(Input&)> change;
  const char* expected;
};

TEST(ExtraBarcode, FieldsAndRules) {
  // Each case differs from the worked example's 43 characters only in the changed fields. The day
  // of year runs from 001 to 366. Entitlement 10 and a quantity above 999 widen the barcode. A
  // six-character stamp keeps its last five digits. A recommendation 69 months old shows 69, while
  // 70 months shows 99. Newer drug data gives digit 0.
  const Case cases[] = {
      {"31 December of a leap year", [](Input& in) { in.date = {2024, 12, 31}; in.drugData = {2024, 12, 1}; },
       "3660000000007406901211111111002000000000602"},
      {"1 January", [](Input& in) { in.date = {2024, 1, 1}; in.drugData = {2023, 12, 15}; },
       "0010000000007406901211111111002000000000602"},
      {"entitlement 001 (public healthcare) is number 3", [](Input& in) { in.entitlement = 3; },
       "0610000000007406903211111111002000000000612"},
      {"entitlement 10 takes two digits", [](Input& in) { in.entitlement = 10; },
       "06100000000074069010211111111002000000000612"},
      {"quantity above 999 keeps all its digits", [](Input& in) { in.quantity = 1234; },
       "06100000000074069012111111111234000000000612"},
      {"recommendation 69 months old", [](Input& in) { in.stamp = "23456"; in.recommendation = {2018, 6, 1}; },
       "0610000000007406901211111111002234566900612"},
      {"recommendation 70 months old", [](Input& in) { in.stamp = "23456"; in.recommendation = {2018, 5, 1}; },
       "0610000000007406901211111111002234569900612"},
      {"stamp of six beginning with 1", [](Input& in) { in.stamp = "123456"; in.recommendation = {2024, 1, 15}; },
       "0610000000007406901211111111002234560100613"},
      {"stamp of six not beginning with 1", [](Input& in) { in.stamp = "234567"; in.recommendation = {2024, 1, 15}; },
       "0610000000007406901211111111002345670100612"},
      {"a short stamp without recommendation is ignored", [](Input& in) { in.stamp = "1234"; },
       "0610000000007406901211111111002000000000612"},
      {"H diagnosis, substitutable", [](Input& in) { in.bno = "E11H0"; },
       "0610000000006911001211111111002000000000616"},
      {"H diagnosis, substitutable, stamp beginning with 1",
       [](Input& in) { in.bno = "E11H0"; in.stamp = "123456"; in.recommendation = {2024, 1, 15}; },
       "0610000000006911001211111111002234560100617"},
      {"not substitutable, no H, no stamp", [](Input& in) { in.substitutable = 0; },
       "0610000000007406901211111111002000000000610"},
      {"drug data newer than the prescription", [](Input& in) { in.drugData = {2024, 3, 2}; },
       "0610000000007406901211111111002000000000602"},
      {"drug data exactly 9 months old", [](Input& in) { in.drugData = {2023, 6, 1}; },
       "0610000000007406901211111111002000000000692"},
  };
  // A fresh message script per case charges any stray message to that case alone.
  for (const Case& c : cases) {
    testsupport::MessageScript script;
    Input in;
    c.change(in);
    EXPECT_EQ(in.Build(), QString::fromUtf8(c.expected)) << c.name;
    EXPECT_TRUE(script.Messages().empty()) << c.name;
  }
}

TEST(ExtraBarcode, ErrorsShowTheirMessageAndGiveNoBarcode) {
  // Each error shows exactly one warning captioned Hiba and gives an empty barcode. Drug data 10
  // months old fails where 9 months passed above, and a null drug-data date fails the same way.
  const Case cases[] = {
      {"TAJ of eight characters", [](Input& in) { in.taj = "12345678"; }, "A TAJ hossza hibás!"},
      {"four-character stamp with a recommendation",
       [](Input& in) { in.stamp = "1234"; in.recommendation = {2024, 1, 15}; }, "A pecsétszám hibás!"},
      {"drug data 10 months old", [](Input& in) { in.drugData = {2023, 5, 1}; }, "A gyógyszer adatbázis túl régi!"},
      {"drug data date never read", [](Input& in) { in.drugData = QDate(); }, "A gyógyszer adatbázis túl régi!"},
  };
  for (const Case& c : cases) {
    testsupport::MessageScript script;
    Input in;
    c.change(in);
    EXPECT_TRUE(in.Build().isEmpty()) << c.name;
    ASSERT_EQ(script.Messages().size(), 1u) << c.name;
    EXPECT_EQ(script.Last().text, QString::fromUtf8(c.expected)) << c.name;
    EXPECT_EQ(script.Last().caption, "Hiba") << c.name;
    EXPECT_EQ(script.Last().icon, platform::ui::Icon::Warning) << c.name;
  }
}

// The overload with an output argument empties it even when it held text, here on a four-character
// TAJ.
TEST(ExtraBarcode, OutputArgumentIsEmptiedOnError) {
  testsupport::MessageScript script;
  QString barcode = QStringLiteral("left over");
  BuildExtraBarcode("1234", "J0690", 1, {2024, 3, 1}, 1, "211111111", 2, {}, {}, "006", {2024, 1, 10}, barcode);
  EXPECT_TRUE(barcode.isEmpty());
}

// Only whole months count, and the order of the dates does not matter: 31 January to 28 February
// is 0, to 31 March is 2, and 1 May 2018 to 1 March 2024 is 70.
TEST(ExtraBarcode, MonthsBetweenDates) {
  EXPECT_EQ(MonthsBetweenDates({2024, 5, 5}, {2024, 5, 5}), 0);
  EXPECT_EQ(MonthsBetweenDates({2023, 1, 31}, {2023, 2, 28}), 0);
  EXPECT_EQ(MonthsBetweenDates({2023, 1, 31}, {2023, 3, 31}), 2);
  EXPECT_EQ(MonthsBetweenDates({2023, 3, 31}, {2023, 1, 31}), 2);
  EXPECT_EQ(MonthsBetweenDates({2024, 3, 1}, {2018, 5, 1}), 70);
}

// From left to right, the flag bits read H diagnosis, substitutable, and six-character stamp
// beginning with 1; a lowercase h also counts. A five-character stamp or a two-character code sets
// no bit. BinaryTextToInt turns the bits into the barcode's last digit; it reads 0x1 as 1 and the
// empty text as 0.
TEST(ExtraBarcode, DiagnosisDigitsAndFlags) {
  EXPECT_EQ(BnoBarcodeDigits("E11H0"), "691100");
  EXPECT_EQ(BnoBarcodeDigits("J0690"), "740690");
  EXPECT_EQ(BnoBarcodeDigits("e11h0"), "1011100");
  EXPECT_EQ(BnoBarcodeDigits(""), "");
  EXPECT_EQ(BarcodeFlagBits("I10h0", 1, "123456"), "111");
  EXPECT_EQ(BarcodeFlagBits("I1090", 0, "12345"), "000");
  EXPECT_EQ(BarcodeFlagBits("I1", 1, "234567"), "010");
  EXPECT_EQ(BinaryTextToInt("110"), 6);
  EXPECT_EQ(BinaryTextToInt("111"), 7);
  EXPECT_EQ(BinaryTextToInt("0x1"), 1);
  EXPECT_EQ(BinaryTextToInt(""), 0);
}

}  // namespace
