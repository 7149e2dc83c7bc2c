// Backup and restore of a generated practice database (default 100,000 patients and 1,000,000
// visits), timed next to the stock tools on the same data: our dump + password zip against
// mariadb-dump + zip -P, and our unzip + scratch load + swap against unzip + the mariadb client.
// Goal: within 1.2x of the stock tools.
//
//   backup_restore_bench [--patients=N] [--visits=N]
//
// A plain timing program (each step runs once; the steps take seconds to minutes). It starts its
// own MariaDB as the tests do.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <cstring>

#include "bench/benchpractice.h"
#include "core/adatok.h"
#include "core/backup/backupjob.h"
#include "core/backup/restorejob.h"
#include "platform/sql/sql.h"
#include "platform/sqldump/dump.h"
#include "platform/ziparchive.h"
#include "support/database.h"

namespace {

int patients = 100000;
int visits = 1000000;
const QString kDb = QStringLiteral("mentes_bench");
const QString kPassword = QStringLiteral("kvmentes_bench");

using platform::sql::Exec;

// Rows made by the server itself from its sequence tables: names with Hungarian letters, dates,
// visit texts of a few hundred characters.
void Generate(const QSqlDatabase& db) {
  Exec(db, QStringLiteral("DELETE FROM rendel"));
  Exec(db, QStringLiteral("DELETE FROM beteg"));
  Exec(db, QStringLiteral(
               "INSERT INTO beteg (betegID, karton, TAJ, SZEM_AZON, NEV, NEM, SZULDATUM) "
               "SELECT seq, seq, LPAD(seq * 7, 9, '0'), '1', "
               "CONCAT(ELT(1 + seq % 6, 'Nagy', 'Kovács', 'Tóth', 'Szűcs', 'Őri', 'Ürge'), ' ', "
               "ELT(1 + seq % 5, 'Anna', 'Béla', 'Ödön', 'Zsófia', 'Győző'), ' ', seq), "
               "1 + seq % 2, DATE('1930-01-01') + INTERVAL (seq % 30000) DAY "
               "FROM seq_1_to_%1")
                   .arg(patients));
  const int perPatient = std::max(1, visits / std::max(1, patients));
  Exec(db, QStringLiteral(
               "INSERT INTO rendel (betegid, rdatum, rerk, rsorszam, naploszam, rorvos, panasz, statusz, "
               "terapia, ell_form, ell_hely, rrsyst, rrdiast, pulzus, mentve) "
               "SELECT p.seq, DATE('2010-01-01') + INTERVAL (v.seq * 20 + p.seq % 17) DAY, '08:30:00', "
               "v.seq, LPAD(p.seq * 10 + v.seq, 8, '0'), '12345', "
               "CONCAT('Köhögés, láz ', v.seq, ' napja; torokfájás. ', REPEAT('Panasz szöveg ', 3)), "
               "CONCAT('Torok belövellt, tüdő felett érdes légzés. RR ', 120 + v.seq, '/80'), "
               "'Rp. Paracetamol 500 mg 3x1, folyadékpótlás, kontroll 3 nap múlva.', '1', '1', "
               "120 + v.seq, 80, 72, 1 "
               "FROM seq_1_to_%1 p JOIN seq_1_to_%2 v")
                   .arg(patients)
                   .arg(perPatient));
}

// Every base table's checksum, to see the restore brought back what was backed up.
QString Checksums(const QSqlDatabase& db) {
  QSqlQuery tables = Exec(db, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                             "DATABASE() AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"));
  QStringList names;
  while (tables.next()) names << tables.value(0).toString();
  QString out;
  for (const QString& name : names) {
    QSqlQuery q = Exec(db, QStringLiteral("CHECKSUM TABLE `%1`").arg(name));
    if (q.next()) out += name + u'=' + q.value(1).toString() + u'\n';
  }
  return out;
}

