// The consultation statistics' windows: the edition's lists and the care-form rule, the code book
// buttons, listing into the result window and printing from it, the birth-date check on Enter,
// and the buttons after a database error.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/bno/frmbno.h"
#include "core/controls/maskeddatum.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "platform/ui/datagrid.h"
#include "reports/fixturemonth.h"
#include "reports/reportsfixture.h"
#include "reports/statistics/rendstatdlg.h"
#include "reports/statistics/rendstatlistadlg.h"
#include "reports/statistics/statisticsservices.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"

namespace rendstatdlgtest {

using reportstest::Insert;
using testsupport::Child;
using testsupport::S;

// Enter as a key press on the field: what the field does not take goes on to the dialog.
void PressEnter(QWidget* field) {
  // sendEvent delivers the key synchronously, so whatever Enter triggers has happened when this
  // returns.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(field, &enter);
}

class RendStatDialog : public reportstest::ReportsFixture {
 protected:
  // One patient with a single Mar 4 2024 visit coded J0690; every listing below either finds
  // exactly this line or nothing.
  void SetUp() override {
    ReportsFixture::SetUp();
    const int patient = Insert(Db(), "beteg", {{"NEV", S("Kovács Anna")}, {"NEM", "2"}, {"SZULDATUM", QDate(1970, 4, 5)}});
    const int visit = Insert(Db(), "rendel", {{"betegid", patient}, {"rdatum", QDate(2024, 3, 4)}, {"ell_form", "1"}});
    Insert(Db(), "bno_has_rendel", {{"rendelid", visit}, {"bno", "J0690"}});
  }
  // Collects the messages the dialog raises, so tests can count them and read their text and
  // caption.
  testsupport::MessageScript messages_;
};

TEST_F(RendStatDialog, OpensWithTheEditionsListsAndKeepsOneFormOfCareTicked) {
  // Handlers are cleared before and after so registration is checked in isolation and later tests
  // start without these handlers.
  services::Handlers().clear();
  RegisterStatisticsServices();
  EXPECT_TRUE(services::Has(servicekeys::menu::RendstatMenu));
  services::Handlers().clear();

  merkunit::EditionCode = QStringLiteral("GY");
  TRendStatDlg form;
  form.FormShow(QDate(2024, 3, 15));
  EXPECT_EQ(Child<QDateEdit>(form, "DateTimePicker1")->date(), QDate(2024, 3, 15));
  auto* sex = Child<QComboBox>(form, "NemCombo");
  EXPECT_EQ(sex->itemText(1), S("Fiú"));
  auto* extra = Child<QComboBox>(form, "MezoCombo");
  EXPECT_EQ(extra->count(), 6);
  EXPECT_EQ(extra->itemText(5), S("gyermekközösség"));
  EXPECT_EQ(Child<QComboBox>(form, "EllhelyCombo")->currentText(), S("- mindegy -"));

  auto* inPractice = Child<QCheckBox>(form, "chkPraxisbeli");
  auto* ambulant = Child<QCheckBox>(form, "chkAmb");
  inPractice->setChecked(false);
  // Unticking the last remaining form of care ticks the other one again, so the criteria never
  // exclude both.
  ambulant->setChecked(false);  // the other one comes back
  EXPECT_TRUE(inPractice->isChecked());
  EXPECT_FALSE(ambulant->isChecked());
  EXPECT_EQ(form.CurrentCriteria().ambulant, false);
}

TEST_F(RendStatDialog, TheBnoButtonsFillTheirOwnCodeFieldAndACancelChangesNothing) {
  TRendStatDlg form;
  form.FormShow(QDate(2024, 3, 15));
  auto* first = Child<QLineEdit>(form, "BNOEdit1");
  auto* second = Child<QLineEdit>(form, "BNOEdit2");
  first->setText(QStringLiteral("J0"));
  // click() does not return until the code book closes, so the answer is queued to run inside its
  // event loop. Cancelling must leave BNOEdit1 as typed.
  QTimer::singleShot(0, [] { frmBNO->MegsemBtnClick(); });
  Child<QPushButton>(form, "BnoBtn1")->click();
  EXPECT_EQ(first->text(), S("J0"));
  // A selection confirmed with OK goes only into the field whose button opened the code book.
  QTimer::singleShot(0, [] {
    ASSERT_TRUE(frmBNO->SelectCode(QStringLiteral("J0390")));
    frmBNO->OKBtnClick();
  });
  Child<QPushButton>(form, "BnoBtn2")->click();
  EXPECT_EQ(second->text(), S("J0390"));
  EXPECT_EQ(first->text(), S("J0"));
}

TEST_F(RendStatDialog, ListsIntoTheResultWindowAndPrintsItsMode) {
  testsupport::ReportCapture capture;
  TRendStatDlg form;
  form.FormShow(QDate(2024, 3, 15));
  Child<QDateEdit>(form, "DateTimePicker1")->setDate(QDate(2024, 3, 1));
  Child<QComboBox>(form, "MezoCombo")->setCurrentIndex(1);  // TAJ

  QString caption;
  QStringList titles;
  // Runs while the result window is open inside the click. It reads the caption and column titles,
  // prints, then rejects so the click returns.
  QTimer::singleShot(0, [&] {
    ASSERT_NE(RendStatlistaDlg, nullptr);
    caption = RendStatlistaDlg->windowTitle();
    auto* grid = Child<platform::ui::DataGrid>(RendStatlistaDlg, "StatGrid");
    for (const platform::ui::GridColumn& column : grid->Model()->Columns()) titles << column.title;
    Child<QPushButton>(RendStatlistaDlg, "OsszPrintBtn")->click();
    RendStatlistaDlg->reject();
  });
  Child<QPushButton>(form, "ListazBt")->click();
  // The caption carries the number of lines listed, here the one J0690 line.
  EXPECT_EQ(caption, S("Rendelési statisztika   (listázva: 1)"));
  EXPECT_EQ(titles, (QStringList{S("Név"), S("Szül.dátum"), S("Dátum"), S("BNO"), S("TAJ")}));
  ASSERT_EQ(capture.Jobs().size(), 1u);
  EXPECT_EQ(capture.LastJob().report.FindName(0, S("pmezocaption"))->text, S("TAJ"));
  EXPECT_TRUE(messages_.Messages().empty());

  // Nothing found: said, and the criteria stay.
  Child<QLineEdit>(form, "BNOEdit1")->setText(QStringLiteral("Z"));
  Child<QPushButton>(form, "ListazBt")->click();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, S("Nincs a feltételeknek megfelelő ellátás."));
  EXPECT_EQ(messages_.Last().caption, S(" "));
  // No print job is added by the empty listing.
  EXPECT_EQ(capture.Jobs().size(), 1u);
}

