#include <gtest/gtest.h>

#include "patients/enrolment/names.h"
#include "support/database.h"

namespace {

struct NameCase {
  const char* input;
  const char* normalized;
  const char* firstName;
};

TEST(Names, NormalizeAndFirstNameTable) {
  const NameCase cases[] = {
      // A hyphenated family name and three blanks: both parts capitalised, two blanks kept.
      {"kiss-nagy   éva", "Kiss-Nagy  Éva", "Éva"},
      {"", "", ""},
      {"    ", "", ""},
      // Four blanks become two; surrounding blanks go.
      {"  szabó    péter  ", "Szabó  Péter", "Péter"},
      {"KOVÁCS JÁNOS", "Kovács János", "János"},
      // Hungarian capitals after blanks and hyphens.
      {"őri-ürge ödön", "Őri-Ürge Ödön", "Ödön"},
      {"öreg ágnes", "Öreg Ágnes", "Ágnes"},
      {"nagy jánosné", "Nagy Jánosné", "Jánosné"},
      // One word.
      {"mária", "Mária", "Mária"},
      {"dr. tóth ilona", "Dr. Tóth Ilona", "Ilona"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(names::NormalizeName(QString::fromUtf8(c.input)), QString::fromUtf8(c.normalized));
    EXPECT_EQ(names::FirstNameOf(QString::fromUtf8(c.input)), QString::fromUtf8(c.firstName));
  }
}

class SexFromFirstNameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::FreshDatabase("Torzsek", "torzsek");
    QSqlDatabase torzs = testsupport::Connect("names_torzs", "Torzsek");
    names::SetFirstNames(names::LoadFirstNames(torzs));
  }
  static void TearDownTestSuite() { names::SetFirstNames({}); }
};

TEST_F(SexFromFirstNameTest, TableThenMarriedFormThenUndetermined) {
  struct Case {
    const char* name;
    int sex;
  } cases[] = {
      {"kovács jános", 0},        // "F" in the table
      {"SZABÓ ÉVA", 1},           // female in the table, found after normalising
      {"Tóth Kovácsné", 1},       // not in the table, married form
      {"Kiss Jenőné", 1},
      {"nagy né", 2},             // "Né" alone is capitalised and no longer ends in "né"
      {"Varga Xénia", 2},         // unknown
      {"", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(names::SexFromFirstName(QString::fromUtf8(c.name)), c.sex);
  }
}

TEST_F(SexFromFirstNameTest, LookupIsExactAfterNormalising) {
  // The table holds "Éva"; a name that only differs in an accent is not that name.
  EXPECT_EQ(names::SexFromFirstName(QStringLiteral("Kiss Eva")), 2);
  EXPECT_EQ(names::CurrentFirstNames().sexByName.value(QStringLiteral("Éva")), QStringLiteral("N"));
}

}  // namespace
