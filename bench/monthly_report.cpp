// The monthly insurer files on ten years of a generated practice (default 100,000 patients and
// 1,000,000 visits from 2015 to 2024, with diagnoses, consents, care programmes, referrals,
// vaccinations, prescriptions and status examinations): the time to build one month's itemised
// traffic file and its register-change, ambulant and international files. Goal: each under 2 s.
//
//   monthly_report_bench [--patients=N] [--visits=N]
//
// A plain timing program (each file is built three times; the best time counts). It starts its
// own MariaDB as the tests do.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstring>
#include <functional>

#include "bench/benchpractice.h"
#include "core/adatok.h"
#include "core/merkunit.h"
#include "platform/sql/sql.h"
#include "reports/itemised/itemisedfile.h"
#include "reports/registerfiles/registerfiles.h"
#include "support/database.h"

namespace {

int patients = 100000;
int visits = 1000000;
const QString kDb = QStringLiteral("havi_bench");

double Best(const std::function<void()>& step) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    QElapsedTimer t;
    t.start();
    step();
    best = std::min(best, t.nsecsElapsed() / 1e9);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  benchpractice::ParseSizes(argc, argv, patients, visits);
  QCoreApplication app(argc, argv);
  const QSqlDatabase db = benchpractice::FreshPractice(kDb);
  QElapsedTimer t;
  t.start();
  benchpractice::Generate(db, patients, visits);
  std::printf("generated %d patients and %lld visits in %.1f s\n", patients,
              platform::sql::Scalar(db, QStringLiteral("SELECT COUNT(*) FROM rendel")).toLongLong(),
              t.nsecsElapsed() / 1e9);

  merkunit::JournalVolume = QStringLiteral("1");
  merkunit::ProgramIdText = QStringLiteral("Corvel Plus").leftJustified(30);
  reportmonth::Practice practice;
  practice.countyCode = QStringLiteral("05");
  practice.serviceCode = QStringLiteral("1234");
  practice.providerCode = QStringLiteral("891234");
  practice.operatorCode = QStringLiteral("7654321");
  practice.doctorStamp = QStringLiteral("12345");
  const reportmonth::Period month = reportmonth::MakePeriod(2020, 6);
  int lines = 0;
  const double itemisedTime = Best([&] {
    lines = itemised::BuildReport(db, practice, month, QDateTime::currentDateTime()).file.Bytes().count('\n');
  });
  std::printf("itemised file of %d/%02d: %d lines in %.3f s\n", month.year, month.month, lines, itemisedTime);
  const double changeTime = Best([&] { registerfiles::BuildRegisterChange(db, practice, month); });
  std::printf("register-change file: %.3f s\n", changeTime);
  const double ambulantTime = Best([&] { registerfiles::BuildAmbulant(db, practice, month); });
  std::printf("ambulant file: %.3f s\n", ambulantTime);
  const double internationalTime = Best([&] { registerfiles::BuildInternational(db, practice, month); });
  std::printf("international file: %.3f s\n", internationalTime);
  return 0;
}
