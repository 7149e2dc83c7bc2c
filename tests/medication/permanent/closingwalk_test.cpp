// The permanent list's closing check against the database: each rule stops the walk on its row
// with its message, and a passing list has its recommendation completed or cleared.
#include <gtest/gtest.h>

#include "medication/permanent/closingwalk.h"
#include "medication/permanent/permanentfixture.h"

namespace closingwalk_test {

using permanenttest::Item;

class ClosingWalk : public permanenttest::PermanentFixture {};

TEST_F(ClosingWalk, EachFailingRuleStopsOnItsRowWithItsMessage) {
  struct Case {
    const char* name;
    Item bad;
    QString message;  // empty: a question the user answers Yes to
    const char* field;
  };
  const QDate kelt(2026, 1, 31);
  const std::vector<Case> cases = {
      {"no diagnosis", {1, "Tesztol 10 mg", permanenttest::kPlain, "Ált", ""}, "Hibás BNO kód!", "BNO"},
      {"unknown diagnosis", {1, "Tesztol 10 mg", permanenttest::kPlain, "Ált", "Q9999"}, "Hibás BNO kód!", "BNO"},
      {"four months", {1, "Tesztol 10 mg", permanenttest::kPlain, "Ált", "I10H0", 4},
       "A hónap értéke (=hány havi adag) 1-3 között lehet.", "HANYHAVI"},
      {"unknown entitlement", {1, "Tesztol 10 mg", permanenttest::kPlain, "Közgyógy"}, "Ilyen jogcím nincs!", "JOGCIM"},
      {"Kgy not allowed", {1, "Nemkgy 5 mg", permanenttest::kNoKgy, "Kgy"}, "Nemkgy 5 mg\rNem írható ilyen jogcímen!",
       "JOGCIM"},
      {"Üzemi not allowed", {1, "Nemkgy 5 mg", permanenttest::kNoKgy, "Üzemi"},
       "Nemkgy 5 mg\rNem írható ilyen jogcímen!", "JOGCIM"},
      {"Kgy medical aid not allowed", {3, "Teszt mankó", permanenttest::kAid, "Kgy"},
       "Teszt mankó\rNem írható ilyen jogcímen!", "JOGCIM"},
      {"EÜ without any right", {1, "Tesztol 10 mg", permanenttest::kPlain, "Eü100"},
       "Tesztol 10 mg\rNem írható ilyen jogcímen!", "JOGCIM"},
      {"recommendation missing", {1, "Javasol 20 mg", permanenttest::kOnRecommendation, "Eü100"}, "", "JAVKELT"},
      {"months over the limit",
       {1, "Javasol 20 mg", permanenttest::kOnRecommendation, "Eü100", "I10H0", 1, 1, 1, 1, kelt, 13, "12345"},
       "Javasol 20 mg\rA javaslat érvényessége maximum 12 hónap lehet!", "JAVERV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Exec(Adat(), "DELETE FROM allgyogy");
    Add({1, "Alfa 1 mg", permanenttest::kPlain});  // a good row before it, sorted first
    Add(c.bad);
    messages_.Clear();
    if (c.message.isEmpty()) messages_.Yes();
    platform::ui::GridModel rows;
    Load(rows);
    QVector<QSqlRecord> read = Read(rows);
    const closingwalk::Result r = closingwalk::Walk(rows, read, rx_);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.row, 1);
    EXPECT_EQ(r.field, QString::fromLatin1(c.field));
    ASSERT_EQ(messages_.Messages().size(), 1u);
    if (!c.message.isEmpty()) {
      EXPECT_EQ(messages_.Last().text, c.message);
      EXPECT_EQ(messages_.Last().caption, "Hiba");
    } else {
      EXPECT_EQ(messages_.Last().caption, "Hiányzó adat");
    }
  }
}

TEST_F(ClosingWalk, PassingListIsCompletedAndSaved) {
  const QDate kelt(2026, 1, 31);
  // Lower-case diagnosis stored upper case; the limit fills in the end; typed months count.
  const int limit = Add({1, "Javasol 20 mg", permanenttest::kOnRecommendation, "Eü100", "i10h0", 1, 1, 1, 1, kelt,
                         QVariant(), "12345"});
  const int typed = Add({1, "Javasol 20 mg b", permanenttest::kOnRecommendation, "Eü100", "I10H0", 1, 1, 2, 1, kelt,
                         6, "12345"});
  // A drug the doctor may prescribe directly loses what was typed for a recommendation.
  const int direct = Add({1, "Direkt 1 mg", permanenttest::kDirect, "Eü100", "I10H0", 1, 1, 1, 1, kelt, 6, "12345",
                          QDate(2026, 7, 31)});
  // A medical aid's end is its date plus the typed months.
  const int aid = Add({3, "Teszt mankó", permanenttest::kAid, "Eü100", "I10H0", 1, 1, QVariant(), QVariant(), kelt,
                       3, "12345"});
  // Without a date nothing of the recommendation is kept.
  const int general = Add({1, "Tesztol 10 mg", permanenttest::kPlain, "Ált", "I10H0", 1, 1, 1, 1, QVariant(), 5,
                           "99999", QDate(2026, 2, 1)});
  platform::ui::GridModel rows;
  Load(rows);
  QVector<QSqlRecord> read = Read(rows);
  const closingwalk::Result r = closingwalk::Walk(rows, read, rx_);
  EXPECT_TRUE(r.ok);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text,
            "Direkt 1 mg\rEzt Ön felírhatja Eü. támogatással, nem kell hozzá javaslat!\rA beírt javaslati adatokat "
            "töröljük.");
  EXPECT_EQ(messages_.Last().caption, "Figyelem");

