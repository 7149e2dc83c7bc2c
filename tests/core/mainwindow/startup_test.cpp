/*
 * Covers the startup helpers: reading the edition code from prgdef.dat and mapping it to a name,
 * the fixed-width program id text, the Hungarian main caption, the daily backup check, installing
 * a delivered updater, importing update notes into fruzenetek, loading Localsets.ini, and the
 * period dialog. Each test that touches files uses a TempProgramDir, so the helpers read and write
 * under its path. The settings loaders put their results in merkunit globals, so each test sets
 * ProviderCode first and checks the globals afterwards. The update notes tests share one database
 * created once per suite and emptied before each test.
 */
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

#include "core/adatok.h"
#include "core/pickers/idoszakvaldlg.h"
#include "core/merkunit.h"
#include "core/mainwindow/startup.h"
#include "platform/inifile.h"
#include "platform/sql/sql.h"
#include "support/child.h"
#include "support/database.h"
#include "support/messagescript.h"
#include "support/programdir.h"

using platform::sql::Scalar;

// Traced case: "a/b/GY" yields the two characters after the first "/", "b/", upper-cased to "B/".
// EditionNameFor then has no name for that code.
TEST(Startup, EditionCodeFromPrgdef) {
  testsupport::TempProgramDir dir;
  struct Case {
    QByteArray content;
    QString code;
  } cases[] = {
      {"xyz/pr\r\nGY", "PR"},     // lower case accepted, only the first line counts
      {"GYEREK", "GY"},           // no "/": the first two characters
      {"ABC/PRX", "PR"},          // two characters after the first "/"
      {"a/b/GY", "B/"},
      {"", ""},
  };
  for (const Case& c : cases) {
    dir.Write("prgdef.dat", c.content);
    EXPECT_EQ(startup::ReadEditionCode(dir.File("prgdef.dat")), c.code) << c.content.constData();
  }
  // A missing file gives the same empty code as an empty file.
  EXPECT_EQ(startup::ReadEditionCode(dir.File("missing.dat")), "");
  EXPECT_EQ(startup::EditionNameFor("GY"), "Palvik Plus");
  EXPECT_EQ(startup::EditionNameFor("PR"), "Corvel Plus");
  EXPECT_EQ(startup::EditionNameFor("B/"), "");
}

TEST(Startup, ProgramIdTextIsAlwaysThirtyCharacters) {
  // "Corvel Plus 1.0.0" is 17 characters, padded with 13 spaces to 30. The long version keeps 12 +
  // 18 characters and is cut at 30.
  EXPECT_EQ(startup::MakeProgramIdText("Corvel Plus", "1.0.0"), "Corvel Plus 1.0.0             ");
  EXPECT_EQ(startup::MakeProgramIdText("Corvel Plus", "12345678901234567890"),
            "Corvel Plus 123456789012345678");
}

TEST(Startup, MainCaptionNamesMonthAndDayInHungarianWhateverTheLocale) {
  // The default locale is switched to English and restored before the assertion, so it is restored
  // even when the check fails. The month and day names must still come out Hungarian.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const QString caption = startup::MainCaption("Corvel Plus", "1.0.0", "Dr. Minta", QDate(2026, 12, 13));
  QLocale::setDefault(before);
  EXPECT_EQ(caption, QString::fromUtf8("Corvel Plus  1.0.0         Dr. Minta               2026 december 13.  vasárnap"));
}

TEST(Startup, BackupQuestionOnlyWhenNoBackupToday) {
  const QDate today(2026, 12, 13);
  // Only the date counts: a null time (no backup ever) or 23:59 the day before is due, and any
  // time from midnight today is not.
  EXPECT_TRUE(startup::BackupDue(QDateTime(), today));
  EXPECT_TRUE(startup::BackupDue(QDateTime(QDate(2026, 12, 12), QTime(23, 59)), today));
  EXPECT_FALSE(startup::BackupDue(QDateTime(today, QTime(0, 0)), today));
  EXPECT_FALSE(startup::BackupDue(QDateTime(today, QTime(23, 0)), today));
}

