#include <gtest/gtest.h>

#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTemporaryDir>
#include <QDeadlineTimer>
#include <atomic>
#include <functional>
#include <future>
#include <map>

#include <signal.h>
#include <sys/stat.h>

#include "core/adatok.h"
#include "core/backup/backupjob.h"
#include "core/backup/backupnames.h"
#include "core/backup/mentesdlg.h"
#include "core/backup/restorejob.h"
#include "core/backup/visszadlg.h"
#include "core/merkunit.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "platform/ftp.h"
#include "platform/privatefile.h"
#include "platform/settings.h"
#include "platform/sql/sql.h"
#include "platform/sqldump/restore.h"
#include "platform/ziparchive.h"
#include "support/child.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/workstation.h"
#include "support/zipfixture.h"

using platform::sql::Exec;
using platform::sql::Scalar;
using testsupport::Child;

namespace backup_test {

const char* const kDb = "mentes_test";
const QString kPassword = QStringLiteral("kvmentes_test");  // the site prefix of config/halvenor.conf + the db

// Everything a restore must bring back: each table's checksum, the views and the triggers.
using Fingerprint = std::map<std::string, std::string>;

Fingerprint Take(const QSqlDatabase& db) {
  Fingerprint f;
  QSqlQuery t = Exec(db, "SELECT TABLE_NAME, TABLE_TYPE FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?",
                     {QString::fromLatin1(kDb)});
  QStringList tables;
  while (t.next())
    if (t.value(1).toString() == "BASE TABLE") tables << t.value(0).toString();
  for (const QString& table : tables) {
    QSqlQuery c(db);
    EXPECT_TRUE(c.exec("CHECKSUM TABLE `" + table + "` EXTENDED") && c.next()) << table.toStdString();
    f["table " + table.toStdString()] = c.value(1).toString().toStdString();
  }
  QSqlQuery v = Exec(db, "SELECT TABLE_NAME, VIEW_DEFINITION FROM information_schema.VIEWS WHERE TABLE_SCHEMA = ?",
                     {QString::fromLatin1(kDb)});
  while (v.next()) f["view " + v.value(0).toString().toStdString()] = v.value(1).toString().toStdString();
  QSqlQuery g = Exec(db,
                     "SELECT TRIGGER_NAME, ACTION_STATEMENT, EVENT_OBJECT_TABLE FROM information_schema.TRIGGERS "
                     "WHERE TRIGGER_SCHEMA = ?",
                     {QString::fromLatin1(kDb)});
  while (g.next())
    f["trigger " + g.value(0).toString().toStdString()] = (g.value(2).toString() + ":" + g.value(1).toString()).toStdString();
  return f;
}

// A vsftpd on a free loopback port serving a temporary folder to the anonymous account, run
// as the user running the test.
class FtpServer {
 public:
  bool Start(QString* why) {
    const QString exe = QStandardPaths::findExecutable("vsftpd", {"/usr/sbin", "/usr/bin", "/sbin"});
    if (exe.isEmpty()) {
      *why = "vsftpd is not installed (scripts/deps installs it)";
      return false;
    }
    QDir(dir_.path()).mkpath("root");
    QDir(dir_.path()).mkpath("empty");
    {
      QTcpServer probe;
      probe.listen(QHostAddress::LocalHost, 0);
      port_ = probe.serverPort();
    }
    const QString conf = dir_.filePath("vsftpd.conf");
    QFile f(conf);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("listen=YES\nlisten_address=127.0.0.1\nlisten_port=%1\nbackground=NO\n"
                           "run_as_launching_user=YES\nanonymous_enable=YES\nlocal_enable=NO\nwrite_enable=YES\n"
                           "anon_upload_enable=YES\nanon_other_write_enable=YES\nanon_world_readable_only=NO\n"
                           "anon_umask=022\nanon_root=%2\nno_anon_password=YES\nallow_writeable_chroot=YES\n"
                           "seccomp_sandbox=NO\nisolate=NO\nisolate_network=NO\nsecure_chroot_dir=%3\n"
                           "xferlog_enable=NO\npasv_enable=YES\npasv_address=127.0.0.1\nconnect_from_port_20=NO\n")
                .arg(port_)
                .arg(Root(), dir_.filePath("empty"))
                .toUtf8());
    f.close();
    QFile::setPermissions(conf, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(exe, {conf});
    if (!process_.waitForStarted(5000)) {
      *why = "vsftpd cannot start here";
      return false;
    }
    for (int i = 0; i < 50; ++i) {  // until it listens
      QTcpSocket s;
      s.connectToHost(QHostAddress::LocalHost, port_);
      if (s.waitForConnected(100)) return true;
      if (process_.state() == QProcess::NotRunning) break;
      QThread::msleep(100);
    }
    *why = "vsftpd does not run in this environment: " + QString::fromLocal8Bit(process_.readAll());
    return false;
  }
  ~FtpServer() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  int Port() const { return port_; }
  QString Root() const { return dir_.filePath("root"); }

