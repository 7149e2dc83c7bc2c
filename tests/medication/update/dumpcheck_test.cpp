// The drug dump is read through before anything runs: a dump tool's dump of the drug tables
// passes, and every statement that would reach beyond them refuses the package.
#include <gtest/gtest.h>

#include <QBuffer>

#include "medication/update/dumpcheck.h"
#include "medication/update/dumpsamples.h"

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

TEST(DrugDumpCheck, ADumpWithoutTheVersionTableIsIncomplete) {
  const QByteArray dump = "CREATE TABLE gyatc (ATC varchar(7) NOT NULL, PRIMARY KEY (ATC));\n"
                          "INSERT INTO gyatc VALUES ('A01','x');\n";
  const dumpcheck::Result r = Check(dump);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.problem, QStringLiteral("a csomag nem tartalmaz teljes gyógyszertörzset"));
}

}  // namespace dumpcheck_test
