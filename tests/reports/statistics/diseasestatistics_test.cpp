// The annual disease statistics: code ranges, age bands, the programmes open at the end of the
// year, and the count columns rewritten whole, also when a run fails or two workstations count.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <optional>

#include "platform/sql/sql.h"
#include "reports/fixturemonth.h"
#include "reports/reportsfixture.h"
#include "reports/statistics/diseasestatistics.h"
#include "support/workstation.h"

namespace diseasestatisticstest {

using diseasestatistics::AgeGroup;
using reportstest::Insert;
using testsupport::S;

TEST(DiseaseStatisticsRules, RangesCompareCodesCharacterByCharacter) {
  struct Case {
    const char *code, *from, *to;
    bool in;
  } const cases[] = {
      {"E1190", "E10", "E14ZZ", true},  {"E10", "E10", "E14ZZ", true},    {"E14ZZ", "E10", "E14ZZ", true},
      {"E1490", "E10", "E14", false},   // a longer code sorts after its bound
      {"e1190", "E10", "E14ZZ", false},  // letter case counts
      {"E0990", "E10", "E14ZZ", false}, {"J44", "J44", "", true},
      {"J4490", "J44", "", false},       // an empty upper bound: that code alone
      {"J44", "", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(diseasestatistics::InRange(QString::fromLatin1(c.code), QString::fromLatin1(c.from), QString::fromLatin1(c.to)),
              c.in)
        << c.code << " in " << c.from << ".." << c.to;
}

TEST(DiseaseStatisticsRules, AgeBandsMeetAtEighteenAndNineteen) {
  struct Case {
    AgeGroup group;
    int age, band;
  } const cases[] = {
      {AgeGroup::Children, -1, -1}, {AgeGroup::Children, 0, 0},  {AgeGroup::Children, 1, 1},
      {AgeGroup::Children, 4, 1},   {AgeGroup::Children, 5, 2},  {AgeGroup::Children, 18, 3},
      {AgeGroup::Children, 19, -1}, {AgeGroup::Adults, 18, -1},  {AgeGroup::Adults, 19, 0},
      {AgeGroup::Adults, 74, 5},    {AgeGroup::Adults, 75, 6},   {AgeGroup::Adults, 104, 6},
  };
  for (const Case& c : cases)
    EXPECT_EQ(diseasestatistics::BandOfAge(c.group, c.age), c.band)
        << (c.group == AgeGroup::Children ? "children " : "adults ") << c.age;
  EXPECT_EQ(diseasestatistics::CountColumns(AgeGroup::Children),
            (QStringList{"HO0_11_F", "HO0_11_L", "EV1_4_F", "EV1_4_L", "EV5_14_F", "EV5_14_L", "EV15_18_F",
                         "EV15_18_L", "OSSZ_F", "OSSZ_L"}));
}

class DiseaseStatistics : public reportstest::ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    for (const char* table : {"evesjel", "evesjel2"})
      platform::sql::Exec(Torzs(), QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    Group("evesjel2", "Magasvérnyomás", "I10", "I15ZZ");
    Group("evesjel2", "Cukorbetegség", "E10", "E14ZZ", "E10", "E10ZZ");  // E10 lies in both ranges
    Group("evesjel2", "Elhízás", "E66", "");
    Group("evesjel", "Magasvérnyomás", "I10", "I15ZZ");
    Group("evesjel", "Elhízás", "E66", "");
  }
  static QSqlDatabase Torzs() { return adatok->Torzs(); }
  static void Group(const char* table, const char* name, const char* bno1, const char* bno2, const char* bno3 = "",
                    const char* bno4 = "") {
    Insert(Torzs(), table, {{"Betegseg", S(name)}, {"BNO1", bno1}, {"BNO2", bno2}, {"BNO3", bno3}, {"BNO4", bno4}});
  }
  int Patient(const QDate& birth, const QVariant& sex) {
    return Insert(Db(), "beteg", {{"NEV", S("Minta Beteg")}, {"SZULDATUM", birth}, {"NEM", sex}});
  }
  void Programme(int patient, const char* bno, const QDate& start, const QVariant& end = QVariant(QMetaType(QMetaType::QDate))) {
    Insert(Db(), "gondozas", {{"betegID", patient}, {"bno", bno}, {"KEZDETE", start}, {"vege", end}});
  }
  // The stored counts of a group, in print order.
  static std::vector<int> Stored(const char* table, const char* name) {
    const QStringList columns =
        diseasestatistics::CountColumns(QString::fromLatin1(table) == u"evesjel" ? AgeGroup::Children : AgeGroup::Adults);
    QSqlQuery q = platform::sql::Exec(
        Torzs(), QStringLiteral("SELECT %1 FROM %2 WHERE Betegseg=?").arg(columns.join(u','), QString::fromLatin1(table)),
        {S(name)});
    std::vector<int> values;
    if (q.next())
      for (int i = 0; i < columns.size(); ++i) values.push_back(q.value(i).toInt());
    return values;
  }
  static std::vector<int> Printed(const diseasestatistics::Row& row) {
    std::vector<int> values;
    for (size_t i = 0; i < row.male.size(); ++i) values.insert(values.end(), {row.male[i], row.female[i]});
    values.insert(values.end(), {row.TotalMale(), row.TotalFemale()});
    return values;
  }
  // A year with programmes at every boundary of 2024; its counts are below.
  void AddYear() {
    const int man18 = Patient(QDate(2006, 1, 1), "1");     // 18 by calendar years, 6939 days on Dec 31
    const int woman19 = Patient(QDate(2005, 12, 31), "2");  // 19
    const int babyGirl = Patient(QDate(2024, 12, 20), QVariant());  // no sex recorded: counted with the girls
    const int man75 = Patient(QDate(1949, 6, 1), "1");
    const int unborn = Patient(QDate(2025, 1, 2), "1");
    const int noBirth = Patient(QDate(), "1");
    const QDate start(2020, 3, 1);
    Programme(man18, "I1090", start);
    Programme(woman19, "I1090", start);
    Programme(woman19, "I1190", start, QDate(2025, 1, 1));  // ended in the next year: open on Dec 31
    Programme(woman19, "I1390", start, QDate(2024, 12, 31));  // ended on Dec 31: closed
    Programme(woman19, "I1490", QDate(2024, 12, 31));        // started on Dec 31
    Programme(woman19, "I1590", QDate(2025, 1, 1));          // started the next year
    Programme(babyGirl, "E66", QDate(2024, 12, 28));
    Programme(babyGirl, "E6600", QDate(2024, 12, 28));  // longer than the exact code of its group
    Programme(man75, "E1090", start);                   // in both ranges of its group: counted twice
    Programme(man75, "e1190", start);                   // lower case: outside E10..E14ZZ
    Programme(man75, "I10", start);
    Programme(unborn, "I10", start);
    Programme(noBirth, "I10", start);
    Programme(999999, "I10", start);  // no such patient
  }
};

TEST_F(DiseaseStatistics, CountsTheProgrammesOpenAtTheYearEndIntoBothTables) {
  AddYear();
  // Counts of an earlier run are replaced, not added to.
  platform::sql::Exec(Torzs(), QStringLiteral("UPDATE evesjel2 SET EV75_L=9, OSSZ_L=9"));
  //                                 19-24 25-34 35-44 45-54 55-64 65-74 75-   sums
  const std::vector<int> hypertension = {0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 3};
  const std::vector<int> diabetes = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0};
  const std::vector<int> obesity(16, 0);
  //                                        0-11h 1-4 5-14 15-18 sums
  const std::vector<int> childHypertension = {0, 0, 0, 0, 0, 0, 1, 0, 1, 0};
  const std::vector<int> childObesity = {0, 1, 0, 0, 0, 0, 0, 0, 0, 1};
  for (int run = 0; run < 2; ++run) {  // counting again gives the same numbers
    const auto adults = diseasestatistics::Recount(Db(), Torzs(), AgeGroup::Adults, 2024);
    ASSERT_EQ(adults.size(), 3u);
    EXPECT_EQ(adults[0].betegseg, S("Magasvérnyomás"));
    EXPECT_EQ(Printed(adults[0]), hypertension);
    EXPECT_EQ(Printed(adults[1]), diabetes);
    EXPECT_EQ(Printed(adults[2]), obesity);
    EXPECT_EQ(Stored("evesjel2", "Magasvérnyomás"), hypertension);
    EXPECT_EQ(Stored("evesjel2", "Cukorbetegség"), diabetes);
    EXPECT_EQ(Stored("evesjel2", "Elhízás"), obesity);

    const auto children = diseasestatistics::Recount(Db(), Torzs(), AgeGroup::Children, 2024);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(Stored("evesjel", "Magasvérnyomás"), childHypertension);
    EXPECT_EQ(Stored("evesjel", "Elhízás"), childObesity);
  }
}

TEST_F(DiseaseStatistics, AFailedRunLeavesTheTableAsItWas) {
  AddYear();
  diseasestatistics::Recount(Db(), Torzs(), AgeGroup::Adults, 2024);
  const std::vector<int> before = Stored("evesjel2", "Magasvérnyomás");
  platform::sql::Exec(Db(), QStringLiteral("DELETE FROM gondozas"));
  // The last row cannot be written: the rows before it must not keep this run's counts.
  platform::sql::Exec(Torzs(), QStringLiteral("CREATE TRIGGER evesjel2_refuse BEFORE UPDATE ON evesjel2 FOR EACH ROW "
                                              "IF NEW.BNO1 = 'E66' THEN SIGNAL SQLSTATE '45000'; END IF"));
  EXPECT_THROW(diseasestatistics::Recount(Db(), Torzs(), AgeGroup::Adults, 2024), platform::sql::SqlError);
  platform::sql::Exec(Torzs(), QStringLiteral("DROP TRIGGER evesjel2_refuse"));
  EXPECT_EQ(Stored("evesjel2", "Magasvérnyomás"), before);
}

TEST_F(DiseaseStatistics, ASecondWorkstationWaitsUntilTheFirstRunIsWritten) {
  AddYear();
  const auto expected2023 = diseasestatistics::Recount(Db(), Torzs(), AgeGroup::Adults, 2023);
  const auto expected2024 = diseasestatistics::Recount(Db(), Torzs(), AgeGroup::Adults, 2024);
  ASSERT_NE(Printed(expected2023[0]), Printed(expected2024[0]));  // the two years tell the runs apart

  using Rows = std::vector<diseasestatistics::Row>;
  // A workstation's run on two connections; the one it is watched on is its own, the other is
  // opened beside it.
  auto station = [](const char* name, int year, bool watchedOnPractice) {
    return [name, year, watchedOnPractice](const QSqlDatabase& own) {
      const QString otherName = QString::fromLatin1(name) + QStringLiteral("_other");
      struct Closer {
        QString name;
        ~Closer() { testsupport::CloseConnection(name); }
      } closer{otherName};
      const QSqlDatabase other = testsupport::OpenConnection(
          otherName, watchedOnPractice ? QStringLiteral("Torzsek") : QString::fromLatin1(testsupport::kPracticeDb));
      return watchedOnPractice ? diseasestatistics::Recount(own, other, AgeGroup::Adults, year)
                               : diseasestatistics::Recount(other, own, AgeGroup::Adults, year);
    };
  };
  // The first workstation is held in the middle of its run, while it reads the programmes.
  std::optional<testsupport::OtherWorkstation<Rows>> first, second;
  struct Unlock {  // before the workstations are waited for, also when the test stops early
    ~Unlock() { platform::sql::Exec(Db(), QStringLiteral("UNLOCK TABLES")); }
  } unlock;
  platform::sql::Exec(Db(), QStringLiteral("LOCK TABLES gondozas WRITE"));
  first.emplace("betstat_first", QString::fromLatin1(testsupport::kPracticeDb), station("betstat_first", 2024, true));
  ASSERT_TRUE(first->WaitUntilBlocked());
  second.emplace("betstat_second", QStringLiteral("Torzsek"), station("betstat_second", 2023, false));
  ASSERT_TRUE(second->WaitUntilBlocked());
  // The second waits before it has read or written anything: on the table's rows.
  const QString waitingIn =
      platform::sql::Scalar(Torzs(), QStringLiteral("SELECT INFO FROM information_schema.PROCESSLIST WHERE ID=?"),
                            {second->Id()})
          .toString();
  EXPECT_TRUE(waitingIn.contains(QStringLiteral("FROM evesjel2 FOR UPDATE"))) << waitingIn.toStdString();
  platform::sql::Exec(Db(), QStringLiteral("UNLOCK TABLES"));

  EXPECT_EQ(Printed(first->Result()[0]), Printed(expected2024[0]));
  const Rows written = second->Result();
  EXPECT_EQ(Printed(written[0]), Printed(expected2023[0]));
  for (const auto& row : written)  // the table holds the second run whole
    EXPECT_EQ(Stored("evesjel2", row.betegseg.toUtf8().constData()), Printed(row)) << row.betegseg.toStdString();
}

}  // namespace diseasestatisticstest