 private:
  QTemporaryDir dir_;
  QProcess process_;
  int port_ = 0;
};

// Points the backup server's site settings somewhere for one test.
class BackupServerSettings {
 public:
  BackupServerSettings(int port) {
    qputenv("HALVENOR_BACKUPFTPHOST", "127.0.0.1");
    qputenv("HALVENOR_BACKUPFTPPORT", QByteArray::number(port));
    qputenv("HALVENOR_BACKUPFTPUSER", "anonymous");
  }
  ~BackupServerSettings() {
    for (const char* key : {"HALVENOR_BACKUPFTPHOST", "HALVENOR_BACKUPFTPPORT", "HALVENOR_BACKUPFTPUSER"})
      qunsetenv(key);
  }
};

// Files made by a test outside the program folder.
class WorkDir {
 public:
  QString File(const QString& name) const { return dir_.filePath(name); }
  void Write(const QString& name, const QByteArray& bytes) const {
    QFile f(File(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

 private:
  QTemporaryDir dir_;
};

int FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// Info-ZIP's unzip printing the member; the exit code and the output.
std::pair<int, QByteArray> Unzip(const QString& archive, const QStringList& password) {
  QProcess p;
  p.start("unzip", password + QStringList{"-p", archive, QString(kDb) + ".sql"});
  p.closeWriteChannel();
  p.waitForFinished(60000);
  return {p.exitCode(), p.readAllStandardOutput()};
}

class BackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FreshAllDatabases(kDb);
    testsupport::PointDataModuleAtTestServer(kDb);
    previousProbe_ = backupnames::SetInternetProbe([this] { return online_; });
    services::Register(servicekeys::routine::Adatbazis_modositas, [this] { ++schemaMends_; });
    merkunit::OperatorName = "Minta Praxis";
    merkunit::BackupDrive.clear();
    merkunit::ScanDir = scans_.path();
    QSqlDatabase db = Db();
    Exec(db, "CREATE TABLE proba (id INT AUTO_INCREMENT PRIMARY KEY, nev VARCHAR(100), kep BLOB, nap DATE)");
    Exec(db, "CREATE TABLE proba_naplo (id INT AUTO_INCREMENT PRIMARY KEY, nev VARCHAR(100))");
    for (int i = 0; i < 300; ++i)
      Exec(db, "INSERT INTO proba (nev, kep, nap) VALUES (?, ?, ?)",
           {QStringLiteral("Őrző Űrsula %1 'idéző' \\").arg(i), QByteArray(i % 7, char(i)), QDate(2024, 1, 1).addDays(i)});
    Exec(db, "CREATE VIEW v_proba AS SELECT id, UPPER(nev) AS nagy FROM proba WHERE id < 10");
    Exec(db,
         "CREATE TRIGGER proba_ai AFTER INSERT ON proba FOR EACH ROW "
         "INSERT INTO proba_naplo (nev) VALUES (NEW.nev)");
  }
  void TearDown() override {
    services::Unregister(servicekeys::routine::Adatbazis_modositas);
    backupnames::SetInternetProbe(std::move(previousProbe_));
  }

  static QSqlDatabase Db() { return testsupport::Connect("mentes_admin", kDb); }

  static void Change() {
    QSqlDatabase db = Db();
    Exec(db, "UPDATE proba SET nev = 'más' WHERE id < 50");
    Exec(db, "DELETE FROM proba WHERE id > 250");
    Exec(db, "INSERT INTO proba (nev) VALUES ('új sor')");
    Exec(db, "DROP VIEW v_proba");
    Exec(db, "DROP TRIGGER proba_ai");
    Exec(db, "CREATE TABLE azota_keszult (x INT)");
    Exec(db, "UPDATE praxadat SET MukodtetoNev = 'Másik Bt.'");
  }

  static void PickDrive(QDialog& dlg, const QString& folder) {
    auto* combo = Child<QComboBox>(dlg, "DriveComboBox1");
    combo->clear();
    combo->addItem("E", folder);
    combo->setCurrentIndex(0);
  }

  void Backup(int place = 0, bool scans = false) {
    TMentesDlg dlg;
    ASSERT_TRUE(dlg.FormShow());
    PickDrive(dlg, drive_.path());
    dlg.SetHelygroupIndex(place);
    Child<QCheckBox>(dlg, "Scantis")->setChecked(scans);
    dlg.show();
    dlg.MentesBtnClick();
    // Whatever happened, the window is gone (its result alone would not show a swallowed close).
    EXPECT_FALSE(dlg.isVisible());
  }

  // Restores in the shown window; returns whether the window is gone.
  bool Restore(int place = 0, bool scans = false) {
    TVisszaDlg dlg;
    EXPECT_TRUE(dlg.FormShow());
    PickDrive(dlg, drive_.path());
    dlg.SetHelygroupIndex(place);
    Child<QCheckBox>(dlg, "Scantis")->setChecked(scans);
    dlg.show();
    dlg.VisszatoltBtnClick();
    return !dlg.isVisible();
  }

  static QDate LastBackup() { return Scalar(Db(), "SELECT utolsomentes FROM praxadat").toDate(); }

  QString OnDrive(const QString& name) const { return QDir(drive_.path()).filePath(name); }

  testsupport::TempProgramDir dir_;
  testsupport::MessageScript messages_;
  int schemaMends_ = 0;  // the main window's schema mend, run after a restore
  QTemporaryDir drive_, scans_;
  bool online_ = true;
  backupnames::InternetProbe previousProbe_;
};

TEST(BackupNames, DerivedFromTheDatabaseNameInLowerCase) {
  const backupnames::TNames n = backupnames::Derive("Praxis_KOVACS");
  EXPECT_EQ(n.db, "praxis_kovacs");
  EXPECT_EQ(n.dumpFile, "praxis_kovacs.sql");
  EXPECT_EQ(n.archive, "praxis_kovacs.zip");
  EXPECT_EQ(n.scanArchive, "scanpraxis_kovacs.zip");
  testsupport::TempProgramDir dir;
  EXPECT_EQ(backupnames::ArchivePassword("Praxis_KOVACS"), "kvpraxis_kovacs");
  const platform::ftp::Server s = backupnames::BackupServer();
  EXPECT_EQ(s.password, "Korvapi3");
  EXPECT_EQ(s.port, 21);
  EXPECT_FALSE(s.host.isEmpty());
  // A time of exactly midnight is offered with the date alone.
  EXPECT_EQ(visszadlg::FoundQuestion("Adatmentés időpontja: ", QDateTime(QDate(2024, 3, 7), QTime(0, 0))).toStdString(),
            "Adatmentés időpontja: 2024.03.07\rVisszatöltsük ezt a mentést?");
}

// The dump is packed as it is made: many pieces cross the packing thread whole and in order, and
// a dump that fails, or an archive that cannot be written, leaves nothing new behind.
TEST(BackupStream, PiecesArriveWholeAndFailuresLeaveTheOldArchive) {
  WorkDir work;
  const QString archive = work.File("folyam.zip");
  QByteArray expected;
  platform::zip::CreateEncryptedStream(archive, "folyam.sql", kPassword, [&](const platform::zip::ChunkSink& sink) {
    for (int i = 0; i < 400; ++i) {
      const QByteArray piece = QByteArray::number(i).repeated(1 + (i * 7919) % 20000) + "ő\n";
      expected += piece;
      sink(piece.constData(), piece.size());
    }
  });
  EXPECT_EQ(platform::zip::MemberNames(archive), QStringList{"folyam.sql"});
  platform::zip::ExtractMember(archive, "folyam.sql", work.File("ki.sql"), kPassword);
  QFile out(work.File("ki.sql"));
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_TRUE(out.readAll() == expected);
  out.close();
  QFile::remove(work.File("ki.sql"));

  const QByteArray old = [&] {
    QFile f(archive);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  // The producer's own error is the one told; the half-made archive is gone.
  try {
    platform::zip::CreateEncryptedStream(archive, "folyam.sql", kPassword, [&](const platform::zip::ChunkSink& sink) {
      const QByteArray piece(1024 * 1024, 'x');
      for (int i = 0; i < 20; ++i) sink(piece.constData(), piece.size());
      throw std::runtime_error("megszakadt");
    });
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "megszakadt");
  }
  QFile again(archive);
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_TRUE(again.readAll() == old);
  EXPECT_EQ(QDir(QFileInfo(archive).path()).entryList(QDir::Files), QStringList{"folyam.zip"});

  // No archive can be made there: the producer is stopped, not left waiting.
  EXPECT_THROW(platform::zip::CreateEncryptedStream(work.File("nincs/mappa/a.zip"), "a.sql", kPassword,
                                                    [&](const platform::zip::ChunkSink& sink) {
                                                      const QByteArray piece(1024 * 1024, 'y');
                                                      for (int i = 0; i < 50; ++i) sink(piece.constData(), piece.size());
                                                    }),
               platform::zip::ZipError);
}

TEST_F(BackupTest, LocalBackupAndRestoreBringBackEveryRowViewAndTrigger) {
  const Fingerprint before = Take(Db());
  ASSERT_TRUE(before.count("view v_proba") && before.count("trigger proba_ai"));
  Exec(Db(), "UPDATE praxadat SET utolsomentes = '2020-01-01'");
  const Fingerprint atBackup = Take(Db());
  Backup();
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Texts().join('\n').toStdString();
  EXPECT_EQ(LastBackup(), QDate::currentDate());
  ASSERT_TRUE(QFile::exists(OnDrive("mentes_test.zip")));
  EXPECT_EQ(platform::zip::MemberNames(OnDrive("mentes_test.zip")), QStringList{"mentes_test.sql"});
  EXPECT_FALSE(QFile::exists(dir_.File("mentes_test.sql")));  // the clear-text dump is gone

  // Only the password opens it, also for Info-ZIP's unzip.
  if (!QStandardPaths::findExecutable("unzip").isEmpty()) {
    EXPECT_NE(Unzip(OnDrive("mentes_test.zip"), {}).first, 0);
    EXPECT_NE(Unzip(OnDrive("mentes_test.zip"), {"-P", "rossz"}).first, 0);
    const auto [code, sql] = Unzip(OnDrive("mentes_test.zip"), {"-P", kPassword});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(sql.contains("CREATE TABLE `proba`"));
  }

  Change();
  ASSERT_NE(Take(Db()), before);
  messages_.Yes();
  EXPECT_TRUE(Restore());
  ASSERT_EQ(messages_.Messages().size(), 2u) << messages_.Texts().join('\n').toStdString();
  EXPECT_EQ(messages_.Messages()[0].caption, "A mentést megtaláltam");
  EXPECT_TRUE(messages_.Messages()[0].text.startsWith("Adatmentés időpontja: "));
  EXPECT_EQ(messages_.Last().text, "A mentés adatainak visszatöltése sikerült.");
  EXPECT_EQ(schemaMends_, 1);
  // The backup day itself came back with the backup.
  Fingerprint after = Take(Db());
  EXPECT_EQ(after, atBackup);
  EXPECT_FALSE(QFile::exists(dir_.File("mentes_test.sql")));
  // The trigger works in its new home; the scratch databases are gone.
  Exec(Db(), "INSERT INTO proba (nev) VALUES ('Győző')");
  EXPECT_EQ(Scalar(Db(), "SELECT nev FROM proba_naplo").toString(), "Győző");
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE 'mentes_test_%'")
                .toInt(),
            0);

