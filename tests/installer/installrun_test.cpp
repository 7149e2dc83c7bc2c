/*
 * Runs the installer against a real database server. Each test starts with an admin connection,
 * its test databases dropped and a fresh program folder whose settings point the local server at
 * the test server; it then writes dbname.ini, dumps, prg.dat or DBSwitch.dat and calls
 * InstallerRun through Run. Run's view records which databases reached 100 percent, checks that
 * each one's progress never falls, and notes how many messages had been shown when the progress
 * was hidden. The tests then look at the databases on the server and at the messages the run left.
 */
#include "installer/installrun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <memory>

#include "installer/connsources.h"
#include "installer/frmmain.h"
#include "installer/infoablakdlg.h"
#include "platform/codepage.h"
#include "platform/inifile.h"
#include "platform/settings.h"
#include "platform/sql/sql.h"
#include "platform/sqldump/splitter.h"
#include "support/child.h"
#include "support/database.h"
#include "support/messagescript.h"
#include "support/programdir.h"

using namespace kestrane;
using platform::sql::Exec;
using platform::sql::Scalar;
using platform::ui::Icon;
using testsupport::Child;

namespace {

// A practice dump in UTF-8 without SET NAMES, as the schema files of db/ are.
const QByteArray kPraxDump =
    QStringLiteral(
        "-- minta praxis\n"
        "CREATE TABLE beteg_minta (\n  id INT PRIMARY KEY,\n  nev VARCHAR(60)\n);\n"
        "INSERT INTO beteg_minta VALUES\n  (1, 'Kő Ödönné'),\n  (2, 'Szűcs Győző; ''idézet''');\n")
        .toUtf8();

// A master-data dump in latin2 that says so; it can run twice, and counts its runs.
const QByteArray kTorzsDump = platform::ToLatin2(
    QStringLiteral("/*!40101 SET NAMES latin2 */;\n"
                   "DROP TABLE IF EXISTS kod;\n"
                   "CREATE TABLE kod (kod VARCHAR(10) PRIMARY KEY, leiras VARCHAR(80));\n"
                   "INSERT INTO kod VALUES ('A01', 'Hasi tífusz, ő ű Ő Ű');\n"
                   "CREATE TABLE IF NOT EXISTS futas (n INT);\nINSERT INTO futas VALUES (1);\n"));

// Records who ran the dump.
const QByteArray kWhoDump =
    "CREATE TABLE ki (u VARCHAR(100));\nINSERT INTO ki VALUES (CURRENT_USER());\n";

// Every database a test may create, dropped before each test and before each failure case so none
// carries over; "torzsek" is where the closing master-data restore goes.
const QStringList kTestDbs = {"kt_prax", "kt_torzs",    "kt_e1",     "kt_e2",
                              "torzsek", "kt_f1",       "kt_f2",     "kt_f3",
                              "kt_f4",   "kt_ok",       "kt_keep",   "kt_who",
                              "kt_w1",   "kt_practice", "kt_common", "kt_torzsek"};

}  // namespace

class InstallerRunTest : public ::testing::Test {
 protected:
  // The drops run before NewFolder, so every test starts with none of the test databases on the
  // server.
  void SetUp() override {
    platform::SetSiteSettingsFileName("kestrane.conf");
    admin_ = testsupport::Connect("kestrane_admin", QString());
    for (const QString& db : kTestDbs) Exec(admin_, "DROP DATABASE IF EXISTS `" + db + "`");
    NewFolder();
  }
  void TearDown() override {
    // The folder is released before the settings file name is switched back.
    dir_.reset();
    platform::SetSiteSettingsFileName("halvenor.conf");
  }

  // A fresh installer folder whose local server is the test server.
  void NewFolder() {
    dir_.reset();
    dir_ = std::make_unique<testsupport::TempProgramDir>();
    const testsupport::ServerInfo& s = testsupport::Server();
    SetConf("LocalDbHost", s.host);
    SetConf("LocalDbPort", QString::number(s.port));
  }
  void SetConf(const QString& key, const QString& value) {
    platform::IniFile(dir_->File("kestrane.conf")).WriteString("Settings", key, value);
  }

