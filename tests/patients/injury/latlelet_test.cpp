// The injury certificate: the composed texts, the prefill from the open visit or from nothing,
// the two refusals and the printed pages.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimeEdit>

#include "patients/injury/latlelet.h"
#include "patients/injury/latleletdlg.h"
#include "patients/patientfixture.h"
#include "patients/visit/rendelesdlg.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/sheetdiagnoses.h"
#include "support/text.h"

using namespace patienttest;
using testsupport::S;

namespace latlelettest {

// The text helpers are checked without a dialog: the date is zero-padded but the hour and minute
// are not (9 and 5 stay single digits), arrival choice 2 puts "vagy: " before the free text,
// choice 1 ignores the text, and -1 gives an empty string.
TEST(LatleletTexts, ComposeAsPrinted) {
  EXPECT_EQ(latlelet::DateTimeText(QDate(2026, 3, 4), 9, 5), S("2026.03.04   9 óra  5 perc"));
  EXPECT_EQ(latlelet::DateTimeText(QDate(2026, 12, 31), 23, 0), S("2026.12.31   23 óra  0 perc"));
  EXPECT_EQ(latlelet::ArrivalText(2, S("taxival")), S("vagy: taxival"));
  EXPECT_EQ(latlelet::ArrivalText(1, S("taxival")), S("mentővel"));
  EXPECT_EQ(latlelet::ArrivalText(-1, {}), "");
  EXPECT_EQ(latlelet::HealingText(1, "21"), S("8 napon túli  kb.: 21 nap"));
  EXPECT_EQ(latlelet::DiagnosisText({S("Fejsérülés"), S("Alkarcsont törése")}), S("Fejsérülés, Alkarcsont törése"));
}

// Each test starts with one current patient whose ANYALANYN is written by SQL. The operator and
// doctor globals are set so the printed pages have known values. OpenedFromMainMenu is reset in
// both SetUp and TearDown so no test passes its mode on to the next.
class LatleletTest : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    Patient p{S("Sérült Simon"), QDate(1975, 4, 12), QStringLiteral("123456789")};
    id_ = int(AddPatient(Db(), p));
    platform::sql::Exec(Db(), "UPDATE beteg SET ANYALANYN=? WHERE betegID=?", {S("Anyja Anna"), id_});
    testsupport::MakePatientCurrent(Db(), id_);
    merkunit::OperatorName = S("Próba Praxis Kft.");
    merkunit::OperatorAddress = S("Pécs, Fő tér 2.");
    merkunit::CurrentDoctorName = S("Dr. Orvos Olga");
    merkunit::OpenedFromMainMenu = false;
  }
  void TearDown() override {
    merkunit::OpenedFromMainMenu = false;
    // Tests point RendelesDlg at a sheet on their own stack; clearing it keeps a later test from
    // reaching a destroyed dialog.
    RendelesDlg = nullptr;
    DatabaseFixture::TearDown();
  }
  int id_ = 0;
  // Records the message boxes shown during a test; Last() gives the newest one's text, caption and
  // icon.
  testsupport::MessageScript messages_;
};

TEST_F(LatleletTest, FromTheMainMenuTheTimeIsNowAndTheMedicalTextsAreEmpty) {
  merkunit::OpenedFromMainMenu = true;
  TRendelesDlg sheet;  // an open sheet is not read when the menu opened the certificate
  testsupport::Child<QDateEdit>(sheet, "DatumPicker")->setDate(QDate(2020, 5, 7));
  testsupport::Child<QPlainTextEdit>(sheet, "PanaszEdit")->setPlainText(S("fejfájás"));
  // The sheet is registered with a date and a complaint set, so the test shows that the main-menu
  // mode ignores both.
  RendelesDlg = &sheet;
  TLatleletDlg d;
  d.FormShow();
  EXPECT_EQ(testsupport::Child<QLabel>(d, "NevLbl")->text(), S("Sérült Simon"));
  EXPECT_EQ(testsupport::Child<QLineEdit>(d, "AnyjaEdit")->text(), S("Anyja Anna"));
  EXPECT_EQ(testsupport::Child<QDateEdit>(d, "Datum")->date(), QDate::currentDate());
  // Compares in minutes since midnight with a tolerance of one, so a minute passing between
  // FormShow and this check does not fail (10:59 filled and 11:00 read gives 659 against 660).
  EXPECT_LE(std::abs(testsupport::Child<QSpinBox>(d, "Ora")->value() * 60 + testsupport::Child<QSpinBox>(d, "Perc")->value() - (QTime::currentTime().hour() * 60 + QTime::currentTime().minute())), 1);
  for (QPlainTextEdit* m : {testsupport::Child<QPlainTextEdit>(d, "Elozmenymemo"), testsupport::Child<QPlainTextEdit>(d, "Statuszmemo"), testsupport::Child<QPlainTextEdit>(d, "Dgmemo"), testsupport::Child<QPlainTextEdit>(d, "Ellatasmemo")})
    EXPECT_TRUE(m->toPlainText().isEmpty());
}

