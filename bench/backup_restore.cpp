// Backup and restore of a generated practice database (default 100,000 patients and 1,000,000
// visits), timed next to the stock tools on the same data: our dump + password zip against
// mariadb-dump + zip -P, and our unzip + scratch load + swap against unzip + the mariadb client.
// Each step gives its wall time, the processor time of the program (ours: this process; the
// tools: theirs) and of the server, and the program's peak memory. The restore is timed twice:
// as the program runs it (rows over its loaders, then the swap) and on one connection alone
// (the archive member loaded into a scratch database, statements checked as they are cut).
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
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/benchpractice.h"
#include "core/adatok.h"
#include "core/backup/backupjob.h"
#include "core/backup/restorejob.h"
#include "platform/sql/sql.h"
#include "platform/sqldump/dump.h"
#include "platform/sqldump/dumpscope.h"
#include "platform/sqldump/restore.h"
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

double CpuSeconds(const rusage& r) {
  return r.ru_utime.tv_sec + r.ru_utime.tv_usec / 1e6 + r.ru_stime.tv_sec + r.ru_stime.tv_usec / 1e6;
}

double OwnCpu() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return CpuSeconds(r);
}

// The server's processor time so far (it runs as its own process).
qint64 serverPid = 0;
double ServerCpu() {
  QFile f(QStringLiteral("/proc/%1/stat").arg(serverPid));
  if (serverPid <= 0 || !f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = f.readAll().split(')').last().trimmed().split(' ');
  // After the command: state is field 3, utime 14 and stime 15 of the whole line.
  return fields.size() > 13 ? (fields[11].toDouble() + fields[12].toDouble()) / sysconf(_SC_CLK_TCK) : 0;
}

// This process's peak resident memory, reset at the start of each measured step.
void ResetPeak() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}
long PeakKb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return 0;
}

struct Usage {
  double wall = 0, cpu = 0, server = 0;
  long peakKb = 0;
  Usage& operator+=(const Usage& o) {
    wall += o.wall;
    cpu += o.cpu;
    server += o.server;
    peakKb = std::max(peakKb, o.peakKb);
    return *this;
  }
};

template <typename F>
Usage Measure(F&& step) {
  ResetPeak();
  const double cpu = OwnCpu(), server = ServerCpu();
  QElapsedTimer t;
  t.start();
  step();
  return {Seconds(t), OwnCpu() - cpu, ServerCpu() - server, PeakKb()};
}

// A stock tool run to its end, with its own processor time and peak memory.
Usage RunTool(const QString& program, const QStringList& args, const QString& inFile = {},
              const QString& outFile = {}) {
  const std::string path = QStandardPaths::findExecutable(program).toStdString();
  std::vector<std::string> words{path};
  for (const QString& a : args) words.push_back(a.toStdString());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const std::string in = inFile.toStdString(), out = outFile.toStdString();
  const double server = ServerCpu();
  QElapsedTimer t;
  t.start();
  const pid_t pid = fork();
  if (pid == 0) {
    if (!in.empty()) dup2(open(in.c_str(), O_RDONLY), 0);
    if (!out.empty()) dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage r{};
  wait4(pid, &status, 0, &r);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "%s failed\n", qPrintable(program));
  return {Seconds(t), CpuSeconds(r), ServerCpu() - server, r.ru_maxrss};
}

