// The full-TAJ report: the file for a register at a month's end, byte for byte, and the dialog's
// write, question and copy.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "patients/lists/fulltajreport.h"
#include "patients/lists/ttajjeldlg.h"
#include "patients/patientfixture.h"
#include "platform/programdir.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/text.h"

namespace fulltajtest {

using namespace patienttest;
using testsupport::S;

// One beteg row for the report; karton and amb are QVariant so a row can carry a null, an empty
// string or a value, and kidatum stays an invalid QDate while the person has not left.
struct Enrolment {
  const char* nev;
  const char* taj;
  QVariant karton;
  QDate szuldatum;
  QVariant amb;
  bool tavozott;
  QDate bedatum;
  QDate kidatum;
  const char* nem;
};

// Inserts one row into beteg; the name, TAJ and sex go through S, so the accented names reach the
// database as the same characters the golden file later holds as one byte each.
void AddEnrolment(const QSqlDatabase& db, const Enrolment& e) {
  platform::sql::RowWriter w(db, QStringLiteral("beteg"));
  w.Set(QStringLiteral("NEV"), S(e.nev))
      .Set(QStringLiteral("TAJ"), S(e.taj))
      .Set(QStringLiteral("karton"), e.karton)
      .Set(QStringLiteral("SZULDATUM"), e.szuldatum)
      .Set(QStringLiteral("AMB"), e.amb)
      .Set(QStringLiteral("TAVOZOTT"), e.tavozott)
      .Set(QStringLiteral("BEDATUM"), e.bedatum)
      .Set(QStringLiteral("KIDATUM"), e.kidatum)
      .Set(QStringLiteral("NEM"), S(e.nem));
  w.Insert();
}

class FullTajReport : public DatabaseFixture {
 protected:
  // Puts known codes into praxadat before any test reads them through ReadPracticeCodes; the file
  // name and the header are built from them.
  void SetUp() override {
    DatabaseFixture::SetUp();
    platform::sql::Exec(Db(), QStringLiteral("UPDATE praxadat SET Mukodkod=?, Megyekod=?, SZOLGKOD=?, OrvosPecset=?"),
                        {S("7654321"), S("05"), S("0991234"), S("67890")});
  }
  // Writes a different fixed set back, so tests run after this fixture do not see these codes.
  void TearDown() override {
    platform::sql::Exec(Db(), QStringLiteral("UPDATE praxadat SET Mukodkod=?, Megyekod=?, SZOLGKOD=?, OrvosPecset=?"),
                        {S("0000000"), S("01"), S("1000000"), S("12345")});
    DatabaseFixture::TearDown();
  }
  // A register at the end of December 2024: three listed, four not.
  void AddRegisterAtYearEnd() {
    // Three of the seven are listed: Kovács (no leaving date), Tóth (left 2025-01-10, after the
    // month's end) and Szentgyörgyi-Nagy (enrolled on 2024-12-31 itself). Balogh left on
    // 2024-11-30, Papp left on 2024-12-31, Ambuláns has AMB "A" and Új enrolled on 2025-01-02, so
    // none of these four is listed.
    const QVariant null;
    const QVariant ambulant(S("A"));
    AddEnrolment(Db(), {"Kovács Anna", "111111110", 12, {1950, 3, 4}, null, false, {2010, 5, 6}, {}, "2"});
    AddEnrolment(Db(), {"Balogh Béla", "444444440", 13, {1960, 1, 1}, null, true, {2001, 1, 1}, {2024, 11, 30}, "1"});
    AddEnrolment(Db(), {"Papp Ilona", "555555550", 14, {1961, 2, 2}, S(""), true, {2002, 2, 2}, {2024, 12, 31}, "2"});
    AddEnrolment(Db(), {"Tóth Ödön", "222222220", 123456, {1940, 12, 31}, null, true, {1999, 1, 1}, {2025, 1, 10}, "1"});
    AddEnrolment(Db(), {"Ambuláns Ági", "666666660", 0, {1970, 7, 7}, ambulant, false, {2020, 1, 1}, {}, "2"});
    AddEnrolment(Db(), {"Új Ernő", "777777770", 15, {1980, 8, 8}, null, false, {2025, 1, 2}, {}, "1"});
    AddEnrolment(Db(), {"Szentgyörgyi-Nagy Bertalan Ödön", "333333330", 7, {}, S(""), false, {2024, 12, 31}, {}, "1"});
  }
  testsupport::MessageScript messages_;
};

TEST_F(FullTajReport, GoldenFileAtAMonthEnd) {
  AddRegisterAtYearEnd();
  // The inclusion rules above are measured against this last day of the month.
  const fulltajreport::Period period = fulltajreport::MakePeriod(2024, 12);
  EXPECT_EQ(period.monthEnd, QDate(2024, 12, 31));
  const fulltajreport::PracticeCodes codes = fulltajreport::ReadPracticeCodes(Db());
  // The extension is the year's last digit and the two-digit month: 2024/12 gives .412.
  EXPECT_EQ(fulltajreport::FileName(codes, period), S("B1051234.412"));

  // The detail lines come out in TAJ order here. Karton 12 becomes 00012, and 123456 keeps only
  // its last five digits, 23456. The name fills 30 places, so the long name loses its final n. The
  // missing birth date leaves eight blanks, and each line ends in CR LF.
  const QByteArray expected =
      "BK_100FA765432105009123420241231" "67890" "             " "00003" "00003" "00000" "00000" "00000"
      "                              \r\n"
      "BK_1011 111111110000121950030" "4Kov\xE1" "cs Anna                   20100506        000000000002\r\n"
      "BK_1011 222222220234561940123" "1T\xF3" "th \xD6" "d\xF6" "n                     19990101        000000000001\r\n"
      "BK_1011 33333333000007        Szentgy\xF6" "rgyi-Nagy Bertalan \xD6" "d\xF6" "20241231        000000000001\r\n";
  // The whole byte string is compared, so any change in padding, field order, character encoding
  // or line ending fails here.
  EXPECT_EQ(fulltajreport::BuildReport(Db(), codes, period).Bytes(), expected);
}

TEST_F(FullTajReport, PeriodsAndAnEmptyPractice) {
  struct Case {
    int year, month;
    QDate end;
    const char* name;
  };
  // The codes are passed in directly rather than read from praxadat, and no enrolment is added in
  // this test.
  const fulltajreport::PracticeCodes codes{S("05"), S("1234"), S("7654321"), S("67890")};
  // 2024 is a leap year, so February ends on the 29th; January 2025 gives the extension .501 and
  // December 2023 gives .312.
  for (const Case& c : {Case{2024, 2, {2024, 2, 29}, "B1051234.402"}, Case{2023, 12, {2023, 12, 31}, "B1051234.312"},
                        Case{2025, 1, {2025, 1, 31}, "B1051234.501"}}) {
    const auto p = fulltajreport::MakePeriod(c.year, c.month);
    EXPECT_EQ(p.monthEnd, c.end) << c.name;
    EXPECT_EQ(fulltajreport::FileName(codes, p), S(c.name));
  }
  // The dialog opens on the month before today's; January goes back a year.
  EXPECT_EQ(fulltajreport::PreviousMonth({2025, 1, 15}).monthEnd, QDate(2024, 12, 31));
  // From 2024-03-31 the step back lands on February, whose end that year is the 29th.
  EXPECT_EQ(fulltajreport::PreviousMonth({2024, 3, 31}).monthEnd, QDate(2024, 2, 29));

  // With no one listed only the header line is written, and every count in it is zero.
  const QByteArray bytes = fulltajreport::BuildReport(Db(), codes, fulltajreport::MakePeriod(2024, 12)).Bytes();
  EXPECT_EQ(bytes, QByteArray("BK_100FA765432105009123420241231" "67890" "             "
                              "0000000000000000000000000                              \r\n"));
}

class TtajjelDialog : public FullTajReport {
 protected:
  void SetUp() override {
    FullTajReport::SetUp();
    AddRegisterAtYearEnd();
    form_ = std::make_unique<TTtajjelDlg>();
    form_->FormShow();
    testsupport::Child<QSpinBox>(form_, "EvEdit")->setValue(2024);
    // Index 11 is the twelfth entry, December, so together with 2024 the dialog writes
    // B1051234.412, the file Written() points at.
    testsupport::Child<QComboBox>(form_, "HonapCombo")->setCurrentIndex(11);
    // The removable drive is a folder standing for its mount point.
    QComboBox* drives = testsupport::Child<QComboBox>(form_, "DriveComboBox1");
    // The copy target is taken from the item's data, not its text; the failed-copy test changes
    // only that data.
    drives->clear();
    drives->addItem(S("pendrive"), drive_.path());
    drives->setCurrentIndex(0);
  }
  // The report is written here first, whatever answer the medium question gets.
  QString Written() const { return platform::ProgramDir() + S("jelentes/B1051234.412"); }
  QTemporaryDir drive_;
  std::unique_ptr<TTtajjelDlg> form_;
};

TEST_F(TtajjelDialog, WritesTheFileAndCopiesItToTheDriveOnYes) {
  // The queued answer to the insert-medium question.
  messages_.Yes();
  form_->JelentesBtnClick();
  // The medium question, then the done message; nothing else is shown.
  ASSERT_EQ(messages_.Messages().size(), 2u);
  EXPECT_EQ(messages_.Messages()[0].text, S(fulltajreport::kInsertMedium));
  EXPECT_EQ(messages_.Messages()[0].caption, S("Teljes TAJ-jelentés lemezen"));
  EXPECT_EQ(messages_.Last().text, S(fulltajreport::kDone));
  QFile source(Written()), copy(QDir(drive_.path()).filePath(S("B1051234.412")));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  const QByteArray bytes = source.readAll();
  EXPECT_TRUE(bytes.startsWith("BK_100FA"));
  EXPECT_EQ(copy.readAll(), bytes);
}

TEST_F(TtajjelDialog, NoLeavesTheFileInJelentesOnly) {
  // With No the file is still written under jelentes, but it is not copied and no done message
  // follows.
  messages_.No();
  form_->JelentesBtnClick();
  EXPECT_TRUE(QFile::exists(Written()));
  EXPECT_FALSE(QFile::exists(QDir(drive_.path()).filePath(S("B1051234.412"))));
  EXPECT_EQ(messages_.Messages().size(), 1u);
}

TEST_F(TtajjelDialog, AFailedCopyIsReportedNotCalledDone) {
  // The data now points at a folder that does not exist, so the copy fails after Yes.
  testsupport::Child<QComboBox>(form_, "DriveComboBox1")->setItemData(0, drive_.path() + S("/nincs-ilyen"));
  messages_.Yes();
  form_->JelentesBtnClick();
  ASSERT_EQ(messages_.Messages().size(), 2u);
  EXPECT_TRUE(messages_.Last().text.startsWith(S(fulltajreport::kCopyFailed))) << messages_.Last().text.toStdString();
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Error);
  EXPECT_FALSE(messages_.Shown(S(fulltajreport::kDone)));
}

TEST_F(TtajjelDialog, AFileThatCannotBeWrittenStopsBeforeTheQuestion) {
  // "jelentes" is a plain file here, so the report cannot go into it.
  QFile blocker(platform::ProgramDir() + S("jelentes"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  form_->JelentesBtnClick();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_TRUE(messages_.Last().text.startsWith(S(fulltajreport::kWriteFailed)));
  EXPECT_EQ(messages_.PendingAnswers(), 0u);
}

}  // namespace fulltajtest
