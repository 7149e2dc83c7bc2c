#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/sqldump/dumpscope.h"
#include "platform/sqldump/splitter.h"

namespace dumpscopetest {

// Statements as the restore meets them; the reason (a part of it) or "" when allowed.
const struct {
  const char* statement;
  const char* refused;
} kStatements[] = {
      {"INSERT INTO `beteg` VALUES (1,'praxis.beteg','masik.x')", ""},
      {"CREATE VIEW v AS select `beteg`.`nev` AS `nev` from `beteg`", ""},
      {"CREATE TRIGGER t BEFORE INSERT ON beteg FOR EACH ROW SET NEW.nev = TRIM(NEW.nev)", ""},
      {"/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */", ""},
      {"-- praxis.beteg in a comment\nSELECT 1", ""},
      {"SELECT 1 /* USE masik; praxis.beteg */", ""},
      {"SELECT 1 # masik.x", ""},
      {"SELECT 1-- -1", ""},
      {"use masik", "(USE)"},
      {"/*!40000 USE masik */", "(USE)"},
      {"/* a comment */ USE `masik`", "(USE)"},
      {"CREATE DATABASE x", "CREATE DATABASE"},
      {"create or replace schema x", "CREATE DATABASE"},
      {"DROP DATABASE IF EXISTS masik", "DROP DATABASE"},
      {"ALTER DATABASE masik CHARACTER SET utf8mb4", "ALTER DATABASE"},
      {"DROP TABLE masik.adat", "(masik)"},
      {"DROP TABLE `MASIK` . `adat`", "(masik)"},
      {"INSERT INTO t SELECT * FROM praxis/* */.beteg", "(praxis)"},
      {"DROP TABLE \"masik\".\"adat\"", "(masik)"},
      {"SELECT 1; DROP TABLE masik.adat", "(masik)"},
      {"SELECT 1; USE masik", "(USE)"},
      // "--" and a control character is a comment to the server: the rest of the line is too.
      {"SELECT 1 --\x7f'\nDROP TABLE masik.adat", "(masik)"},
      {"SELECT 1 --\x01 masik.adat", ""},
      {"SELECT 1 \x01", "vezérlőkarakter"},
      {"INSERT INTO t VALUES ('ok\x01 in a string')", ""},
      {"INSERT INTO t VALUES ('never closed", "lezáratlan"},
};

TEST(DumpScope, RefusesWhatReachesAnotherDatabaseAsTheServerReadsIt) {
  const platform::sqldump::DumpScope scope({"Praxis", "masik"});
  for (const auto& c : kStatements) {
    const QString why = scope.Check(QString::fromLatin1(c.statement));
    if (*c.refused == '\0')
      EXPECT_TRUE(why.isEmpty()) << c.statement << " -> " << why.toStdString();
    else
      EXPECT_NE(why.indexOf(QString::fromUtf8(c.refused)), -1) << c.statement << " -> " << why.toStdString();
  }
}

// The restore reads each statement as the splitter cuts it, in pieces of any size: the same
// refusals, whichever piece a name, a quote or a comment is cut across.
TEST(DumpScope, TheSplitterWatchingTheScopeRefusesAsTheCheckDoes) {
  const platform::sqldump::DumpScope scope({"Praxis", "masik"});
  for (const auto& c : kStatements) {
    const QString script = QString::fromLatin1(c.statement) + QStringLiteral(";\nSELECT 2;");
    for (int piece : {1, 3, 64}) {
      platform::sqldump::StatementSplitter splitter;
      splitter.Watch(scope);
      QString why;
      try {
        for (qsizetype at = 0; at < script.size(); at += piece) splitter.Feed(QStringView(script).mid(at, piece));
        splitter.Finish();
      } catch (const std::runtime_error&) {
        why = QStringLiteral("lezáratlan");  // cut off inside quotes: the restore stops there too
      }
      QString statement, refusal;
      while (splitter.Next(&statement, &refusal))
        if (why.isEmpty()) why = refusal;
      if (*c.refused == '\0')
        EXPECT_TRUE(why.isEmpty()) << c.statement << " in pieces of " << piece << " -> " << why.toStdString();
      else
        EXPECT_NE(why.indexOf(QString::fromUtf8(c.refused)), -1)
            << c.statement << " in pieces of " << piece << " -> " << why.toStdString();
    }
  }
}

}  // namespace dumpscopetest