// Without the main-menu flag the dialog copies the sheet's date, time, complaint, status and
// therapy. It also joins the sheet's diagnosis names with ", " the way DiagnosisText does.
// Panaszokmemo stays empty even though the sheet has a complaint.
TEST_F(LatleletTest, FromTheVisitSheetItTakesTheVisitsTimeTextsAndDiagnoses) {
  TRendelesDlg sheet;
  testsupport::Child<QDateEdit>(sheet, "DatumPicker")->setDate(QDate(2026, 5, 7));
  testsupport::Child<QTimeEdit>(sheet, "TimeEdit")->setTime(QTime(9, 5));
  testsupport::Child<QPlainTextEdit>(sheet, "PanaszEdit")->setPlainText(S("Elesett a lépcsőn."));
  testsupport::Child<QPlainTextEdit>(sheet, "StatuszEdit")->setPlainText(S("Homlokán zúzódás."));
  testsupport::Child<QPlainTextEdit>(sheet, "TerapiaEdit")->setPlainText(S("Sebtoilette, kötés."));
  testsupport::SheetDiagnoses(sheet)->Append("S0000", S("Fejbőr felületi sérülése"), 1);
  testsupport::SheetDiagnoses(sheet)->Append("S5250", S("Radius distalis törése"), 1);
  RendelesDlg = &sheet;
  TLatleletDlg d;
  d.FormShow();
  EXPECT_EQ(testsupport::Child<QDateEdit>(d, "Datum")->date(), QDate(2026, 5, 7));
  EXPECT_EQ(testsupport::Child<QSpinBox>(d, "Ora")->value(), 9);
  EXPECT_EQ(testsupport::Child<QSpinBox>(d, "Perc")->value(), 5);
  EXPECT_EQ(testsupport::Child<QPlainTextEdit>(d, "Elozmenymemo")->toPlainText(), S("Elesett a lépcsőn."));
  EXPECT_EQ(testsupport::Child<QPlainTextEdit>(d, "Statuszmemo")->toPlainText(), S("Homlokán zúzódás."));
  EXPECT_EQ(testsupport::Child<QPlainTextEdit>(d, "Dgmemo")->toPlainText(), S("Fejbőr felületi sérülése, Radius distalis törése"));
  EXPECT_EQ(testsupport::Child<QPlainTextEdit>(d, "Ellatasmemo")->toPlainText(), S("Sebtoilette, kötés."));
  EXPECT_TRUE(testsupport::Child<QPlainTextEdit>(d, "Panaszokmemo")->toPlainText().isEmpty());
}

// The refusals come in a fixed order. With nothing chosen, the missing arrival mode is reported
// first. After button 0 of Modja, the missing healing time is reported. Neither click sends a job
// to the printer.
TEST_F(LatleletTest, PrintingNeedsTheArrivalModeAndTheHealingTime) {
  testsupport::ReportCapture printed;
  merkunit::OpenedFromMainMenu = true;
  TLatleletDlg d;
  d.FormShow();
  EXPECT_FALSE(d.PrintBtClick());
  EXPECT_EQ(messages_.Last().text, QString::fromUtf8(latlelet::kNoArrivalMode));
  EXPECT_EQ(messages_.Last().caption, "Hiba");
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  testsupport::Child<QButtonGroup>(d, "Modja")->button(0)->click();
  EXPECT_FALSE(d.PrintBtClick());
  EXPECT_EQ(messages_.Last().text, QString::fromUtf8(latlelet::kNoHealingTime));
  EXPECT_TRUE(printed.Jobs().empty());
}