TEST_F(RendStatDialog, EnterInABadBirthDateWarnsAndListsNothing) {
  TRendStatDlg form;
  form.FormShow(QDate(2024, 3, 15));
  // Shown so that setFocus takes effect and Enter reaches the field as typed.
  form.show();
  auto* born = Child<TMaskedDatum>(form, "Szuledit2");
  born->setFocus();
  // Month 13 and day 45 make the date invalid.
  born->SetText(QStringLiteral("2024.13.45"));
  PressEnter(born);
  ASSERT_EQ(messages_.Messages().size(), 1u);  // the warning, not the empty result
  EXPECT_EQ(messages_.Last().text, S("Nem megfelelő dátum formátum!"));
  EXPECT_EQ(messages_.Last().caption, S("Hiba!"));
  // The result window was never created.
  EXPECT_EQ(RendStatlistaDlg, nullptr);

  // Mended, Enter lists: nothing of 2024.03.15 is there.
  born->SetText(QStringLiteral("2024.01.01"));
  PressEnter(born);
  ASSERT_EQ(messages_.Messages().size(), 2u);
  EXPECT_EQ(messages_.Last().text, S("Nincs a feltételeknek megfelelő ellátás."));
}

TEST_F(RendStatDialog, ButtonsAndCursorComeBackAfterADatabaseError) {
  TRendStatDlg form;
  form.FormShow(QDate(2024, 3, 15));
  // The renamed table makes the listing query fail. The name is restored right after the click so
  // the checks and later tests see the normal schema.
  platform::sql::Exec(Db(), S("RENAME TABLE bno_has_rendel TO bno_has_rendel_el"));
  Child<QPushButton>(form, "ListazBt")->click();
  platform::sql::Exec(Db(), S("RENAME TABLE bno_has_rendel_el TO bno_has_rendel"));
  EXPECT_EQ(messages_.Messages().size(), 1u);  // the database error
  // After the error both buttons are enabled again and no override cursor is left.
  EXPECT_TRUE(Child<QPushButton>(form, "ListazBt")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(form, "MegsemBt")->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace rendstatdlgtest