  EXPECT_EQ(Stored(limit).value("BNO").toString(), "I10H0");
  EXPECT_EQ(Stored(limit).value("JAVDAT").toDate(), QDate(2027, 1, 31));
  EXPECT_EQ(Stored(typed).value("JAVDAT").toDate(), QDate(2026, 7, 31));
  for (const char* f : {"JAVKELT", "JAVPECSET", "JAVDAT", "JAVERV"}) {
    EXPECT_TRUE(Stored(direct).value(f).isNull()) << f;
    EXPECT_TRUE(Stored(general).value(f).isNull()) << f;
  }
  EXPECT_EQ(Stored(aid).value("JAVDAT").toDate(), QDate(2026, 4, 30));
}

TEST_F(ClosingWalk, AnsweringNoToAMissingRecommendationGoesOn) {
  Add({1, "Javasol 20 mg", permanenttest::kOnRecommendation, "Eü100"});
  const int later = Add({1, "Zeta 1 mg", permanenttest::kPlain, "Ált", "I10H0", 9});
  messages_.No();
  platform::ui::GridModel rows;
  Load(rows);
  QVector<QSqlRecord> read = Read(rows);
  const closingwalk::Result r = closingwalk::Walk(rows, read, rx_);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(rows.Value(r.row, "ID").toInt(), later);
  EXPECT_EQ(messages_.Last().text, closingwalk::kBadMonths);
}

TEST_F(ClosingWalk, RecommendationCheckSetsTheRightsAndTheLargestLimit) {
  javkontroll::Result r = javkontroll::Jav_kontroll(rx_, 1, "Eü100", permanenttest::kOnRecommendation);
  EXPECT_TRUE(r.checked);
  EXPECT_TRUE(rx_.PermanentEntitlementAllowed);
  EXPECT_FALSE(rx_.EuRightDirect);
  EXPECT_TRUE(rx_.EuRightByRecommendation);
  EXPECT_EQ(rx_.RecommendationValidityMonths, 12);
  // "Emelt" counts only the points that are not EU100: none here.
  r = javkontroll::Jav_kontroll(rx_, 1, "Emelt", permanenttest::kOnRecommendation);
  EXPECT_FALSE(r.rights.allowed);
  EXPECT_FALSE(rx_.PermanentEntitlementAllowed);
  // A medical aid: its own flag.
  r = javkontroll::Jav_kontroll(rx_, 3, "Eü100", permanenttest::kAid);
  EXPECT_TRUE(rx_.PermanentEntitlementAllowed);
  r = javkontroll::Jav_kontroll(rx_, 3, "Emelt", permanenttest::kAid);
  EXPECT_FALSE(rx_.PermanentEntitlementAllowed);
  // Unknown product: the flag stays and the result says it was not checked.
  r = javkontroll::Jav_kontroll(rx_, 1, "Eü100", "219989999");
  EXPECT_FALSE(r.checked);
}

}  // namespace closingwalk_test
