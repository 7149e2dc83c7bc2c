#include <gtest/gtest.h>

#include "platform/sqldump/dumpscope.h"

namespace {

// Statements as the restore meets them; the reason (a part of it) or "" when allowed.
TEST(DumpScope, RefusesWhatReachesAnotherDatabaseAsTheServerReadsIt) {
  const platform::sqldump::DumpScope scope({"Praxis", "masik"});
  const struct {
    const char* statement;
    const char* refused;
  } cases[] = {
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
  for (const auto& c : cases) {
    const QString why = scope.Check(QString::fromLatin1(c.statement));
    if (*c.refused == '\0')
      EXPECT_TRUE(why.isEmpty()) << c.statement << " -> " << why.toStdString();
    else
      EXPECT_NE(why.indexOf(QString::fromUtf8(c.refused)), -1) << c.statement << " -> " << why.toStdString();
  }
}

}  // namespace