  // Writes the three heads with their lists between them, CRLF line ends and a final CRLF, in
  // Windows-1250 as ReadTextLines reads it.
  void WriteIni(const QStringList& create, const QStringList& drop, const QStringList& dumps) {
    QStringList lines{kCreateHead};
    lines << create << kDeleteHead << drop << kDumpHead << dumps;
    dir_->Write("dbname.ini", platform::ToCp1250(lines.join("\r\n") + "\r\n"));
  }
  // An entry on the test server (its port has four digits, as DBSwitch.dat keeps it).
  SwitchEntry Entry(const QString& name, const QString& db) {
    return {name, TString(db, testsupport::Server().host, QString::number(testsupport::Server().port))};
  }

  bool Run(const QStringList& params) {
    lastPercent_.clear();
    RunView view;
    // Keeps the order in which databases reach 100 percent and fails the test if a database's
    // percent goes down; lastPercent_ is cleared per run, so each database starts from 0.
    view.restoreProgress = [this](const QString& db, int p) {
      if (p == 100) restored_ << db;
      EXPECT_GE(p, lastPercent_[db]);
      lastPercent_[db] = p;
    };
    // Stores how many messages existed when the progress was hidden, so 0 means it went away
    // before any message.
    view.hideProgress = [this] { messagesWhenHidden_ = messages_.Messages().size(); };
    InstallerRun run(view);
    return run.Execute(params);
  }

  // True when the server's schema list holds exactly that name once.
  bool DbExists(const QString& db) {
    return Scalar(admin_, "SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME=?",
                  {db})
               .toInt() == 1;
  }
  // The database's default "charset/collation", such as "latin2/latin2_hungarian_ci", or empty
  // when it does not exist.
  QString Charset(const QString& db) {
    QSqlQuery q = Exec(admin_,
                       "SELECT DEFAULT_CHARACTER_SET_NAME, DEFAULT_COLLATION_NAME "
                       "FROM information_schema.SCHEMATA WHERE SCHEMA_NAME=?",
                       {db});
    return q.next() ? q.value(0).toString() + "/" + q.value(1).toString() : QString();
  }
  // Exactly one message, the completion one with its caption and an information icon; on failure
  // all texts are printed joined by " | ".
  void ExpectOnlyDone() {
    ASSERT_EQ(messages_.Messages().size(), 1u) << messages_.Texts().join(" | ").toStdString();
    EXPECT_EQ(messages_.Last().text, kTextDone);
    EXPECT_EQ(messages_.Last().caption, kCaptionDone);
    EXPECT_EQ(messages_.Last().icon, Icon::Information);
  }

  std::unique_ptr<testsupport::TempProgramDir> dir_;
  std::unique_ptr<QTemporaryDir> outside_;
  testsupport::MessageScript messages_;
  QSqlDatabase admin_;
  QStringList restored_;
  std::map<QString, int> lastPercent_;
  // 99 stands for "never hidden", so a run that does not call hideProgress fails the checks for 0;
  // the failure loop sets it back before each case.
  size_t messagesWhenHidden_ = 99;
};

// Neither an empty list, an unknown switch, an uppercase "I" nor the word "install" starts an
// install, so each run completes without connecting and kt_prax is never created.
TEST_F(InstallerRunTest, WithoutInstallOrUninstallSwitchOnlyReportsCompletion) {
  SetConf("LocalDbPort", "1");  // nothing listens there: any connection attempt would fail
  WriteIni({"kt_prax"}, {"kt_prax"}, {"prax.SQL"});
  dir_->Write("prax.SQL", kPraxDump);
  for (const QStringList& params :
       {QStringList{}, QStringList{"x"}, QStringList{"I"}, QStringList{"install"}}) {
    messages_.Clear();
    EXPECT_TRUE(Run(params)) << params.join(' ').toStdString();
    ExpectOnlyDone();
  }
  EXPECT_FALSE(DbExists("kt_prax"));
}

