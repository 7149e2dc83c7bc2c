/*
 * Tests for the dump reader: cutting a script into statements, choosing the text encoding it
 * starts in, following the charset settings inside it, and restoring a real dump into a live
 * server. The splitter cases are run whole and again fed in small pieces. The restore fixture
 * recreates two latin2 databases through an admin connection, dumps one with the command-line dump
 * tool and restores it into the other. It then compares rows, the view, the trigger, the function
 * and the progress reported. The error tests expect a restore to stop at the first failing
 * statement and expect a cut or empty script to raise the reader's own runtime_error, not a server
 * error.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

#include "platform/busy.h"
#include "platform/codepage.h"
#include "platform/sql/sql.h"
#include "platform/sqldump/restore.h"
#include "platform/sqldump/splitter.h"
#include "support/database.h"
#include "support/programdir.h"

using platform::sql::Exec;
using platform::sql::Scalar;
using platform::sqldump::DumpEncoding;
using platform::sqldump::SplitStatements;
using platform::sqldump::StatementSplitter;

namespace {

// One splitter case: name is printed when it fails, and expected lists the statements with their
// delimiters removed and their ends trimmed.
struct SplitCase {
  const char* name;
  QString script;
  QStringList expected;
};

// Feeds the script to the streaming splitter in chunks of piece characters, so cuts fall anywhere;
// mid clamps at the end, so a 10-character script in pieces of 3 goes in as 3, 3, 3 and 1. Finish
// closes the input before Next is drained until it returns false.
QStringList SplitInPieces(const QString& script, int piece) {
  StatementSplitter s;
  for (qsizetype i = 0; i < script.size(); i += piece) s.Feed(QStringView(script).mid(i, piece));
  s.Finish();
  QStringList out;
  QString st;
  while (s.Next(&st)) out << st;
  return out;
}

}  // namespace

TEST(SqlDumpSplitter, CutsOnlyAtTheDelimiterOutsideQuotesAndComments) {
  const std::vector<SplitCase> cases = {
      {"plain", "SELECT 1; SELECT 2;", {"SELECT 1", "SELECT 2"}},
      {"last without delimiter", "SELECT 1;\nSELECT 2\n", {"SELECT 1", "SELECT 2"}},
      {"empty statements", ";;\n ; SELECT 1;;", {"SELECT 1"}},
      {"single quotes",
       "INSERT INTO t VALUES ('a;b'),('c''d;e');",
       {"INSERT INTO t VALUES ('a;b'),('c''d;e')"}},
      {"backslash escapes",
       "INSERT INTO t VALUES ('x\\';y'),('\\\\');SELECT 2;",
       {"INSERT INTO t VALUES ('x\\';y'),('\\\\')", "SELECT 2"}},
      {"double quotes",
       "SELECT \"a;\\\"b\", \"c\"\"d;\"; SELECT 3;",
       {"SELECT \"a;\\\"b\", \"c\"\"d;\"", "SELECT 3"}},
      {"backticks", "CREATE TABLE `a;b``c` (x INT);", {"CREATE TABLE `a;b``c` (x INT)"}},
      {"backslash is plain in backticks",
       "SELECT 1 AS `x\\`; SELECT 2;",
       {"SELECT 1 AS `x\\`", "SELECT 2"}},
      {"dash comments", "-- a; b\nSELECT 1; -- c;\nSELECT 2;", {"SELECT 1", "SELECT 2"}},
      {"dashes without blank are minus", "SELECT 5--1;", {"SELECT 5--1"}},
      {"hash comments", "# x; y\nSELECT 1 # z;\n;", {"SELECT 1"}},
      {"block comments", "/* a; 'b */ SELECT /* ; */ 3;", {"SELECT   3"}},
      {"comment marks inside quotes",
       "SELECT '-- x; /* y */ # z';",
       {"SELECT '-- x; /* y */ # z'"}},
      {"versioned comments are kept",
       "/*!40101 SET NAMES utf8mb4 */;\n/*!40014 SET @a=1 */;",
       {"/*!40101 SET NAMES utf8mb4 */", "/*!40014 SET @a=1 */"}},
      {"sandbox marker dropped",
       "/*M!999999\\- enable the sandbox mode */\nSELECT 1;",
       {"SELECT 1"}},
      {"mariadb versioned kept", "/*M!100616 SET @b=2 */;", {"/*M!100616 SET @b=2 */"}},
      {"multi-line insert",
       "INSERT INTO t VALUES\n(1,'egy;\nkettő'),\n(2,'ő;ű');\nSELECT 1;",
       {"INSERT INTO t VALUES\n(1,'egy;\nkettő'),\n(2,'ő;ű')", "SELECT 1"}},
      {"delimiter change",
       "DELIMITER $$\nCREATE PROCEDURE p() BEGIN SELECT 1; SELECT ';'; END$$\n"
       "DELIMITER ;\nSELECT 2;",
       {"CREATE PROCEDURE p() BEGIN SELECT 1; SELECT ';'; END", "SELECT 2"}},
      {"trigger in versioned comment",
       "DELIMITER ;;\n/*!50003 CREATE*/ /*!50003 TRIGGER tr BEFORE INSERT ON t FOR EACH ROW "
       "BEGIN SET NEW.a = 'x;;y'; END */;;\ndelimiter ;\nSELECT 1;",
       {"/*!50003 CREATE*/ /*!50003 TRIGGER tr BEFORE INSERT ON t FOR EACH ROW BEGIN SET NEW.a = "
        "'x;;y'; END */",
        "SELECT 1"}},
      {"delimiter word inside a statement",
       "SELECT delimiter FROM t;",
       {"SELECT delimiter FROM t"}},
      {"CR LF lines", "SELECT 1;\r\n-- c\r\nSELECT 2;\r\n", {"SELECT 1", "SELECT 2"}},
  };
  for (const SplitCase& c : cases) {
    // Each case must split the same way whole as in pieces of 1, 2, 3 and 7 characters.
    EXPECT_EQ(SplitStatements(c.script), c.expected) << c.name;
    // Pieces that cut escapes, comment marks and delimiters in half change nothing.
    for (int piece : {1, 2, 3, 7})
      EXPECT_EQ(SplitInPieces(c.script, piece), c.expected) << c.name << " in pieces of " << piece;
  }
}

