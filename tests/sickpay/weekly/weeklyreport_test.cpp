// The weekly sick-pay report against a real database: the week chosen, the file byte for byte
// for a fixture week, the states it leaves, a second run, a write that fails, the copy to a drive
// and the printout.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "core/merkunit.h"
#include "core/routines/system.h"
#include "platform/programdir.h"
#include "platform/report/prepared.h"
#include "sickpay/sickpayfixture.h"
#include "sickpay/weekly/tappjeldlg.h"
#include "sickpay/weekly/weeklyreport.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/workstation.h"

namespace weeklyreport_test {

using namespace sickpaytest;
using platform::sql::Exec;
using platform::sql::Scalar;
using testsupport::Child;
using testsupport::S;

// ISO week 10 of 2026: Monday 2 March to Sunday 8 March.
const QDate kMonday(2026, 3, 2);
// The Monday after the fixture week; a report run on this day writes 20260309 into its header.
const QDate kToday(2026, 3, 9);

// Adds to the sick-pay fixture an empty print table, a practice record whose values fill the
// header and file name, and one patient to whom every case belongs.
class WeeklyReportTest : public SickPayFixture {
 protected:
  void SetUp() override {
    SickPayFixture::SetUp();
    Exec(Db(), QStringLiteral("DELETE FROM tapprint"));
    // FileName takes the county 13 and the service 1234 from these values, giving names that begin
    // K0131234.
    Exec(Db(), QStringLiteral("UPDATE praxadat SET Megyekod=?, SZOLGKOD=?, MukodtetoNev=?, Orvosnev=?, OrvosPecset=?"),
         {QStringLiteral("13"), QStringLiteral("0012341234"), S("Egészség Bt."), S("Dr. Minta Mária"),
          QStringLiteral("54321")});
    patient_ = AddPatient(Db());
  }
  // Every case goes to the one patient SetUp made, so every line carries that patient's TAJ unless
  // the case overrides it.
  int Add(const Case& c) { return AddCase(Db(), patient_, c); }
  // FLAG, F_JELENTVE and M_JELENTVE of a case as "flag/f/m".
  QString State(int id) {
    QSqlQuery q = Exec(Db(), QStringLiteral("SELECT FLAG, F_JELENTVE, M_JELENTVE FROM tappenz WHERE ID=?"), {id});
    if (!q.next()) return QStringLiteral("gone");
    return q.value(0).toString() + "/" + q.value(1).toString() + "/" + q.value(2).toString();
  }
  static QByteArray FileBytes(const QString& path) {
    QFile f(path);
    // A missing file compares as "<no file>", so a failed comparison shows that the file was
    // absent rather than empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
  }
  int patient_ = 0;
  testsupport::MessageScript messages_;
};

// "Egészség Bt." and "Dr. Minta Mária" in Windows-1250, one byte a letter.
QByteArray Cp1250(const QString& text) {
  QByteArray out;
  for (QChar c : text) {
    if (c == u'é') out += char(0xE9);
    else if (c == u'á') out += char(0xE1);
    else out += char(c.unicode());
  }
  return out;
}

// Builds the expected header: the fixed start, the operator's name padded to 50, the county and
// code fields, the doctor's name padded to 30, the stamp, the run date kToday as yyyyMMdd, and the
// three-digit record count that the caller passes.
QByteArray HeaderLine(const char* count) {
  return "102026" + Cp1250(S("Egészség Bt.")).leftJustified(50, ' ') + "13" + "009" + "1234" +
         Cp1250(S("Dr. Minta Mária")).leftJustified(30, ' ') + "54321" + "20260309" + count;
}

// Checks ISO weeks where the year turns: 1 January 2021 belongs to week 53 of 2020 with Monday 28
// December, and 31 December 2019 to week 1 of 2020.
TEST_F(WeeklyReportTest, TheWeekIsTheIsoWeekOfTheDayFromMondayToSunday) {
  struct Row {
    QDate day;
    QDate monday;
    int year;
    int number;
  };
  for (const Row& r : {Row{QDate(2026, 3, 4), kMonday, 2026, 10}, Row{QDate(2026, 3, 8), kMonday, 2026, 10},
                       Row{QDate(2021, 1, 1), QDate(2020, 12, 28), 2020, 53},
                       Row{QDate(2019, 12, 31), QDate(2019, 12, 30), 2020, 1}}) {
    const weeklyreport::Week w = weeklyreport::WeekOf(r.day);
    EXPECT_EQ(w.monday, r.monday) << r.day.toString().toStdString();
    EXPECT_EQ(w.year, r.year);
    EXPECT_EQ(w.number, r.number);
  }
  // Any day of week 11, Monday 9 to Sunday 15 March, gives week 10 as the previous week.
  EXPECT_EQ(weeklyreport::PreviousWeek(QDate(2026, 3, 9)).monday, kMonday);   // a Monday
  EXPECT_EQ(weeklyreport::PreviousWeek(QDate(2026, 3, 15)).monday, kMonday);  // a Sunday
  weeklyreport::Practice p;
  p.county = QStringLiteral("13");
  p.service = QStringLiteral("1234");
  // Run number 0, county 13 and service 1234 make K0131234, and the extension is the year's last
  // digit and the two-digit week: 2024 week 5 gives 405, just as 2026 week 10 gives 610.
  EXPECT_EQ(weeklyreport::FileName(0, p, weeklyreport::WeekOf(QDate(2024, 2, 1))), "K0131234.405");
}

// Each case covers one path: admitted and sameWeek start in the week, closing and sameWeek end in
// it, corrected has flag K, resent has U, deleted has t, newVersion has u, outside starts on the
// following Monday, and reportedDeletion has the already reported T.
TEST_F(WeeklyReportTest, AFixtureWeekGivesItsFileByteForByteAndMovesEveryCaseOn) {
  const int admitted = Add({.tnaploszam = 12, .tvdatum = QDate(2026, 3, 3)});
  const int closing = Add({.tnaploszam = 7, .tvdatum = QDate(2026, 2, 20), .tkidatum = QDate(2026, 3, 6),
                           .fJelentve = true, .kiirmodja = QStringLiteral("K"), .enaploszam = 3,
                           .felvmodja = QStringLiteral("D")});
  const int corrected = Add({.tnaploszam = 5, .tvdatum = QDate(2026, 1, 10), .flag = QStringLiteral("K"),
                             .tdg = QStringLiteral("J0600"), .fJelentve = true});
  const int resent = Add({.tnaploszam = 8, .tvdatum = QDate(2026, 2, 25), .tkidatum = QDate(2026, 3, 5),
                          .flag = QStringLiteral("U"), .fJelentve = true, .kiirmodja = QStringLiteral("H")});
  const int deleted = Add({.tnaploszam = 4, .tvdatum = QDate(2026, 1, 5), .flag = QStringLiteral("t"), .fJelentve = true});
  const int newVersion = Add({.tnaploszam = 9, .tvdatum = QDate(2026, 1, 5), .flag = QStringLiteral("u"),
                              .fJelentve = true, .tptaj = QStringLiteral("999999999")});
  const int sameWeek = Add({.tnaploszam = 13, .tvdatum = QDate(2026, 3, 2), .tkidatum = QDate(2026, 3, 9),
                            .kiirmodja = QStringLiteral("L")});
  const int outside = Add({.tnaploszam = 14, .tvdatum = QDate(2026, 3, 9)});
  const int reportedDeletion = Add({.tnaploszam = 2, .tvdatum = QDate(2026, 3, 3), .flag = QStringLiteral("T"), .fJelentve = true});

  // Run number 0 for week 10, run on kToday.
  const weeklyreport::Result r = weeklyreport::Run(Db(), 0, weeklyreport::WeekOf(kMonday), kToday);
  ASSERT_TRUE(r.written);
  EXPECT_EQ(QFileInfo(r.path).fileName(), "K0131234.610");
  EXPECT_EQ(QFileInfo(r.path).absolutePath(), QDir(platform::ProgramDir() + "jelentes").absolutePath());
  // Count: admissions 12 and 13, closings 7 and 13, one each for "t", "K" and "U".
  const QByteArray rest = "000000000245J0690";
  // Each record is the type letter, TNAPLOSZAM and ENAPLOSZAM in four digits each, the TAJ, the
  // rest above, felvmodja with tpjellege, the start date, and either the end date with KIIRMODJA
  // or nine spaces. The end date is the day before TKIDATUM: 6 March is written as 20260305, and
  // for sameWeek 9 March is written as 20260308. The cases flagged u and T and the case outside
  // the week write nothing.
  const QByteArray expected = HeaderLine("007") + "\r\n" +
                              // deletions
                              "T00040000111111110" + rest + "I820260105" + "         " + "\r\n" +
                              // admissions
                              "F00120000111111110" + rest + "I820260303" + "         " + "\r\n" +
                              "F00130000111111110" + rest + "I820260302" + "         " + "\r\n" +
                              // corrections
                              "K00050000111111110000000000245J0600I820260110" + "         " + "\r\n" +
                              // re-sends
                              "F00080000111111110" + rest + "I820260225" + "20260304H" + "\r\n" +
                              "M00080000111111110" + rest + "I820260225" + "20260304H" + "\r\n" +
                              // closings, the re-sent case among them once its flag is empty
                              "M00070003111111110" + rest + "D820260220" + "20260305K" + "\r\n" +
                              "M00080000111111110" + rest + "I820260225" + "20260304H" + "\r\n" +
                              "M00130000111111110" + rest + "I820260302" + "20260308L" + "\r\n";
  EXPECT_EQ(FileBytes(r.path), expected);
  // The header line is skipped; splitting at LF leaves the CR on each record, so 54 bytes of
  // record become 55.
  for (const QByteArray& line : expected.split('\n').mid(1)) {
    if (!line.isEmpty()) {
      EXPECT_EQ(line.size(), 55) << line.constData();  // 54 and the CR
    }
  }
  // The header count is 7, while 9 records are written, because the re-sent case appears three
  // times.
  EXPECT_EQ(r.count, 7);
  EXPECT_EQ(r.records, 9);

  // After writing, t becomes T, K and U become empty, and u becomes U. Each admission or
  // correction sets F_JELENTVE, and each closing also sets M_JELENTVE; cases outside the week stay
  // untouched.
  EXPECT_EQ(State(deleted), "T/1/0");
  EXPECT_EQ(State(admitted), "/1/0");
  EXPECT_EQ(State(corrected), "/1/0");
  EXPECT_EQ(State(resent), "/1/1");
  EXPECT_EQ(State(closing), "/1/1");
  EXPECT_EQ(State(sameWeek), "/1/1");
  EXPECT_EQ(State(newVersion), "U/1/0");
  EXPECT_EQ(State(outside), "/0/0");
  EXPECT_EQ(State(reportedDeletion), "T/1/0");
  // One print row for each record written.
  EXPECT_EQ(Scalar(Db(), QStringLiteral("SELECT COUNT(*) FROM tapprint")).toInt(), 9);
  // The admission of the case that also closed in the week keeps its end date 20260308 in KKVEGE;
  // the deletion has none.
  EXPECT_EQ(Scalar(Db(), QStringLiteral("SELECT KKVEGE FROM tapprint WHERE TIPUS='F' AND NAPLOSZAM='0013'")).toString(),
            "20260308");
  EXPECT_TRUE(Scalar(Db(), QStringLiteral("SELECT KKVEGE FROM tapprint WHERE TIPUS='T'")).isNull());

  // Again for the same week: the admissions and closings by date only; the corrected version goes
  // out in full now.
  const weeklyreport::Result again = weeklyreport::Run(Db(), 1, weeklyreport::WeekOf(kMonday), kToday);
  ASSERT_TRUE(again.written);
  EXPECT_EQ(QFileInfo(again.path).fileName(), "K1131234.610");
  QStringList types;
  for (const QByteArray& line : FileBytes(again.path).split('\n').mid(1))
    if (!line.isEmpty()) types << QString::fromLatin1(line.left(5));
  // Deletions and corrections already sent do not come again, and the case left at U now goes out
  // as an admission.
  EXPECT_EQ(types, (QStringList{"F0012", "F0013", "F0009", "M0007", "M0008", "M0013"}));
  // The header's count drops to 6.
  EXPECT_EQ(FileBytes(again.path).left(HeaderLine("006").size()), HeaderLine("006"));
  EXPECT_EQ(State(newVersion), "/1/0");
}

// A case admitted in February is outside week 10, so only the header with count 000 is written.
TEST_F(WeeklyReportTest, AnEmptyWeekGivesTheHeaderAlone) {
  Add({.tnaploszam = 1, .tvdatum = QDate(2026, 2, 1)});
  const weeklyreport::Result r = weeklyreport::Run(Db(), 0, weeklyreport::WeekOf(kMonday), kToday);
  ASSERT_TRUE(r.written);
  EXPECT_EQ(FileBytes(r.path), HeaderLine("000") + "\r\n");
}

// A short value is padded with spaces on the right and a null is written as spaces: TAJ AB12345
// becomes nine characters with two spaces, the null GYEREKTAJ becomes nine spaces, and age 7
// becomes "7 ".
TEST_F(WeeklyReportTest, AShorterFieldKeepsItsPlaceAndALongerValueIsRefused) {
  const int id = Add({.tnaploszam = 1, .tvdatum = QDate(2026, 3, 3), .tptaj = QStringLiteral("AB12345")});
  Exec(Db(), QStringLiteral("UPDATE tappenz SET BETEGKORA='7', GYEREKTAJ=NULL"));
  const weeklyreport::Result r = weeklyreport::Run(Db(), 0, weeklyreport::WeekOf(kMonday), kToday);
  const QByteArray line = FileBytes(r.path).split('\n').value(1);
  EXPECT_EQ(line, QByteArray("F00010000AB12345           27 J0690I820260303         \r"));

  // A value that does not fit its field, in a case or in the practice record: no file, no case
  // moved on, and the message names the field.
  ASSERT_TRUE(QFile::remove(r.path));
  Exec(Db(), QStringLiteral("UPDATE tappenz SET F_JELENTVE=0"));
  struct Case {
    const char* mend;
    const char* undo;
    const char* named;
  } cases[] = {
      {"UPDATE tappenz SET TPTAJ='AB1234567890'", "UPDATE tappenz SET TPTAJ='AB12345'", "TAJ szám (napló: 1)"},
      {"UPDATE praxadat SET OrvosPecset='543210'", "UPDATE praxadat SET OrvosPecset='54321'", "orvosi pecsétszám"},
      {"UPDATE praxadat SET OrvosPecset='5432'", "UPDATE praxadat SET OrvosPecset='54321'", "orvosi pecsétszám"},
      {"UPDATE praxadat SET Megyekod='1'", "UPDATE praxadat SET Megyekod='13'", "megyekód"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mend);
    Exec(Db(), S(c.mend));
    try {
      weeklyreport::Run(Db(), 0, weeklyreport::WeekOf(kMonday), kToday);
      ADD_FAILURE() << "written";
    } catch (const records::FieldWidthError& e) {
      EXPECT_TRUE(e.Message().contains(S(c.named))) << e.Message().toStdString();
    }
    Exec(Db(), S(c.undo));
    EXPECT_TRUE(QDir(platform::ProgramDir() + "jelentes").entryList(QDir::Files).isEmpty());
    EXPECT_EQ(State(id), "/0/0");
  }
}

// Run reports failure and changes nothing in the database: neither case moves on, and the one
// print row inserted beforehand is still the only one.
TEST_F(WeeklyReportTest, AFileThatCannotBeWrittenLeavesEveryCaseAsItWas) {
  const int admitted = Add({.tnaploszam = 12, .tvdatum = QDate(2026, 3, 3)});
  const int deleted = Add({.tnaploszam = 4, .tvdatum = QDate(2026, 1, 5), .flag = QStringLiteral("t"), .fJelentve = true});
  Exec(Db(), QStringLiteral("INSERT INTO tapprint (TIPUS) VALUES ('F')"));
  // A folder where the file should be: nothing can replace it.
  const QString path = platform::ProgramDir() + "jelentes/K0131234.610";
  // mkpath creates a folder at the report's file path, so the file cannot be written there.
  ASSERT_TRUE(QDir().mkpath(path));
  const weeklyreport::Result r = weeklyreport::Run(Db(), 0, weeklyreport::WeekOf(kMonday), kToday);
  EXPECT_FALSE(r.written);
  EXPECT_EQ(State(admitted), "/0/0");
  EXPECT_EQ(State(deleted), "t/1/0");
  EXPECT_EQ(Scalar(Db(), QStringLiteral("SELECT COUNT(*) FROM tapprint")).toInt(), 1);
}

// A correction saved in another transaction while the report runs must reach the file once it is
// committed.
TEST_F(WeeklyReportTest, ACorrectionSavedWhileTheReportRunsIsReportedWithIt) {
  const int id = Add({.tnaploszam = 5, .tvdatum = QDate(2026, 1, 10), .fJelentve = true});
  // The log on another workstation: the correction written, not yet committed.
  QSqlDatabase log = testsupport::Connect(QStringLiteral("weekly_log"), QString::fromLatin1(testsupport::kPracticeDb));
  Exec(log, QStringLiteral("START TRANSACTION"));
  Exec(log, QStringLiteral("UPDATE tappenz SET FLAG='K', TDG='J0600' WHERE ID=?"), {id});
  // The report runs on its own connection and waits until it is blocked behind that transaction;
  // the commit then lets it continue and read the correction.
  testsupport::OtherWorkstation<weeklyreport::Result> report(
      QStringLiteral("weekly_report"), QString::fromLatin1(testsupport::kPracticeDb),
      [](const QSqlDatabase& db) { return weeklyreport::Run(db, 0, weeklyreport::WeekOf(kMonday), kToday); });
  ASSERT_TRUE(report.WaitUntilBlocked());
  Exec(log, QStringLiteral("COMMIT"));
  const weeklyreport::Result r = report.Result();
  ASSERT_TRUE(r.written);
  // The first record is the correction of case 5, so the report read FLAG K after the commit, and
  // the flag is then cleared.
  EXPECT_EQ(FileBytes(r.path).split('\n').value(1).left(5), "K0005");
  EXPECT_EQ(State(id), "/1/0");
}

// Every drive is reported as local and the backup drive is set to a temporary folder, so the
// dialog copies there; ReportCapture records print jobs. Both settings are restored in TearDown.
class TappjelDlgTest : public WeeklyReportTest {
 protected:
  void SetUp() override {
    WeeklyReportTest::SetUp();
    previousProbe_ = merkunit::SetDriveKindProbe([](const QString&) { return merkunit::DriveKind::Local; });
    previousDrive_ = merkunit::BackupDrive;
    merkunit::BackupDrive = medium_.path();
  }
  void TearDown() override {
    merkunit::SetDriveKindProbe(previousProbe_);
    merkunit::BackupDrive = previousDrive_;
    WeeklyReportTest::TearDown();
  }
  QTemporaryDir medium_;
  merkunit::DriveKindProbe previousProbe_;
  QString previousDrive_;
  testsupport::ReportCapture capture_;
};

// The dialog opens on the week before today; a click or an activation on any day selects that
// day's whole ISO week and moves the calendar's selection to its Monday.
TEST_F(TappjelDlgTest, EitherClickChoosesTheWholeWeekShown) {
  TTappjelDlg form;
  form.FormShow();
  const weeklyreport::Week previous = weeklyreport::PreviousWeek(QDate::currentDate());
  EXPECT_EQ(form.ChosenWeek().monday, previous.monday);
  EXPECT_EQ(Child<QLabel>(form, QStringLiteral("HetEdit"))->text(), QString::number(previous.number));
  auto* calendar = Child<QCalendarWidget>(form, QStringLiteral("MonthCalendar1"));
  emit calendar->clicked(QDate(2026, 3, 4));  // a Wednesday
  EXPECT_EQ(form.ChosenWeek().monday, kMonday);
  EXPECT_EQ(calendar->selectedDate(), kMonday);
  EXPECT_EQ(Child<QLabel>(form, QStringLiteral("EvEdit"))->text(), "2026");
  EXPECT_EQ(Child<QLabel>(form, QStringLiteral("HetEdit"))->text(), "10");
  emit calendar->activated(QDate(2021, 1, 3));  // a Sunday of week 53 of 2020
  EXPECT_EQ(form.ChosenWeek().monday, QDate(2020, 12, 28));
  EXPECT_EQ(Child<QLabel>(form, QStringLiteral("EvEdit"))->text(), "2020");
  EXPECT_EQ(Child<QLabel>(form, QStringLiteral("HetEdit"))->text(), "53");
  // The drive list preselects the backup drive set in SetUp.
  EXPECT_EQ(Child<QComboBox>(form, QStringLiteral("DriveComboBox1"))->currentData().toString(),
            QFileInfo(medium_.path()).absoluteFilePath());
}

// The two scripted Yes answers accept the request to insert the medium and the request to load
// paper.
TEST_F(TappjelDlgTest, TheReportIsCopiedPrintedAndOnlyThenSaidDone) {
  Add({.tnaploszam = 12, .tvdatum = QDate(2026, 3, 3)});
  Add({.tnaploszam = 7, .tvdatum = QDate(2026, 2, 20), .tkidatum = QDate(2026, 3, 6), .fJelentve = true,
       .kiirmodja = QStringLiteral("K")});
  TTappjelDlg form;
  form.FormShow();
  form.ChooseDay(kMonday);
  messages_.Yes().Yes();
  ASSERT_TRUE(form.JelentesBtnClick());
  const QString name = weeklyreport::FileName(0, weeklyreport::ReadPractice(Db()), weeklyreport::WeekOf(kMonday));
  // The copy on the medium matches the file in the program folder byte for byte.
  EXPECT_EQ(FileBytes(QDir(medium_.path()).filePath(name)), FileBytes(platform::ProgramDir() + "jelentes/" + name));
  EXPECT_EQ(messages_.Texts(), (QStringList{S("Helyezze az adathordozót a meghajtóba.\r Ha kész, kattintson az Igen-re."),
                                            S("A jelentés nyomtatásához tegyen lapokat a nyomtatóba.\r Ha kész, kattintson az Igen-re."),
                                            S("A jelentés elkészült.\rVegye ki az adathordozót a meghajtóból.")}));
  // One job is printed without a print dialog.
  ASSERT_EQ(capture_.Jobs().size(), 1u);
  EXPECT_FALSE(capture_.LastJob().job.dialogShown);
  const platform::report::PreparedReport& printed = capture_.LastJob().report;
  const QStringList texts = printed.Texts(0);
  EXPECT_TRUE(texts.contains(S("Keresőképtelen állományba vett esetek")));
  EXPECT_TRUE(texts.contains(S("Keresőképtelen állományból kiírt esetek")));
  EXPECT_TRUE(texts.contains(QStringLiteral("0012")));
  EXPECT_TRUE(texts.contains(QStringLiteral("0007")));
  EXPECT_TRUE(texts.contains(QStringLiteral("20260305")));
  EXPECT_TRUE(texts.contains(QStringLiteral("130091234")));
  // The admission sits in the first band, the closing in the second.
  EXPECT_LT(printed.FindText(QStringLiteral("0012"))->rect.top(), printed.FindText(S("Keresőképtelen állományból kiírt esetek"))->rect.top());
  EXPECT_GT(printed.FindText(QStringLiteral("0007"))->rect.top(), printed.FindText(S("Keresőképtelen állományból kiírt esetek"))->rect.top());
}

// A six-digit stamp does not fit its field, so the click returns false and one error message names
// the stamp, under the report's caption.
TEST_F(TappjelDlgTest, AStampOfAnotherWidthIsSaidAndTheDialogStaysOpen) {
  Add({.tnaploszam = 12, .tvdatum = QDate(2026, 3, 3)});
  Exec(Db(), QStringLiteral("UPDATE praxadat SET OrvosPecset='543210'"));
  TTappjelDlg form;
  form.FormShow();
  form.ChooseDay(kMonday);
  EXPECT_FALSE(form.JelentesBtnClick());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_TRUE(messages_.Last().text.contains(S("orvosi pecsétszám"))) << messages_.Last().text.toStdString();
  EXPECT_EQ(messages_.Last().caption, S("Táppénzes jelentés"));
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Error);
}

// A folder with the report's name on the medium makes the copy fail.
TEST_F(TappjelDlgTest, AFailedCopyIsSaidAndNotCalledDone) {
  Add({.tnaploszam = 12, .tvdatum = QDate(2026, 3, 3)});
  const QString name = QStringLiteral("K0131234.610");
  ASSERT_TRUE(QDir(medium_.path()).mkpath(name));  // the drive holds a folder of that name
  TTappjelDlg form;
  form.FormShow();
  form.ChooseDay(kMonday);
  // Answers Yes then No; the three messages shown include the copy error, while no print job is
  // made and completion is never announced.
  messages_.Yes().No();
  ASSERT_TRUE(form.JelentesBtnClick());
  ASSERT_EQ(messages_.Messages().size(), 3u);
  EXPECT_TRUE(messages_.Texts()[1].startsWith(S("A jelentést nem sikerült az adathordozóra másolni:\r")));
  EXPECT_EQ(messages_.Messages()[1].icon, platform::ui::Icon::Error);
  EXPECT_FALSE(messages_.Shown(S("A jelentés elkészült.\rVegye ki az adathordozót a meghajtóból.")));
  EXPECT_TRUE(capture_.Jobs().empty());
}

}  // namespace weeklyreport_test
