// The yearly statistics on ten years of a generated practice (default 100,000 patients and
// 1,000,000 visits from 2015 to 2024): the year's traffic counts, the annual disease statement
// recounted into the master tables for adults and for children, and the consultation statistics
// for one diagnosis over a year (each visit listed, with the TAJ column) and for a range of codes
// per diagnosis. Goal: each under 2 s.
//
//   yearly_statistics_bench [--patients=N] [--visits=N]; BENCH_EXPLAIN=1 prints the plans of the
//   consultation statements.
//
// A plain timing program (each step runs four times: the first run, then the best of three); it
// starts its own MariaDB as the tests do.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>
#include <functional>

#include "bench/benchpractice.h"
#include "core/adatok.h"
#include "platform/sql/sql.h"
#include "reports/statistics/consultationstats.h"
#include "reports/statistics/diseasestatistics.h"
#include "reports/statistics/trafficcounts.h"
#include "support/database.h"

namespace {

int patients = 100000;
int visits = 1000000;
const QString kDb = QStringLiteral("stat_bench");
const int kYear = 2020;

void Time(const char* what, const std::function<QString()>& step) {
  QElapsedTimer t;
  t.start();
  const QString result = step();
  const double first = t.nsecsElapsed() / 1e9;
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    t.restart();
    step();
    best = std::min(best, t.nsecsElapsed() / 1e9);
  }
  std::printf("%-52s first %6.3f s, best of the next three %6.3f s  (%s)\n", what, first, best, qPrintable(result));
}

void Explain(const QSqlDatabase& db, const consultationstats::Statement& s) {
  QSqlQuery q = platform::sql::Exec(db, QStringLiteral("EXPLAIN ") + s.sql, s.values);
  while (q.next())
    std::printf("  %s: type %s, key %s, rows %s, %s\n", qPrintable(q.value(2).toString()),
                qPrintable(q.value(3).toString()), qPrintable(q.value(5).toString()),
                qPrintable(q.value(8).toString()), qPrintable(q.value(9).toString()));
}

}  // namespace

int main(int argc, char** argv) {
  benchpractice::ParseSizes(argc, argv, patients, visits);
  QCoreApplication app(argc, argv);
  const QSqlDatabase db = benchpractice::FreshPractice(kDb);
  // The disease statement's groups (the sample rows) and the code names live in the master data.
  testsupport::FreshDatabase(QStringLiteral("Torzsek"), QStringLiteral("torzsek"));
  const auto& s = testsupport::Server();
  adatok->SetTarget(Tadatok::TorzsConnection, {s.host, s.port, s.user, s.password, QStringLiteral("Torzsek")});
  const QSqlDatabase torzs = adatok->Torzs();

  QElapsedTimer t;
  t.start();
  benchpractice::Generate(db, patients, visits);
  const auto rows = [&db](const char* table) {
    return platform::sql::Scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toLongLong();
  };
  std::printf("generated %d patients, %lld visits, %lld diagnoses, %lld referrals and %lld care programmes in %.1f s\n",
              patients, rows("rendel"), rows("bno_has_rendel"), rows("beutalo"), rows("gondozas"), t.nsecsElapsed() / 1e9);

  Time("traffic counts of the year", [&] {
    const trafficcounts::Counts c = trafficcounts::Count(db, kYear);
    return QStringLiteral("children %1 visits, %2 referrals; adults %3 visits, %4 referrals")
        .arg(c.children.Total())
        .arg(c.children.referrals.inpatient + c.children.referrals.diagnostics + c.children.referrals.other)
        .arg(c.adults.Total())
        .arg(c.adults.referrals.inpatient + c.adults.referrals.diagnostics + c.adults.referrals.other);
  });
  for (const auto group : {diseasestatistics::AgeGroup::Adults, diseasestatistics::AgeGroup::Children}) {
    const bool adults = group == diseasestatistics::AgeGroup::Adults;
    Time(adults ? "annual disease statistics, adults" : "annual disease statistics, children", [&] {
      int counted = 0;
      for (const diseasestatistics::Row& row : diseasestatistics::Recount(db, torzs, group, kYear))
        counted += row.TotalMale() + row.TotalFemale();
      return QStringLiteral("%1 programmes counted").arg(counted);
    });
  }

  // Hypertension over the year, each visit with its patient's TAJ number; and the respiratory
  // codes per diagnosis, a range whose upper bound has three characters.
  consultationstats::Criteria hypertension;
  hypertension.from = QDate(kYear, 1, 1);
  hypertension.to = QDate(kYear, 12, 31);
  hypertension.bno1 = QStringLiteral("I10");
  hypertension.extra = consultationstats::Extra::Taj;
  consultationstats::Criteria respiratory = hypertension;
  respiratory.bno1 = QStringLiteral("J00");
  respiratory.bno2 = QStringLiteral("J99");
  respiratory.mode = consultationstats::Mode::PerDiagnosis;
  respiratory.extra = consultationstats::Extra::None;
  for (const auto& [what, criteria] : {std::pair{"consultation statistics, I10 over a year, detailed", hypertension},
                                       std::pair{"consultation statistics, J00-J99, per diagnosis", respiratory}}) {
    const consultationstats::Statement statement = consultationstats::Build(criteria);
    if (qEnvironmentVariableIsSet("BENCH_EXPLAIN")) Explain(db, statement);
    Time(what, [&] { return QStringLiteral("%1 rows").arg(consultationstats::Run(db, statement).size()); });
  }
  return 0;
}