// "i" creates both databases with latin2 and the Hungarian collation and restores both dumps; "u"
// then drops what the drop list names.
TEST_F(InstallerRunTest, NormalInstallCreatesLatin2DatabasesRestoresDumpsAndUninstallDrops) {
  WriteIni({"kt_prax", "kt_torzs"}, {"kt_prax", "kt_torzs"}, {"prax.SQL", "Torzs.SQL"});
  dir_->Write("prax.SQL", kPraxDump);
  dir_->Write("Torzs.SQL", kTorzsDump);
  ASSERT_TRUE(Run({"i"}));
  ExpectOnlyDone();
  EXPECT_EQ(messagesWhenHidden_, 0u);  // the progress window went away before the message
  for (const char* db : {"kt_prax", "kt_torzs"})
    EXPECT_EQ(Charset(db), "latin2/latin2_hungarian_ci") << db;
  // Dumps are restored in the order the dump list gives, each into the database at the same place
  // in the create list.
  EXPECT_EQ(restored_, QStringList({"kt_prax", "kt_torzs"}));

  QSqlDatabase prax = testsupport::Connect("kt_prax", "kt_prax");
  // The UTF-8 dump without SET NAMES comes back as the same text, doubled quote and semicolon
  // inside the string included.
  EXPECT_EQ(Scalar(prax, "SELECT GROUP_CONCAT(nev ORDER BY id SEPARATOR '|') FROM beteg_minta")
                .toString(),
            QStringLiteral("Kő Ödönné|Szűcs Győző; 'idézet'"));
  // The stored bytes are compared too, so text that only reads back right would not pass.
  EXPECT_EQ(Scalar(prax, "SELECT HEX(nev) FROM beteg_minta WHERE id=1").toString(),
            "4BF520D664F66E6EE9");
  QSqlDatabase torzs = testsupport::Connect("kt_torzs", "kt_torzs");
  // The latin2 dump that declares its charset keeps its Hungarian letters.
  EXPECT_EQ(Scalar(torzs, "SELECT leiras FROM kod").toString(),
            QStringLiteral("Hasi tífusz, ő ű Ő Ű"));
  // The named connections are closed before the uninstall run drops their databases.
  platform::sql::Close("kt_prax");
  platform::sql::Close("kt_torzs");

  messages_.Clear();
  ASSERT_TRUE(Run({"u"}));
  ExpectOnlyDone();
  EXPECT_FALSE(DbExists("kt_prax"));
  EXPECT_FALSE(DbExists("kt_torzs"));
}

// Each schema folder's .sql files are joined in name order into one dump per kind, and the kinds
// go into dbname.ini as parallel create, drop and dump lists.
TEST_F(InstallerRunTest, RestoresDumpsMadeFromTheSchemaFiles) {
  QStringList kinds;
  QStringList dbs, dumps;
  for (const QString& kind : QStringList{"practice", "torzsek", "common"}) {
    QByteArray dump;
    QDir folder(testsupport::SourceDir() + "/db/" + kind);
    for (const QString& f : folder.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
      QFile file(folder.filePath(f));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      dump += file.readAll() + "\n";
    }
    // A schema without a table yet makes no dump: an empty dump is refused.
    if (platform::sqldump::SplitStatements(QString::fromUtf8(dump)).isEmpty()) continue;
    kinds << kind;
    dbs << "kt_" + kind;
    dumps << kind + ".SQL";
    dir_->Write(kind + ".SQL", dump);
  }
  WriteIni(dbs, dbs, dumps);
  ASSERT_TRUE(Run({"i"})) << messages_.Texts().join(" | ").toStdString();
  ExpectOnlyDone();
  // The same tables as the harness's own loader makes from those files.
  for (const QString& kind : kinds) {
    // FreshDatabase builds kt_ref from the same kind, and the sorted table lists of both databases
    // must match; kt_ref is dropped after the loop.
    testsupport::FreshDatabase("kt_ref", kind);
    const QString tables =
        "SELECT GROUP_CONCAT(TABLE_NAME ORDER BY TABLE_NAME) FROM "
        "information_schema.TABLES WHERE TABLE_SCHEMA=?";
    EXPECT_EQ(Scalar(admin_, tables, {"kt_" + kind}).toString(),
              Scalar(admin_, tables, {"kt_ref"}).toString())
        << kind.toStdString();
  }
  Exec(admin_, "DROP DATABASE IF EXISTS kt_ref");
}

