/*
 * Checks that a file written by platform::sqldump::DumpDatabase, loaded by RestoreFile, gives back
 * the same tables, values, views and triggers. The same file is also loaded by the mariadb
 * command-line client when that client is installed. Before each test the fixture drops and
 * recreates two latin2_hungarian_ci databases through an admin connection, then connects to each
 * one. Every source and destination therefore starts empty. Tests fill the source, dump it into a
 * temporary program directory, restore it into the destination and compare the rows as texts.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/sql/sql.h"
#include "platform/sqldump/dump.h"
#include "platform/sqldump/restore.h"
#include "support/database.h"
#include "support/programdir.h"

using platform::sql::Exec;
using platform::sql::Scalar;

namespace dumpwriter_test {

class DumpWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    admin_ = testsupport::Connect("dumpwadmin", QString());
    for (const char* db : {"dumpwsrc", "dumpwdst"}) {
      Exec(admin_, QStringLiteral("DROP DATABASE IF EXISTS ") + db);
      // Both databases get the same non-default collation, so the check after the restore can show
      // that each table kept it.
      Exec(admin_, QStringLiteral("CREATE DATABASE ") + db + " CHARACTER SET latin2 COLLATE latin2_hungarian_ci");
    }
    src_ = testsupport::Connect("dumpwsrc", "dumpwsrc");
    dst_ = testsupport::Connect("dumpwdst", "dumpwdst");
  }

  // Each row comes back as one text, so comparing two lists compares every column of every row in
  // query order.
  static QStringList Rows(const QSqlDatabase& db, const QString& sql) { return testsupport::RowTexts(db, sql); }

  QSqlDatabase admin_, src_, dst_;
};

TEST_F(DumpWriter, EveryKindOfValueViewAndTriggerComesBackExactly) {
  Exec(src_,
       "CREATE TABLE ertekek (id INT AUTO_INCREMENT PRIMARY KEY, nev VARCHAR(200), megj TEXT, "
       "kep BLOB, nap DATE, ido DATETIME(3), bely TIMESTAMP NULL, ar DECIMAL(12,4), suly DOUBLE, "
       "kicsi FLOAT, fajta ENUM('a','b'), ev YEAR, hossz INT AS (CHAR_LENGTH(nev)) VIRTUAL) "
       "ENGINE=InnoDB");
  Exec(src_, "CREATE TABLE naplo (id INT AUTO_INCREMENT PRIMARY KEY, nev VARCHAR(200))");
  // The doubled backtick escapes a backtick inside a quoted identifier, so the table is named
  // furcsa`nev.
  Exec(src_, "CREATE TABLE `furcsa``nev` (x INT)");  // a name that needs quoting
  Exec(src_, "INSERT INTO `furcsa``nev` VALUES (1)");
  // The texts cover letters that latin2 has, quotes, backslashes, a literal \N, line breaks with
  // comment markers, a NUL and a Ctrl-Z, and a null QString.
  const QStringList texts = {QStringLiteral("Őrző Űrsula"), QStringLiteral("O'Brien; \"idéző\" \\N"),
                             QStringLiteral("C:\\mappa\\fájl.txt"), QStringLiteral("sor1\nsor2\r\n-- nem; /* sem */"),
                             QString(QChar(0)) + QStringLiteral("nulla\x1a"), QString()};
  QByteArray binary;
  // Holds each byte value 0 to 255 exactly once; only the first row stores it, and the other rows
  // get an empty blob.
  for (int b = 0; b < 256; ++b) binary += char(b);
  // Odd rows leave megj null and take fajta 'a'. nap starts on the leap day 2024-02-29 and moves
  // one day per row. suly is 0.1 + i, a double with no exact binary form.
  for (int i = 0; i < texts.size(); ++i)
    Exec(src_,
         "INSERT INTO ertekek (nev, megj, kep, nap, ido, bely, ar, suly, kicsi, fajta, ev) "
         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {texts[i], i % 2 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(texts[i]),
          i == 0 ? QVariant(binary) : QVariant(QByteArray("")), QDate(2024, 2, 29).addDays(i),
          QStringLiteral("2024-03-01 10:11:12.345"), QStringLiteral("2024-07-01 23:59:59"),
          QStringLiteral("12345678.1234"), 0.1 + i, 1.5, i % 2 ? "a" : "b", 2000 + i});
  // An empty sql_mode lets the next statement store the zero date, which strict modes refuse; the
  // dump has to carry that value back.
  Exec(src_, "SET SESSION sql_mode = ''");
  Exec(src_, "INSERT INTO ertekek (nev, nap) VALUES ('nulladik', '0000-00-00')");
  Exec(src_, "CREATE VIEW v_alap AS SELECT id, nev FROM ertekek WHERE id < 4");
  Exec(src_, "CREATE VIEW v_felso AS SELECT id, UPPER(nev) AS nagy FROM v_alap");
  // The view counts v_felso, which keeps the rows of ertekek with id below 4, so it yields 3.
  Exec(src_, "CREATE VIEW a_elso AS SELECT COUNT(*) AS db FROM v_felso");  // sorts before what it uses
  // The trigger body holds a semicolon inside a string and a BEGIN…END block, which the dump has
  // to keep in one statement.
  Exec(src_,
       "CREATE TRIGGER ertekek_ai AFTER INSERT ON ertekek FOR EACH ROW "
       "BEGIN INSERT INTO naplo (nev) VALUES (CONCAT('új; ', NEW.nev)); END");
  // HEX(nev) catches byte differences that a text comparison could hide, and casting nap to CHAR
  // keeps the zero date readable.
  const QString rowsSql =
      "SELECT id, nev, HEX(nev), megj, HEX(kep), CAST(nap AS CHAR), ido, bely, ar, suly, kicsi, fajta, ev, hossz "
      "FROM ertekek ORDER BY id";
  const QStringList original = Rows(src_, rowsSql);

  testsupport::TempProgramDir dir;
  std::vector<int> objects;
  platform::sqldump::DumpProgress progress;
  progress.object = [&](int n, int total) {
    EXPECT_EQ(total, 7);  // three tables, three views, the triggers
    objects.push_back(n);
  };
  platform::sqldump::DumpDatabase(src_, dir.File("d.sql"), progress);
  ASSERT_FALSE(objects.empty());
  EXPECT_EQ(objects.back(), 7);
  // The dump names no database, so it loads anywhere; loaded twice, it replaces what is there.
  EXPECT_FALSE(dir.Read("d.sql").contains("dumpwsrc"));
  // A table of the same name with another column already exists in the destination; the restore
  // has to replace it.
  Exec(dst_, "CREATE TABLE ertekek (regi INT)");
  for (int round = 0; round < 2; ++round) platform::sqldump::RestoreFile(dst_, dir.File("d.sql"));

  EXPECT_EQ(Rows(dst_, rowsSql), original);
  EXPECT_EQ(Rows(dst_, "SELECT * FROM v_felso ORDER BY id"), Rows(src_, "SELECT * FROM v_felso ORDER BY id"));
  EXPECT_EQ(Scalar(dst_, "SELECT db FROM a_elso").toInt(), 3);
  EXPECT_EQ(Scalar(dst_, "SELECT x FROM `furcsa``nev`").toInt(), 1);
  // The names are plain values here, so the backtick in furcsa`nev is written once, not doubled.
  for (const char* table : {"ertekek", "naplo", "furcsa`nev"})
    EXPECT_EQ(Scalar(dst_, "SELECT TABLE_COLLATION FROM information_schema.TABLES WHERE TABLE_SCHEMA='dumpwdst' "
                           "AND TABLE_NAME=?", {QString::fromUtf8(table)}).toString(),
              "latin2_hungarian_ci") << table;
  // The trigger came along and works; the next id goes on from the backup's.
  Exec(dst_, "INSERT INTO ertekek (nev) VALUES (?)", {QStringLiteral("Győző")});
  // The trigger was created after every insert into the source, so naplo was empty there; the row
  // shown here comes only from this insert.
  EXPECT_EQ(Scalar(dst_, "SELECT nev FROM naplo").toString(), QStringLiteral("új; Győző"));
  // Six texts plus the zero-date row take ids 1 to 7, so the new row gets 8, which is texts.size()
  // + 2.
  EXPECT_EQ(Scalar(dst_, "SELECT MAX(id) FROM ertekek").toInt(), texts.size() + 2);

  // The command-line client reads the same dump to the same rows.
  if (QStandardPaths::findExecutable("mariadb").isEmpty()) return;
  Exec(admin_, "DROP DATABASE IF EXISTS dumpwcli");
  Exec(admin_, "CREATE DATABASE dumpwcli CHARACTER SET latin2 COLLATE latin2_hungarian_ci");
  const auto& server = testsupport::Server();
  // --no-defaults keeps option files out of the connection, and --protocol=tcp makes the client
  // use the host and port instead of a local socket.
  QStringList args{"--no-defaults", "--protocol=tcp", "-h", server.host, "-P", QString::number(server.port),
                   "-u", server.user};
  // The password is joined to -p, because a bare -p would make the client ask for it.
  if (!server.password.isEmpty()) args << "-p" + server.password;
  QProcess client;
  client.setStandardInputFile(dir.File("d.sql"));
  client.start("mariadb", args << "dumpwcli");
  ASSERT_TRUE(client.waitForFinished(60000));
  ASSERT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
  const QSqlDatabase cli = testsupport::Connect("dumpwcli", "dumpwcli");
  EXPECT_EQ(Rows(cli, rowsSql), original);
  EXPECT_EQ(Scalar(cli, "SELECT db FROM a_elso").toInt(), 3);
  Exec(cli, "INSERT INTO ertekek (nev) VALUES (?)", {QStringLiteral("Győző")});
  EXPECT_EQ(Scalar(cli, "SELECT nev FROM naplo").toString(), QStringLiteral("új; Győző"));
}

