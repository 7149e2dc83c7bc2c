// The disease statistics dialog: its year and age groups by edition, the printed statement,
// and the button and cursor after an error.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "reports/fixturemonth.h"
#include "reports/reportsfixture.h"
#include "reports/statistics/bet_statdlg.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"

namespace betstattest {

using reportstest::Insert;
using testsupport::Child;
using testsupport::S;

class BetStatDialog : public reportstest::ReportsFixture {
 protected:
  // Both Torzs group tables are reset to one hypertension row. Two patients, aged 54 and 14 in
  // 2024, are then put under care with the same code.
  void SetUp() override {
    ReportsFixture::SetUp();
    for (const char* table : {"evesjel", "evesjel2"}) {
      platform::sql::Exec(adatok->Torzs(), QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
      Insert(adatok->Torzs(), table, {{"Betegseg", S("Magasvérnyomás-betegség")}, {"BNO1", "I10"}, {"BNO2", "I15ZZ"}});
    }
    const int woman = Insert(Db(), "beteg", {{"NEV", S("Kovács Anna")}, {"NEM", "2"}, {"SZULDATUM", QDate(1970, 4, 5)}});
    const int boy = Insert(Db(), "beteg", {{"NEV", S("Nagy Péter")}, {"NEM", "1"}, {"SZULDATUM", QDate(2010, 6, 7)}});
    // As strings, "I1090" sorts between the row's BNO1 "I10" and BNO2 "I15ZZ".
    for (int patient : {woman, boy})
      Insert(Db(), "gondozas", {{"betegID", patient}, {"bno", "I1090"}, {"KEZDETE", QDate(2020, 1, 1)}});
  }
  testsupport::MessageScript messages_;
  testsupport::ReportCapture capture_;
};

// In each case only one count in the printed line is 1: the woman's in the adult layout and the
// boy's in the 0-18 layout.
TEST_F(BetStatDialog, PrintsTheChosenGroupsStatementOfTheYear) {
  struct Case {
    const char* edition;
    bool adultsOffered;
    const char* layout;
    const char* subtitle;
    QStringList line;  // the disease group's printed line
  } const cases[] = {
      {"PR", true, "frxBetstat2", "(19 éves és idősebb)",
       {S("Magasvérnyomás-betegség"), "0", "0", "0", "0", "0", "0", "0", "1", "0", "0", "0", "0", "0", "0", "0", "1"}},
      {"GY", false, "frxBetstatGy", "(0-18 éves)",
       {S("Magasvérnyomás-betegség"), "0", "0", "0", "0", "1", "0", "0", "0", "1", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition);
    merkunit::EditionCode = QString::fromLatin1(c.edition);
    Tbet_statDlg form;
    // Passing the date fixes today as 1 February 2025, so the year defaults to the year before and
    // its maximum is the current year.
    form.FormShow(QDate(2025, 2, 1));
    auto* year = Child<QSpinBox>(form, "Evszam");
    EXPECT_EQ(year->value(), 2024);
    EXPECT_EQ(year->maximum(), 2025);  // any year up to the current one
    EXPECT_EQ(Child<QRadioButton>(form, "KorcsopGroup1")->isVisibleTo(&form), c.adultsOffered);
    EXPECT_EQ(Child<QRadioButton>(form, "KorcsopGroup1")->isChecked(), c.adultsOffered);
    EXPECT_EQ(Child<QRadioButton>(form, "KorcsopGroup0")->isChecked(), !c.adultsOffered);

    form.PrintBtClick();
    // capture_ keeps the jobs of earlier loop passes, so the GY pass, which runs second, sees the
    // PR job as well as its own.
    ASSERT_EQ(capture_.Jobs().size(), c.adultsOffered ? 1u : 2u);
    const auto& report = capture_.LastJob().report;
    EXPECT_EQ(report.name, QString::fromLatin1(c.layout));
    ASSERT_EQ(report.pages.size(), 1u);
    EXPECT_TRUE(report.pages[0].landscape);
    const QStringList texts = report.Texts(0);
    EXPECT_TRUE(texts.contains(S("BEJELENTKEZETTEK BETEGSÉGEIRŐL ") + S(c.subtitle))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("2024")));
    // The line starts at the disease name; mid compares the cells that follow it against the
    // expected list.
    const qsizetype first = texts.indexOf(S("Magasvérnyomás-betegség"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(texts.mid(first, c.line.size()), c.line);
  }
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(BetStatDialog, ComesBackAfterAnError) {
  Tbet_statDlg form;
  form.FormShow(QDate(2025, 2, 1));
  // Hiding evesjel2 makes the print query fail. The table is renamed back right away so that later
  // tests find it again.
  platform::sql::Exec(adatok->Torzs(), S("RENAME TABLE evesjel2 TO evesjel2_el"));
  form.PrintBtClick();
  platform::sql::Exec(adatok->Torzs(), S("RENAME TABLE evesjel2_el TO evesjel2"));
  EXPECT_EQ(messages_.Messages().size(), 1u);  // the database error
  EXPECT_TRUE(capture_.Jobs().empty());
  // After the error the button is enabled again and no override cursor remains.
  EXPECT_TRUE(Child<QPushButton>(form, "PrintBt")->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace betstattest