TEST_F(InstallerRunTest, PrgDatNamesServerAndAccountAndWinsOverDBSwitch) {
  // kt_user's password holds a semicolon, the same one written into prg.dat below.
  Exec(admin_, "CREATE OR REPLACE USER 'kt_user'@'%' IDENTIFIED BY 'Jelszo_1;x'");
  Exec(admin_, "GRANT ALL ON *.* TO 'kt_user'@'%'");
  SetConf("LocalDbHost", "256.0.0.1");  // not a server: prg.dat's must be used
  WritePrgDat(dir_->File("prg.dat"), "", testsupport::Server().host, "kt_user", "Jelszo_1;x");
  // The DBSwitch.dat entry points at port 1, so using it would fail the run; with prg.dat present
  // kt_e1 is never created.
  SwitchEntry bad = Entry("rossz", "kt_e1");
  bad.Object.Port = "1";
  WriteDBSwitch(dir_->File("DBSwitch.dat"), {bad});
  WriteIni({"kt_who"}, {"kt_who"}, {"who.SQL"});
  dir_->Write("who.SQL", kWhoDump);
  ASSERT_TRUE(Run({"i"}));
  ExpectOnlyDone();
  // kWhoDump stores CURRENT_USER(), which shows the dump ran as kt_user matched from any host.
  EXPECT_EQ(Scalar(admin_, "SELECT u FROM kt_who.ki").toString(), "kt_user@%");
  EXPECT_FALSE(DbExists("kt_e1"));

  // Empty user and password fall back to root and the site's root password.
  Exec(admin_, "DROP DATABASE kt_who");
  WritePrgDat(dir_->File("prg.dat"), "", testsupport::Server().host, "", "");
  messages_.Clear();
  ASSERT_TRUE(Run({"i"}));
  ExpectOnlyDone();
  // Only the user part is checked; the host part is left open.
  EXPECT_TRUE(Scalar(admin_, "SELECT u FROM kt_who.ki").toString().startsWith("root@"));
  Exec(admin_, "DROP USER 'kt_user'@'%'");
}

// With DBSwitch.dat present each entry's database is created and restored from the dump named
// after it, and Torzsek.SQL is restored once more into torzsek at the end; uninstall drops each
// entry's database except one named exactly Torzsek.
TEST_F(InstallerRunTest, PerEntryModeInstallsAndUninstallsEntryByEntryKeepingTorzsek) {
  SetConf("LocalDbHost", "256.0.0.1");  // entries carry their own servers
  WriteDBSwitch(dir_->File("DBSwitch.dat"),
                {Entry(QStringLiteral("Első rendelő"), "kt_e1"), Entry("Törzs", "Torzsek"),
                 Entry(QStringLiteral("Második"), "kt_e2")});
  WriteIni({}, {}, {});  // only the heads matter here
  dir_->Write("kt_e1.SQL", kPraxDump);
  dir_->Write("kt_e2.SQL", kWhoDump);
  dir_->Write("Torzsek.SQL", kTorzsDump);
  ASSERT_TRUE(Run({"i"}));
  ExpectOnlyDone();
  // Entries in file order, then the closing restore into lowercase torzsek.
  EXPECT_EQ(restored_, QStringList({"kt_e1", "Torzsek", "kt_e2", "torzsek"}));
  for (const char* db : {"kt_e1", "torzsek", "kt_e2"})
    EXPECT_EQ(Charset(db), "latin2/latin2_hungarian_ci") << db;
  EXPECT_EQ(Scalar(admin_, "SELECT COUNT(*) FROM kt_e1.beteg_minta").toInt(), 2);
  // Its own entry's dump, then the closing master-data restore.
  EXPECT_EQ(Scalar(admin_, "SELECT COUNT(*) FROM torzsek.futas").toInt(), 2);

  messages_.Clear();
  ASSERT_TRUE(Run({"u"}));
  ExpectOnlyDone();
  EXPECT_FALSE(DbExists("kt_e1"));
  EXPECT_FALSE(DbExists("kt_e2"));
  EXPECT_TRUE(DbExists("torzsek"));  // the entry named exactly "Torzsek" is skipped

  // A lowercase "torzsek" is not the skipped name, so this uninstall drops it.
  WriteDBSwitch(dir_->File("DBSwitch.dat"), {Entry("kis", "torzsek")});
  messages_.Clear();
  ASSERT_TRUE(Run({"u"}));
  ExpectOnlyDone();
  EXPECT_FALSE(DbExists("torzsek"));
}

