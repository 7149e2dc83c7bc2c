// The periods dialog opened from the case dialog's "TP.papír nyomtatás": the periods of the fields
// as they stand (nothing stored), the last one ticked, a period edited before printing, and the
// forms printed in table order.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "platform/report/prepared.h"
#include "sickpay/forms/idoszakmoddlg.h"
#include "sickpay/forms/tphetekdlg.h"
#include "sickpay/sickcase/tappenzdlg.h"
#include "sickpay/sickpayfixture.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/visitcontext.h"

namespace tphetekdlg_test {

using namespace sickpaytest;
using testsupport::Child;
using testsupport::S;

// today_ anchors every date, so the tests hold whatever day they run. The messages, the report
// capture and an open visit with one diagnosis are held for the test's lifetime.
class TPhetekDlgTest : public SickPayFixture {
 protected:
  const QDate today_ = QDate::currentDate();
  testsupport::MessageScript messages_;
  testsupport::ReportCapture capture_;
  testsupport::OpenVisitContext visit_{{.diagnoses = {{QStringLiteral("J0690"), QString(), QString(), 0}}}};
};

// The same lookup as At in the print tests: page 0, with "<missing>" when the item is absent.
QString Text(const platform::report::PreparedReport& r, const char* name) {
  const platform::report::Item* item = r.FindName(0, QString::fromLatin1(name));
  return item ? item->text : QStringLiteral("<missing>");
}

TEST_F(TPhetekDlgTest, TheCaseDialogPrintsTheTickedPeriodsOfItsFieldsAsEdited) {
  CurrentPatient();
  TTappenzDlg form;
  form.FormShow();
  // Admitted 30 days ago and closed today, the case splits into 0–6 large, 7–20 small and 21–29
  // small.
  const QDate a = today_.addDays(-30);
  Child<QDateEdit>(form, QStringLiteral("TpreDatum"))->setDate(a);
  Child<QCheckBox>(form, QStringLiteral("KkepesCheck"))->setChecked(true);
  Child<QDateEdit>(form, QStringLiteral("KkepesDatum"))->setDate(today_);
  auto* print = Child<QPushButton>(form, QStringLiteral("TPNyomtatBtn"));
  ASSERT_TRUE(print->isEnabled());

  QStringList shown;
  QList<bool> ticks;
  QString edited;
  // print->click() only returns after the periods dialog closes. The inspection is therefore
  // queued with a zero timer and runs inside that dialog's event loop.
  QTimer::singleShot(0, [&] {
    ASSERT_NE(TPhetekDlg, nullptr);
    auto* grid = Child<QTableWidget>(TPhetekDlg, QStringLiteral("TPhetekGridGrid"));
    for (int r = 0; r < grid->rowCount(); ++r) {
      shown << grid->item(r, 1)->text() + QStringLiteral(" ") + grid->item(r, 2)->text();
      ticks << (grid->item(r, 0)->checkState() == Qt::Checked);
    }
    // Ticking every row prints all three periods instead of only the last.
    for (int r = 0; r < grid->rowCount(); ++r) grid->item(r, 0)->setCheckState(Qt::Checked);
    // The second period shortened to six days goes on the left half alone.
    QTimer::singleShot(0, [&] {
      ASSERT_NE(IdoszakModDlg, nullptr);
      // Moving the end to a + 12 shortens the second period to 7–12, six days.
      Child<QDateEdit>(IdoszakModDlg, QStringLiteral("DateTimePicker2"))->setDate(a.addDays(12));
      Child<QPushButton>(IdoszakModDlg, QStringLiteral("BitBtn1"))->click();
    });
    // Row 1 is the second period, and column 1 holds its date range.
    TPhetekDlg->GridCellClick(1, 1);
    edited = grid->item(1, 1)->text();
    Child<QPushButton>(TPhetekDlg, QStringLiteral("btnTPNyomt"))->click();
  });
  print->click();

  const auto day = [](const QDate& d) { return d.toString(QStringLiteral("yyyy.MM.dd")); };
  EXPECT_EQ(shown, (QStringList{day(a) + " - " + day(a.addDays(6)) + S(" nagy alakú"),
                                day(a.addDays(7)) + " - " + day(a.addDays(20)) + S(" kis alakú"),
                                day(a.addDays(21)) + " - " + day(a.addDays(29)) + S(" kis alakú")}));
  // By default only the last row is ticked.
  EXPECT_EQ(ticks, (QList<bool>{false, false, true}));
  EXPECT_EQ(edited, day(a.addDays(7)) + " - " + day(a.addDays(12)));
  ASSERT_EQ(capture_.Jobs().size(), 3u);
  const auto& large = capture_.Jobs()[0].report;
  EXPECT_EQ(Text(large, "betegnev"), S("Kovács Anna"));
  EXPECT_EQ(Text(large, "kepev"), "");  // more forms follow: no closing on the first
  const auto& left = capture_.Jobs()[1].report;
  // The shortened period fills the left half alone, so the right half stays empty.
  EXPECT_EQ(Text(left, "kkbalignap"), a.addDays(12).toString(QStringLiteral("dd")));
  EXPECT_EQ(Text(left, "kkjobbtolnap"), "");
  const auto& last = capture_.Jobs()[2].report;
  EXPECT_EQ(Text(last, "kkjobbignap"), a.addDays(29).toString(QStringLiteral("dd")));
  // The last form carries the closing day in its right half.
  EXPECT_EQ(Text(last, "kkepesnapjobb"), today_.toString(QStringLiteral("dd")));
  // Printing stores nothing.
  EXPECT_EQ(platform::sql::Scalar(Db(), QStringLiteral("SELECT COUNT(*) FROM tappenz")).toInt(), 0);
}

TEST_F(TPhetekDlgTest, AFailedFormStopsThePrintAndKeepsTheDialogOpen) {
  CurrentPatient();
  // An open case admitted 20 days ago, printed with every period ticked.
  std::vector<certificateperiods::Period> table =
      certificateperiods::Periods({today_.addDays(-20), std::nullopt, true}, today_);
  for (auto& p : table) p.Jel = true;
  TTPhetekDlg dialog(table, {}, false);
  dialog.FormShow();
  // From here on, every print job fails.
  capture_.FailPrinting();
  // The first failing form stops the loop, and the click reports false.
  EXPECT_FALSE(dialog.btnTPNyomtClick());
  // One paper message and its failure; the next form is never asked for.
  EXPECT_EQ(messages_.Texts().count(S("Helyezzen egy nagy alakú táppénzes nyomtatványt a nyomtatóba.")), 1);
  EXPECT_FALSE(messages_.Texts().contains(S("Helyezzen egy kisalakú táppénzes nyomtatványt a nyomtatóba.")));
}

TEST_F(TPhetekDlgTest, ACaseClosedOnItsFirstDayHasNoPeriodToPrint) {
  CurrentPatient();
  TTappenzDlg form;
  form.FormShow();
  Child<QCheckBox>(form, QStringLiteral("KkepesCheck"))->setChecked(true);
  // Setting the closing equal to the admission leaves Periods empty.
  Child<QDateEdit>(form, QStringLiteral("KkepesDatum"))->setDate(Child<QDateEdit>(form, QStringLiteral("TpreDatum"))->date());
  // Only the kNoPeriod message appears, and nothing is printed.
  form.TPNyomtat();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, QString::fromUtf8(certificateperiods::kNoPeriod));
  EXPECT_TRUE(capture_.Jobs().empty());
}

}  // namespace tphetekdlg_test