void Print(const char* what, const Usage& ours, const Usage& tools) {
  std::printf("%s: ours %.1f s wall, %.1f s CPU (+ server %.1f s), peak %.0f MB; tools %.1f s wall, %.1f s CPU "
              "(+ server %.1f s), peak %.0f MB: %.2fx wall, %.2fx CPU with the server's\n",
              what, ours.wall, ours.cpu, ours.server, ours.peakKb / 1024.0, tools.wall, tools.cpu, tools.server,
              tools.peakKb / 1024.0, ours.wall / tools.wall, (ours.cpu + ours.server) / (tools.cpu + tools.server));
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

  serverPid = QString::fromUtf8([&] {
                QFile f(platform::sql::Scalar(db, QStringLiteral("SELECT @@pid_file")).toString());
                return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
              }())
                  .toLongLong();

  // The dump alone into a file (for reference), then the whole backup as the dialog runs it: the
  // dump streamed into the password archive.
  const Usage ourDump = Measure([&] { platform::sqldump::DumpDatabase(db, dump); });
  QFile::remove(dump);
  if (qEnvironmentVariableIsSet("BENCH_DUMP_ONLY")) return 0;  // for profiling the dump
  const QString sums = Checksums(db);
  const Usage ourBackup = Measure([&] { backupjob::WriteDatabaseArchive(db, dump, archive, kPassword, QString()); });
  Usage toolBackup = RunTool(QStringLiteral("mariadb-dump"),
                             connection + QStringList{QStringLiteral("--default-character-set=utf8mb4"),
                                                      QStringLiteral("--triggers"), kDb},
                             {}, toolDump);
  const double toolDumpTime = toolBackup.wall;
  toolBackup += RunTool(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-j"), QStringLiteral("-P"),
                                                kPassword, toolArchive, toolDump});

  // Restore: on one connection into a scratch database (the statement check in the cutting
  // pass), then as the program runs it.
  const QString scratch = kDb + QStringLiteral("_egy");
  platform::sql::Exec(db, QStringLiteral("DROP DATABASE IF EXISTS ") + scratch);
  platform::sql::Exec(db, QStringLiteral("CREATE DATABASE ") + scratch);
  const Usage oneConnection = Measure([&] {
    QSqlDatabase load = QSqlDatabase::cloneDatabase(db, QStringLiteral("egy"));
    load.setDatabaseName(scratch);
    load.open();
    platform::sql::ConfigureSession(load);
    const platform::sqldump::DumpScope scope({kDb, QStringLiteral("mysql")});
    const auto member = platform::zip::OpenMember(archive, QStringLiteral("mentes_bench.sql"), kPassword);
    platform::sqldump::RestoreDevice(load, *member, nullptr, {platform::sqldump::DumpEncoding::Auto, &scope});
    load.close();
  });
  QSqlDatabase::removeDatabase(QStringLiteral("egy"));
  platform::sql::Exec(db, QStringLiteral("DROP DATABASE ") + scratch);
  const Usage ourRestore = Measure(
      [&] { restorejob::RestoreDatabase(db, archive, QStringLiteral("mentes_bench.sql"), kPassword, QString()); });
  const bool same = Checksums(db) == sums;
  QFile::remove(toolDump);
  Usage toolRestore = RunTool(QStringLiteral("unzip"),
                              {QStringLiteral("-q"), QStringLiteral("-o"), QStringLiteral("-P"), kPassword, toolArchive,
                               QStringLiteral("-d"), work.filePath(QStringLiteral("tool"))});
  toolRestore += RunTool(QStringLiteral("mariadb"), connection + QStringList{kDb}, toolDump);

  std::printf("archive: ours %.1f MB, zip %.1f MB\n", QFileInfo(archive).size() / 1e6,
              QFileInfo(toolArchive).size() / 1e6);
  std::printf("the dump alone into a file: %.1f s wall, %.1f s CPU; mariadb-dump alone %.1f s\n", ourDump.wall,
              ourDump.cpu, toolDumpTime);
  Print("backup (mariadb-dump + zip)", ourBackup, toolBackup);
  Print("restore, one connection, load only (unzip + mariadb)", oneConnection, toolRestore);
  Print("restore (unzip + mariadb)", ourRestore, toolRestore);
  std::printf("restored tables %s the backed-up ones\n", same ? "equal" : "DIFFER FROM");
  platform::sql::Close(Tadatok::AdatConnection);
  testsupport::ShutdownServer();
  return same ? 0 : 1;
}