double Seconds(QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

bool RunTool(const QString& program, const QStringList& args, const QString& inFile = {},
             const QString& outFile = {}) {
  QProcess p;
  if (!inFile.isEmpty()) p.setStandardInputFile(inFile);
  if (!outFile.isEmpty()) p.setStandardOutputFile(outFile);
  p.start(program, args);
  if (!p.waitForFinished(-1) || p.exitCode() != 0) {
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  benchpractice::ParseSizes(argc, argv, patients, visits);
  QCoreApplication app(argc, argv);
  const QSqlDatabase db = benchpractice::FreshPractice(kDb);
  const auto& s = testsupport::Server();
  QElapsedTimer t;
  t.start();
  Generate(db);
  std::printf("generated %d patients and %lld visits in %.1f s\n", patients,
              platform::sql::Scalar(db, QStringLiteral("SELECT COUNT(*) FROM rendel")).toLongLong(), Seconds(t));

  QTemporaryDir work;
  const QString dump = work.filePath(QStringLiteral("mentes_bench.sql"));
  const QString archive = work.filePath(QStringLiteral("mentes_bench.zip"));
  const QString toolDump = work.filePath(QStringLiteral("tool/mentes_bench.sql"));
  const QString toolArchive = work.filePath(QStringLiteral("tool.zip"));
  QDir(work.path()).mkpath(QStringLiteral("tool"));
  const QStringList connection{QStringLiteral("--no-defaults"), QStringLiteral("--protocol=tcp"),
                               QStringLiteral("-h"), s.host, QStringLiteral("-P"), QString::number(s.port),
                               QStringLiteral("-u"), s.user};

  // The dump alone into a file (for reference), then the whole backup as the dialog runs it: the
  // dump streamed into the password archive.
  t.restart();
  {
    QElapsedTimer step;
    step.start();
    int last = 0;
    platform::sqldump::DumpProgress trace;
    trace.object = [&](int n, int) {
      if (n != last && qEnvironmentVariableIsSet("BENCH_TRACE")) std::printf("  object %d after %.2f s\n", n, Seconds(step));
      last = n;
    };
    const std::clock_t cpu = std::clock();
    platform::sqldump::DumpDatabase(db, dump, trace);
    if (qEnvironmentVariableIsSet("BENCH_TRACE"))
      std::printf("  dump used %.2f s of this process's processor time\n", double(std::clock() - cpu) / CLOCKS_PER_SEC);
  }
  const double ourDump = Seconds(t);
  QFile::remove(dump);
  if (qEnvironmentVariableIsSet("BENCH_DUMP_ONLY")) return 0;  // for profiling the dump
  const QString sums = Checksums(db);
  t.restart();
  backupjob::WriteDatabaseArchive(db, dump, archive, kPassword, QString());
  const double ourBackup = Seconds(t);
  t.restart();
  RunTool(QStringLiteral("mariadb-dump"), connection + QStringList{QStringLiteral("--default-character-set=utf8mb4"),
                                                                   QStringLiteral("--triggers"), kDb},
          {}, toolDump);
  const double toolDumpTime = Seconds(t);
  RunTool(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-j"), QStringLiteral("-P"), kPassword,
                                  toolArchive, toolDump});
  const double toolBackup = Seconds(t);

  // Restore.
  t.restart();
  restorejob::RestoreDatabase(db, archive, QStringLiteral("mentes_bench.sql"), kPassword, QString());
  const double ourRestore = Seconds(t);
  const bool same = Checksums(db) == sums;
  QFile::remove(toolDump);
  t.restart();
  RunTool(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-o"), QStringLiteral("-P"), kPassword,
                                    toolArchive, QStringLiteral("-d"), work.filePath(QStringLiteral("tool"))});
  RunTool(QStringLiteral("mariadb"), connection + QStringList{kDb}, toolDump);
  const double toolRestore = Seconds(t);

  std::printf("archive: ours %.1f MB, zip %.1f MB\n", QFileInfo(archive).size() / 1e6,
              QFileInfo(toolArchive).size() / 1e6);
  std::printf("backup : ours %.1f s (the dump alone into a file %.1f s), mariadb-dump + zip %.1f s (dump %.1f s): %.2fx\n",
              ourBackup, ourDump, toolBackup, toolDumpTime, ourBackup / toolBackup);
  std::printf("restore: ours %.1f s, unzip + mariadb %.1f s: %.2fx\n", ourRestore, toolRestore,
              ourRestore / toolRestore);
  std::printf("restored tables %s the backed-up ones\n", same ? "equal" : "DIFFER FROM");
  platform::sql::Close(Tadatok::AdatConnection);
  testsupport::ShutdownServer();
  return same ? 0 : 1;
}
