// The vaccination entry's rules: the presets of each slot, the elderly's indications at 65 years
// and the timing of the monthly-report warning.
#include <gtest/gtest.h>

#include "support/text.h"
#include "vaccination/card/vaccinationrules.h"

using testsupport::S;
using vaccinereaders::Product;

namespace vaccinationrulestest {

// Slot 14 and slot 3 both have a product; slot 7 serves 7 and 11.
const std::vector<Product> kProducts = {
    {1, QStringLiteral("Infanrix hexa"), true, 3, QStringLiteral("im"), {}},
    {2, QStringLiteral("Prevenar 13"), true, 14, QStringLiteral("im"), {}},
    {3, QStringLiteral("Priorix"), true, 7, QStringLiteral("sc"), {}},
    {4, QStringLiteral("Tetraxim"), true, 10, QStringLiteral("id"), {}},
    {5, QStringLiteral("Boostrix"), true, 12, QStringLiteral("po"), {}},
    {10, QStringLiteral("Vaxigrip Tetra"), false, std::nullopt, QStringLiteral("im"), QStringLiteral("99901")},
    {12, QStringLiteral("Havrix 1440"), false, std::nullopt, QStringLiteral("im"), QStringLiteral("-")},
};

// items is the list offered when a slot has several products, and productId names the product
// whose batch memory fills the batch.
struct PresetCase {
  int slot;
  QStringList items;
  const char* text;
  const char* route;
  int productId;  // 0: no batch is offered
};

// Slots 1 and 2 get BCG under the skin with no product behind it. Slots 3 and 5 list the slot-14
// and slot-3 products and pick the slot-3 one. Slots 4 and 8 reuse slot 3's product, and slot 11
// reuses slot 7's. Slot 13 gets Engerix-B with no route, and slot 6 gets nothing.
TEST(SlotPresets, EachSlotPresetsItsProductRouteAndBatchSource) {
  const PresetCase cases[] = {
      {1, {}, "BCG", "sc", 0},
      {2, {}, "BCG", "sc", 0},
      {3, {"Prevenar 13", "Infanrix hexa"}, "Infanrix hexa", "im", 1},
      {5, {"Prevenar 13", "Infanrix hexa"}, "Infanrix hexa", "im", 1},
      {4, {}, "Infanrix hexa", "im", 1},
      {8, {}, "Infanrix hexa", "im", 1},
      {14, {}, "Prevenar 13", "im", 2},
      {7, {}, "Priorix", "sc", 3},
      {11, {}, "Priorix", "sc", 3},
      {10, {}, "Tetraxim", "id", 4},
      {12, {}, "Boostrix", "po", 5},
      {13, {}, "Engerix-B", "", 0},
      {6, {}, "", "", 0},
  };
  for (const PresetCase& c : cases) {
    const vaccinationrules::SlotPreset p = vaccinationrules::PresetForSlot(c.slot, kProducts);
    EXPECT_EQ(p.items, c.items) << c.slot;
    EXPECT_EQ(p.text, S(c.text)) << c.slot;
    EXPECT_EQ(p.route, S(c.route)) << c.slot;
    // A null product reads as 0 to match the "no batch" cases.
    EXPECT_EQ(p.product ? p.product->id : 0, c.productId) << c.slot;
  }
}

// With only the slot-14 product present, slot 3 still lists it but selects nothing. The empty
// route means the route already shown is kept.
TEST(SlotPresets, AMissingProductLeavesTheBoxEmptyAndTheRouteAsItWas) {
  const std::vector<Product> onlySlot14 = {kProducts[1]};
  const vaccinationrules::SlotPreset three = vaccinationrules::PresetForSlot(3, onlySlot14);
  EXPECT_EQ(three.items, QStringList{"Prevenar 13"});
  EXPECT_EQ(three.text, "");
  EXPECT_EQ(three.route, "");
  EXPECT_EQ(three.product, nullptr);
  EXPECT_EQ(vaccinationrules::PresetForSlot(7, onlySlot14).text, "");
}

// With the flag false the name matches in any case, as the product code lookup needs. With true it
// must match exactly, as the batch memory needs. A prefix never matches, and Havrix's
// one-character code "-" counts as no code.
TEST(ProductLookup, CaseMattersOnlyForTheBatchMemoryAndAOneCharacterCodeIsNoCode) {
  using vaccinationrules::FindProduct;
  EXPECT_EQ(FindProduct(kProducts, "vaxigrip tetra", false)->id, 10);
  EXPECT_EQ(FindProduct(kProducts, "vaxigrip tetra", true), nullptr);
  EXPECT_EQ(FindProduct(kProducts, "Vaxigrip Tetra", true)->id, 10);
  EXPECT_EQ(FindProduct(kProducts, "Vaxigrip", false), nullptr);
  EXPECT_EQ(vaccinationrules::OenoOf(FindProduct(kProducts, "Vaxigrip Tetra", false)), "99901");
  EXPECT_EQ(vaccinationrules::OenoOf(FindProduct(kProducts, "Havrix 1440", false)), "");
  EXPECT_EQ(vaccinationrules::OenoOf(nullptr), "");
}

// The test runs from the 65th birthday itself, so the day before is still under 65.
TEST(ElderlyIndications, FromTheSixtyFifthBirthdayOn) {
  using vaccinationrules::ElderlyOn;
  EXPECT_TRUE(ElderlyOn(QDate(2025, 3, 15), QDate(1960, 3, 15)));
  EXPECT_FALSE(ElderlyOn(QDate(2025, 3, 14), QDate(1960, 3, 15)));
  // Born on a leap day: the birthday of a common year is the last day of February.
  EXPECT_TRUE(ElderlyOn(QDate(2025, 2, 28), QDate(1960, 2, 29)));
  EXPECT_FALSE(ElderlyOn(QDate(2025, 2, 27), QDate(1960, 2, 29)));
  EXPECT_FALSE(ElderlyOn(QDate(), QDate(1930, 1, 1)));  // no valid date: nobody is elderly
}

// With now at 2026.03.10 15:00, each date is taken from its midnight. 3.8 is 63 hours back and
// 3.13 is 57 hours ahead, so both are due. 3.9 is 39 hours back and 3.12 is 33 hours ahead, so
// neither is due. From the menu every date is due.
TEST(ReportWarning, FromTheSheetOnlyForDosesTwoWholeDaysAwayFromTheMenuAlways) {
  const QDateTime now(QDate(2026, 3, 10), QTime(15, 0));
  struct Case {
    merkunit::Thonnan honnan;
    QDate date;
    bool due;
  };
  const Case cases[] = {
      {merkunit::fromRendel, QDate(2026, 3, 10), false},
      {merkunit::fromRendel, QDate(2026, 3, 9), false},
      {merkunit::fromRendel, QDate(2026, 3, 8), true},
      {merkunit::fromRendel, QDate(2026, 3, 12), false},  // 33 hours ahead
      {merkunit::fromRendel, QDate(2026, 3, 13), true},
      {merkunit::fromFomenu, QDate(2026, 3, 10), true},
      {merkunit::fromFomenu, QDate(2020, 1, 1), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(vaccinationrules::ReportWarningDue(c.honnan, c.date, now), c.due) << c.honnan << " " << c.date.toString().toStdString();
  // Only the mandatory wording (true) carries the "- ha Ön adta be -" clause.
  EXPECT_EQ(vaccinationrules::ReportWarningText(true),
            S("Ezt az oltást - ha Ön adta be - rendeléssel együtt kell szerepeltetni az OEP jelentésben!\r"
              "Ügyeljen arra, hogy az oltás dátumával rendelési lap is legyen rögzítve!"));
  EXPECT_EQ(vaccinationrules::ReportWarningText(false),
            S("Ezt az oltást rendeléssel együtt kell szerepeltetni az OEP jelentésben!\r"
              "Ügyeljen arra, hogy az oltás dátumával rendelési lap is legyen rögzítve!"));
}

}  // namespace vaccinationrulestest