TEST_F(DumpWriter, LargeTablesStreamWithoutLosingOrRepeatingARow) {
  // Keys with gaps and a negative one, more rows than one INSERT holds.
  Exec(src_, "CREATE TABLE sok (id BIGINT PRIMARY KEY, nev VARCHAR(40), ar DOUBLE)");
  // The keys run from -97 in steps of 3, so they include a negative value and gaps.
  Exec(src_, "INSERT INTO sok SELECT CAST(seq AS SIGNED) * 3 - 100, CONCAT('sor ', seq), seq / 7 FROM seq_1_to_45001");
  Exec(src_, "CREATE TABLE kulcs_nelkul (n INT, nev VARCHAR(40))");
  Exec(src_, "INSERT INTO kulcs_nelkul SELECT seq, 'ű' FROM seq_1_to_25000");
  testsupport::TempProgramDir dir;
  platform::sqldump::DumpDatabase(src_, dir.File("d.sql"));
  platform::sqldump::RestoreFile(dst_, dir.File("d.sql"));
  for (const char* table : {"sok", "kulcs_nelkul"}) {
    // CHECKSUM TABLE returns "table|checksum". The table part names the database, which differs
    // between the two, so only section 1 is compared.
    const QString checksum = QStringLiteral("CHECKSUM TABLE ") + table + " EXTENDED";
    EXPECT_EQ(Rows(dst_, checksum).first().section('|', 1), Rows(src_, checksum).first().section('|', 1)) << table;
  }
  EXPECT_EQ(Scalar(dst_, "SELECT COUNT(*) FROM sok").toInt(), 45001);
}

