// The drug dump is read through before anything runs: a dump tool's dump of the drug tables
// passes, and every statement that would reach beyond them refuses the package.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QSqlQuery>

#include "medication/update/dumpcheck.h"
#include "medication/update/dumpsamples.h"
#include "platform/sqldump/splitter.h"
#include "support/database.h"

namespace dumpcheck_test {

dumpcheck::Result Check(const QByteArray& dump) {
  QByteArray copy = dump;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  return dumpcheck::CheckDump(buffer);
}

TEST(DrugDumpCheck, ADumpToolsDumpOfTheDrugTablesPasses) {
  const dumpcheck::Result r = Check(dumpsamples::DrugDump(QStringLiteral("20300101")));
  EXPECT_TRUE(r.ok) << r.problem.toStdString();
  EXPECT_EQ(r.tables, QSet<QString>({"Gyinfo", "Gyverzio"}));
}

TEST(DrugDumpCheck, StatementsBeyondTheDrugTablesAreRefused) {
  // Each is put into an otherwise sound dump.
  const char* const refused[] = {
      "DROP TABLE IF EXISTS `Szakvizsgak`;",
      "DROP TABLE `gyatc`, `beteg`;",
      "INSERT INTO beteg (NEV) VALUES ('x');",
      "INSERT INTO `Torzsek`.`gyinfo` VALUES ('1','G','x','x',1,1,'2030-01-01');",
      "INSERT INTO Torzsek . gyinfo VALUES ('1','G','x','x',1,1,'2030-01-01');",
      "INSERT INTO gyinfo SELECT * FROM halvenor.beteg;",
      "INSERT INTO gyinfo VALUES ('1','G',(SELECT NEV FROM beteg LIMIT 1),'x',1,1,'2030-01-01');",
      "INSERT INTO gyinfo VALUES ('1','G',LOAD_FILE('/etc/passwd'),'x',1,1,'2030-01-01');",
      "INSERT INTO gyinfo VALUES ('1','G','x','x',1,1,'2030-01-01') ON DUPLICATE KEY UPDATE GYNEV='y';",
      "DELETE FROM gyatc;",
      "UPDATE gyinfo SET GYNEV='x';",
      "DROP DATABASE halvenor;",
      "USE halvenor;",
      "CREATE DATABASE masik;",
      "GRANT ALL ON *.* TO 'x'@'%';",
      "CREATE TABLE `gyatc` (a int) ENGINE=CONNECT TABLE_TYPE=DOS FILE_NAME='/etc/passwd';",
      "CREATE TABLE `gyatc` (a int) DATA DIRECTORY='/tmp';",
      "CREATE TABLE `gyatc` (a int) SELECT * FROM beteg;",
      "CREATE TABLE `gyatc` LIKE beteg;",
      "CREATE TABLE `gyatc` (a int DEFAULT (sleep(5)));",
      "CREATE TABLE `gyatc` (a int AS (benchmark(1000000, md5('x'))));",
      "CREATE TRIGGER t BEFORE INSERT ON gyinfo FOR EACH ROW SET @x=1;",
      "CREATE PROCEDURE p() SELECT 1;",
      "/*!50001 CREATE VIEW `gyatc` AS SELECT * FROM beteg */;",
      "SELECT * FROM beteg;",
      "SET GLOBAL general_log=1;",
      "SET sql_log_bin=0;",
      "SET SQL_MODE='NO_BACKSLASH_ESCAPES';",
      "SET @m='NO_BACKSLASH_ESCAPES'; SET SQL_MODE=@m;",
      "SET @m=@@TIME_ZONE;\nSET SQL_MODE=@m;",
      "SET NAMES gbk;",
      "LOCK TABLES `beteg` WRITE;",
      "ALTER TABLE `gyinfo` ADD COLUMN x int;",
      "ALTER TABLE `beteg` DISABLE KEYS;",
      "DELIMITER ;;\nINSERT INTO gyatc VALUES ('A','b'); DROP TABLE beteg;;\nDELIMITER ;",
      "/*!40101 INSERT INTO gyatc VALUES ('A','b') */ ; /*!99999 DROP TABLE beteg */;",
      "INSERT INTO gyatc /*!99999 SELECT * FROM beteg */ VALUES ('A','b');",
      "LOAD DATA INFILE '/etc/passwd' INTO TABLE gyatc;",
      "SELECT 'x' INTO OUTFILE '/tmp/x';",
      "HANDLER gyinfo OPEN;",
      "CALL p();",
      "INSERT INTO gyatc VALUES ('A', 'b",
  };
  for (const char* statement : refused) {
    const dumpcheck::Result r =
        Check(dumpsamples::DrugDump(QStringLiteral("20300101"), QString::fromUtf8(statement)));
    EXPECT_FALSE(r.ok) << statement;
    EXPECT_FALSE(r.problem.isEmpty()) << statement;
  }
}

// A character whose UTF-8 form starts with the byte b, as the server receives text that follows
// "--": the loader sends every statement as valid UTF-8, so a byte from 0x80 up is the first byte
// of a letter (a latin2 byte becomes one starting with 0xC2 to 0xC5).
QString ServerTextStartingWith(int b) {
  if (b < 0xC2 || b > 0xF4) return QString(QChar(static_cast<ushort>(b)));
  char32_t cp = b < 0xE0 ? char32_t((b & 0x1F) << 6) : b < 0xF0 ? char32_t((b & 0x0F) << 12) : char32_t((b & 0x07) << 18);
  if (b == 0xE0) cp = 0x800;
  if (b == 0xF0) cp = 0x10000;
  return QString::fromUcs4(&cp, 1);
}

// The server reads "--" followed by a blank or any control character as a comment to the end of
// the line; the splitter and the check must read every one of the 256 bytes there exactly as it
// does, or text the server runs hides from the check in what it takes for a comment.
TEST(DrugDumpCheck, DashDashOpensACommentForExactlyTheBytesTheServerTakes) {
  const QSqlDatabase server = testsupport::Connect(QStringLiteral("dashcomment"), QString());
  QStringList disagreements;
  int comments = 0;
  for (int b = 0; b < 256; ++b) {
    const QChar byte(static_cast<ushort>(b));  // a byte of the dump, held as Latin-1
    const bool expected = (b >= 0x01 && b <= 0x20) || b == 0x7F;

    bool splitter = false;
    try {
      const QStringList cut = platform::sqldump::SplitStatements(QStringLiteral("SELECT 7 --") + byte + u'x');
      splitter = !cut.join(u';').contains(QLatin1String("--"));  // a comment is cut away
    } catch (const std::runtime_error&) {
      splitter = false;  // a quote opened after the dashes
    }
    const bool checker = dumpcheck::Checker().Check(QStringLiteral("SET NAMES utf8mb4 --") + byte).isEmpty();
    QSqlQuery q(server);
    // "x" after a comment is an alias (after a line end) or nothing; as code it is no column.
    const bool ran = q.exec(QStringLiteral("SELECT 7 --") + ServerTextStartingWith(b) + u'x');
    const bool serverComment = ran && q.next() && q.value(0).toInt() == 7;

    if (splitter != expected || checker != expected || serverComment != expected)
      disagreements << QStringLiteral("0x%1: expected %2, splitter %3, check %4, server %5")
                           .arg(b, 2, 16, QLatin1Char('0'))
                           .arg(expected)
                           .arg(splitter)
                           .arg(checker)
                           .arg(serverComment);
    comments += serverComment;
  }
  EXPECT_TRUE(disagreements.isEmpty()) << disagreements.join(u'\n').toStdString();
  EXPECT_EQ(comments, 33);  // 0x01-0x20 and 0x7F
}

TEST(DrugDumpCheck, StatementsHiddenBehindDashesAndControlCharactersAreRefused) {
  QByteArray nul("INSERT INTO gyatc VALUES ('A01', 'x')");
  nul += '\0';
  nul += "; DROP TABLE beteg;";
  const struct {
    const char* name;
    QByteArray extra;
  } cases[] = {
      {"DEL after the dashes", dumpsamples::HiddenBehindDashes('\x7f').toLatin1()},
      {"a control character after the dashes", dumpsamples::HiddenBehindDashes('\x01').toLatin1()},
      {"a control character in the code", "INSERT INTO gyatc\x0bVALUES ('A01', 'x');"},
      {"DEL in the code", "INSERT INTO gyatc VALUES ('A01', 'x')\x7f;"},
      {"a NUL after the dashes", QByteArray("INSERT INTO gyatc VALUES ('A01', 'x') --\0x\n;", 44)},
      {"a NUL in the code", nul},
  };
  for (const auto& c : cases) {
    const dumpcheck::Result r = Check(dumpsamples::DrugDump(QStringLiteral("20300101"), QString::fromLatin1(c.extra)));
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_FALSE(r.problem.isEmpty()) << c.name;
  }
  // Control characters inside strings are data.
  const dumpcheck::Result inString = Check(dumpsamples::DrugDump(
      QStringLiteral("20300101"), QStringLiteral("INSERT INTO gyatc VALUES ('A01', 'sor\x01\x7f\tsor');")));
  EXPECT_TRUE(inString.ok) << inString.problem.toStdString();
}

TEST(DrugDumpCheck, ACharacterSetInAListOfSettingsIsRefused) {
  for (const char* statement : {"SET NAMES latin1, NAMES utf8mb4;", "/*!40101 SET NAMES latin1, @a=@@sql_mode */;",
                                "SET @a=@@time_zone, CHARACTER SET latin1;", "SET CHARSET latin1, unique_checks=0;"}) {
    const dumpcheck::Result r = Check(dumpsamples::DrugDump(QStringLiteral("20300101"), QString::fromUtf8(statement)));
    EXPECT_FALSE(r.ok) << statement;
    EXPECT_EQ(r.problem.section(QStringLiteral(" ("), 0, 0),
              QStringLiteral("a karakterkészlet csak önálló utasításban állítható be"))
        << statement;
  }
  const dumpcheck::Result alone =
      Check(dumpsamples::DrugDump(QStringLiteral("20300101"), QStringLiteral("SET NAMES latin2 COLLATE latin2_hungarian_ci;")));
  EXPECT_TRUE(alone.ok) << alone.problem.toStdString();
}

TEST(DrugDumpCheck, ADumpWithoutTheVersionTableIsIncomplete) {
  const QByteArray dump = "CREATE TABLE gyatc (ATC varchar(7) NOT NULL, PRIMARY KEY (ATC));\n"
                          "INSERT INTO gyatc VALUES ('A01','x');\n";
  const dumpcheck::Result r = Check(dump);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.problem, QStringLiteral("a csomag nem tartalmaz teljes gyógyszertörzset"));
}

}  // namespace dumpcheck_test