// With ListPrinterIndex 0 the certificate prints two copies and shows no print dialog. Page 0
// holds the time, arrival and identity fields; page 1 holds the wounds, healing time, completion
// date and doctor.
TEST_F(LatleletTest, PrintsTwoPagesInTwoCopiesWithTheComposedTexts) {
  testsupport::ReportCapture printed;
  merkunit::ListPrinterIndex = 0;
  merkunit::OpenedFromMainMenu = true;
  TLatleletDlg d;
  d.FormShow();
  testsupport::Child<QDateEdit>(d, "Datum")->setDate(QDate(2026, 2, 3));
  testsupport::Child<QSpinBox>(d, "Ora")->setValue(7);
  testsupport::Child<QSpinBox>(d, "Perc")->setValue(8);
  testsupport::Child<QButtonGroup>(d, "Modja")->button(2)->click();
  testsupport::Child<QLineEdit>(d, "ModjaEdit")->setText(S("rendőri kísérettel"));
  testsupport::Child<QButtonGroup>(d, "Gyogytartam")->button(1)->click();
  testsupport::Child<QLineEdit>(d, "NapEdit")->setText("21");
  testsupport::Child<QPlainTextEdit>(d, "Sebekmemo")->setPlainText(S("Bal alkaron 3 cm-es metszett seb."));
  testsupport::Child<QDateEdit>(d, "Kesz_datum")->setDate(QDate(2026, 2, 4));
  ASSERT_TRUE(d.PrintBtClick());
  const auto& job = printed.LastJob();
  EXPECT_EQ(job.report.copies, 2);
  EXPECT_FALSE(job.job.dialogShown);
  ASSERT_EQ(job.report.pages.size(), 2u);
  const auto& r = job.report;
  EXPECT_EQ(r.FindName(0, "Datumido")->text, S("2026.02.03   7 óra  8 perc"));
  EXPECT_EQ(r.FindName(0, "Modja")->text, S("vagy: rendőri kísérettel"));
  EXPECT_EQ(r.FindName(0, "Nev")->text, S("Sérült Simon"));
  EXPECT_EQ(r.FindName(0, "Ceg")->text, S("Próba Praxis Kft."));
  EXPECT_EQ(r.FindName(1, "Sebek")->text, S("Bal alkaron 3 cm-es metszett seb."));
  // Choice 1 of Gyogytartam with 21 in NapEdit gives the same text that HealingText(1, "21")
  // produced above.
  EXPECT_EQ(r.FindName(1, "Gyogytartam")->text, S("8 napon túli  kb.: 21 nap"));
  EXPECT_EQ(r.FindName(1, "Keszdatum")->text, "2026.02.04");
  EXPECT_EQ(r.FindName(1, "Orvosneve")->text, S("Dr. Orvos Olga"));
}

// ApplicationEvents1Message takes a wheel delta: -120 scrolls down 25 pixels and +120 scrolls back
// up, so two turns down and one up end at 25. The dialog is shown at 900x500 so the bar has a
// range, and a maximum above 60 lets it reach 50 without clamping.
TEST_F(LatleletTest, AWheelTurnMovesTheFormBy25Pixels) {
  TLatleletDlg d;
  d.FormShow();
  d.resize(900, 500);
  d.show();
  QScrollBar* bar = testsupport::Child<QScrollArea>(d, "ScrollBox1")->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 60);
  d.ApplicationEvents1Message(-120);
  d.ApplicationEvents1Message(-120);
  EXPECT_EQ(bar->value(), 50);
  d.ApplicationEvents1Message(120);
  EXPECT_EQ(bar->value(), 25);
}

}  // namespace latlelettest
