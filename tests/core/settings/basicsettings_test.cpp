// The basic settings dialog: what it stores in the database and Localsets.ini and reads back,
// the all-or-nothing list rewrite, the e-mail check, the style switch and the folder picker.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTimeEdit>
#include <QTimer>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/pickers/mappavaldlg.h"
#include "core/settings/alapbealldlg.h"
#include "core/settings/basicsettings.h"
#include "platform/inifile.h"
#include "platform/sql/sql.h"
#include "support/datamodule.h"
#include "support/database.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/workstation.h"

using platform::sql::Exec;
using platform::sql::Scalar;

namespace {

const char* const kSettingsDb = "settings_test";

// Runs the query and collects the first column of each returned row as text, in the order the
// query yields them; a query with no rows gives an empty list.
QStringList Rows(const QSqlDatabase& db, const QString& sql) {
  QStringList rows;
  QSqlQuery q = Exec(db, sql);
  while (q.next()) rows << q.value(0).toString();
  return rows;
}

// Each test starts from freshly built databases and a temporary program folder, with the global
// settings reset to known values, so what a test reads back can only come from the dialog it
// drives.
class BasicSettingsTest : public ::testing::Test {
 protected:
  // The global values set here are the ones the dialog first shows and that later checks compare
  // against, for example "/adat/labor" for the lab folder. The current style name is kept so
  // TearDown can switch back after a test changes the style.
  void SetUp() override {
    testsupport::FreshAllDatabases(kSettingsDb);
    testsupport::PointDataModuleAtTestServer(kSettingsDb);
    merkunit::ProviderCode = "1234567";
    merkunit::LabImportDir = "/adat/labor";
    merkunit::ScanDir = "/adat/scan";
    merkunit::OnlineEligibilityCheck = false;
    merkunit::AddCareBnosToVisit = true;
    merkunit::DefaultReferralDevice = 0;
    merkunit::SkinChangeInProgress = false;
    style_ = QApplication::style()->name();
  }
  // Restores the style and the Hungarian default locale, because the first test switches to an
  // English twelve-hour locale before saving and the style test leaves another style active.
  void TearDown() override {
    basicsettings::SwitchStyle(style_);
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
  }

  // Opens a connection to the test database through testsupport::Connect, used to read back what
  // the dialog stored.
  static QSqlDatabase Db() { return testsupport::Connect("settings_admin", kSettingsDb); }

  // Types a full set of new values into the dialog.
  static void TypeNewValues(TAlapbeallDlg& dlg) {
    // Mixes an empty line, a whitespace-only line, a line with leading spaces and a CRLF ending,
    // so the save must drop the two blank lines and keep the other three lines as typed.
    testsupport::Child<QPlainTextEdit>(dlg, "SignatMemo")
        ->setPlainText("naponta 3x1\n\n   \n  étkezés után 1\r\nŐszintén: 2x1");
    testsupport::Child<QPlainTextEdit>(dlg, "KorhazMemo")->setPlainText("Szent Őrző Kórház\n\nÚjpesti Szakrendelő");
    testsupport::Child<QLineEdit>(dlg, "AntszEmailEdit")->setText("antsz@minta.hu");
    testsupport::Child<QTimeEdit>(dlg, "StartTimePicker")->setTime(QTime(7, 30));
    testsupport::Child<QTimeEdit>(dlg, "EndTimePicker")->setTime(QTime(18, 45));
    testsupport::Child<QSpinBox>(dlg, "IntervalSpin")->setValue(20);
    testsupport::Child<QCheckBox>(dlg, "TajBnoCheck")->setChecked(true);
    testsupport::Child<QCheckBox>(dlg, "OjoteCheck")->setChecked(true);
    testsupport::Child<QCheckBox>(dlg, "GondBnoCheck")->setChecked(false);
    // Index 3 comes back as DefaultReferralDevice 3 after the settings are loaded again.
    testsupport::Child<QComboBox>(dlg, "BeutEszkozCombo")->setCurrentIndex(3);
    testsupport::Child<QLineEdit>(dlg, "LabDirEdit")->setText("/uj/labor");
    testsupport::Child<QLineEdit>(dlg, "ScanDirEdit")->setText("/uj/szkennelt");
  }

