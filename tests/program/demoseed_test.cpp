// The demo's own rows (db/demo, which scripts/run adds to the sample databases) loaded over
// fresh databases reach every dialog the demo's tour (docs/TOUR.md) names, as the program's
// own rules and readers judge them.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "certificates/birthplace.h"
#include "core/login/loginrules.h"
#include "patients/status/statusrules.h"
#include "platform/sql/sql.h"
#include "platform/sqldump/splitter.h"
#include "reports/osap/osapfile.h"
#include "support/database.h"
#include "support/messagescript.h"
#include "vaccination/usage/freevaccinations.h"

namespace {

void RunSeed(const QSqlDatabase& db, const QString& file) {
  QFile f(testsupport::SourceDir() + QStringLiteral("/db/demo/") + file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
  platform::sqldump::StatementSplitter split;
  split.Feed(QString::fromUtf8(f.readAll()));
  split.Finish();
  QString statement;
  while (split.Next(&statement)) platform::sql::Run(db, statement);
}

class DemoSeed : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FreshAllDatabases();
    adat_ = testsupport::Connect(QStringLiteral("demoseed_adat"), QString::fromLatin1(testsupport::kPracticeDb));
    torzs_ = testsupport::Connect(QStringLiteral("demoseed_torzs"), QStringLiteral("Torzsek"));
    RunSeed(torzs_, QStringLiteral("torzsek.sql"));
    RunSeed(adat_, QStringLiteral("practice.sql"));
  }
  QStringList Column(const QString& sql) const { return testsupport::RowTexts(adat_, sql); }

  QSqlDatabase adat_, torzs_;
  testsupport::MessageScript messages_;
};

TEST_F(DemoSeed, ReachesEveryDialogOfTheTour) {
  // Driving-licence and firearms examinations: every enrolled patient has a birth place.
  for (const QString& place : Column(QStringLiteral("SELECT SZULHELY FROM beteg ORDER BY betegID")))
    EXPECT_TRUE(birthplace::Recorded(place == QLatin1String("<NULL>") ? QString() : place));
  EXPECT_TRUE(messages_.Messages().empty());

  // Nursing menus: a nurse logs in with her own password.
  const QVector<loginrules::TNurseLogin> nurses = loginrules::ReadNurses(adat_);
  EXPECT_FALSE(nurses.isEmpty());
  const loginrules::TLoginDecision nurse =
      loginrules::Classify(QStringLiteral("apolo"), {}, loginrules::ReadPracticeLogin(adat_), nurses);
  EXPECT_GE(nurse.nurseIndex, 0);
  EXPECT_TRUE(loginrules::Classify(QStringLiteral("demo"), {}, loginrules::ReadPracticeLogin(adat_), nurses).accepted);

  // The OSAP questionnaire: the service code fills its two 9-digit fields.
  const QString serviceCode = Column(QStringLiteral("SELECT SZOLGKOD FROM praxadat")).value(0);
  osapfile::Questionnaire q;
  q.mf265 = serviceCode.left(9);
  q.mf080 = serviceCode.left(9);
  EXPECT_TRUE(osapfile::Problems(q).filter(QStringLiteral("9 számjegyű")).isEmpty()) << serviceCode.toStdString();

  // "5 éves adatlap": a five-year-old child whose stored status is the five-year examination.
  QSqlQuery child = platform::sql::Exec(
      adat_, QStringLiteral("SELECT b.SZULDATUM, s.STKOD FROM status s JOIN beteg b ON b.betegID=s.betegID "
                            "WHERE s.STKOD='8'"));
  ASSERT_TRUE(child.next());
  const QDate born = child.value(0).toDate();
  const QDate today = QDate::currentDate();
  const int years = today.year() - born.year() - (QDate(today.year(), born.month(), born.day()) > today ? 1 : 0);
  EXPECT_EQ(years, 5);
  EXPECT_TRUE(statusrules::LayoutOf(child.value(1).toString()).fiveYearSheet);

  // "Ingyenes oltások" over the last month lists the demo's free influenza vaccination.
  bool listed = false;
  for (int item = 0; item < freevaccinations::kProductCount; ++item)
    listed = listed || !freevaccinations::ReadList(adat_, item, today.addMonths(-1), today).empty();
  EXPECT_TRUE(listed);
}

}  // namespace