TEST(SqlDumpSplitter, EmptyDelimiterCommandIsAnError) {
  // A DELIMITER command with nothing after it on the line leaves no delimiter, and splitting then
  // throws instead of going on.
  EXPECT_THROW(SplitStatements("DELIMITER \nSELECT 1;"), std::runtime_error);
}

// A SET NAMES at the top decides the encoding even against the bytes: utf8 bytes under SET NAMES
// cp1250 still give Cp1250. Without it, valid UTF-8 gives Utf8 and anything else gives Latin2.
TEST(SqlDumpEncoding, SetNamesOrTheBytesDecideTheStartingEncoding) {
  const QString text = QStringLiteral("INSERT INTO t VALUES ('Őrző tűzőgép');");
  const QByteArray latin2 = platform::ToLatin2(text);
  const QByteArray utf8 = text.toUtf8();
  using platform::sqldump::DetectEncoding;
  EXPECT_EQ(DetectEncoding("/*!40101 SET NAMES latin2 */;\n" + latin2), DumpEncoding::Latin2);
  EXPECT_EQ(DetectEncoding("SET NAMES utf8mb4;\n" + utf8), DumpEncoding::Utf8);
  EXPECT_EQ(DetectEncoding("SET NAMES cp1250;\n" + utf8), DumpEncoding::Cp1250);
  EXPECT_EQ(DetectEncoding(utf8), DumpEncoding::Utf8);             // valid UTF-8
  EXPECT_EQ(DetectEncoding(latin2), DumpEncoding::Latin2);         // not UTF-8: latin2
  // A lone 0xC5 lead byte at the end makes the whole text invalid UTF-8, so the check falls back
  // to Latin2.
  EXPECT_EQ(DetectEncoding(utf8 + "\xC5"), DumpEncoding::Latin2);  // cut in a letter
  EXPECT_EQ(platform::sqldump::Decode(latin2, DumpEncoding::Latin2), text);
  EXPECT_EQ(
      platform::sqldump::Decode(platform::ToCp1250(QStringLiteral("Šő")), DumpEncoding::Cp1250),
      QStringLiteral("Šő"));
}