TEST(Startup, UpdaterIsMovedOnlyAfterASuccessfulCopy) {
  testsupport::TempProgramDir dir;
  // With nothing delivered, nothing is installed and the result is false.
  EXPECT_FALSE(startup::InstallDeliveredUpdater());
  dir.Write("Start_soft.exe", "old");
  dir.Write("frissítés/Start_soft.exe", "new");
  EXPECT_TRUE(startup::InstallDeliveredUpdater());
  EXPECT_EQ(dir.Read("Start_soft.exe"), "new");
  // After the copy succeeds, the delivered file is removed from the update folder.
  EXPECT_FALSE(QFile::exists(dir.File("frissítés/Start_soft.exe")));
}

class UpdateNotes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testsupport::FreshDatabase("notes_test", "practice"); }
  // The fixture creates the database once per suite, and each test empties fruzenetek so the row
  // counts start at zero.
  void SetUp() override {
    db_ = testsupport::Connect("notes", "notes_test");
    platform::sql::Exec(db_, "DELETE FROM fruzenetek");
  }
  int Rows() { return Scalar(db_, "SELECT COUNT(*) FROM fruzenetek").toInt(); }
  testsupport::TempProgramDir dir_;
  QSqlDatabase db_;
};

TEST_F(UpdateNotes, ImportsWhatSuitsThePracticeTypeAndDeletesAll) {
  // The first eight digits of update.dat give the date 2026-12-01 stored with each note.
  dir_.Write("update.dat", "20261201 csomag\r\n");
  dir_.Write("FrissitesLeiras.rtf", "{\\rtf1 \\'f5r\\'fcl}");
  dir_.Write("FrissitesLeirasGY.rtf", "{\\rtf1 gyerek}");
  dir_.Write("FrissitesLeirasPR.rtf", "{\\rtf1 feln\xF5tt}");
  // Only the general note and the one suffixed with the edition code "PR" are imported. The GY
  // note is skipped, yet all three files are deleted.
  EXPECT_EQ(startup::ImportUpdateNotes(db_, "PR"), 2);
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM fruzenetek WHERE Datum='2026-12-01' AND Latta=0").toInt(), 2);
  // The raw 0xF5 byte in the file must arrive as ő, so the file is not decoded as UTF-8.
  EXPECT_EQ(Scalar(db_, "SELECT Szoveg FROM fruzenetek ORDER BY idUzenet DESC LIMIT 1").toString(),
            QStringLiteral("{\\rtf1 felnőtt}"));
  EXPECT_TRUE(startup::HasUnreadNotes(db_));
  for (const char* f : {"FrissitesLeiras.rtf", "FrissitesLeirasGY.rtf", "FrissitesLeirasPR.rtf"})
    EXPECT_FALSE(QFile::exists(dir_.File(f))) << f;
}

TEST_F(UpdateNotes, WithoutUpdateDatNotesAreDeletedUnread) {
  dir_.Write("FrissitesLeiras.rtf", "{\\rtf1 x}");
  // Without update.dat, nothing is imported but the note file is still deleted.
  EXPECT_EQ(startup::ImportUpdateNotes(db_, "GY"), 0);
  EXPECT_EQ(Rows(), 0);
  EXPECT_FALSE(QFile::exists(dir_.File("FrissitesLeiras.rtf")));
  EXPECT_FALSE(startup::HasUnreadNotes(db_));
}

TEST_F(UpdateNotes, MalformedUpdateDatSkipsTheImportAndKeepsTheNote) {
  // A date written with dashes is not accepted. The import is skipped and the note is kept for a
  // later start.
  dir_.Write("update.dat", "2026-12-01\r\n");
  dir_.Write("FrissitesLeiras.rtf", "{\\rtf1 x}");
  EXPECT_EQ(startup::ImportUpdateNotes(db_, "GY"), 0);
  EXPECT_EQ(Rows(), 0);
  EXPECT_TRUE(QFile::exists(dir_.File("FrissitesLeiras.rtf")));
}

class LocalSettings : public ::testing::Test {
 protected:
  // The per-machine scan folder section is named after this provider code.
  void SetUp() override { merkunit::ProviderCode = "1234567"; }
  testsupport::TempProgramDir dir_;
};

TEST_F(LocalSettings, MissingFileWarnsInEachLoaderAndKeepsStartValues) {
  testsupport::MessageScript script;
  // Each of the two loaders warns once about the missing file. The preset printer index must
  // survive, since nothing was read.
  merkunit::ListPrinterIndex = 0;
  merkunit::LoadScanDirSetting();
  merkunit::LoadLocalSettings();
  ASSERT_EQ(script.Messages().size(), 2u);
  EXPECT_EQ(script.Last().text, "Nem találom a beállításokhoz szükséges fájlt (Localsets.ini)!");
  EXPECT_EQ(script.Last().caption, "Hiba!");
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Warning);
  EXPECT_EQ(merkunit::ListPrinterIndex, 0);
}