// Each case runs in a new folder with the test databases dropped and must make Run return false
// with exactly one warning under the error caption, the progress hidden before it; the check
// lambda then looks at what the failed run left on the server.
TEST_F(InstallerRunTest, EachFailureStopsWithItsMessage) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    QString mode;
    QString text;  // exact text, or with `general` the part after the general text
    bool general;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"no dbname.ini", [] {}, "i", kTextNoIni, false, {}},
      {"two heads only",
       [&] { dir_->Write("dbname.ini", "[dbToCreate]\r\na\r\n[dumpFiles]\r\na.SQL\r\n"); },
       "u",
       kTextIniHeads,
       false,
       {}},
      {"missing dump",
       [&] {
         // f1.SQL exists and is restored into kt_f1; the second dump is absent, so the run stops
         // with kt_f2 already created.
         WriteIni({"kt_f1", "kt_f2"}, {}, {"f1.SQL", "nincs.SQL"});
         dir_->Write("f1.SQL", kPraxDump);
       },
       "i", kTextNoDump + "nincs.SQL", false,
       [&] {
         EXPECT_EQ(Scalar(admin_, "SELECT COUNT(*) FROM kt_f1.beteg_minta").toInt(), 2);
         EXPECT_TRUE(DbExists("kt_f2"));  // created databases stay
       }},
      {"missing dump of an entry",
       [&] {
         // Only the heads, so the run goes by the one entry, whose dump kt_f3.SQL is absent.
         WriteIni({}, {}, {});
         WriteDBSwitch(dir_->File("DBSwitch.dat"), {Entry("e", "kt_f3")});
       },
       "i", kTextNoEntryDump + "kt_f3.SQL", false, [&] { EXPECT_TRUE(DbExists("kt_f3")); }},
      {"server refuses",
       [&] {
         // Nothing listens on port 1; with an empty text only the general prefix is checked.
         SetConf("LocalDbPort", "1");
         WriteIni({"a"}, {"a"}, {"a"});
       },
       "i",
       "",
       true,
       {}},
      {"empty create list",
       [&] { WriteIni({}, {"a"}, {"a.SQL"}); },
       "i",
       "Nincs létrehozandó adatbázis a dbname.ini fájlban.",
       true,
       {}},
      {"empty dump list", [&] { WriteIni({"kt_f4"}, {}, {}); }, "i",
       "Nincs dump fájl a dbname.ini fájlban.", true, [&] { EXPECT_TRUE(DbExists("kt_f4")); }},
      {"empty drop list",
       [&] { WriteIni({"a"}, {}, {"a.SQL"}); },
       "u",
       "Nincs törlendő adatbázis a dbname.ini fájlban.",
       true,
       {}},
      {"more dumps than databases",
       [&] {
         // The second dump has no database at its place in the create list, and the run stops only
         // after the first was restored.
         WriteIni({"kt_f1"}, {}, {"f1.SQL", "f2.SQL"});
         dir_->Write("f1.SQL", kPraxDump);
         dir_->Write("f2.SQL", kPraxDump);
       },
       "i", "A(z) f2.SQL dump fájlhoz nincs létrehozandó adatbázis.", true,
       [&] { EXPECT_EQ(Scalar(admin_, "SELECT COUNT(*) FROM kt_f1.beteg_minta").toInt(), 2); }},
      {"name that is not a plain identifier",
       [&] {
         Exec(admin_, "CREATE DATABASE kt_keep");
         // kt_keep exists beforehand so the check can show the DROP inside the name never ran.
         WriteIni({"kt_ok", "x`; DROP DATABASE kt_keep; --"}, {}, {"a.SQL"});
       },
       "i", "Érvénytelen adatbázisnév: x`; DROP DATABASE kt_keep; --", true,
       [&] {
         EXPECT_FALSE(DbExists("kt_ok"));  // checked before anything runs
         EXPECT_TRUE(DbExists("kt_keep"));
       }},
      {"unsafe name to drop",
       [&] { WriteIni({"a"}, {"kt_keep; x"}, {"a.SQL"}); },
       "u",
       "Érvénytelen adatbázisnév: kt_keep; x",
       true,
       {}},
      {"failing statement in a dump",
       [&] {
         // The server's own error text reaches the message.
         WriteIni({"kt_f1"}, {}, {"f1.SQL"});
         dir_->Write("f1.SQL", "INSERT INTO nincs_tabla VALUES (1);\n");
       },
       "i",
       "Table 'kt_f1.nincs_tabla' doesn't exist",
       true,
       {}},
      {"failing statement inside a multi-statement block",
       [&] {
         // After DELIMITER ;; the three inserts run as one block: the first lands and the third
         // never runs, so table a ends with one row.
         WriteIni({"kt_f1"}, {}, {"f1.SQL"});
         dir_->Write("f1.SQL",
                     "CREATE TABLE a (x INT, y CHAR(1));\nDELIMITER ;;\nINSERT INTO a VALUES (1,'a'); "
                     "INSERT INTO nincs_tabla VALUES (2,'b'); INSERT INTO a VALUES (3,'c');;\n");
       },
       "i",
       "Table 'kt_f1.nincs_tabla' doesn't exist",
       true,
       [&] { EXPECT_EQ(Scalar(admin_, "SELECT COUNT(*) FROM kt_f1.a").toInt(), 1); }},
      {"dump cut off inside a comment",
       [&] {
         WriteIni({"kt_f1"}, {}, {"f1.SQL"});
         dir_->Write("f1.SQL", "CREATE TABLE a (x INT);\n/* folytatás; INSERT INTO a VALUES (1);\n");
       },
       "i", "csonka", true, {}},
      {"dump without a statement",
       [&] {
         WriteIni({"kt_f1"}, {}, {"f1.SQL"});
         // A comment alone holds no statement.
         dir_->Write("f1.SQL", "-- üres mentés\n");
       },
       "i", "egyetlen utasítást sem", true, {}},
      {"dump named outside the installer's folder",
       [&] {
         outside_ = std::make_unique<QTemporaryDir>();
         QFile f(outside_->filePath("kivul.SQL"));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write(kPraxDump);
         f.close();
         // The path relative to the program folder begins with "..", so the expected text,
         // kTextNoDump plus "..", is compared as a prefix; kt_f1 must get no tables.
         WriteIni({"kt_f1"}, {}, {QDir(dir_->Path()).relativeFilePath(f.fileName())});
       },
       "i", kTextNoDump + "..", false,
       [&] { EXPECT_EQ(Scalar(admin_, "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='kt_f1'").toInt(), 0); }},
      {"port of an entry not a number",
       [&] {
         WriteIni({}, {}, {});
         SwitchEntry e = Entry("e", "kt_f3");
         // Even an uninstall stops on the port "33a".
         e.Object.Port = "33a";
         WriteDBSwitch(dir_->File("DBSwitch.dat"), {e});
       },
       "u",
       "Érvénytelen portszám: 33a",
       true,
       {}},
      {"closing Torzsek.SQL without a torzsek database",
       [&] {
         WriteIni({}, {}, {});
         // The create list is empty and the one entry is kt_f3, so no torzsek database exists for
         // the closing Torzsek.SQL restore.
         WriteDBSwitch(dir_->File("DBSwitch.dat"), {Entry("e", "kt_f3")});
         dir_->Write("kt_f3.SQL", kWhoDump);
         dir_->Write("Torzsek.SQL", kTorzsDump);
       },
       "i",
       "Unknown database 'torzsek'",
       true,
       {}},
      {"damaged prg.dat",
       [&] {
         WriteIni({"a"}, {"a"}, {"a"});
         // A single byte, far shorter than the offset and five blocks.
         dir_->Write("prg.dat", "x");
       },
       "i",
       "A prg.dat fájl túl rövid.",
       true,
       {}},
      {"truncated DBSwitch.dat",
       [&] {
         WriteIni({"a"}, {"a"}, {"a"});
         // 1300 zero bytes leave an incomplete last record, as the expected message says.
         dir_->Write("DBSwitch.dat", QByteArray(1300, 0));
       },
       "u",
       "A DBSwitch.dat utolsó rekordja csonka.",
       true,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // NewFolder resets the settings, so a case that sets port 1 does not reach the next one.
    NewFolder();
    for (const QString& db : kTestDbs) Exec(admin_, "DROP DATABASE IF EXISTS `" + db + "`");
    c.prepare();
    messages_.Clear();
    // Reset to 99 so each case must report its own hide.
    messagesWhenHidden_ = 99;
    EXPECT_FALSE(Run({c.mode}));
    ASSERT_EQ(messages_.Messages().size(), 1u) << messages_.Texts().join(" | ").toStdString();
    const platform::ui::Message& m = messages_.Last();
    // A general message starts with kTextGeneral and holds the case's text after it; a text ending
    // in ".." is a prefix; any other text must match exactly.
    if (c.general) {
      EXPECT_TRUE(m.text.startsWith(kTextGeneral)) << m.text.toStdString();
      EXPECT_TRUE(m.text.mid(kTextGeneral.size()).contains(c.text)) << m.text.toStdString();
    } else if (c.text.endsWith("..")) {
      EXPECT_TRUE(m.text.startsWith(c.text)) << m.text.toStdString();
    } else {
      EXPECT_EQ(m.text, c.text);
    }
    EXPECT_EQ(m.caption, kCaptionError);
    EXPECT_EQ(m.icon, Icon::Warning);
    EXPECT_EQ(messagesWhenHidden_, 0u);
    if (c.check) c.check();
  }
}

