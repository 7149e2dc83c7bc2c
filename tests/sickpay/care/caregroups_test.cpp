// The care-programme groups: the age class at the 216-month line, the codes an item stores and
// selects, the names each list gives a code, and the counts of the list of everyone.
#include "sickpay/care/caregroups.h"

#include <gtest/gtest.h>

#include "support/text.h"

namespace {

using caregroups::AgeClass;
using testsupport::S;

// The class is B only from the day after the 18th birthday. For a leap-day child born 2008-02-29,
// that day is 2026-03-01, not 2026-02-28. A missing birth date counts as B.
TEST(CareGroups, AgeClassTurnsBOnlyAfterTheEighteenthBirthday) {
  // A fixed date keeps the cases independent of the day the test runs.
  const QDate today(2026, 12, 14);
  const struct {
    QDate birth;
    QDate on;
    AgeClass expected;
  } cases[] = {
      {QDate(2008, 12, 13), today, AgeClass::B},  // turned 18 yesterday
      {QDate(2008, 12, 14), today, AgeClass::A},  // turns 18 today
      {QDate(2008, 12, 15), today, AgeClass::A},
      {QDate(1950, 1, 1), today, AgeClass::B},
      // A leap-day child's 216 months end on the last day of February.
      {QDate(2008, 2, 29), QDate(2026, 2, 28), AgeClass::A},
      {QDate(2008, 2, 29), QDate(2026, 3, 1), AgeClass::B},
      {QDate(), today, AgeClass::B},
  };
  for (const auto& c : cases)
    EXPECT_EQ(caregroups::AgeClassOn(c.birth, c.on), c.expected) << c.birth.toString().toStdString();
}

// Item i stores the number i+1, zero-padded, followed by the class letter, e.g. item 6 of class B
// gives "07B". Item 7 stores "000" for both classes, and ItemOfCode maps each code back.
TEST(CareGroups, ItemsStoreAndSelectTheirCodes) {
  const struct {
    int item;
    AgeClass ageClass;
    const char* code;
  } cases[] = {
      {0, AgeClass::A, "01A"}, {1, AgeClass::A, "02A"}, {1, AgeClass::B, "02B"},
      {6, AgeClass::B, "07B"}, {7, AgeClass::A, "000"}, {7, AgeClass::B, "000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(caregroups::GroupCode(c.item, c.ageClass), c.code);
    EXPECT_EQ(caregroups::ItemOfCode(c.code), c.item) << c.code;
  }
  // A code without its class letter still gives its item: "05" is item 4. "08A" and the empty code
  // give no item.
  EXPECT_EQ(caregroups::ItemOfCode("05"), 4);
  EXPECT_EQ(caregroups::ItemOfCode("08A"), std::nullopt);
  EXPECT_EQ(caregroups::ItemOfCode(""), std::nullopt);

  // Items 0, 1 and 3 are named for the age class; the others are the same for both.
  const QStringList a = caregroups::DialogItems(AgeClass::A);
  const QStringList b = caregroups::DialogItems(AgeClass::B);
  EXPECT_EQ(
      a, QStringList({S("Obesitas, hypertonia"), S("Szív-érrendszeri"), S("Diabetes mellitus"), S("Asthma, allergia"),
                      S("Mozgásszervi kórállapot"), S("Daganatos betegség"), S("Pszichiátriai betegség"), S("Egyéb")}));
  EXPECT_EQ(b[0], S("Hypertonia"));
  EXPECT_EQ(b[1], S("Ischaemiás szívbetegség"));
  EXPECT_EQ(b[3], S("Asthma bronchiale"));
  for (int i : {2, 4, 5, 6, 7}) EXPECT_EQ(a[i], b[i]);
}

// The patient's list and the list of everyone differ only for 01B, 02B and 04B. Unknown codes such
// as "08A" and "" are named "egyéb" like "000".
TEST(CareGroups, EachListNamesACodeItsOwnWay) {
  using caregroups::ListKind;
  const struct {
    const char* code;
    const char* patient;
    const char* everyone;
  } cases[] = {
      {"01A", "Obesitas, hypertonia", "Obesitas, hypertonia"},
      {"01B", "Hypertonia", "Felnőtt hypertonia"},
      {"02B", "Ischaemiás szívbetegség", "Szív-érrendszeri"},
      {"04B", "Asthma bronchiale", "Asthma, allergia"},
      {"05A", "Mozgásszervi", "Mozgásszervi"},
      {"07B", "Pszichiátriai", "Pszichiátriai"},
      {"000", "egyéb", "egyéb"},
      {"08A", "egyéb", "egyéb"},
      {"", "egyéb", "egyéb"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(caregroups::GroupName(c.code, ListKind::Patient), S(c.patient)) << c.code;
    EXPECT_EQ(caregroups::GroupName(c.code, ListKind::Everyone), S(c.everyone)) << c.code;
  }
}

TEST(CareGroups, CountsGoByLineAndTheTotalCountsEveryRow) {
  // Worked counts: 01A gives Obesitas 1, the two 01B give Felnőtt hypertonia 2, 02A and 02B
  // together give Szív 2, lower-case "05b" still counts under Mozgásszervi, and "000" gives Egyéb
  // 1.
  const caregroups::Counts c = caregroups::CountGroups({"02B", "02A", "01A", "01B", "01B", "000", "05b", "09X", ""});
  // The total is 9, the number of rows. It includes "09X" and "", which fall on no line.
  EXPECT_EQ(c.total, 9);
  QStringList texts;
  // perLine is indexed in step with CountLines, and each caption already carries its colon and
  // padding.
  for (size_t i = 0; i < c.perLine.size(); ++i)
    texts << caregroups::CountLines()[i].caption + QString::number(c.perLine[i]);
  EXPECT_EQ(texts,
            QStringList({S("Obesitas, hypertonia:   1"), S("Felnőtt hypertonia:   2"), S("Szív-érrendszeri:   2"),
                         S("Diabetes mellitus:   0"), S("Asthma, allergia:   0"), S("Mozgásszervi:   1"),
                         S("Daganatos:   0"), S("Pszichiátriai:   0"), S("Egyéb:   1")}));
}

}  // namespace