  // Localsets.ini exists in this folder only when a test writes it; the second test leaves it out
  // on purpose.
  testsupport::TempProgramDir dir_;
  // Records every message box shown, with its text, caption and icon, so each test can check how
  // many appeared and what the last one said.
  testsupport::MessageScript messages_;
  QString style_;
};

TEST_F(BasicSettingsTest, SavedSettingsAreStoredAndReadBack) {
  // The section is spelled OTHER in capitals and a Printers section sits beside it, so the later
  // checks can see that new keys join the existing section under that spelling and that Printers
  // stays untouched.
  dir_.Write("Localsets.ini", "[OTHER]\r\nskin=Windows\r\nmentesdrive=C\r\n[Printers]\r\nlprinter=2\r\n");
  // The last drive of the list becomes the stored one and is preselected next time.
  {
    // A throwaway dialog fills and filters its drive list the same way the real dialog does, so
    // BackupDrive can be set to the root of the last entry; the real dialog must then preselect
    // that last index.
    TAlapbeallDlg probe;
    merkunit::FillDriveCombo(testsupport::Child<QComboBox>(probe, "DriveComboBox1"));
    merkunit::RemoveCdAndNetworkDrives(testsupport::Child<QComboBox>(probe, "DriveComboBox1"));
    // Guards the count - 1 below, which would be -1 on a machine with no drive left after the
    // filtering.
    ASSERT_GT(testsupport::Child<QComboBox>(probe, "DriveComboBox1")->count(), 0);
    merkunit::BackupDrive = merkunit::DriveRoot(testsupport::Child<QComboBox>(probe, "DriveComboBox1"),
                                                testsupport::Child<QComboBox>(probe, "DriveComboBox1")->count() - 1);
  }
  const QString drive = merkunit::BackupDrive;

  TAlapbeallDlg dlg;
  // FormShow fills the fields from the globals set in SetUp and from the practice row of the fresh
  // database.
  ASSERT_TRUE(dlg.FormShow());
  EXPECT_EQ(testsupport::Child<QLineEdit>(dlg, "LabDirEdit")->text(), "/adat/labor");
  EXPECT_EQ(testsupport::Child<QTimeEdit>(dlg, "StartTimePicker")->time(), QTime(8, 0));  // the demo practice's row
  EXPECT_EQ(testsupport::Child<QSpinBox>(dlg, "IntervalSpin")->value(), 15);
  EXPECT_TRUE(testsupport::Child<QPlainTextEdit>(dlg, "SignatMemo")->toPlainText().isEmpty());
  EXPECT_EQ(testsupport::Child<QComboBox>(dlg, "DriveComboBox1")->currentIndex(),
            testsupport::Child<QComboBox>(dlg, "DriveComboBox1")->count() - 1);
  // Six entries, where index 0 means no default and index 5 is the last device.
  EXPECT_EQ(testsupport::Child<QComboBox>(dlg, "BeutEszkozCombo")->count(), 6);
  EXPECT_EQ(testsupport::Child<QComboBox>(dlg, "BeutEszkozCombo")->itemText(0),
            " - ne legyen alapértelmezett beállítás -");
  EXPECT_EQ(testsupport::Child<QComboBox>(dlg, "BeutEszkozCombo")->itemText(5), "Utazási Költségtérítési Utalvánnyal ");
  TypeNewValues(dlg);
  // A workstation with a twelve-hour clock stores the same times.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  ASSERT_TRUE(dlg.OKbtClick());
  // On failure, the texts of any unexpected messages are printed joined by '|'.
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Texts().join('|').toStdString();

  // Blank lines are dropped, leading blanks kept, the typed order kept.
  const QSqlDatabase db = Db();
  // Ordered by ID, so the stored order must equal the typed order: three rows from five typed
  // lines.
  EXPECT_EQ(Rows(db, "SELECT szoveg FROM signat ORDER BY signatID"),
            QStringList({"naponta 3x1", "  étkezés után 1", "Őszintén: 2x1"}));
  EXPECT_EQ(Rows(db, "SELECT korhaznev FROM korhaz ORDER BY korhazID"),
            QStringList({"Szent Őrző Kórház", "Újpesti Szakrendelő"}));
  EXPECT_EQ(Scalar(db, "SELECT ANTSZmailcim FROM praxadat").toString(), "antsz@minta.hu");
  EXPECT_EQ(Scalar(db, "SELECT TIME_FORMAT(NaptarStartTime, '%H:%i:%s') FROM praxadat").toString(), "07:30:00");
  EXPECT_EQ(Scalar(db, "SELECT TIME_FORMAT(NaptarEndTime, '%H:%i:%s') FROM praxadat").toString(), "18:45:00");
  EXPECT_EQ(Scalar(db, "SELECT NaptarInterval FROM praxadat").toInt(), 20);
  EXPECT_EQ(Scalar(db, "SELECT tajbnoprint FROM praxadat").toInt(), 1);
  // The save sets the global as well as the tajbnoprint column.
  EXPECT_TRUE(merkunit::PrintTajBnoOnAllPrescriptions);

  // The keys in their order, in the section as the file spells it; nothing else touched.
  platform::IniFile ini(merkunit::LocalSettingsPath());
  // Looked up as "Other" although the file spells it "OTHER". The keys already present, skin and
  // mentesdrive, keep their places and the newly written keys follow them.
  EXPECT_EQ(ini.ReadSection("Other"),
            QStringList({"skin", "mentesdrive", "ojotebe", "gondbno_rendbe", "labordir", "beuteszkoz_default"}));
  // No second "Other" section is added. The scan folder goes into a section named after the
  // provider code set in SetUp.
  EXPECT_EQ(ini.ReadSections(), QStringList({"OTHER", "Printers", "1234567"}));
  EXPECT_EQ(ini.ReadString("Printers", "lprinter"), "2");
  EXPECT_EQ(ini.ReadString("1234567", "scandir"), "/uj/szkennelt");

  // Loaded again at the next start, and shown again as stored.
  merkunit::LabImportDir.clear();
  merkunit::ScanDir.clear();
  merkunit::BackupDrive.clear();
  merkunit::OnlineEligibilityCheck = false;
  merkunit::AddCareBnosToVisit = true;
  merkunit::DefaultReferralDevice = 0;
  merkunit::LoadLocalSettings();
  EXPECT_EQ(merkunit::LabImportDir, "/uj/labor");
  EXPECT_EQ(merkunit::ScanDir, "/uj/szkennelt");
  EXPECT_EQ(merkunit::BackupDrive, drive);
  EXPECT_TRUE(merkunit::OnlineEligibilityCheck);
  EXPECT_FALSE(merkunit::AddCareBnosToVisit);
  EXPECT_EQ(merkunit::DefaultReferralDevice, 3);
  // The skin key was written with the active style name, so loading it gives the same name back.
  EXPECT_EQ(merkunit::SkinName, basicsettings::ActiveStyleName());

  // A second dialog must show the stored lines joined by "\n", without the blank lines and CR
  // characters that were typed.
  TAlapbeallDlg again;
  ASSERT_TRUE(again.FormShow());
  EXPECT_EQ(testsupport::Child<QPlainTextEdit>(again, "SignatMemo")->toPlainText(),
            "naponta 3x1\n  étkezés után 1\nŐszintén: 2x1");
  EXPECT_EQ(testsupport::Child<QTimeEdit>(again, "StartTimePicker")->time(), QTime(7, 30));
  EXPECT_EQ(testsupport::Child<QTimeEdit>(again, "EndTimePicker")->time(), QTime(18, 45));
  EXPECT_TRUE(testsupport::Child<QCheckBox>(again, "TajBnoCheck")->isChecked());
  EXPECT_EQ(testsupport::Child<QComboBox>(again, "BeutEszkozCombo")->currentIndex(), 3);
  EXPECT_EQ(testsupport::Child<QComboBox>(again, "DriveComboBox1")->currentIndex(),
            testsupport::Child<QComboBox>(again, "DriveComboBox1")->count() - 1);

  // An emptied memo empties its table.
  testsupport::Child<QPlainTextEdit>(again, "KorhazMemo")->setPlainText("\n  \n");
  ASSERT_TRUE(again.OKbtClick());
  EXPECT_EQ(Scalar(db, "SELECT COUNT(*) FROM korhaz").toInt(), 0);
  EXPECT_EQ(Scalar(db, "SELECT COUNT(*) FROM signat").toInt(), 3);
}

// No Localsets.ini exists. The save still succeeds with one warning. The file is not created, but
// the globals and the database take the typed values.
TEST_F(BasicSettingsTest, WithoutTheSettingsFileStateAndDatabaseStillChange) {
  TAlapbeallDlg dlg;
  ASSERT_TRUE(dlg.FormShow());
  TypeNewValues(dlg);
  ASSERT_TRUE(dlg.OKbtClick());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, "Nem találom a beállításokhoz szükséges fájlt (Localsets.ini)!");
  EXPECT_EQ(messages_.Last().caption, "Hiba!");
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  EXPECT_FALSE(QFileInfo::exists(merkunit::LocalSettingsPath()));
  EXPECT_EQ(merkunit::LabImportDir, "/uj/labor");
  EXPECT_EQ(merkunit::DefaultReferralDevice, 3);
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM signat").toInt(), 3);
}