// TfrmMain drives the run: before FormShow its label names the install and its gauge is 0, and
// FormShow runs it and returns true. Each form is destroyed at its block's end, before the
// databases are checked.
TEST_F(InstallerRunTest, MainWindowFollowsTheRun) {
  WriteIni({"kt_w1"}, {"kt_w1"}, {"w1.SQL"});
  dir_->Write("w1.SQL", kPraxDump);
  {
    TfrmMain form({"i"});
    EXPECT_EQ(Child<QLabel>(form, "lblFelirat")->text(), QStringLiteral("Adatbázis struktúra létrehozása..."));
    EXPECT_EQ(Child<QProgressBar>(form, "Gauge1")->value(), 0);
    ASSERT_TRUE(form.FormShow());
    EXPECT_EQ(Child<QProgressBar>(form, "Gauge1")->value(), 100);
    // The install leaves its info dialog as a hidden child named InfoablakDlg, showing the last
    // database and 100 percent.
    const auto* info = form.findChild<TInfoablakDlg*>(QStringLiteral("InfoablakDlg"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->windowTitle(), QStringLiteral("Adatbázis telepítés"));
    EXPECT_EQ(Child<QLabel>(info, "Label1")->text(), QStringLiteral("Adatbázis telepítés: kt_w1"));
    EXPECT_EQ(Child<QProgressBar>(info, "ProgressBar1")->value(), 100);
    EXPECT_FALSE(info->isVisible());
  }
  EXPECT_TRUE(DbExists("kt_w1"));
  {
    // For uninstall the label names the removal and the gauge is hidden.
    TfrmMain form({"u"});
    ASSERT_TRUE(form.FormShow());
    EXPECT_EQ(Child<QLabel>(form, "lblFelirat")->text(), QStringLiteral("Adatbázis struktúra eltávolítása..."));
    EXPECT_TRUE(Child<QProgressBar>(form, "Gauge1")->isHidden());
  }
  EXPECT_FALSE(DbExists("kt_w1"));
  // Each of the two runs showed only its completion message.
  EXPECT_EQ(messages_.Texts(), QStringList({kTextDone, kTextDone}));
}