// Apply reports whether a statement is a charset setting that is taken over by the reader and not
// sent. Current gives the encoding that the following statements are decoded in.
TEST(SqlDumpEncoding, ClientCharsetFollowsTheDumpAndItsSettingsAreNotRun) {
  // The statements mariadb-dump writes around a trigger of a latin2 dump, and a few more.
  platform::sqldump::ClientCharset cs(DumpEncoding::Latin2);
  struct Step {
    const char* statement;
    bool skipped;
    DumpEncoding after;
  };
  // Traced: the saved @@character_set_client is remembered as Latin2, utf8mb4 then switches to
  // Utf8, and restoring @saved_cs_client brings Latin2 back. A collation setting is run but
  // changes nothing, and SET NAMES inside a string literal is ignored. binary keeps the Utf8 set
  // by the step before.
  for (const Step& s : std::vector<Step>{
           {"/*!50003 SET @saved_cs_client      = @@character_set_client */", false,
            DumpEncoding::Latin2},
           {"/*!50003 SET character_set_client  = utf8mb4 */", true, DumpEncoding::Utf8},
           {"/*!50003 SET character_set_results = utf8mb4 */", true, DumpEncoding::Utf8},
           {"/*!50003 SET collation_connection  = utf8mb4_general_ci */", false,
            DumpEncoding::Utf8},
           {"/*!50003 SET character_set_client = @saved_cs_client */", true, DumpEncoding::Latin2},
           {"INSERT INTO t VALUES ('SET NAMES utf8')", false, DumpEncoding::Latin2},
           {"SET @a = 1", false, DumpEncoding::Latin2},
           {"/*!40101 SET NAMES cp1250 */", true, DumpEncoding::Cp1250},
           {"set character set 'latin2'", true, DumpEncoding::Latin2},
           {"SET @@session.character_set_client = utf8", true, DumpEncoding::Utf8},
           {"SET NAMES binary", true, DumpEncoding::Utf8},  // not a text encoding: unchanged
       }) {
    EXPECT_EQ(cs.Apply(s.statement), s.skipped) << s.statement;
    EXPECT_EQ(cs.Current(), s.after) << s.statement;
  }
}

class SqlDumpRestore : public ::testing::Test {
 protected:
  // The admin connection has no default database, so it can drop and create both test databases
  // before the two per-database connections are opened.
  void SetUp() override {
    admin_ = testsupport::Connect("dumpadmin", QString());
    for (const char* db : {"dumpsrc", "dumpdst"}) Fresh(db);
    src_ = testsupport::Connect("dumpsrc", "dumpsrc");
    dst_ = testsupport::Connect("dumpdst", "dumpdst");
  }

  // An empty latin2 database, as the installer creates them.
  void Fresh(const QString& db) {
    // Dropping first makes each test, and each loop pass that calls this, start from an empty
    // database.
    Exec(admin_, "DROP DATABASE IF EXISTS " + db);
    Exec(admin_, "CREATE DATABASE " + db + " CHARACTER SET latin2 COLLATE latin2_hungarian_ci");
  }

