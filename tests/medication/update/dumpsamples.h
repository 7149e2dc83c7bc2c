#pragma once
// Dumps of the drug tables as a dump tool writes them, for the checker and update tests.
#include <QByteArray>
#include <QString>

namespace dumpsamples {

// A complete dump of Gyinfo and Gyverzio (two new products, version `version`), with the
// session settings, locks and key switches a dump tool writes; `extra` is put before the end.
inline QByteArray DrugDump(const QString& version, const QString& extra = {}) {
  QString s = QStringLiteral(
      "/*M!999999\\- enable the sandbox mode */ \n"
      "-- MariaDB dump 10.19  Distrib 10.11.6-MariaDB, for debian-linux-gnu (x86_64)\n"
      "--\n-- Host: localhost    Database: Torzsek\n"
      "/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */;\n"
      "/*!40101 SET @OLD_CHARACTER_SET_RESULTS=@@CHARACTER_SET_RESULTS */;\n"
      "/*!40101 SET @OLD_COLLATION_CONNECTION=@@COLLATION_CONNECTION */;\n"
      "/*!40101 SET NAMES utf8mb4 */;\n"
      "/*!40103 SET @OLD_TIME_ZONE=@@TIME_ZONE */;\n"
      "/*!40103 SET TIME_ZONE='+00:00' */;\n"
      "/*!40014 SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0 */;\n"
      "/*!40014 SET @OLD_FOREIGN_KEY_CHECKS=@@FOREIGN_KEY_CHECKS, FOREIGN_KEY_CHECKS=0 */;\n"
      "/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */;\n"
      "/*M!100616 SET @OLD_NOTE_VERBOSITY=@@NOTE_VERBOSITY, NOTE_VERBOSITY=0 */;\n"
      "/*!40111 SET @OLD_SQL_NOTES=@@SQL_NOTES, SQL_NOTES=0 */;\n\n"
      "--\n-- Table structure for table `gyinfo`\n--\n\n"
      "DROP TABLE IF EXISTS `gyinfo`;\n"
      "/*!40101 SET @saved_cs_client     = @@character_set_client */;\n"
      "/*!40101 SET character_set_client = utf8mb4 */;\n"
      "CREATE TABLE `gyinfo` (\n"
      "  `OEP_TTT` varchar(9) NOT NULL,\n"
      "  `TIPUS` char(1) DEFAULT NULL,\n"
      "  `GYNEV` varchar(100) DEFAULT NULL,\n"
      "  `KISZ` varchar(40) DEFAULT NULL,\n"
      "  `OEP_FAB` decimal(12,2) DEFAULT NULL,\n"
      "  `FORGALOMBA` tinyint(1) NOT NULL DEFAULT 1,\n"
      "  `FELVEVE` timestamp NOT NULL DEFAULT current_timestamp(),\n"
      "  PRIMARY KEY (`OEP_TTT`),\n"
      "  KEY `gyinfo_nev` (`GYNEV`,`KISZ`)\n"
      ") ENGINE=InnoDB DEFAULT CHARSET=latin2 COLLATE=latin2_hungarian_ci;\n"
      "/*!40101 SET character_set_client = @saved_cs_client */;\n\n"
      "LOCK TABLES `gyinfo` WRITE;\n"
      "/*!40000 ALTER TABLE `gyinfo` DISABLE KEYS */;\n"
      "INSERT INTO `gyinfo` VALUES ('219000001','G','Újszerű 10 mg tabletta','30x',1234.50,1,'2030-01-01 00:00:00'),"
      "('219000002','G','Őrző \\'Forte\\' 5 mg; kúp','6x',-0.5e1,0,'2030-01-01 00:00:00');\n"
      "/*!40000 ALTER TABLE `gyinfo` ENABLE KEYS */;\n"
      "UNLOCK TABLES;\n\n"
      "DROP TABLE IF EXISTS `gyverzio`;\n"
      "CREATE TABLE `gyverzio` (\n"
      "  `KIHIRD` varchar(20) NOT NULL,\n"
      "  PRIMARY KEY (`KIHIRD`)\n"
      ") ENGINE=InnoDB DEFAULT CHARSET=latin2 COLLATE=latin2_hungarian_ci;\n"
      "LOCK TABLES `gyverzio` WRITE;\n"
      "INSERT INTO `gyverzio` VALUES ('%1');\n"
      "UNLOCK TABLES;\n"
      "%2\n"
      "/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;\n\n"
      "/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;\n"
      "/*!40014 SET FOREIGN_KEY_CHECKS=@OLD_FOREIGN_KEY_CHECKS */;\n"
      "/*!40014 SET UNIQUE_CHECKS=@OLD_UNIQUE_CHECKS */;\n"
      "/*!40101 SET CHARACTER_SET_CLIENT=@OLD_CHARACTER_SET_CLIENT */;\n"
      "/*!40101 SET CHARACTER_SET_RESULTS=@OLD_CHARACTER_SET_RESULTS */;\n"
      "/*!40101 SET COLLATION_CONNECTION=@OLD_COLLATION_CONNECTION */;\n"
      "/*M!100616 SET NOTE_VERBOSITY=@OLD_NOTE_VERBOSITY */;\n"
      "/*!40111 SET SQL_NOTES=@OLD_SQL_NOTES */;\n\n"
      "-- Dump completed on 2030-01-01  0:00:00\n");
  return s.arg(version, extra).toUtf8();
}

// Statements hidden behind dashes the server reads as a comment: to a check that read "--" + mark
// as code, the quote after it opens a string that the same mark on a later line closes, inside a
// table definition, which may hold any punctuation; the server runs the lines between, which drop
// the practice's patient table.
inline QString HiddenBehindDashes(char mark) {
  return QString::fromLatin1(QByteArray("CREATE TABLE `gyatc` (`ATC` varchar(7) NOT NULL --") + mark +
                             "'\n, PRIMARY KEY (`ATC`)); DROP TABLE halvenor_test.beteg; SELECT (1 --" + mark +
                             "'\n);");
}

}  // namespace dumpsamples