TEST_F(BasicSettingsTest, AFailedSaveLeavesListsRowStateAndFileAsTheyWere) {
  // The seeded file and rows are the "before" state. After the failed save, each one must be
  // byte-equal or row-equal to it.
  dir_.Write("Localsets.ini", "[Other]\r\nlabordir=/adat/labor\r\n");
  const QSqlDatabase db = Db();
  Exec(db, "INSERT INTO signat (szoveg) VALUES ('regi 1'), ('regi 2')");
  Exec(db, "INSERT INTO korhaz (korhaznev) VALUES ('Régi Kórház')");
  TAlapbeallDlg dlg;
  ASSERT_TRUE(dlg.FormShow());
  TypeNewValues(dlg);
  // The second list fails after the first has been rewritten.
  testsupport::Child<QPlainTextEdit>(dlg, "KorhazMemo")->setPlainText(QString(300, u'x'));
  // OKbtClick returns false when the save fails.
  EXPECT_FALSE(dlg.OKbtClick());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  // A line too long for the list is the user's to mend, named as the form names the list.
  EXPECT_EQ(messages_.Last().text.toStdString(),
            "A(z) „Intézmények” mezőbe írt szöveg hosszabb, mint amennyit az adatbázis tárolni tud. Rövidítse le, "
            "majd rögzítsen újra!");
  EXPECT_EQ(messages_.Last().caption, "Hiba!");
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  // The typed text stays in the memo so the user can shorten it and save again.
  EXPECT_EQ(testsupport::Child<QPlainTextEdit>(dlg, "KorhazMemo")->toPlainText(), QString(300, u'x'));
  EXPECT_EQ(Rows(db, "SELECT szoveg FROM signat ORDER BY signatID"), QStringList({"regi 1", "regi 2"}));
  EXPECT_EQ(Rows(db, "SELECT korhaznev FROM korhaz"), QStringList({"Régi Kórház"}));
  // The fresh practice row has a NULL address. Still NULL means the row update was undone along
  // with both lists.
  EXPECT_TRUE(Scalar(db, "SELECT ANTSZmailcim FROM praxadat").isNull());
  EXPECT_EQ(merkunit::LabImportDir, "/adat/labor");
  EXPECT_EQ(dir_.Read("Localsets.ini"), "[Other]\r\nlabordir=/adat/labor\r\n");
}