  // A second backup the same day replaces the archive.
  messages_.Clear();
  Backup();
  EXPECT_EQ(platform::zip::MemberNames(OnDrive("mentes_test.zip")), QStringList{"mentes_test.sql"});
}

TEST_F(BackupTest, OnlineBackupAndRestoreThroughTheBackupServer) {
  FtpServer ftp;
  QString why;
  if (!ftp.Start(&why)) GTEST_SKIP() << "No local FTP server for this test: " << why.toStdString();
  BackupServerSettings settings(ftp.Port());
  Exec(Db(), "UPDATE praxadat SET utolsomentes = NULL");
  const Fingerprint atBackup = Take(Db());
  Backup(1);
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Texts().join('\n').toStdString();
  EXPECT_EQ(LastBackup(), QDate::currentDate());
  // The archive stays in the program folder, the server has the same bytes, the dump is gone.
  const QByteArray local = dir_.Read("mentes_test.zip");
  ASSERT_FALSE(local.isEmpty());
  QFile remote(QDir(ftp.Root()).filePath("mentes_test.zip"));
  ASSERT_TRUE(remote.open(QIODevice::ReadOnly));
  EXPECT_EQ(remote.readAll(), local);
  EXPECT_FALSE(QFile::exists(dir_.File("mentes_test.sql")));

  Change();
  QFile::remove(dir_.File("mentes_test.zip"));  // the restore downloads it again
  messages_.Yes();
  EXPECT_TRUE(Restore(1));
  EXPECT_EQ(messages_.Messages().front().caption, "A mentést megtaláltam");
  EXPECT_TRUE(messages_.Messages().front().text.startsWith("Adatmentés időpontja: "));
  EXPECT_EQ(messages_.Last().text, "A mentés adatainak visszatöltése sikerült.");
  EXPECT_EQ(Take(Db()), atBackup);
  EXPECT_TRUE(platform::files::IsPrivate(dir_.File("mentes_test.zip")));  // the downloaded copy

  // Not on the server: said so, nothing changes.
  QFile::remove(QDir(ftp.Root()).filePath("mentes_test.zip"));
  Change();
  const Fingerprint changed = Take(Db());
  messages_.Clear();
  EXPECT_TRUE(Restore(1));
  EXPECT_EQ(messages_.Texts(), QStringList{"Az internetes tárhelyen nem találom a praxis adatmentését!"});
  EXPECT_EQ(Take(Db()), changed);
}

TEST_F(BackupTest, AFailedUploadIsReportedAndIsNotTodaysBackup) {
  BackupServerSettings settings(FreePort());  // nobody listens there
  Exec(Db(), "UPDATE praxadat SET utolsomentes = '2020-01-01'");
  Backup(1);
  EXPECT_EQ(messages_.Texts(), QStringList{"A mentés adatainak internetre feltöltése nem sikerült."});
  EXPECT_EQ(messages_.Last().caption, "Hiba");
  EXPECT_EQ(LastBackup(), QDate(2020, 1, 1));
  EXPECT_TRUE(QFile::exists(dir_.File("mentes_test.zip")));
  EXPECT_FALSE(QFile::exists(dir_.File("mentes_test.sql")));

  // Offline at the moment of the upload.
  online_ = false;
  messages_.Clear();
  TMentesDlg dlg;
  dlg.FormShow();
  EXPECT_FALSE(Child<QRadioButton>(dlg, "InternetRadio")->isEnabled());  // only local storage can be chosen
  online_ = true;
}

TEST_F(BackupTest, CorruptArchivesAndFailingLoadsLeaveTheDatabaseUntouched) {
  Backup();
  Change();
  const Fingerprint before = Take(Db());
  auto restoreFails = [&](const char* what, const QStringList& expected, bool closes) {
    SCOPED_TRACE(what);
    messages_.Clear();
    messages_.Yes();
    EXPECT_EQ(Restore(), closes);
    EXPECT_EQ(messages_.Texts().mid(1), expected);
    EXPECT_EQ(Take(Db()), before);
    EXPECT_EQ(schemaMends_, 0);
    EXPECT_FALSE(QFile::exists(dir_.File("mentes_test.sql")));
    EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE 'mentes_test_%'")
                  .toInt(),
              0);
  };
  // Not a zip at all.
  QFile f(OnDrive("mentes_test.zip"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(4000, 'x'));
  f.close();
  restoreFails("garbage", {"A visszatöltés nem sikerült!"}, true);

  // A real backup with bytes damaged inside the member.
  Backup();
  ASSERT_EQ(Take(Db()), before);
  QFile damaged(OnDrive("mentes_test.zip"));
  ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
  damaged.seek(damaged.size() / 2);
  damaged.write(QByteArray(64, '\x55'));
  damaged.close();
  restoreFails("damaged", {"A visszatöltés nem sikerült!"}, true);

  // Another practice's password.
  WorkDir work;
  work.Write("mentes_test.sql", "CREATE TABLE x (a INT);");
  platform::zip::CreateEncrypted(OnDrive("mentes_test.zip"), {work.File("mentes_test.sql")}, "kvmasik");
  restoreFails("password", {"A visszatöltés nem sikerült!"}, true);

  // A dump that fails half-way: the first tables were already replaced in the scratch copy.
  work.Write("mentes_test.sql",
             "DROP TABLE IF EXISTS proba;\nCREATE TABLE proba (id INT);\nINSERT INTO proba VALUES (1);\n"
             "DROP TABLE IF EXISTS praxadat;\nTHIS IS NOT SQL;\n");
  platform::zip::CreateEncrypted(OnDrive("mentes_test.zip"), {work.File("mentes_test.sql")}, kPassword);
  messages_.Clear();
  messages_.Yes();
  EXPECT_FALSE(Restore());  // the dialog stays open
  ASSERT_EQ(messages_.Messages().size(), 2u);
  EXPECT_NE(messages_.Last().text.indexOf("THIS IS NOT SQL"), -1);
  EXPECT_EQ(Take(Db()), before);
}

TEST_F(BackupTest, OnlyTheDumpIsTakenFromTheArchive) {
  const Fingerprint atBackup = Take(Db());
  Backup();
  // The same dump with strangers beside it, one aiming outside the program folder.
  WorkDir work;
  platform::zip::ExtractMember(OnDrive("mentes_test.zip"), "mentes_test.sql", work.File("mentes_test.sql"), kPassword);
  work.Write("masik.sql", "DROP DATABASE mentes_test;");
  work.Write("kivul.txt", "kívül");
  QFile::remove(OnDrive("mentes_test.zip"));
  platform::zip::CreateEncrypted(OnDrive("mentes_test.zip"),
                                 {work.File("masik.sql"), work.File("kivul.txt"), work.File("mentes_test.sql")},
                                 kPassword);
  Change();
  const QStringList programFiles = QDir(dir_.Path()).entryList(QDir::Files);
  messages_.Yes();
  EXPECT_TRUE(Restore());
  EXPECT_EQ(messages_.Last().text, "A mentés adatainak visszatöltése sikerült.");
  EXPECT_EQ(Take(Db()), atBackup);
  EXPECT_EQ(QDir(dir_.Path()).entryList(QDir::Files).join(' ').toStdString(), programFiles.join(' ').toStdString());
}

TEST_F(BackupTest, ScanArchiveAndTheConfirmationChoices) {
  QFile a(QDir(scans_.path()).filePath("0000011.jpg"));
  a.open(QIODevice::WriteOnly);
  a.write("kep");
  a.close();
  QDir(scans_.path()).mkpath("almappa");  // subfolders are not backed up
  QFile b(QDir(scans_.path()).filePath("almappa/x.jpg"));
  b.open(QIODevice::WriteOnly);
  b.close();
  const Fingerprint atBackup = Take(Db());
  Backup(0, true);
  ASSERT_TRUE(QFile::exists(OnDrive("scanmentes_test.zip")));
  EXPECT_EQ(platform::zip::MemberNames(OnDrive("scanmentes_test.zip")), QStringList{"0000011.jpg"});

  // Online storage unticks and disables the scan box; local storage enables it, unticked.
  {
    TVisszaDlg dlg;
    dlg.FormShow();
    auto* scans = Child<QCheckBox>(dlg, "Scantis");
    scans->setChecked(true);
    dlg.SetHelygroupIndex(1);
    EXPECT_FALSE(scans->isChecked());
    EXPECT_FALSE(scans->isEnabled());
    dlg.SetHelygroupIndex(0);
    EXPECT_TRUE(scans->isEnabled());
    EXPECT_FALSE(scans->isChecked());
  }

  // Scans only: No to the database, Yes to the scans.
  Change();
  const Fingerprint changed = Take(Db());
  QFile::remove(a.fileName());
  messages_.No().Yes();
  EXPECT_TRUE(Restore(0, true));
  EXPECT_EQ(messages_.Messages()[1].caption, "A szkennelt leletek mentését megtaláltam");
  EXPECT_EQ(messages_.Last().text, "A mentés adatainak visszatöltése sikerült.");
  EXPECT_EQ(Take(Db()), changed);
  EXPECT_TRUE(QFile::exists(a.fileName()));

  // Database yes, scans no: the database is loaded and the dialog says so.
  messages_.Clear();
  messages_.Yes().No();
  EXPECT_TRUE(Restore(0, true));
  EXPECT_EQ(messages_.Last().text, "Az adatbázis visszatöltése sikerült.");
  EXPECT_EQ(Take(Db()), atBackup);

  // Nothing on the drive.
  QFile::remove(OnDrive("mentes_test.zip"));
  messages_.Clear();
  EXPECT_TRUE(Restore());
  EXPECT_EQ(messages_.Texts(), QStringList{"A választott tárolón nem találom a praxis adatmentését!"});
  EXPECT_EQ(messages_.Last().caption, "Figyelem");
}

}  // namespace backup_test