TEST_F(LocalSettings, AbsentKeysTakeTheirDefaults) {
  dir_.Write("Localsets.ini", "[Printers]\r\nlprinter=2\r\n[Other]\r\nskin=Fusion\r\n");
  merkunit::LoadLocalSettings();
  EXPECT_EQ(merkunit::PrescriptionPrinterIndex, -1);
  EXPECT_EQ(merkunit::ListPrinterIndex, 2);
  EXPECT_TRUE(merkunit::NewPrescriptionForm);
  EXPECT_TRUE(merkunit::AddCareBnosToVisit);
  EXPECT_EQ(merkunit::RecordsRequestCopies, 1);
  EXPECT_EQ(merkunit::BackupDrive, "C");
  EXPECT_EQ(merkunit::SkinName, "Fusion");
  // With no scandir key, the scan folder defaults to the program path + "scan" + the provider
  // code.
  EXPECT_EQ(merkunit::ScanDir, dir_.Path() + "scan1234567");
}

TEST_F(LocalSettings, ScanFolderSectionIsSeededOnceInAnyLetterCase) {
  // A scandir in [Other] is copied into a new section named after the provider code.
  dir_.Write("Localsets.ini", "[Other]\r\nscandir=/data/regi\r\n");
  merkunit::LoadScanDirSetting();
  platform::IniFile ini(merkunit::LocalSettingsPath());
  EXPECT_EQ(ini.ReadString("1234567", "scandir"), "/data/regi");

  // With no old value to copy, the new section gets the default folder.
  dir_.Write("Localsets.ini", "[Other]\r\n");
  merkunit::LoadScanDirSetting();
  EXPECT_EQ(ini.ReadString("1234567", "scandir"), dir_.Path() + "scan1234567");

  merkunit::ProviderCode = "ab12";
  // An existing "AB12" section matches "ab12" regardless of case. No second section is added, and
  // its value is the one loaded.
  dir_.Write("Localsets.ini", "[AB12]\r\nscandir=/x\r\n");
  merkunit::LoadScanDirSetting();
  EXPECT_EQ(ini.ReadSections(), QStringList{"AB12"});
  merkunit::LoadLocalSettings();
  EXPECT_EQ(merkunit::ScanDir, "/x");
}

TEST(PeriodDialog, OkGivesTodayTwiceAndCancelKeepsTheLastPeriod) {
  TidoszakvalDlg dlg;
  idoszakvalDlg = &dlg;
  auto* ok = testsupport::Child<QPushButton>(dlg, "BitBtn1");
  // ChoosePeriod runs the global dialog modally, and the zero-delay timer fires inside its event
  // loop to click OK. Untouched pickers give today for both ends.
  QTimer::singleShot(0, [&] { ok->click(); });
  EXPECT_TRUE(ChoosePeriod());
  EXPECT_EQ(dlg.LastPeriod()->from, QDate::currentDate());
  EXPECT_EQ(dlg.LastPeriod()->to, QDate::currentDate());

  // A reversed period is passed on unchanged.
  QTimer::singleShot(0, [&] {
    testsupport::Child<QDateEdit>(dlg, "DateTimePicker1")->setDate(QDate(2026, 3, 31));
    testsupport::Child<QDateEdit>(dlg, "DateTimePicker2")->setDate(QDate(2026, 3, 1));
    ok->click();
  });
  EXPECT_TRUE(ChoosePeriod());
  EXPECT_EQ(dlg.LastPeriod()->from, QDate(2026, 3, 31));

  // Cancel returns false and leaves the last accepted period, even a reversed one, as it was.
  QTimer::singleShot(0, [&] { testsupport::Child<QPushButton>(dlg, "BitBtn2")->click(); });
  EXPECT_FALSE(ChoosePeriod());
  EXPECT_EQ(dlg.LastPeriod()->from, QDate(2026, 3, 31));
  EXPECT_EQ(dlg.LastPeriod()->to, QDate(2026, 3, 1));
  // The global must not keep pointing at the local dialog once it is destroyed.
  idoszakvalDlg = nullptr;
}