// Another workstation stored the settings after this dialog read them (the practice row's
// calendar, or a list): this store writes nothing, names what changed and keeps what was typed.
TEST_F(BasicSettingsTest, SettingsStoredElsewhereMeanwhileAreNotOverwritten) {
  // what labels the trace, there is the SQL run through the other connection, and field is the
  // form's name for the changed part, which the message must contain.
  struct Case {
    const char* what;
    const char* there;
    const char* field;
  };
  const Case cases[] = {
      {"row", "UPDATE praxadat SET NaptarInterval=30", "Intervallum"},
      {"signa", "INSERT INTO signat (szoveg) VALUES ('ott')", "Signatura sablonok"},
      {"hospitals", "INSERT INTO korhaz (korhaznev) VALUES ('Ott Kórház')", "Intézmények"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh database in each pass, so the only change the dialog meets is the one from this
    // case.
    testsupport::FreshAllDatabases(kSettingsDb);
    messages_.Clear();
    TAlapbeallDlg dlg;
    ASSERT_TRUE(dlg.FormShow());
    TypeNewValues(dlg);
    // Runs the lambda on a separate connection named settings_there after this dialog has read the
    // settings. Result returns the lambda's return value.
    testsupport::OtherWorkstation<bool> there(QStringLiteral("settings_there"), QString::fromLatin1(kSettingsDb),
                                              [&c](const QSqlDatabase& db) {
                                                Exec(db, QString::fromUtf8(c.there));
                                                return true;
                                              });
    ASSERT_TRUE(there.Result());
    messages_.No();
    EXPECT_FALSE(dlg.OKbtClick());
    ASSERT_EQ(messages_.Messages().size(), 1u);
    // Only the start of the message is fixed: the sentence naming the changed part. Any text after
    // it is not checked.
    EXPECT_TRUE(messages_.Last().text.startsWith(
        QStringLiteral("A rekordot időközben egy másik munkaállomáson módosították (%1).").arg(QString::fromUtf8(c.field))))
        << messages_.Last().text.toStdString();
    // The value typed into the spin box, 20, is still shown after the refused save.
    EXPECT_EQ(testsupport::Child<QSpinBox>(dlg, "IntervalSpin")->value(), 20);
    const QSqlDatabase db = Db();
    // Only the other connection's change is in the database. The interval is 30 in the row case
    // and otherwise the demo row's 15. The lists hold one row only in their own case, because none
    // of the dialog's typed rows were written.
    EXPECT_EQ(Scalar(db, "SELECT NaptarInterval FROM praxadat").toInt(), QByteArray(c.what) == "row" ? 30 : 15);
    EXPECT_EQ(Scalar(db, "SELECT COUNT(*) FROM signat").toInt(), QByteArray(c.what) == "signa" ? 1 : 0);
    EXPECT_EQ(Rows(db, "SELECT korhaznev FROM korhaz"),
              QByteArray(c.what) == "hospitals" ? QStringList{"Ott Kórház"} : QStringList{});
  }
}

// Each case is checked both on leaving the field and on OK. An empty address is accepted.
TEST_F(BasicSettingsTest, EmailAddressIsCheckedOnLeavingAndOnOk) {
  struct Case {
    const char* address;
    bool accepted;
  };
  // A domain without a dot, a missing '@' and a space in the local part are refused.
  for (const Case& c : {Case{"", true}, Case{"antsz@minta.hu", true}, Case{"antsz@localhost", false},
                        Case{"antsz.minta.hu", false}, Case{"a b@minta.hu", false}}) {
    SCOPED_TRACE(c.address);
    messages_.Clear();
    TAlapbeallDlg dlg;
    ASSERT_TRUE(dlg.FormShow());
    const QVariant stored = Scalar(Db(), "SELECT ANTSZmailcim FROM praxadat");
    testsupport::Child<QLineEdit>(dlg, "AntszEmailEdit")->setText(c.address);
    // Called directly, in the same way as when the field loses focus. It returns whether the
    // address is accepted.
    EXPECT_EQ(dlg.AntszEmailExit(), c.accepted);
    EXPECT_EQ(dlg.OKbtClick(), c.accepted);
    if (!c.accepted) {
      // A refused address gives two messages: one from AntszEmailExit and one from OKbtClick.
      ASSERT_EQ(messages_.Messages().size(), 2u);
      EXPECT_EQ(messages_.Last().text, "Hibás e-mail cím!");
      EXPECT_EQ(messages_.Last().caption, "Hiba!");
      EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
      // A refused address leaves the stored value exactly as it was, NULL included.
      EXPECT_EQ(Scalar(Db(), "SELECT ANTSZmailcim FROM praxadat"), stored);
    } else {
      EXPECT_EQ(Scalar(Db(), "SELECT ANTSZmailcim FROM praxadat").toString(), c.address);
    }
  }
}

TEST_F(BasicSettingsTest, ChosenStyleAppliesAtOnceAndOnlyOkStoresIt) {
  dir_.Write("Localsets.ini", "[Other]\r\nskin=Windows\r\n");
  // At least two styles are needed so there is always a different one to switch to.
  const QStringList names = basicsettings::StyleNames();
  ASSERT_GE(names.size(), 2);
  {
    TAlapbeallDlg dlg;
    ASSERT_TRUE(dlg.FormShow());
    // Picks index 1 when 0 is current, otherwise index 0, so the switch is always to another
    // style.
    const int other = testsupport::Child<QComboBox>(dlg, "SkinCombo")->currentIndex() == 0 ? 1 : 0;
    testsupport::Child<QComboBox>(dlg, "SkinCombo")->setCurrentIndex(other);
    // Called explicitly after setting the index, so the switch happens here whatever signal wiring
    // the combo has.
    dlg.SkinComboChange();
    EXPECT_TRUE(merkunit::SkinChangeInProgress);
    EXPECT_EQ(QApplication::style()->name().toLower(), names[other].toLower());
    // Shown again during the switch: what was typed stays.
    testsupport::Child<QLineEdit>(dlg, "LabDirEdit")->setText("/gepelt");
    // FormShow during a style switch must not reload the fields from the stored settings.
    dlg.FormShow();
    EXPECT_EQ(testsupport::Child<QLineEdit>(dlg, "LabDirEdit")->text(), "/gepelt");
  }  // cancelled
  // The dialog is destroyed without OK: the switch flag is cleared, the other style stays active,
  // and the file still says Windows.
  EXPECT_FALSE(merkunit::SkinChangeInProgress);
  EXPECT_NE(QApplication::style()->name().toLower(), style_.toLower());
  EXPECT_EQ(platform::IniFile(merkunit::LocalSettingsPath()).ReadString("Other", "skin"), "Windows");

  TAlapbeallDlg dlg;
  ASSERT_TRUE(dlg.FormShow());
  // A new dialog preselects the active style. OK then writes that combo text as the skin key.
  EXPECT_EQ(testsupport::Child<QComboBox>(dlg, "SkinCombo")->currentText().toLower(),
            QApplication::style()->name().toLower());
  ASSERT_TRUE(dlg.OKbtClick());
  EXPECT_EQ(platform::IniFile(merkunit::LocalSettingsPath()).ReadString("Other", "skin"),
            testsupport::Child<QComboBox>(dlg, "SkinCombo")->currentText());
}

TEST_F(BasicSettingsTest, CancelledFolderPickerLeavesTheFolderAsItWas) {
  QTemporaryDir chosen;
  TAlapbeallDlg dlg;
  ASSERT_TRUE(dlg.FormShow());
  // Schedules the picker's answer with a zero-delay timer before the browse button is clicked. It
  // runs once the picker is open and processing events, then cancels with BitBtn2 or selects the
  // temporary folder and presses ValasztBtn.
  auto answerPicker = [&](bool choose) {
    // choose is captured by value because the handler runs after answerPicker has returned. chosen
    // is a test local that outlives every click.
    QTimer::singleShot(0, [&, choose] {
      ASSERT_NE(MappaValDlg, nullptr);
      if (!choose) {
        testsupport::Child<QPushButton>(MappaValDlg, "BitBtn2")->click();
        return;
      }
      MappaValDlg->SelectFolder(chosen.path());
      testsupport::Child<QPushButton>(MappaValDlg, "ValasztBtn")->click();
    });
  };
  answerPicker(false);
  testsupport::Child<QPushButton>(dlg, "LabTallozBtn")->click();
  EXPECT_EQ(testsupport::Child<QLineEdit>(dlg, "LabDirEdit")->text(), "/adat/labor");
  answerPicker(true);
  testsupport::Child<QPushButton>(dlg, "ScanTallozBtn")->click();
  // Compared as QDir, not as raw text, so differences in how the path is spelled do not fail the
  // check.
  EXPECT_EQ(QDir(testsupport::Child<QLineEdit>(dlg, "ScanDirEdit")->text()), QDir(chosen.path()));
  // Browsing for the scan folder leaves the lab folder as it was.
  EXPECT_EQ(testsupport::Child<QLineEdit>(dlg, "LabDirEdit")->text(), "/adat/labor");
  answerPicker(false);
  testsupport::Child<QPushButton>(dlg, "ScanTallozBtn")->click();
  // Cancelling after an earlier choice keeps the earlier choice.
  EXPECT_EQ(QDir(testsupport::Child<QLineEdit>(dlg, "ScanDirEdit")->text()), QDir(chosen.path()));
}

}  // namespace
