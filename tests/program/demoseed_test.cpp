// The demo's own rows (db/demo, which scripts/run adds to the sample databases) loaded over
// fresh databases reach every dialog the demo's tour (docs/TOUR.md) names, as the program's
// own rules and readers judge them; and every code and menu path the tours name is there.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "allservices.h"
#include "certificates/birthplace.h"
#include "core/adatok.h"
#include "core/login/loginrules.h"
#include "core/mainwindow/mainmenu.h"
#include "core/routines/forms.h"
#include "core/routines/lookups.h"
#include "patients/status/statusrules.h"
#include "platform/sql/sql.h"
#include "platform/sqldump/splitter.h"
#include "reports/osap/osapfile.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/messagescript.h"
#include "vaccination/card/vaccinereaders.h"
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
  void TearDown() override {
    delete adatok;
    adatok = nullptr;
  }
  QStringList Column(const QString& sql) const { return testsupport::RowTexts(adat_, sql); }

  QSqlDatabase adat_, torzs_;
  testsupport::MessageScript messages_;
};

QString ReadSource(const QString& path) {
  QFile f(testsupport::SourceDir() + u'/' + path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The two tours: the README's first tour (up to its next chapter) and docs/TOUR.md.
QString TourTexts() {
  const QString readme = ReadSource(QStringLiteral("README.md"));
  const qsizetype from = readme.indexOf(QLatin1String("\n## A first tour of the demo"));
  const qsizetype to = readme.indexOf(QLatin1String("\n## "), from + 1);
  return readme.mid(from, to - from) + u'\n' + ReadSource(QStringLiteral("docs/TOUR.md"));
}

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

  // The tour's free vaccine: the vaccination card offers "Fluval AB" for an optional dose with
  // the indications of a free dose, and the age-group summary counts the demo's dose under one.
  const QString fluval = QStringLiteral("Fluval AB");
  ASSERT_TRUE(TourTexts().contains(u'"' + fluval + u'"'));
  bool offered = false;
  for (const vaccinereaders::Product& p : vaccinereaders::ReadProducts(torzs_, false))
    offered = offered || p.name == fluval;
  EXPECT_TRUE(offered);
  EXPECT_FALSE(vaccinereaders::ReadIndicationsFor(torzs_, fluval).empty());
  const std::vector<freevaccinations::SummaryRow> summary =
      freevaccinations::AgeGroupSummary(adat_, fluval, today.addMonths(-1), today);
  ASSERT_FALSE(summary.empty());
  EXPECT_EQ(summary.back().sorOsszeg, 1);
}

// The menu item a path of captions leads to from the menu bar, each step shown and enabled;
// empty with the step that fails.
QString WalkMenu(const QMainWindow& window, const QStringList& captions) {
  QList<QAction*> actions = window.menuBar()->actions();
  for (int i = 0; i < captions.size(); ++i) {
    QAction* step = nullptr;
    for (QAction* a : actions)
      if (merkunit::WithoutAccelerator(a->text()) == captions[i]) step = a;
    if (!step) return QStringLiteral("no \"%1\"").arg(captions[i]);
    if (!step->isVisible()) return QStringLiteral("\"%1\" hidden").arg(captions[i]);
    if (!step->isEnabled()) return QStringLiteral("\"%1\" disabled").arg(captions[i]);
    if (i + 1 < captions.size()) {
      if (!step->menu()) return QStringLiteral("\"%1\" is no menu").arg(captions[i]);
      actions = step->menu()->actions();
    }
  }
  return {};
}

// A tour names a menu path as menu "Listák" » "Beteglista" (a menu-bar item alone as
// menu "Naptár"); "in the paediatric edition" or "in the general practice edition" after a path,
// or after paths joined by "and" or a comma, says that only that edition shows them. A diagnosis
// is named as the five characters typed into the visit sheet.
TEST_F(DemoSeed, EveryCodeAndMenuPathTheToursNameIsInTheDemo) {
  const QString tours = TourTexts();
  ASSERT_TRUE(tours.contains(QLatin1String("A first tour of the demo")));
  ASSERT_TRUE(tours.contains(QLatin1String("A tour of the newer dialogs")));
  QStringList faults;

  testsupport::PointDataModuleAtTestServer(QString::fromLatin1(testsupport::kPracticeDb));
  static const QRegularExpression code(QStringLiteral(R"re(\b[A-Z][0-9]{2}[0-9A-Z]*\b)re"));
  int codes = 0;
  for (auto m = code.globalMatch(tours); m.hasNext(); ++codes) {
    const QString c = m.next().captured(0);
    if (merkunit::LookupBno(c, true) == QLatin1String("-")) faults << QStringLiteral("code %1: not in the BNO table").arg(c);
  }
  EXPECT_GT(codes, 0);

  const QString onePath = QStringLiteral(R"re(\b[Mm]enu\s+("[^"]+"(?:\s+»\s+"[^"]+")*))re");
  static const QRegularExpression paths(
      onePath + QStringLiteral(R"re((?:(?:\s*,\s*|\s+and\s+))re") + onePath +
      QStringLiteral(R"re()*(?:\s+in\s+the\s+(paediatric|general\s+practice)\s+edition)?)re"));
  static const QRegularExpression path(onePath);
  static const QRegularExpression caption(QStringLiteral(R"re("([^"]+)")re"));
  testsupport::RegisterEveryLibrary();
  QMainWindow window;
  TMainMenu menu(&window);
  int checked = 0;
  for (const QString& edition : QStringList{QStringLiteral("PR"), QStringLiteral("GY")}) {
    menu.ApplyEditionVisibility(edition);
    menu.RefreshEnabled();
    for (auto run = paths.globalMatch(tours); run.hasNext();) {
      const auto runMatch = run.next();
      const QString only = runMatch.captured(3);
      if (!only.isEmpty() && edition != (only == QLatin1String("paediatric") ? QLatin1String("GY") : QLatin1String("PR")))
        continue;
      for (auto m = path.globalMatch(runMatch.captured(0)); m.hasNext();) {
        QStringList captions;
        for (auto c = caption.globalMatch(m.next().captured(1)); c.hasNext();) captions << c.next().captured(1).simplified();
        ++checked;
        const QString fault = WalkMenu(window, captions);
        if (!fault.isEmpty())
          faults << QStringLiteral("%1 in %2: %3").arg(captions.join(QStringLiteral(" » ")), edition, fault);
      }
    }
  }
  testsupport::ForgetEveryLibrary();
  EXPECT_GT(checked, 0);

  // A menu named in any other way escapes the check above.
  static const QRegularExpression otherNotation(QStringLiteral(R"re("[^"\n]+"\s*/\s*"|"[^"\n]+"\s+menu\b|menu\s+"[^"]+":)re"));
  for (auto m = otherNotation.globalMatch(tours); m.hasNext();)
    faults << QStringLiteral("menu named outside the notation: ") + m.next().captured(0);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
