/*
 * Tests the kikero letter and its print question. PrepareKikero builds one page from the practice
 * globals in merkunit and the patient. KikerotIr asks for copies through KikeroprinttDlg, prints
 * the letter through the report layer, and returns whether it printed. Answers are queued on
 * zero-delay timers, which run inside the question's modal loop. A Yes stores the copies in
 * merkunit::RecordsRequestCopies and, only if Localsets.ini exists, in its kikeropld key. A No,
 * Escape or close sets the global to 0 and leaves the ini unchanged.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "core/merkunit.h"
#include "patients/enrolment/kikero.h"
#include "patients/enrolment/kikeroprinttdlg.h"
#include "platform/inifile.h"
#include "platform/report/output.h"
#include "support/child.h"
#include "support/programdir.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"

namespace {

// The fields are name, birth date, TAJ and address. The letter shows the TAJ grouped as "123 456
// 788".
const kikero::Patient kPatient{QStringLiteral("Kiss-Nagy Éva"), QStringLiteral("1980.05.06"),
                               QStringLiteral("123456788"), QStringLiteral("7622 Pécs, Rákóczi út 5.")};

class KikeroTest : public ::testing::Test {
 protected:
  // List printer index 1 is reported by the capture as printer "Recept". TearDown puts the index
  // back to -1.
  void SetUp() override {
    merkunit::OperatorName = QStringLiteral("Dr. Példa Praxis Bt.");
    merkunit::OperatorAddress = QStringLiteral("1011 Budapest, Fő utca 2.");
    merkunit::RecordsRequestCopies = 1;
    merkunit::ListPrinterIndex = 1;
  }
  void TearDown() override { merkunit::ListPrinterIndex = -1; }
  // Answers the copies question from the event loop: a number and Igen, or Nem.
  static void Answer(int copies) {
    // The lambda runs once KikerotIr's modal loop is running and the dialog global is set. A
    // positive count is typed into PeldanyEdit and confirmed with IgenBtn. Zero or less clicks
    // NemBtn.
    QTimer::singleShot(0, [copies] {
      ASSERT_NE(KikeroprinttDlg, nullptr);
      if (copies > 0) {
        testsupport::Child<QSpinBox>(KikeroprinttDlg, "PeldanyEdit")->setValue(copies);
        testsupport::Child<QPushButton>(KikeroprinttDlg, "IgenBtn")->click();
      } else {
        testsupport::Child<QPushButton>(KikeroprinttDlg, "NemBtn")->click();
      }
    });
  }
  testsupport::TempProgramDir dir_;
};

TEST_F(KikeroTest, LetterCarriesThePracticeAndThePatient) {
  const auto prepared = kikero::PrepareKikero(kPatient);
  ASSERT_EQ(prepared.pages.size(), 1u);
  // The page's texts are joined with newlines, searched for each fragment, and then checked for
  // order with indexOf.
  const QString text = prepared.Texts(0).join(u'\n');
  for (const char* expected :
       {"Dr. Példa Praxis Bt.", "1011 Budapest, Fő utca 2.", "Tisztelt Kolléga/Nő!", "Kiss-Nagy Éva", "123 456 788",
        "1980.05.06", "7622 Pécs, Rákóczi út 5.", "Köszönettel", "NYILATKOZAT", "orvos", "beteg (gondviselő)",
        "Egészségügyi dokumentációm továbbításához hozzájárulok."})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  // Practice first, then salutation, then the patient's data, then the declaration.
  EXPECT_LT(text.indexOf("Dr. Példa"), text.indexOf("Tisztelt"));
  EXPECT_LT(text.indexOf("Kiss-Nagy"), text.indexOf("NYILATKOZAT"));
}

TEST_F(KikeroTest, YesPrintsTheChosenCopiesOnTheListPrinterAndRemembersThem) {
  // The ini starts at 1. Answering 2 gives one job of 2 copies with no print dialog, and sets both
  // the global and kikeropld to 2.
  dir_.Write("Localsets.ini", "[Printing]\r\nkikeropld=1\r\n");
  testsupport::ReportCapture capture;
  Answer(2);
  EXPECT_TRUE(kikero::KikerotIr(kPatient));
  ASSERT_EQ(capture.Jobs().size(), 1u);
  EXPECT_EQ(capture.LastJob().job.copies, 2);
  EXPECT_EQ(capture.LastJob().job.printerName, QStringLiteral("Recept"));  // index 1
  EXPECT_FALSE(capture.LastJob().job.dialogShown);
  EXPECT_EQ(merkunit::RecordsRequestCopies, 2);
  EXPECT_EQ(platform::IniFile(dir_.File("Localsets.ini")).ReadInteger("Printing", "kikeropld", 0), 2);
}

TEST_F(KikeroTest, AFailingPrinterIsSaidAndTheLetterDoesNotCountAsPrinted) {
  testsupport::ReportCapture capture;
  testsupport::MessageScript script;
  // With printing made to fail, no job is recorded, kPrintFailed is the only message shown, and
  // KikerotIr returns false.
  capture.FailPrinting();
  Answer(1);
  EXPECT_FALSE(kikero::KikerotIr(kPatient));
  EXPECT_TRUE(capture.Jobs().empty());
  EXPECT_EQ(script.Texts(), QStringList{QString::fromUtf8(platform::report::kPrintFailed)});
}

TEST_F(KikeroTest, NoPrintsNothingAndOnlyForThisRun) {
  dir_.Write("Localsets.ini", "[Printing]\r\nkikeropld=2\r\n");
  merkunit::RecordsRequestCopies = 2;
  testsupport::ReportCapture capture;
  Answer(0);
  EXPECT_FALSE(kikero::KikerotIr(kPatient));
  EXPECT_TRUE(capture.Jobs().empty());
  // A No sets the global to 0 while the ini keeps 2. A new dialog shown with the global at 0 still
  // starts at 1.
  EXPECT_EQ(merkunit::RecordsRequestCopies, 0);
  EXPECT_EQ(platform::IniFile(dir_.File("Localsets.ini")).ReadInteger("Printing", "kikeropld", 0), 2);
  // The next question starts at 1, the lowest the field allows.
  TKikeroprinttDlg next;
  next.FormShow();
  EXPECT_EQ(testsupport::Child<QSpinBox>(next, "PeldanyEdit")->value(), 1);
}

TEST_F(KikeroTest, ClosingTheQuestionWithoutAnAnswerPrintsNothing) {
  dir_.Write("Localsets.ini", "[Printing]\r\nkikeropld=2\r\n");
  merkunit::RecordsRequestCopies = 2;
  testsupport::ReportCapture capture;
  // Escape, then the close box.
  QTimer::singleShot(0, [] {
    ASSERT_NE(KikeroprinttDlg, nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(KikeroprinttDlg, &escape);
  });
  EXPECT_FALSE(kikero::KikerotIr(kPatient));
  merkunit::RecordsRequestCopies = 2;
  QTimer::singleShot(0, [] {
    ASSERT_NE(KikeroprinttDlg, nullptr);
    KikeroprinttDlg->close();
  });
  EXPECT_FALSE(kikero::KikerotIr(kPatient));
  EXPECT_TRUE(capture.Jobs().empty());
  EXPECT_EQ(merkunit::RecordsRequestCopies, 0);
  EXPECT_EQ(platform::IniFile(dir_.File("Localsets.ini")).ReadInteger("Printing", "kikeropld", 0), 2);
}

// With no Localsets.ini in the program directory, a Yes still prints the chosen copies, but no
// file is created.
TEST_F(KikeroTest, WithoutLocalsetsTheAnswerIsNotWritten) {
  testsupport::ReportCapture capture;
  Answer(1);
  EXPECT_TRUE(kikero::KikerotIr(kPatient));
  EXPECT_FALSE(QFile::exists(dir_.File("Localsets.ini")));
  EXPECT_EQ(capture.LastJob().job.copies, 1);
}

}  // namespace
