// The notices of a period's mandatory vaccinations in batch: every notice in as many copies as
// asked with the count said, nothing for an empty period, and the list's CSV file.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSpinBox>
#include <QSqlQuery>

#include "core/adatok.h"
#include "platform/codepage.h"
#include "platform/programdir.h"
#include "platform/sql/sql.h"
#include "platform/ui/desktop.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/text.h"
#include "support/workcontext.h"
#include "vaccination/card/vaccinationnotice.h"
#include "vaccination/notices/oltasprintdlg.h"
#include "vaccination/vaccfixture.h"

namespace oltasprinttest {

using testsupport::Child;
using testsupport::S;

// Each test starts with two current patients and five doses: three mandatory doses on kDay, one
// optional dose and one mandatory dose on the next day. Notices are set to print on printer 2.
class NoticeBatch : public vacctest::VaccinationFixture {
 protected:
  void SetUp() override {
    VaccinationFixture::SetUp();
    // After this call, opened_ lists the files the dialog opens, so tests can check whether one
    // file was opened or none.
    CaptureOpenedFiles();
    merkunit::ReferralPrinterIndex = 2;
    const int kis = AddCurrentPatient(S("Kis Panna"), QDate(2025, 3, 1), S("Nagy Ilona"));
    const int nagy = AddCurrentPatient(S("Nagy Bence"), QDate(2024, 1, 15));
    Dose(kis, true, kDay, "Prevenar 13", "P1");
    Dose(nagy, true, kDay, "Infanrix", "I7");
    Dose(nagy, true, kDay, "MMR", "M2");
    Dose(kis, false, kDay, "Vaxigrip", "V1");          // optional: never here
    Dose(kis, true, kDay.addDays(1), "Pentaxim", "X9");  // the next day
  }
  // Every dose gets the doctor '12345', and mandatory is stored in kotelezo as 1 or 0.
  static void Dose(int patient, bool mandatory, const QDate& day, const char* product, const char* batch) {
    platform::sql::Run(Adat(),
                       QStringLiteral("INSERT INTO oltasok (betegID, kotelezo, datum, oltoanyag, gyariszam, oltoorvos) "
                                      "VALUES (?, ?, ?, ?, ?, '12345')"),
                       {patient, mandatory ? 1 : 0, day, S(product), S(batch)});
  }
  static void Period(TOltasprintDlg& d, const QDate& from, const QDate& to) {
    Child<QDateEdit>(d, "DateTimePicker1")->setDate(from);
    Child<QDateEdit>(d, "DateTimePicker2")->setDate(to);
  }
  const QDate kDay{2026, 5, 4};
  // Kept for the whole test, so every message the dialog shows is recorded in order.
  testsupport::MessageScript messages_;
};

// Only kDay's three mandatory doses give notices; the optional dose and the next day's dose do
// not. Two copies of each give 3 jobs of 2 sheets, 6 sheets in all. The message counts notices
// (3), not sheets.
TEST_F(NoticeBatch, TwoCopiesOfADaysThreeNoticesGiveSixSheetsAndTheMessageOfThree) {
  testsupport::ReportCapture capture;
  TOltasprintDlg d;
  d.FormShow();
  EXPECT_EQ(Child<QSpinBox>(d, "Pldszam")->value(), 1);
  Period(d, kDay, kDay);
  Child<QSpinBox>(d, "Pldszam")->setValue(2);
  ASSERT_TRUE(d.PrintBtnClick());
  ASSERT_EQ(capture.Jobs().size(), 3u);
  int sheets = 0;
  QStringList products;
  for (const auto& job : capture.Jobs()) {
    sheets += job.Sheets();
    EXPECT_EQ(job.job.printerIndex, 2);
    for (const auto& item : job.report.pages.at(0).items)
      if (item.text == S("Prevenar 13") || item.text == "Infanrix" || item.text == "MMR") products << item.text;
  }
  EXPECT_EQ(sheets, 6);
  EXPECT_EQ(products, QStringList({S("Prevenar 13"), "Infanrix", "MMR"}));
  EXPECT_EQ(messages_.Last().text, S("3 oltási értesítő kinyomtatva."));
  EXPECT_EQ(messages_.Last().caption, S("Nyomtatás kész"));
}

// The notice printed in the batch must carry the same name, birth date, TAJ, address and mother as
// the card's notice built from the same dose row. The address is trimmed and prefixed with 7622,
// and the five-digit TAJ is trimmed but not split into groups.
TEST_F(NoticeBatch, ABatchNoticeCarriesThePatientPartOfTheCardsNotice) {
  // Stored with blanks around the address and a TAJ that is not nine digits long.
  const int id = AddCurrentPatient(S("Őz Anna"), QDate(2025, 2, 3), S("Vas Éva"));
  platform::sql::Run(Adat(), "UPDATE beteg SET CIM = ?, TAJ = ' 12345 ' WHERE betegID = ?",
                     {S("  Pécs, Ős utca 1.  "), id});
  testsupport::MakePatientCurrent(Adat(), id);
  const QDate day = kDay.addDays(5);
  Dose(id, true, day, "Priorix", "R3");
  QSqlQuery dose = platform::sql::Exec(Adat(), "SELECT * FROM oltasok WHERE betegID = ?", {id});
  ASSERT_TRUE(dose.next());
  const vaccinationnotice::Notice card = vaccinationnotice::NoticeOf(Adat(), adatok->Torzs(), dose.record());
  EXPECT_EQ(card.lakcim, S("7622 Pécs, Ős utca 1."));
  EXPECT_EQ(card.taj, "12345");

  testsupport::ReportCapture capture;
  TOltasprintDlg d;
  d.FormShow();
  Period(d, day, day);
  ASSERT_TRUE(d.PrintBtnClick());
  ASSERT_EQ(capture.Jobs().size(), 1u);
  QStringList printed;
  for (const auto& item : capture.LastJob().report.pages.at(0).items) printed << item.text;
  for (const QString& expected : {card.neve, card.szuldatum, card.taj, card.lakcim, card.anyja})
    EXPECT_TRUE(printed.contains(expected)) << expected.toStdString();
}

// A June with no doses: printing and the CSV list both return false, and no job or file is made.
// Each button shows its own message, the print button's naming the period and the list button's
// naming a day.
TEST_F(NoticeBatch, AnEmptyPeriodPrintsAndWritesNothing) {
  testsupport::ReportCapture capture;
  TOltasprintDlg d;
  d.FormShow();
  Period(d, QDate(2026, 6, 1), QDate(2026, 6, 30));
  EXPECT_FALSE(d.PrintBtnClick());
  EXPECT_FALSE(d.XlsBtnClick());
  EXPECT_TRUE(capture.Jobs().empty());
  EXPECT_TRUE(opened_.isEmpty());
  EXPECT_EQ(messages_.Texts(), QStringList({S("Ebben az időszakban nem történt kötelező oltás."),
                                            S("Ezen a napon nem történt kötelező oltás.")}));
  EXPECT_EQ(messages_.Last().caption, S("Nincs nyomtatandó"));
}

// The period covers two days, but the file is named after the first day only. It holds only the
// mandatory doses, in date order, with no heading line. The TAJ is written in three groups, fields
// are separated by semicolons, lines end in CR LF, and the file is encoded in code page 1250.
TEST_F(NoticeBatch, TheCsvListIsNamedAfterTheFirstDayWithoutHeadingsAndTajInGroups) {
  TOltasprintDlg d;
  d.FormShow();
  Period(d, kDay, kDay.addDays(1));
  ASSERT_TRUE(d.XlsBtnClick());
  const QString path = platform::ProgramDir() + S("jelentes/oltások_2026.05.04.csv");
  EXPECT_EQ(opened_, QStringList({path}));
  // The message gives the file's absolute path, with native separators, after a carriage return.
  EXPECT_EQ(messages_.Texts(), QStringList({S("A fájl elkészült, megtalálja itt:\r") +
                                            QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())}));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(),
            platform::ToCp1250(S("2026.05.04;Kis Panna;2025.03.01;123-456-788;7622 Pécs, Rákóczi út 5.;Prevenar 13;P1\r\n"
                                 "2026.05.04;Nagy Bence;2024.01.15;123-456-788;7622 Pécs, Rákóczi út 5.;Infanrix;I7\r\n"
                                 "2026.05.04;Nagy Bence;2024.01.15;123-456-788;7622 Pécs, Rákóczi út 5.;MMR;M2\r\n"
                                 "2026.05.05;Kis Panna;2025.03.01;123-456-788;7622 Pécs, Rákóczi út 5.;Pentaxim;X9\r\n")));
}

}  // namespace oltasprinttest
