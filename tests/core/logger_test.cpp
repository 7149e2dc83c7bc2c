/*
 * Checks the text log end to end. LogFilePath builds a per-operator file name inside the temporary
 * program directory, and OpenLog starts that file with a three-line header. Each LogLine then
 * appends a timestamped entry tagged by its level. The fixture sets a known application version
 * before each test and restores it afterwards. It then calls OpenLog with an empty path, so the
 * logger no longer points into the deleted directory. The expected bytes are compared exactly, so
 * they fix both the encoding and the line endings.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <unistd.h>

#include "core/logger.h"
#include "support/programdir.h"

namespace {

class LoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedVersion_ = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion("2.7.1.345");
  }
  void TearDown() override {
    QCoreApplication::setApplicationVersion(savedVersion_);
    ulogger::OpenLog(QString());  // forget the temporary path
  }
  // Each test gets its own program directory, and LogFilePath resolves against it, as the paths
  // built with dir_.File show.
  testsupport::TempProgramDir dir_;
  QString savedVersion_;
};


TEST_F(LoggerTest, HeaderAndLinesByteForByte) {
  const QString path = ulogger::LogFilePath(QString::fromUtf8("Egészség Bt."));
  EXPECT_EQ(path, dir_.File(QString::fromUtf8("LOG-Egészség Bt.-halvenor.log")));
  ulogger::OpenLog(path);
  // A single fixed time keeps most lines predictable, while the second line checks two-digit
  // padding at the end of a year.
  const QDateTime t(QDate(2024, 3, 5), QTime(7, 8, 9));
  ulogger::LogLine(0, QString::fromUtf8("Betegválasztó: 123"), t);
  ulogger::LogLine(1, "info", QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
  ulogger::LogLine(2, "hiba", t);
  // Levels outside 0 to 2, such as 5 here and -1 below, give an empty tag instead of an error, and
  // an empty message still yields a full line.
  ulogger::LogLine(5, QString::fromUtf8("ismeretlen szint: ő"), t);
  ulogger::LogLine(-1, "", t);
  // Windows-1250: é = E9, á = E1, ő = F5; lines end with CR LF.
  const QByteArray expected =
      "Halvenor logger\r\n"
      "Ver.:2.7.1\r\n"
      "\r\n"
      "[2024.03.05 07:08:09]-[DEBUG]::Betegv\xE1laszt\xF3: 123\r\n"
      "[2024.12.31 23:59:58]-[INFO]::info\r\n"
      "[2024.03.05 07:08:09]-[ERROR]::hiba\r\n"
      "[2024.03.05 07:08:09]-[]::ismeretlen szint: \xF5\r\n"
      "[2024.03.05 07:08:09]-[]::\r\n";
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), expected);
}

// Opening the same path again truncates the file and writes a fresh header. Without an explicit
// time, LogLine stamps the current clock, so only the shape of the line is matched.
TEST_F(LoggerTest, ASecondStartEmptiesTheLogAndLinesCarryTheClock) {
  const QString path = ulogger::LogFilePath("Praxis");
  ulogger::OpenLog(path);
  ulogger::LogLine(0, "első futás");
  ulogger::OpenLog(path);
  ulogger::LogLine(1, "második");
  const QByteArray text = dir_.Read("LOG-Praxis-halvenor.log");
  EXPECT_FALSE(text.contains("futás"));
  const QList<QByteArray> lines = text.split('\n');
  ASSERT_EQ(lines.size(), 5);  // three header lines, one entry, nothing after the last CR LF
  EXPECT_TRUE(QRegularExpression(R"(^\[\d{4}\.\d\d\.\d\d \d\d:\d\d:\d\d\]-\[INFO\]::második\r$)")
                  .match(QString::fromLatin1(lines[3]))  // á is E1 in both code pages
                  .hasMatch())
      << lines[3].toStdString();
}

// Characters that cannot appear in a file name, such as / : " * and ?, become underscores in the
// file-name part. This holds both when LogFilePath builds the name and when OpenLog gets a ready
// path.
TEST_F(LoggerTest, AnOperatorNameThatIsNoFileNameStillGetsALog) {
  const QString path = ulogger::LogFilePath("Kft/Bt: \"Rendelő\" *1*");
  EXPECT_EQ(path, dir_.File(QString::fromUtf8("LOG-Kft_Bt_ _Rendelő_ _1_-halvenor.log")));
  ulogger::OpenLog(path);
  ulogger::LogLine(0, "sor");
  EXPECT_TRUE(QFile::exists(path));
  // A path built naively by the caller is mended the same way.
  ulogger::OpenLog(dir_.Path() + "LOG-A?B-halvenor.log");
  ulogger::LogLine(0, "sor");
  EXPECT_TRUE(dir_.Read("LOG-A_B-halvenor.log").endsWith("]-[DEBUG]::sor\r\n"));
}

// None of these failures throws: an empty path, a missing folder, or a file made read-only after
// opening. The checks only confirm that nothing was written where it could not be.
TEST_F(LoggerTest, FailuresAreSwallowed) {
  // An empty path leaves the logger without a file, so LogPath is empty and no LOG- file appears.
  ulogger::OpenLog(QString());
  ulogger::LogLine(0, "elveszik");  // never opened: nothing happens
  EXPECT_TRUE(ulogger::LogPath().isEmpty());
  EXPECT_TRUE(QDir(dir_.Path()).entryList({"LOG-*"}, QDir::Files).isEmpty());
  ulogger::OpenLog(dir_.Path() + "nincs-mappa/LOG-x-halvenor.log");
  ulogger::LogLine(2, "sehova");
  // OpenLog does not create the missing folder, so the file never exists.
  EXPECT_FALSE(QFile::exists(dir_.Path() + "nincs-mappa/LOG-x-halvenor.log"));
  const QString readOnly = dir_.File("LOG-ro-halvenor.log");
  ulogger::OpenLog(readOnly);
  // The permissions change after OpenLog, so only the later write is refused, and the check looks
  // just for the entry text.
  QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
  ulogger::LogLine(0, "nem fér bele");
  if (geteuid() != 0) {  // root writes read-only files anyway
    EXPECT_FALSE(dir_.Read("LOG-ro-halvenor.log").contains("nem"));
  }
}

}  // namespace