  // mariadb-dump of dumpsrc in the given character set.
  QByteArray Dump(const QString& charset) {
    const testsupport::ServerInfo& s = testsupport::Server();
    // Falls back to mysqldump when mariadb-dump is not on the path.
    QString tool = QStandardPaths::findExecutable("mariadb-dump");
    if (tool.isEmpty()) tool = QStandardPaths::findExecutable("mysqldump");
    QProcess p;
    // --no-defaults keeps local option files out of the dump, and --routines and --triggers bring
    // the function and trigger into it.
    p.start(tool,
            {"--no-defaults", "--protocol=tcp", "-h", s.host, "-P", QString::number(s.port), "-u",
             s.user, "--default-character-set=" + charset, "--routines", "--triggers", "dumpsrc"});
    EXPECT_TRUE(p.waitForFinished(60000));
    // The tool's error output is attached so a failed dump shows its reason.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
  }

  static QStringList Rows(const QSqlDatabase& db, const QString& sql) { return testsupport::RowTexts(db, sql); }

  // admin_ has no database; src_ and dst_ are reconnected whenever their database is recreated.
  QSqlDatabase admin_, src_, dst_;
};

TEST_F(SqlDumpRestore, MariadbDumpInUtf8AndLatin2RestoresTablesViewsTriggersAndRoutines) {
  Exec(src_, "CREATE TABLE nevek (id INT PRIMARY KEY, nev VARCHAR(200), megj TEXT, n INT)");
  Exec(src_, "CREATE TABLE naplo (id INT AUTO_INCREMENT PRIMARY KEY, nev VARCHAR(200))");
  // Each value holds something a naive splitter or decoder would trip on: quotes, semicolons,
  // backslashes, line breaks, comment marks or Hungarian letters.
  const QStringList values = {QStringLiteral("Őrző Űrsula"),
                              QStringLiteral("O'Brien; \"idéző\""),
                              QStringLiteral("C:\\mappa\\fájl.txt"),
                              QStringLiteral("sor1\nsor2\r\n-- nem megjegyzés; /* sem */"),
                              QStringLiteral("tűzőgép # ÁÉÍÓÖŐÚÜŰ áéíóöőúüű"),
                              QStringLiteral("'';\\';")};
  for (int i = 0; i < values.size(); ++i)
    Exec(src_, "INSERT INTO nevek VALUES (?, ?, ?, ?)",
         {i + 1, values[i], i % 2 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(values[i]),
          i});
  Exec(src_, "CREATE VIEW v_nevek AS SELECT id, UPPER(nev) AS nagy FROM nevek WHERE n < 4");
  Exec(src_,
       "CREATE TRIGGER nevek_ai AFTER INSERT ON nevek FOR EACH ROW "
       "BEGIN INSERT INTO naplo (nev) VALUES (CONCAT('új; ', NEW.nev)); END");
  Exec(src_,
       "CREATE FUNCTION duplaz(x INT) RETURNS INT DETERMINISTIC BEGIN DECLARE y INT; "
       "SET y = x * 2; RETURN y; END");
  // HEX(nev) compares the stored bytes as well, so a wrong decoding that still reads back alike
  // would fail.
  const QString rowsSql = "SELECT id, nev, megj, n, HEX(nev) FROM nevek ORDER BY id";
  const QStringList original = Rows(src_, rowsSql);

  // On one connection, and with the rows over four loaders beside it (the dump's table locks,
  // its session settings and its trigger then keep their place).
  for (const auto& [charset, loaders] : {std::pair{"utf8mb4", 0}, {"latin2", 0}, {"utf8mb4", 4}, {"latin2", 4}}) {
    SCOPED_TRACE(std::string(charset) + " loaders " + std::to_string(loaders));
    const QByteArray dump = Dump(charset);
    // Proves the dump really declares the charset, so the run tests detection from SET NAMES.
    ASSERT_TRUE(dump.contains("SET NAMES " + QByteArray(charset)));
    testsupport::TempProgramDir dir;
    dir.Write("dump.sql", dump);
    // Every pass restores into a freshly created database through a new connection.
    Fresh("dumpdst");
    dst_ = testsupport::Connect("dumpdst", "dumpdst");
    std::vector<int> seen;
    platform::Progress progress([&](int p) { seen.push_back(p); });
    QFile file(dir.File("dump.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Auto makes the reader choose the starting encoding itself; the last field is the number of
    // loaders for this pass.
    platform::sqldump::RestoreDevice(dst_, file, &progress, {platform::sqldump::DumpEncoding::Auto, nullptr, loaders});

    EXPECT_EQ(Rows(dst_, rowsSql), original);
    EXPECT_EQ(Rows(dst_, "SELECT * FROM v_nevek ORDER BY id"),
              Rows(src_, "SELECT * FROM v_nevek ORDER BY id"));
    // The table keeps the collation written in the dump rather than taking the server's default.
    EXPECT_EQ(Scalar(dst_,
                     "SELECT TABLE_COLLATION FROM information_schema.TABLES "
                     "WHERE TABLE_SCHEMA='dumpdst' AND TABLE_NAME='nevek'")
                  .toString(),
              "latin2_hungarian_ci");
    // The trigger and the function came along and work.
    Exec(dst_, "INSERT INTO nevek (id, nev) VALUES (99, ?)", {QStringLiteral("Győző")});
    // The trigger wrote its row into naplo with the semicolon inside its literal intact.
    EXPECT_EQ(Scalar(dst_, "SELECT nev FROM naplo WHERE nev LIKE '%Győző'").toString(),
              QStringLiteral("új; Győző"));
    EXPECT_EQ(Scalar(dst_, "SELECT duplaz(21)").toInt(), 42);
    // The session still speaks utf8mb4 after the dump's own SET NAMES.
    EXPECT_EQ(Scalar(dst_, "SELECT @@character_set_client").toString(), "utf8mb4");
    // Progress was reported, ended at 100 and never went back.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  }
}

// Without SET NAMES the encoding comes from the bytes alone. Every row carries a semicolon and
// comment marks inside its string, which must not cut or shorten it.
TEST_F(SqlDumpRestore, LargeUtf8ScriptWithoutSetNamesReportsProgressInSteps) {
  // A hand-written script in UTF-8 without SET NAMES, big enough for several progress steps.
  QByteArray script =
      "-- minta\nCREATE TABLE nagy (id INT PRIMARY KEY, szoveg VARCHAR(100)) "
      "DEFAULT CHARSET=latin2 COLLATE=latin2_hungarian_ci;\n";
  for (int i = 1; i <= 3000; ++i)
    script +=
        QStringLiteral("INSERT INTO nagy VALUES (%1, 'Ő%1ű; /* x */ -- y');\n").arg(i).toUtf8();
  QBuffer buffer(&script);
  buffer.open(QIODevice::ReadOnly);
  std::vector<int> seen;
  platform::Progress progress([&](int p) { seen.push_back(p); });
  platform::sqldump::RestoreDevice(dst_, buffer, &progress);
  EXPECT_EQ(Scalar(dst_, "SELECT COUNT(*) FROM nagy").toInt(), 3000);
  EXPECT_EQ(Scalar(dst_, "SELECT szoveg FROM nagy WHERE id=3000").toString(),
            QStringLiteral("Ő3000ű; /* x */ -- y"));
  // 3000 rows are enough for more than three progress reports.
  EXPECT_GT(seen.size(), 3u);
  EXPECT_EQ(seen.back(), 100);
}

TEST_F(SqlDumpRestore, StopsAtTheFirstFailingStatementWithTheServerError) {
  const QByteArray script =
      "CREATE TABLE a (x INT);\nINSERT INTO a VALUES (1);\nINSERT INTO nincs VALUES (2);\n"
      "INSERT INTO a VALUES (3);\n";
  testsupport::TempProgramDir dir;
  dir.Write("hibas.sql", script);
  try {
    platform::sqldump::RestoreFile(dst_, dir.File("hibas.sql"));
    FAIL() << "no error";
  } catch (const platform::sql::SqlError& e) {
    // The error carries the server's code and the failing statement without its delimiter.
    EXPECT_EQ(e.NativeCode(), 1146);  // no such table
    EXPECT_EQ(e.Statement(), "INSERT INTO nincs VALUES (2)");
  }
  // Only the row inserted before the failure is there, so nothing after it was run.
  EXPECT_EQ(Scalar(dst_, "SELECT GROUP_CONCAT(x) FROM a").toString(), "1");
  // A missing file is a runtime_error, not a server error.
  EXPECT_THROW(platform::sqldump::RestoreFile(dst_, dir.File("nincs.sql")), std::runtime_error);
}

// One statement under a changed delimiter may carry several; a failure in any of them stops the
// restore, as the command-line client stops.
TEST_F(SqlDumpRestore, AFailureInsideAMultiStatementBlockStopsTheRestore) {
  const QByteArray script =
      "CREATE TABLE a (x INT, y VARCHAR(5));\nDELIMITER ;;\n"
      "INSERT INTO a VALUES (1,'a'); INSERT INTO nincs VALUES (2,'b'); INSERT INTO a VALUES (3,'c');;\n"
      "DELIMITER ;\nINSERT INTO a VALUES (4,'d');\n";
  try {
    QByteArray copy = script;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    platform::sqldump::RestoreDevice(dst_, buffer);
    FAIL() << "no error";
  } catch (const platform::sql::SqlError& e) {
    EXPECT_EQ(e.NativeCode(), 1146);
  }
  // Neither the block's third insert nor the insert after DELIMITER ; ran.
  EXPECT_EQ(Scalar(dst_, "SELECT GROUP_CONCAT(x) FROM a").toString(), "1");
  // The connection is fit for the next statement.
  EXPECT_EQ(Scalar(dst_, "SELECT 5").toInt(), 5);
  // RunScript takes the script as text and reports the failing part inside a block in the same
  // way.
  EXPECT_THROW(platform::sqldump::RunScript(dst_, "DELIMITER ;;\nSELECT 1; SELECT nincs;;\n"),
               platform::sql::SqlError);
}

// A backup cut short or empty must never pass for a restored database.
TEST_F(SqlDumpRestore, TruncatedOrEmptyDumpsAreErrors) {
  // Four scripts end inside a string, a comment, a versioned comment or a quoted name; three hold
  // no statement at all.
  const std::vector<std::pair<const char*, QByteArray>> cases = {
      {"ends in a string", "CREATE TABLE a (x VARCHAR(20));\nINSERT INTO a VALUES ('fél"},
      {"ends in a comment", "CREATE TABLE a (x INT);\n/* megjegyzés; INSERT INTO a VALUES (2);"},
      {"ends in a versioned comment", "CREATE TABLE a (x INT);\n/*!40101 SET @a=1"},
      {"ends in a quoted name", "CREATE TABLE `a"},
      {"empty", ""},
      {"comments only", "-- mariadb dump\n/* semmi */\n# vége\n"},
      {"delimiters only", ";\n;;\n"},
  };
  for (const auto& [name, dump] : cases) {
    SCOPED_TRACE(name);
    Fresh("dumpdst");
    dst_ = testsupport::Connect("dumpdst", "dumpdst");
    QByteArray copy = dump;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    try {
      platform::sqldump::RestoreDevice(dst_, buffer);
      ADD_FAILURE() << "no error";
    } catch (const platform::sql::SqlError&) {
      // A cut script must be refused by the reader itself, not passed to the server for it to
      // reject.
      ADD_FAILURE() << "a server error instead of the dump's own";
    } catch (const std::runtime_error& e) {
      // The refusal must say something the user can read.
      EXPECT_FALSE(QString::fromUtf8(e.what()).isEmpty());
    }
  }
  // The splitter alone throws on each unclosed quote kind and on an unclosed block comment.
  for (const char* cut : {"SELECT 'a", "SELECT 1 /* x", "SELECT `a", "SELECT \"a"})
    EXPECT_THROW(SplitStatements(cut), std::runtime_error) << cut;
  // A line comment closes at the end of the file: nothing is lost.
  EXPECT_EQ(SplitStatements("SELECT 1;\n-- vége"), QStringList{"SELECT 1"});
}