namespace backup_test {

// The dump inside an archive, read in memory.
QByteArray DumpIn(const QString& archive) {
  return platform::zip::OpenMember(archive, QString(kDb) + ".sql", kPassword)->readAll();
}

QString TableSum(const QSqlDatabase& db, const QString& table) {
  QSqlQuery c(db);
  EXPECT_TRUE(c.exec("CHECKSUM TABLE " + table + " EXTENDED") && c.next());
  return c.value(1).toString();
}

int Mode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

class RestoreGuardTest : public BackupTest {
 protected:
  // The archive on the drive holding the given dump.
  void Pack(const QByteArray& dump, const QString& comment = {}) {
    work_.Write(QString(kDb) + ".sql", dump);
    platform::zip::CreateEncrypted(OnDrive(QString(kDb) + ".zip"), {work_.File(QString(kDb) + ".sql")}, kPassword,
                                   {}, comment);
  }
  // A database of someone else on the same server.
  static void MakeBystander() {
    QSqlDatabase db = Db();
    Exec(db, "DROP DATABASE IF EXISTS kivulallo_test");
    Exec(db, "CREATE DATABASE kivulallo_test");
    Exec(db, "CREATE TABLE kivulallo_test.adat (id INT PRIMARY KEY, nev VARCHAR(20))");
    Exec(db, "INSERT INTO kivulallo_test.adat VALUES (1, 'marad'), (2, 'ez is')");
  }
  static int Leftovers() {
    return Scalar(Db(), "SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE 'mentes_test_%'")
        .toInt();
  }
  WorkDir work_;
};

// Dumps that would reach beyond the scratch database, or hold no practice, are refused before
// the practice is touched: every table keeps its checksum, the other database too, and the
// message says that nothing changed and why.
TEST_F(RestoreGuardTest, HostileDumpsLeaveEveryTableAsItWasWithAClearMessage) {
  Backup();
  const QByteArray good = DumpIn(OnDrive("mentes_test.zip"));
  ASSERT_TRUE(good.contains("CREATE TABLE `praxadat`"));
  Change();
  MakeBystander();
  const Fingerprint before = Take(Db());
  const QString outside = TableSum(Db(), "kivulallo_test.adat");
  struct Case {
    const char* what;
    QByteArray dump;
    const char* reason;
  };
  const Case cases[] = {
      {"no table at all", "SET @x = 1;\n", "hiányoznak a praxis alaptáblái (praxadat, beteg, rendel)"},
      {"as mariadb-dump --databases writes it",
       "CREATE DATABASE /*!32312 IF NOT EXISTS*/ `mentes_test` /*!40100 DEFAULT CHARACTER SET latin2 */;\n\n"
       "USE `mentes_test`;\n" + good,
       "CREATE DATABASE"},
      {"switching database", "USE mentes_test;\n" + good, "(USE)"},
      {"switching inside a versioned comment", good + "/*!40000 USE kivulallo_test */;\nDROP TABLE adat;\n", "(USE)"},
      {"writing another database", good + "DROP TABLE IF EXISTS `kivulallo_test`.`adat`;\n", "(kivulallo_test)"},
      {"writing the practice itself", good + "INSERT INTO mentes_test . beteg (betegID) VALUES (999999);\n",
       "(mentes_test)"},
      {"dropping a database", good + "DROP SCHEMA kivulallo_test;\n", "DROP DATABASE"},
      {"double quotes read as names", good + "SET SESSION sql_mode = 'ANSI';\nDROP TABLE \"kivulallo_test\".\"adat\";\n",
       "ANSI_QUOTES"},
      {"backslashes read as text", "SET sql_mode = 'NO_BACKSLASH_ESCAPES';\n" + good, "NO_BACKSLASH_ESCAPES"},
      {"several statements in one piece", good + "DELIMITER ;;\nSELECT 1; DROP TABLE proba;;\nDELIMITER ;\n",
       "DROP TABLE proba"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pack(c.dump);
    messages_.Clear();
    messages_.Yes();
    EXPECT_FALSE(Restore());  // the dialog stays open
    ASSERT_EQ(messages_.Messages().size(), 2u) << messages_.Texts().join('\n').toStdString();
    EXPECT_EQ(messages_.Last().caption, "Hiba!");
    EXPECT_TRUE(messages_.Last().text.startsWith("A visszatöltés nem sikerült, a praxis adatai nem változtak.\r"))
        << messages_.Last().text.toStdString();
    EXPECT_NE(messages_.Last().text.indexOf(c.reason), -1) << messages_.Last().text.toStdString();
    EXPECT_EQ(Take(Db()), before);
    EXPECT_EQ(TableSum(Db(), "kivulallo_test.adat"), outside);
    EXPECT_EQ(Leftovers(), 0);
    EXPECT_EQ(schemaMends_, 0);
  }
  Exec(Db(), "DROP DATABASE kivulallo_test");
}

// Polls the server until a session other than the observer's and the holder's is seen waiting
// for a table's metadata lock in a statement that starts with `statement`. Fails the test when
// `finished` says the work ended first, telling what was seen waiting instead.
bool SeenWaitingIn(const QSqlDatabase& observer, qint64 holder, const QString& statement,
                   const std::function<bool()>& finished) {
  QStringList others;
  QDeadlineTimer deadline(60000);
  while (!deadline.hasExpired()) {
    QSqlQuery q = Exec(observer,
                       "SELECT INFO FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() AND ID <> ? "
                       "AND STATE = 'Waiting for table metadata lock'",
                       {holder});
    while (q.next()) {
      const QString info = q.value(0).toString();
      if (info.startsWith(statement)) return true;
      if (!others.contains(info)) others << info;
    }
    if (finished()) break;
    QThread::msleep(50);  // a poll interval only: what the server shows decides
  }
  ADD_FAILURE() << "not seen waiting in " << statement.toStdString() << "; seen waiting: "
                << others.join(" | ").toStdString();
  return false;
}

// A table another workstation holds (an open visit): the restore is seen waiting for it on the
// server before anything is loaded and gives up with nothing changed; a table taken while the
// backup loads stops the exchange, which puts back every trigger it had dropped.
TEST_F(RestoreGuardTest, HeldTablesAreFoundFirstAndTheExchangePutsEveryTriggerBack) {
  Exec(Db(), "CREATE TRIGGER proba_naplo_bi BEFORE INSERT ON proba_naplo FOR EACH ROW SET NEW.nev = TRIM(NEW.nev)");
  Backup();
  Change();
  // The exchange drops proba's trigger before it meets the held proba_naplo.
  Exec(Db(), "CREATE TRIGGER proba_bu BEFORE UPDATE ON proba FOR EACH ROW SET NEW.nev = UPPER(NEW.nev)");
  const Fingerprint before = Take(Db());
  ASSERT_TRUE(before.count("trigger proba_bu") && before.count("trigger proba_naplo_bi"));
  const QSqlDatabase observer = Db();
  QSqlDatabase holder = testsupport::Connect("masik_munkaallomas", kDb);
  const qint64 holderId = testsupport::ConnectionId(holder);
  const auto hold = [&] {
    Exec(holder, "START TRANSACTION");
    Exec(holder, "SELECT COUNT(*) FROM proba_naplo");  // holds the table until the transaction ends
  };
  const QString loading = "Adatok betöltése az adatbázisba...";
  // The restore on its own connection and thread, as the workstation running it; what it was
  // told, or "" when it went through.
  const auto restoreOn = [&](std::atomic<bool>& ended, const std::function<void(const QString& step)>& onStep) {
    return [&, onStep](const QSqlDatabase& db) {
      struct End {
        std::atomic<bool>& ended;
        ~End() { ended = true; }
      } end{ended};
      restorejob::TFeedback feedback;
      feedback.step = onStep;
      try {
        restorejob::RestoreDatabase(db, OnDrive("mentes_test.zip"), "mentes_test.sql", kPassword, QString(), feedback);
        return QString();
      } catch (const restorejob::RestoreError& e) {
        return (e.Unchanged() ? QString() : QString("changed: ")) + e.Text();
      }
    };
  };

  // Held before the restore starts: the short probe waits for it, and nothing is loaded.
  hold();
  {
    std::atomic<bool> loaded{false}, ended{false};
    testsupport::OtherWorkstation<QString> restore("visszatolto", kDb, restoreOn(ended, [&](const QString& step) {
      if (step == loading) loaded = true;
    }));
    EXPECT_TRUE(SeenWaitingIn(observer, holderId, "LOCK TABLES", [&] { return ended.load(); }));
    EXPECT_FALSE(loaded);
    const QString told = restore.Result();
    EXPECT_TRUE(told.startsWith("Egy másik munkaállomás használja az adatbázis tábláit")) << told.toStdString();
    EXPECT_FALSE(loaded);
  }
  Exec(holder, "ROLLBACK");
  EXPECT_EQ(Take(Db()), before);
  EXPECT_EQ(Leftovers(), 0);

  // Taken once the load began: the exchange, having dropped proba's trigger, waits for
  // proba_naplo's, gives up and makes the dropped one again.
  {
    std::promise<void> loadBegan, held;
    std::shared_future<void> heldNow = held.get_future().share();
    std::atomic<bool> ended{false};
    testsupport::OtherWorkstation<QString> restore("visszatolto", kDb, restoreOn(ended, [&, heldNow](const QString& step) {
      if (step != loading) return;
      loadBegan.set_value();
      heldNow.wait();
    }));
    loadBegan.get_future().wait();
    hold();
    held.set_value();
    EXPECT_TRUE(SeenWaitingIn(observer, holderId, "DROP TRIGGER", [&] { return ended.load(); }));
    const QString told = restore.Result();
    EXPECT_TRUE(told.startsWith("Egy másik munkaállomás használja az adatbázis tábláit")) << told.toStdString();
  }
  Exec(holder, "ROLLBACK");
  EXPECT_EQ(Take(Db()), before);
  EXPECT_EQ(Leftovers(), 0);
  // The triggers put back work.
  Exec(Db(), "INSERT INTO proba_naplo (nev) VALUES ('  szóköz  ')");
  EXPECT_EQ(Scalar(Db(), "SELECT nev FROM proba_naplo ORDER BY id DESC LIMIT 1").toString(), "szóköz");
}

// A dump member that goes on past the size its archive declares is refused as it is read: the
// practice keeps every table and nothing of the scratch load is left.
TEST_F(RestoreGuardTest, ADumpLongerThanItsArchiveDeclaresIsRefusedAndNothingIsSwappedIn) {
  Backup();
  const QByteArray good = DumpIn(OnDrive("mentes_test.zip"));
  Change();
  const Fingerprint before = Take(Db());
  testsupport::WriteUnderstatedZip(OnDrive("mentes_test.zip"), "mentes_test.sql", good,
                                   static_cast<quint32>(good.size() / 2));
  ASSERT_FALSE(HasFatalFailure());
  try {
    restorejob::RestoreDatabase(Db(), OnDrive("mentes_test.zip"), "mentes_test.sql", kPassword, QString());
    ADD_FAILURE() << "an overlong member was restored";
  } catch (const platform::zip::ZipError& e) {
    EXPECT_NE(QString::fromUtf8(e.what()).indexOf("hosszabb a megadottnál"), -1) << e.what();
  }
  EXPECT_EQ(Take(Db()), before);
  EXPECT_EQ(Leftovers(), 0);
}

// The practice's dump with a table of many INSERTs among its tables (before its triggers, after
// which rows load on one connection); the statement `duplicateAt` repeats a key of the first one.
QByteArray WithManyRows(const QByteArray& dump, int duplicateAt = -1) {
  QByteArray rows = "\nCREATE TABLE `sok` (id INT PRIMARY KEY, szoveg VARCHAR(200));\n";
  for (int statement = 0; statement < 300; ++statement) {
    rows += "INSERT INTO `sok` VALUES ";
    for (int row = 0; row < 40; ++row) {
      const int id = statement == duplicateAt && row == 39 ? 1 : statement * 40 + row + 1;
      rows += (row ? ",(" : "(") + QByteArray::number(id) + ",'" + QByteArray(150, 'a' + row % 26) + "')";
    }
    rows += ";\n";
  }
  const qsizetype triggers = dump.indexOf("\n--\n-- Trigger");
  EXPECT_GT(triggers, 0);
  return dump.left(triggers) + rows + dump.mid(triggers);
}

// The rows of a large table load over several connections beside the one that runs the rest:
// the whole dump comes back, and whatever fails on the way (a bad row on a loader, a loader's
// connection lost, an archive damaged half-way) stops the restore with the practice as it was.
TEST_F(RestoreGuardTest, RowsLoadSideBySideAndAnyFailureLeavesThePracticeAsItWas) {
  const Fingerprint atBackup = Take(Db());
  Backup();
  const QByteArray good = DumpIn(OnDrive("mentes_test.zip"));
  Change();
  const Fingerprint before = Take(Db());
  const QString scratch = restorejob::ScratchName(kDb);
  const auto restore = [&](const std::function<void(int percent)>& gauge = {}) -> QString {
    restorejob::TFeedback feedback;
    feedback.gauge = [&](qint64 position, qint64) {
      if (gauge) gauge(static_cast<int>(position));
    };
    try {
      restorejob::RestoreDatabase(Db(), OnDrive("mentes_test.zip"), "mentes_test.sql", kPassword, QString(),
                                  feedback);
      return {};
    } catch (...) {
      return restorejob::FailureText(std::current_exception());
    }
  };
  const auto untouched = [&](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(Take(Db()), before);
    EXPECT_EQ(Leftovers(), 0);
  };

  // A bad row on one of the loaders: its statement is told.
  Pack(WithManyRows(good, 200));
  const QString duplicate = restore();
  EXPECT_TRUE(duplicate.startsWith("A visszatöltés nem sikerült, a praxis adatai nem változtak.")) << duplicate.toStdString();
  EXPECT_NE(duplicate.indexOf("Duplicate entry '1'"), -1) << duplicate.toStdString();
  untouched("a bad row");

  // A loader's connection dropped while rows are still coming.
  Pack(WithManyRows(good));
  bool killed = false;
  const QString dropped = restore([&](int percent) {
    if (killed || percent < 30) return;
    // The loaders open after the connection that loads the rest: the newest one is a loader.
    QSqlQuery sessions = Exec(Db(), "SELECT COUNT(*), MAX(ID) FROM information_schema.PROCESSLIST WHERE DB = ?", {scratch});
    ASSERT_TRUE(sessions.next());
    ASSERT_EQ(sessions.value(0).toInt(), 5);  // the main connection and four loaders
    const qint64 loader = sessions.value(1).toLongLong();
    Exec(Db(), "KILL CONNECTION " + QString::number(loader));
    killed = true;
  });
  EXPECT_TRUE(killed);
  EXPECT_TRUE(dropped.startsWith("A visszatöltés nem sikerült, a praxis adatai nem változtak.")) << dropped.toStdString();
  untouched("a loader dropped");

  // The archive damaged past its first rows.
  WorkDir many;
  many.Write("mentes_test.sql", WithManyRows(good));
  platform::zip::CreateEncrypted(OnDrive("mentes_test.zip"), {many.File("mentes_test.sql")}, kPassword);
  {
    QFile damaged(OnDrive("mentes_test.zip"));
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    damaged.seek(damaged.size() * 6 / 10);
    damaged.write(QByteArray(64, '\x55'));
  }
  const QString broken = restore();
  EXPECT_FALSE(broken.isEmpty());
  untouched("a damaged archive");

  // Whole, the same dump restores every row, in every table.
  Pack(WithManyRows(good));
  int last = 0, reports = 0;
  EXPECT_EQ(restore([&](int percent) {
              EXPECT_GE(percent, last);
              last = percent;
              ++reports;
            }),
            "");
  EXPECT_EQ(last, 100);
  EXPECT_GT(reports, 10);
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM sok").toInt(), 12000);
  EXPECT_EQ(Scalar(Db(), "SELECT SUM(id) FROM sok").toLongLong(), 12000LL * 12001 / 2);
  Fingerprint restored = Take(Db());
  restored.erase("table sok");
  EXPECT_EQ(restored, atBackup);
}

// The dump goes from the archive straight into the server: at no moment of the restore is the
// practice's text on the disk, and what a killed restore left is cleared at the next start.
TEST_F(RestoreGuardTest, NoClearTextOnDiskDuringARestoreAndLeftoversGoAtTheNextStart) {
  const QByteArray marker = "Titkos Tivadar 8c1f";
  Exec(Db(), "INSERT INTO proba (nev) VALUES (?)", {QString::fromUtf8(marker)});
  // Some megabytes, so the restore reports its progress many times on the way.
  Exec(Db(), "INSERT INTO proba (nev, kep) SELECT 'kitöltés', REPEAT(MD5(seq), 64) FROM seq_1_to_2000");
  Backup();
  Change();
  int looks = 0;
  QStringList seen;
  auto look = [&] {
    ++looks;
    for (const QString& folder : {dir_.Path(), drive_.path(), QDir::tempPath(), work_.File("")}) {
      QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                      folder == QDir::tempPath() ? QDirIterator::NoIteratorFlags : QDirIterator::Subdirectories);
      while (it.hasNext()) {
        QFile f(it.next());
        if (f.size() < 64 * 1024 * 1024 && f.open(QIODevice::ReadOnly) && f.readAll().contains(marker))
          seen << f.fileName();
      }
    }
  };
  TVisszaDlg dlg;
  ASSERT_TRUE(dlg.FormShow());
  PickDrive(dlg, drive_.path());
  QObject::connect(Child<QProgressBar>(dlg, "Gauge1"), &QProgressBar::valueChanged, look);
  messages_.Yes();
  dlg.VisszatoltBtnClick();
  EXPECT_EQ(messages_.Last().text, "A mentés adatainak visszatöltése sikerült.");
  EXPECT_GT(looks, 3);
  EXPECT_TRUE(seen.isEmpty()) << seen.join(' ').toStdString();
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM proba WHERE nev = ?", {QString::fromUtf8(marker)}).toInt(), 1);

  // What a restore killed half-way leaves: the scratch database, the previous tables, a
  // clear-text dump of an older program and a temporary file.
  QSqlDatabase db = Db();
  for (const char* name : {"mentes_test_visszatolt", "mentes_test_elozo"}) {
    Exec(db, QString("CREATE DATABASE ") + name);
    Exec(db, QString("CREATE TABLE ") + name + ".beteg (x INT)");
  }
  dir_.Write("mentes_test.sql", marker);
  dir_.Write(".mentes_test.zip.a1B2c3.part", "x");
  // While another workstation restores, its databases are left alone.
  QSqlDatabase other = testsupport::Connect("masik_munkaallomas", kDb);
  ASSERT_EQ(Scalar(other, "SELECT GET_LOCK('halvenor-visszatoltes-mentes_test', 0)").toInt(), 1);
  restorejob::ClearLeftovers(db, dir_.Path(), "mentes_test.sql");
  EXPECT_EQ(Leftovers(), 2);
  Exec(other, "DO RELEASE_LOCK('halvenor-visszatoltes-mentes_test')");
  restorejob::ClearLeftovers(db, dir_.Path(), "mentes_test.sql");
  EXPECT_EQ(Leftovers(), 0);
  EXPECT_FALSE(QFile::exists(dir_.File("mentes_test.sql")));
  EXPECT_FALSE(QFile::exists(dir_.File(".mentes_test.zip.a1B2c3.part")));
}

// The archive records the practice's code: another practice's backup is refused before
// anything is loaded, while an archive of an older program (no code recorded) still restores.
TEST_F(RestoreGuardTest, AnotherPracticesBackupIsRefusedAndOlderArchivesStillRestore) {
  QFile scan(QDir(scans_.path()).filePath("0000012.jpg"));
  ASSERT_TRUE(scan.open(QIODevice::WriteOnly));
  scan.write("kep");
  scan.close();
  merkunit::ProviderCode = "Sz-1234";
  const Fingerprint atBackup = Take(Db());
  Backup(0, true);
  EXPECT_EQ(platform::zip::ArchiveComment(OnDrive("mentes_test.zip")), "Halvenor adatmentés; praxis: Sz-1234");
  EXPECT_EQ(backupnames::PracticeInComment(platform::zip::ArchiveComment(OnDrive("scanmentes_test.zip"))), "Sz-1234");
  Change();
  const Fingerprint changed = Take(Db());

  merkunit::ProviderCode = "Sz-9999";
  messages_.Yes();
  EXPECT_FALSE(Restore());
  EXPECT_EQ(messages_.Last().text,
            "A visszatöltés nem sikerült, a praxis adatai nem változtak.\rEz az adatmentés egy másik praxisé "
            "(szolgálati kód: Sz-1234), ebbe a praxisba (Sz-9999) nem tölthető vissza.");
  EXPECT_EQ(Take(Db()), changed);
  // The scans of another practice are refused too.
  QFile::remove(scan.fileName());
  messages_.Clear();
  messages_.No().Yes();
  EXPECT_TRUE(Restore(0, true));
  EXPECT_NE(messages_.Last().text.indexOf("másik praxisé"), -1);
  EXPECT_FALSE(QFile::exists(scan.fileName()));

  // The same dump in an archive without the record, as older programs wrote it.
  Pack(DumpIn(OnDrive("mentes_test.zip")));
  EXPECT_EQ(platform::zip::ArchiveComment(OnDrive("mentes_test.zip")), "");
  messages_.Clear();
  messages_.Yes();
  EXPECT_TRUE(Restore());
  EXPECT_EQ(messages_.Last().text, "A mentés adatainak visszatöltése sikerült.");
  EXPECT_EQ(Take(Db()), atBackup);
  merkunit::ProviderCode.clear();
}

// Archives, scans put back and the downloaded copy are readable by the user only, whatever the
// process's umask.
TEST_F(RestoreGuardTest, ArchivesAndRestoredScansArePrivate) {
  const mode_t umask = ::umask(022);
  QFile scan(QDir(scans_.path()).filePath("0000013.jpg"));
  ASSERT_TRUE(scan.open(QIODevice::WriteOnly));
  scan.write("kep");
  scan.close();
  Backup(0, true);
  EXPECT_EQ(Mode(OnDrive("mentes_test.zip")), 0600);
  EXPECT_EQ(Mode(OnDrive("scanmentes_test.zip")), 0600);
  QFile::remove(scan.fileName());
  messages_.Yes().Yes();
  EXPECT_TRUE(Restore(0, true));
  EXPECT_EQ(Mode(scan.fileName()), 0600);
  ::umask(umask);
}

// An upload killed half-way (the process dies mid-transfer) leaves yesterday's copy on the
// server whole; the next upload replaces it and leaves no temporary name behind.
TEST_F(RestoreGuardTest, AnUploadKilledHalfWayLeavesYesterdaysCopyWhole) {
  FtpServer ftp;
  QString why;
  if (!ftp.Start(&why)) GTEST_SKIP() << "No local FTP server for this test: " << why.toStdString();
  const platform::ftp::Server server{"127.0.0.1", ftp.Port(), "anonymous", ""};
  const QString remote = QDir(ftp.Root()).filePath("mentes_test.zip");
  QByteArray yesterday(3 * 1024 * 1024, Qt::Uninitialized);
  for (int i = 0; i < yesterday.size(); ++i) yesterday[i] = char((i * 7919) >> 5);
  work_.Write("mentes_test.zip", yesterday);
  ASSERT_TRUE(backupjob::UploadArchive(server, work_.File("mentes_test.zip"), "Adatmentés"));
  QByteArray today(16 * 1024 * 1024, 'x');
  work_.Write("mentes_test.zip", today);

  // Killed in a child process once half of today's archive went, with nothing to clean up.
  GTEST_FLAG_SET(death_test_style, "fast");
  backupjob::TFeedback dies;
  dies.gauge = [](qint64 done, qint64 total) {
    if (total > 1000 && done > total / 2) ::kill(::getpid(), SIGKILL);
  };
  EXPECT_EXIT(backupjob::UploadArchive(server, work_.File("mentes_test.zip"), "Adatmentés", dies),
              ::testing::KilledBySignal(SIGKILL), "");
  QFile copy(remote);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_TRUE(copy.readAll() == yesterday);
  copy.close();

  ASSERT_TRUE(backupjob::UploadArchive(server, work_.File("mentes_test.zip"), "Adatmentés"));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_TRUE(copy.readAll() == today);
  EXPECT_EQ(QDir(ftp.Root()).entryList(QDir::Files), QStringList{"mentes_test.zip"});
}

// A backup taken while another workstation saves visits: the dump is one snapshot, so every
// child row it holds comes with its parent. The second connection commits a visit and its
// diagnoses between every two objects of the dump, after the parent table was read.
TEST_F(RestoreGuardTest, ABackupUnderConcurrentSavesRestoresEveryChildWithItsParent) {
  QSqlDatabase db = Db();
  Exec(db, "CREATE TABLE kz_latogatas (id INT PRIMARY KEY, nap DATE)");
  Exec(db, "CREATE TABLE kz_latogatas_diag (id INT AUTO_INCREMENT PRIMARY KEY, latogatas INT, bno VARCHAR(8))");
  QSqlDatabase other = testsupport::Connect("masik_munkaallomas", kDb);
  int saved = 0;
  auto save = [&] {
    ++saved;
    Exec(other, "START TRANSACTION");
    Exec(other, "INSERT INTO kz_latogatas VALUES (?, CURDATE())", {saved});
    for (const char* bno : {"J06.9", "I10"})
      Exec(other, "INSERT INTO kz_latogatas_diag (latogatas, bno) VALUES (?, ?)", {saved, QString(bno)});
    Exec(other, "COMMIT");
  };
  for (int i = 0; i < 5; ++i) save();
  backupjob::TFeedback feedback;
  feedback.gauge = [&](qint64, qint64) { save(); };
  backupjob::WriteDatabaseArchive(db, dir_.File("mentes_test.sql"), OnDrive("mentes_test.zip"), kPassword, QString(),
                                  feedback);
  ASSERT_GT(saved, 20);
  const int atBackupEnd = saved;

  restorejob::RestoreDatabase(db, OnDrive("mentes_test.zip"), "mentes_test.sql", kPassword, QString());
  const int visits = Scalar(db, "SELECT COUNT(*) FROM kz_latogatas").toInt();
  EXPECT_GE(visits, 5);
  EXPECT_LT(visits, atBackupEnd);  // saves went on during the dump
  EXPECT_EQ(Scalar(db, "SELECT COUNT(*) FROM kz_latogatas_diag d LEFT JOIN kz_latogatas l ON l.id = d.latogatas "
                       "WHERE l.id IS NULL")
                .toInt(),
            0);
  EXPECT_EQ(Scalar(db, "SELECT COUNT(*) FROM kz_latogatas_diag").toInt(), 2 * visits);
}

}  // namespace backup_test