TEST_F(DumpWriter, AnEmptyDatabaseGivesADumpThatRestoresNothingButLoads) {
  testsupport::TempProgramDir dir;
  platform::sqldump::DumpDatabase(src_, dir.File("ures.sql"));
  EXPECT_NO_THROW(platform::sqldump::RestoreFile(dst_, dir.File("ures.sql")));
}

TEST_F(DumpWriter, AFileThatCannotBeWrittenIsAnErrorAndLeavesNoFile) {
  testsupport::TempProgramDir dir;
  // The folder nincs/mappa does not exist, so opening the file fails.
  EXPECT_THROW(platform::sqldump::DumpDatabase(src_, dir.File("nincs/mappa/d.sql")), std::runtime_error);
  EXPECT_FALSE(QFile::exists(dir.File("nincs/mappa/d.sql")));
}

TEST(DumpWriterQuote, SpecialCharactersAreEscapedAsTheServerReadsThem) {
  using platform::sqldump::QuoteString;
  // A quote and a backslash are each escaped with a backslash.
  EXPECT_EQ(QuoteString(QStringLiteral("a'b\\c")), QByteArray("'a\\'b\\\\c'"));
  // A NUL, a line feed, a carriage return and Ctrl-Z become \0, \n, \r and \Z.
  EXPECT_EQ(QuoteString(QString(QChar(0)) + "\n\r\x1a"), QByteArray("'\\0\\n\\r\\Z'"));
  // ő is written as its two UTF-8 bytes.
  EXPECT_EQ(QuoteString(QStringLiteral("ő")), QByteArray("'\xc5\x91'"));
}

}  // namespace dumpwriter_test
