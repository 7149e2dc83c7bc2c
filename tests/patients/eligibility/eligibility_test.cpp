// The insurance-status checks: who still needs one, the month's log and the clipboard line,
// and the batch window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QComboBox>
#include <QSqlField>
#include <QTableWidget>

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/eligibility/checklog.h"
#include "patients/eligibility/eligibilityservices.h"
#include "patients/eligibility/ojotecsoportosdlg.h"
#include "patients/eligibility/ojotenaplodlg.h"
#include "patients/patientfixture.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/text.h"

using namespace patienttest;
using platform::sql::Exec;
using testsupport::S;

namespace ojotetest {

// The rule at a fixed date. Under 14 with last result "Z" or "I" needs no check. An empty or "N"
// result, a 14th birthday on or before today, any adult, or a missing birth date needs one.
TEST(OjoteKellTest, ChildrenUnder14WithAValidResultNeedNoCheck) {
  const QDate today(2024, 6, 15);
  struct Case {
    QDate birth;
    const char* result;
    bool needs;
  } cases[] = {
      {QDate(2011, 1, 10), "Z", false},   // 13 years old, last result "Z"
      {QDate(2011, 1, 10), "I", false},
      {QDate(2011, 1, 10), "", true},
      {QDate(2011, 1, 10), "N", true},
      {QDate(2010, 6, 16), "Z", false},   // the 14th birthday is tomorrow
      {QDate(2010, 6, 15), "Z", true},    // 14 today
      {QDate(1950, 3, 1), "Z", true},     // every adult
      {QDate(1950, 3, 1), "I", true},
      {QDate(), "Z", true},               // no birth date: checked
  };
  // The failure text names the case by birth date and result.
  for (const Case& c : cases)
    EXPECT_EQ(checklog::NeedsCheck(c.birth, QString::fromLatin1(c.result), today), c.needs)
        << c.birth.toString("yyyy.MM.dd").toStdString() << " " << c.result;

  // The batch window applies the rule to its query's current row.
  TOjoteCsoportosDlg dlg;
  // A record with just the two fields Ojote_kell reads. The dates are relative to the real current
  // date, so the 13- and 14-year cases stay on either side of the limit on any run.
  QSqlRecord qOjotekell;
  qOjotekell.append(QSqlField(QStringLiteral("SZULDATUM"), QMetaType(QMetaType::QDate)));
  qOjotekell.append(QSqlField(QStringLiteral("OJOTERES"), QMetaType(QMetaType::QString)));
  qOjotekell.setValue(QStringLiteral("SZULDATUM"), QDate::currentDate().addYears(-13));
  qOjotekell.setValue(QStringLiteral("OJOTERES"), QStringLiteral("Z"));
  EXPECT_FALSE(dlg.Ojote_kell(qOjotekell));
  // A NULL OJOTERES counts like an empty result, and a check is needed.
  qOjotekell.setValue(QStringLiteral("OJOTERES"), QVariant());
  EXPECT_TRUE(dlg.Ojote_kell(qOjotekell));
  qOjotekell.setValue(QStringLiteral("SZULDATUM"), QDate::currentDate().addYears(-14));
  qOjotekell.setValue(QStringLiteral("OJOTERES"), QStringLiteral("Z"));
  EXPECT_TRUE(dlg.Ojote_kell(qOjotekell));
}

// PreviousMonth returns the first day of the previous month. January goes back to December of the
// year before, and 31 March gives 1 February rather than an impossible 31 February.
TEST(OjoteKellTest, PreviousMonthCrossesTheYear) {
  EXPECT_EQ(checklog::PreviousMonth({2025, 1, 20}), QDate(2024, 12, 1));
  EXPECT_EQ(checklog::PreviousMonth({2024, 3, 31}), QDate(2024, 2, 1));
}

// Each test starts with an empty ojote table. TearDown clears handlers because one test registers
// menu services.
class OjoteLogTest : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    Exec(Db(), "DELETE FROM ojote");
  }
  void TearDown() override {
    services::Handlers().clear();
    DatabaseFixture::TearDown();
  }
  // One ojote row with day, TAJ and transaction code.
  void Log(const QDate& day, const char* taj, const char* code) {
    Exec(Db(), "INSERT INTO ojote (DATUM, TAJ, TRANKOD) VALUES (?, ?, ?)",
         {day, QString::fromLatin1(taj), QString::fromLatin1(code)});
  }
  // The month combo is zero-based, so month 3 is index 2.
  static void Choose(TOjotenaploDlg& dlg, int year, int month) {
    testsupport::Child<QSpinBox>(dlg, "EvEdit")->setValue(year);
    testsupport::Child<QComboBox>(dlg, "HonapCombo")->setCurrentIndex(month - 1);
  }
};

