// The traffic dialog: its year, the sheet in front, the numbers shown, and the button after an error.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "reports/fixturemonth.h"
#include "reports/statistics/statforgdlg.h"
#include "reports/reportsfixture.h"
#include "support/child.h"
#include "support/messagescript.h"

namespace statforgtest {

using testsupport::Child;
using testsupport::S;

class StatforgDialog : public reportstest::ReportsFixture {
 protected:
  testsupport::MessageScript messages_;
};

TEST_F(StatforgDialog, CountsTheChosenYearAndComesBackAfterAnError) {
  reportstest::AddFixtureMonth(Db());  // 2024: a boy's visit without diagnosis, four adults' visits
  TStatforgDlg form;
  form.FormShow(QDate(2025, 2, 1));
  auto* year = Child<QSpinBox>(form, "Evszam");
  EXPECT_EQ(year->value(), 2024);
  EXPECT_EQ(year->maximum(), 2025);  // any year up to the current one
  EXPECT_EQ(Child<QTabWidget>(form, "PageControl1")->currentIndex(), 1);  // the general practice's adults
  EXPECT_EQ(Child<QLabel>(form, "Ossz2")->text(), S("0"));

  form.SzamlalBtnClick();
  EXPECT_EQ(Child<QLabel>(form, "Rend2")->text(), S("4"));  // Anna's three, the ambulant patient's
  EXPECT_EQ(Child<QLabel>(form, "Ossz2")->text(), S("4"));
  EXPECT_EQ(Child<QLabel>(form, "Hivas")->text(), S("0"));   // Péter's visit has no diagnosis
  EXPECT_EQ(Child<QLabel>(form, "Szakrenddg2")->text(), S("1"));
  EXPECT_TRUE(messages_.Messages().empty());

  platform::sql::Exec(Db(), S("RENAME TABLE bno_has_rendel TO bno_has_rendel_el"));
  form.SzamlalBtnClick();
  platform::sql::Exec(Db(), S("RENAME TABLE bno_has_rendel_el TO bno_has_rendel"));
  EXPECT_EQ(messages_.Messages().size(), 1u);  // the database error
  EXPECT_TRUE(Child<QPushButton>(form, "SzamlalBtn")->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace statforgtest
