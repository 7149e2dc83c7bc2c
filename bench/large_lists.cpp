// The practice-wide lists on a large practice (default 100,000 patients and 1,140,000
// prescriptions over ten years): the list of one drug over a year as its dialog runs it (patient
// count, package total, rows), and the patient list's button, which only needs to know that the
// criteria find someone. Goal: the drug list under 2 s on a first run.
//
//   large_lists_bench [--patients=N] [--prescriptions=N]
//
// A plain timing program (each step runs a few times, the first run reported apart); it starts
// its own MariaDB as the tests do.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>
#include <cstring>

#include "core/adatok.h"
#include "medication/history/practicedruglist.h"
#include "patients/lists/patientlist.h"
#include "platform/sql/sql.h"
#include "support/database.h"

namespace {

int patients = 100000;
int prescriptions = 1140000;
const QString kDb = QStringLiteral("large_lists_bench");

using platform::sql::Exec;

// Rows made by the server from its sequence tables: about 2,000 drug names, each prescribed
// about as often as any other (the listed one, "Belufin", in three strengths, one prescription in
// 200), dates over 2015-2024, one patient in ten ambulant.
void Generate(const QSqlDatabase& db) {
  Exec(db, QStringLiteral("DELETE FROM recept"));
  Exec(db, QStringLiteral("DELETE FROM beteg"));
  Exec(db, QStringLiteral("INSERT INTO beteg (betegID, karton, TAJ, SZEM_AZON, NEV, NEM, SZULDATUM, CIM, AMB) "
                          "SELECT seq, seq, LPAD(seq * 7, 9, '0'), '1', "
                          "CONCAT(ELT(1 + seq % 6, 'Nagy', 'Kovács', 'Tóth', 'Szűcs', 'Őri', 'Ürge'), ' ', "
                          "ELT(1 + seq % 5, 'Anna', 'Béla', 'Ödön', 'Zsófia', 'Győző'), ' ', seq), "
                          "1 + seq % 2, DATE('1930-01-01') + INTERVAL (seq % 30000) DAY, "
                          "CONCAT('Pécs, Fő utca ', seq % 200), IF(seq % 10 = 0, 'A', NULL) "
                          "FROM seq_1_to_%1")
                   .arg(patients));
  Exec(db, QStringLiteral("INSERT INTO recept (betegID, taj, rpdatum, ttt, gysznev, gyszmenny, jogcim) "
                          "SELECT 1 + (seq * 7919) % %1, LPAD(seq, 9, '0'), "
                          "DATE('2015-01-01') + INTERVAL (seq % 3650) DAY, 200000000 + seq % 2000, "
                          "IF(seq % 200 = 7, CONCAT('Belufin ', ELT(1 + seq % 3, '10', '20', '40'), ' mg 30x'), "
                          "CONCAT('Gyógyszer ', LPAD(seq % 1999, 4, '0'), ' tabletta')), 1 + seq % 3, 'ALT' "
                          "FROM seq_1_to_%2")
                   .arg(patients)
                   .arg(prescriptions));
  Exec(db, QStringLiteral("ANALYZE TABLE recept, beteg"));
}

double Millis(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

template <typename F>
void Time(const char* what, F&& step) {
  QElapsedTimer t;
  t.start();
  step();
  const double first = Millis(t);
  double best = first;
  for (int i = 0; i < 3; ++i) {
    t.restart();
    step();
    best = std::min(best, Millis(t));
  }
  std::printf("%-58s first %8.1f ms, best of the next three %8.1f ms\n", what, first, best);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--patients=", 11) == 0) patients = std::max(1, std::atoi(argv[i] + 11));
    if (std::strncmp(argv[i], "--prescriptions=", 16) == 0) prescriptions = std::max(1, std::atoi(argv[i] + 16));
  }
  QCoreApplication app(argc, argv);
  testsupport::FreshDatabase(kDb, QStringLiteral("practice"));
  const auto& s = testsupport::Server();
  adatok = new Tadatok;
  adatok->SetTarget(Tadatok::AdatConnection, {s.host, s.port, s.user, s.password, kDb});
  const QSqlDatabase db = adatok->Adat();
  QElapsedTimer t;
  t.start();
  Generate(db);
  std::printf("generated %d patients and %lld prescriptions in %.1f s\n", patients,
              platform::sql::Scalar(db, QStringLiteral("SELECT COUNT(*) FROM recept")).toLongLong(), Millis(t) / 1000);

  if (qEnvironmentVariableIsSet("BENCH_EXPLAIN")) {
    // The plans of the drug list's three statements, to see which key each one takes.
    for (const irtgyszlista::Condition& c :
         {irtgyszlista::BuildCondition({QStringLiteral("Belufin"), QStringLiteral("2024.01.01"),
                                        QStringLiteral("2024.12.31"), false}),
          irtgyszlista::BuildCondition({QStringLiteral("Belufin"), QString(), QString(), false})})
    for (const QString& head : {QStringLiteral("SELECT COUNT(DISTINCT betegID) FROM recept WHERE "),
                                QStringLiteral("SELECT SUM(gyszmenny) FROM recept WHERE "),
                                QStringLiteral("SELECT recept.rpdatum, beteg.NEV FROM recept JOIN beteg ON "
                                               "beteg.betegID=recept.betegID WHERE ")}) {
      QSqlQuery q = Exec(db, QStringLiteral("EXPLAIN ") + head + c.filter.sql, c.filter.values);
      while (q.next())
        std::printf("  %s: key %s, rows %s, %s\n", qPrintable(q.value(2).toString()), qPrintable(q.value(5).toString()),
                    qPrintable(q.value(8).toString()), qPrintable(q.value(9).toString()));
    }
  }
  // One drug name (all its strengths) over 2024, listed per prescription and per patient.
  irtgyszlista::Listing listing;
  Time("drug list, one name over a year, per prescription", [&] {
    listing = irtgyszlista::RunListing(db, {QStringLiteral("Belufin"), QStringLiteral("2024.01.01"),
                                            QStringLiteral("2024.12.31"), false});
  });
  std::printf("  %d patients, %d packages, %lld rows\n", listing.patientCount, listing.packageTotal,
              static_cast<long long>(listing.rows.size()));
  Time("drug list, one name over a year, per patient", [&] {
    irtgyszlista::RunListing(db, {QStringLiteral("Belufin"), QStringLiteral("2024.01.01"),
                                  QStringLiteral("2024.12.31"), true});
  });
  Time("drug list, one name without dates, per prescription", [&] {
    irtgyszlista::RunListing(db, {QStringLiteral("Belufin"), QString(), QString(), false});
  });

  // The patient list's button with no criteria: every enrolled patient qualifies.
  const patientlist::ListQuery all = patientlist::BuildQuery({});
  bool any = false;
  Time("patient list button, no criteria (is there anyone?)", [&] { any = patientlist::Any(db, all); });
  std::size_t listed = 0;
  Time("patient list window, no criteria (every row, by name)",
       [&] { listed = patientlist::Load(db, all, patientlist::SortKey::Name).size(); });
  std::printf("  anyone: %s, the window lists %zu patients\n", any ? "yes" : "no", listed);

  platform::sql::Close(Tadatok::AdatConnection);
  testsupport::ShutdownServer();
  return any ? 0 : 1;
}