// The log opens on the month before today, and the count label stays blank until a query runs.
TEST_F(OjoteLogTest, OpensOnThePreviousMonthWithTheCountEmpty) {
  TOjotenaploDlg dlg;
  dlg.FormShow();
  const QDate previous = QDate::currentDate().addMonths(-1);
  EXPECT_EQ(testsupport::Child<QSpinBox>(dlg, "EvEdit")->value(), previous.year());
  EXPECT_EQ(testsupport::Child<QComboBox>(dlg, "HonapCombo")->currentIndex(), previous.month() - 1);
  EXPECT_EQ(testsupport::Child<QComboBox>(dlg, "HonapCombo")->itemText(0), S("Január"));
  EXPECT_TRUE(testsupport::Child<QLabel>(dlg, "SzamLabel")->text().isEmpty());
}

// 29 February and 1 April border March, so March has no rows. The count reads "0", the grid is
// empty, and exactly one information message is shown.
TEST_F(OjoteLogTest, MonthWithoutChecksShowsZeroAndSaysSo) {
  Log({2024, 2, 29}, "111111110", "A1");  // the months around it do not count
  Log({2024, 4, 1}, "222222220", "B2");
  testsupport::MessageScript script;
  TOjotenaploDlg dlg;
  Choose(dlg, 2024, 3);
  dlg.NezzukBtnClick();
  EXPECT_EQ(testsupport::Child<QLabel>(dlg, "SzamLabel")->text(), "0");
  EXPECT_EQ(testsupport::Child<QTableWidget>(dlg, "OjoteGrid")->rowCount(), 0);
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().text, S("Ebben a hónapban nem történt ellenőrzés."));
  EXPECT_EQ(script.Last().caption, S("Ellenőrzési napló"));
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Information);
  // Without rows a double click copies nothing.
  dlg.OjoteGridDblClick();
  // No second message: the double click on an empty grid did nothing.
  EXPECT_EQ(script.Messages().size(), 1u);
}

// 1 and 31 March are both listed and 1 April is not, so the month is taken inclusive of both ends.
// Row 1 holds the 31 March entry, with the date in column 0 and the code in column 2.
TEST_F(OjoteLogTest, ListsTheMonthAndCopiesALineToTheClipboard) {
  Log({2024, 3, 1}, "111111110", "TRX-0001");
  Log({2024, 3, 31}, "222222220", "TRX-0002");
  Log({2024, 4, 1}, "333333330", "TRX-0003");
  testsupport::MessageScript script;
  TOjotenaploDlg dlg;
  Choose(dlg, 2024, 3);
  dlg.NezzukBtnClick();
  EXPECT_EQ(testsupport::Child<QLabel>(dlg, "SzamLabel")->text(), "2");
  ASSERT_EQ(testsupport::Child<QTableWidget>(dlg, "OjoteGrid")->rowCount(), 2);
  EXPECT_EQ(testsupport::Child<QTableWidget>(dlg, "OjoteGrid")->item(1, 0)->text(), "2024.03.31");
  EXPECT_EQ(testsupport::Child<QTableWidget>(dlg, "OjoteGrid")->item(1, 2)->text(), "TRX-0002");
  // A non-empty month shows no message.
  EXPECT_TRUE(script.Messages().empty());

  // A double click on row 1 puts that row's TAJ and code on the clipboard in the shown format and
  // confirms it with one message.
  testsupport::Child<QTableWidget>(dlg, "OjoteGrid")->setCurrentCell(1, 0);
  dlg.OjoteGridDblClick();
  EXPECT_EQ(QApplication::clipboard()->text(), S("TAJ: 222222220  Kód: TRX-0002"));
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().text, S("A kijelölt sort vágólapra másoltuk."));
  EXPECT_EQ(script.Last().caption, S("Vágólapra másolás"));
}

TEST_F(OjoteLogTest, MenuItemsAreRegistered) {
  // RegisterEligibilityServices registers both menu keys, the log window's and the batch window's.
  RegisterEligibilityServices();
  EXPECT_TRUE(services::Has(servicekeys::menu::OjotenaploMenu));
  EXPECT_TRUE(services::Has(servicekeys::menu::OjotecsopMenu));

  TOjoteCsoportosDlg dlg;
  // Progress and the done label are set before FormShow to show that FormShow resets them to 0 and
  // hidden.
  testsupport::Child<QProgressBar>(dlg, "ProgressBar1")->setValue(40);
  testsupport::Child<QLabel>(dlg, "KeszLabel")->show();
  dlg.FormShow();
  EXPECT_EQ(testsupport::Child<QProgressBar>(dlg, "ProgressBar1")->value(), 0);
  EXPECT_TRUE(testsupport::Child<QLabel>(dlg, "KeszLabel")->isHidden());
}

}  // namespace ojotetest
