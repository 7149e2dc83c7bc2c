// The firearms examination form: a new examination opened with its proposed validity and panels,
// the date-change rule, both checks, what a preliminary and a periodic examination store, the
// opinion printed for the examination just stored, a stored one shown read only, and the wheel.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include "certificates/firearms/firearmsfixture.h"
#include "certificates/firearms/firearmsstore.h"
#include "certificates/firearms/frmlofegyver.h"
#include "support/child.h"

namespace firearmstest {
namespace {

using testsupport::Child;

// Fixture for the firearms examination form, with helpers to make a patient of a given age, choose
// the qualification and read back stored rows.
class FrmLofegyverTest : public FirearmsFixture {
 protected:
  // A patient whose age in whole years today is `age`.
  int AddAged(int age) { return AddPatient(today_.addYears(-(age + 1)).addDays(1)); }
  // Finds a QDateEdit by name on the form.
  static QDateEdit* Date(TfrmLofegyver& f, const char* name) { return Child<QDateEdit>(f, name); }
  static void Choose(TfrmLofegyver& f, int index) {
    Child<QRadioButton>(f, index == 0 ? "raAlkalmassag0" : "raAlkalmassag1")->setChecked(true);
  }
  // Ordered by id, so rows come back in insert order, one string per row.
  QStringList Stored(const char* columns) {
    return Rows(QStringLiteral("SELECT %1 FROM lofegyver ORDER BY idLofegyver").arg(columns).toUtf8().constData());
  }
  // Read once per test, so AddAged and every expectation use the same day.
  const QDate today_ = QDate::currentDate();
};

TEST_F(FrmLofegyverTest, ANewExaminationOpensWithTheValidityOfTheAgeAndTheStartingTexts) {
  const struct {
    int age;
    int years;
  } cases[] = {{39, 10}, {65, 3}, {70, 2}};
  for (const auto& c : cases) {
    AddAged(c.age);
    TfrmLofegyver f(LofegyverMode::New, QStringLiteral("Pécs"));
    f.FormShow();
    EXPECT_EQ(Date(f, "dtpVizsgDatum")->date(), today_);
    EXPECT_EQ(Date(f, "dtpAlkErvenyes")->date(), today_.addYears(c.years)) << c.age;
    EXPECT_EQ(Child<QLabel>(f, "lblBetegneve")->text(), S("Lövész Lóránt"));
    EXPECT_TRUE(Child<QPushButton>(f, "btnKilep")->isHidden());
    EXPECT_EQ(Child<QSpinBox>(f, "spFok")->value(), 1);
    EXPECT_TRUE(Child<QPlainTextEdit>(f, "memMasodfoku")->isHidden());
    EXPECT_EQ(Child<QLineEdit>(f, "edBor")->text(), S("kp. vérbő"));
    EXPECT_EQ(Child<QLineEdit>(f, "edIdeg")->text(), S("org. neurol. eltérés nincs"));
    EXPECT_EQ(Child<QButtonGroup>(f, "raAlkalmassag")->checkedId(), -1);
    EXPECT_FALSE(Child<QFrame>(f, "pElozetes")->isHidden());
    EXPECT_TRUE(Child<QFrame>(f, "pIdoszakos")->isHidden());
  }
}

TEST_F(FrmLofegyverTest, ChangingTheDateEmptiesTheOccupationAndTakesFiveOrOneYears) {
  const struct {
    int age;
    int years;
  } cases[] = {{39, 5}, {65, 1}};
  // Changing the date switches to the shorter rule: 39 gets 5 years instead of 10, and 65 gets 1
  // instead of 3.
  for (const auto& c : cases) {
    AddAged(c.age);
    TfrmLofegyver f(LofegyverMode::New, QStringLiteral("Pécs"));
    f.FormShow();
    Child<QLineEdit>(f, "edFoglalkozasa")->setText(S("vadász"));
    // Two days back, so the date really changes and the change rule applies.
    const QDate exam = today_.addDays(-2);
    Date(f, "dtpVizsgDatum")->setDate(exam);
    EXPECT_EQ(Date(f, "dtpAlkErvenyes")->date(), exam.addYears(c.years)) << c.age;
    EXPECT_TRUE(Child<QLineEdit>(f, "edFoglalkozasa")->text().isEmpty());
    EXPECT_FALSE(Child<QLineEdit>(f, "edFoglalkozasa")->isEnabled());
  }
}

TEST_F(FrmLofegyverTest, TheTypeAndDegreeChooseThePanels) {
  AddAged(30);
  TfrmLofegyver f(LofegyverMode::New, QStringLiteral("Pécs"));
  f.FormShow();
  EXPECT_EQ(Child<QPlainTextEdit>(f, "memAlkCimke")->toPlainText(),
            S("Az elvégzett előzetes orvosi és pszichológiai alkalmassági vizsgálat alapján lőfegyver tartására:"));
  Child<QComboBox>(f, "cmbVizsgTip")->setCurrentIndex(1);
  EXPECT_TRUE(Child<QFrame>(f, "pElozetes")->isHidden());
  EXPECT_FALSE(Child<QFrame>(f, "pIdoszakos")->isHidden());
  EXPECT_EQ(Child<QPlainTextEdit>(f, "memAlkCimke")->toPlainText(),
            S("Az elvégzett időszakos/soron kívüli orvosi és pszichológiai alkalmassági vizsgálat alapján lőfegyver "
              "tartására:"));
  // Degree 2 shows the second-degree memo and its label.
  Child<QSpinBox>(f, "spFok")->setValue(2);
  EXPECT_FALSE(Child<QPlainTextEdit>(f, "memMasodfoku")->isHidden());
  EXPECT_FALSE(Child<QLabel>(f, "lblMasodfoku")->isHidden());
}

TEST_F(FrmLofegyverTest, NothingIsStoredWithoutAQualificationOrWithAFitnessEndingBeforeTheExamination) {
  AddAged(30);
  TfrmLofegyver f(LofegyverMode::New, QStringLiteral("Pécs"));
  f.FormShow();
  // With no qualification chosen, a warning with the caption "Figyelem!" is shown and nothing is
  // stored.
  EXPECT_FALSE(f.RogzitBtnClick());
  EXPECT_EQ(messages_.Last().text, S("Nincs megjelölve az alkalmasság!"));
  EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  Choose(f, 0);
  // A fit result whose validity ends before the examination is refused too.
  Date(f, "dtpAlkErvenyes")->setDate(today_.addDays(-1));
  EXPECT_FALSE(f.RogzitBtnClick());
  EXPECT_EQ(messages_.Last().text,
            S("Az alkalmasság érvényességének dátuma nem lehet kisebb a vizsgálat dátumánál!"));
  EXPECT_EQ(Stored("COUNT(*)"), QStringList({"0"}));
  EXPECT_TRUE(printed_.Jobs().empty());
}

TEST_F(FrmLofegyverTest, AnUnfitExaminationIsStoredWithAnEarlierDateAndPrintedWithoutValidity) {
  const int id = AddAged(30);
  TfrmLofegyver f(LofegyverMode::New, QStringLiteral("Pécs"));
  f.FormShow();
  Child<QLineEdit>(f, "edOkirat")->setText(QStringLiteral("123456AB"));
  Child<QLineEdit>(f, "edFoglalkozasa")->setText(S("erdész"));
  Choose(f, 1);
  // For an unfit result the earlier validity passes the check and is stored as given.
  Date(f, "dtpAlkErvenyes")->setDate(QDate(2000, 1, 1));
  // Answering Yes to the print question makes the save also print.
  messages_.Yes();
  ASSERT_TRUE(f.RogzitBtnClick());
  EXPECT_EQ(messages_.Last().text, S("A nyomtatáshoz tegyen lapot a nyomtatóba."));
  EXPECT_EQ(messages_.Last().caption, S("Alkalmassági vélemény nyomtatása"));
  const auto rows = firearmsstore::PatientExaminations(Db(), id);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(rows[0].alkalmas);
  EXPECT_EQ(rows[0].okirat, QStringLiteral("123456AB"));
  EXPECT_EQ(rows[0].foglalkozasa, S("erdész"));
  // The stamp comes from CurrentDoctorStamp, set in the fixture.
  EXPECT_EQ(rows[0].opecset, QStringLiteral("12345"));
  EXPECT_EQ(rows[0].csoport, 2);
  EXPECT_EQ(rows[0].fok, 1);
  EXPECT_TRUE(rows[0].alkErvenyes < rows[0].datum);
  // A preliminary examination stores the starting finding texts, such as edBor's.
  EXPECT_EQ(rows[0].findings[1], S("kp. vérbő"));

  const auto& job = printed_.LastJob();
  EXPECT_EQ(job.report.name, "frxLofegyver");
  EXPECT_EQ(job.job.printerIndex, 1);
  EXPECT_FALSE(job.job.dialogShown);
  // For an unfit result the printed validity is empty and only the unfit mark is present.
  EXPECT_TRUE(job.report.FindName(0, "AlkErvenyes")->text.isEmpty());
  EXPECT_NE(job.report.FindName(0, "liAlkalmatlan"), nullptr);
  EXPECT_EQ(job.report.FindName(0, "liAlkalmas"), nullptr);
  EXPECT_EQ(job.report.FindName(0, "Nev")->text, S("Lövész Lóránt"));
  EXPECT_EQ(job.report.FindName(0, "Szulhely")->text, QStringLiteral("Pécs"));
  EXPECT_EQ(job.report.FindName(0, "Okirat")->text, QStringLiteral("123456AB"));
  EXPECT_EQ(job.report.FindName(0, "Datum")->text, today_.toString(QStringLiteral("yyyy.MM.dd")));
}

TEST_F(FrmLofegyverTest, APeriodicExaminationStoresTheChangesButNoFindings) {
  const int id = AddAged(50);
  TfrmLofegyver f(LofegyverMode::New, QStringLiteral("Pécs"));
  f.FormShow();
  Child<QComboBox>(f, "cmbVizsgTip")->setCurrentIndex(1);
  Child<QPlainTextEdit>(f, "memStatuszValt")->setPlainText(S("Változás nincs."));
  Child<QSpinBox>(f, "spFok")->setValue(2);
  Child<QPlainTextEdit>(f, "memMasodfoku")->setPlainText(S("Alkalmas."));
  Choose(f, 0);
  // Answering No stores without printing.
  messages_.No();
  ASSERT_TRUE(f.RogzitBtnClick());
  EXPECT_TRUE(printed_.Jobs().empty());
  const auto rows = firearmsstore::PatientExaminations(Db(), id);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].vizsgTip, firearmsrules::ExamType::Periodic);
  // A periodic examination stores every finding empty, even the starting texts.
  for (const QString& finding : rows[0].findings) EXPECT_TRUE(finding.isEmpty()) << finding.toStdString();
  EXPECT_EQ(rows[0].statuszValt, S("Változás nincs."));
  EXPECT_EQ(rows[0].masodfokuSzerv, S("Alkalmas."));
  EXPECT_EQ(rows[0].fok, 2);
  EXPECT_TRUE(rows[0].alkalmas);
  // Age 50 with the date unchanged gives the opening validity of 5 years.
  EXPECT_EQ(rows[0].alkErvenyes, today_.addYears(5));
}

TEST_F(FrmLofegyverTest, TheOpinionAfterStoringIsTheNewExaminationEvenWithALaterOneStored) {
  const int id = AddAged(30);
  firearmsstore::Examination later;
  later.betegid = id;
  // Dated a year ahead, so "the patient's newest examination" would be this one rather than the
  // one stored today.
  later.datum = today_.addYears(1);
  later.alkalmas = true;
  later.alkErvenyes = today_.addYears(6);
  firearmsstore::StoreExamination(Db(), later);
  TfrmLofegyver f(LofegyverMode::New, QStringLiteral("Pécs"));
  f.FormShow();
  Choose(f, 0);
  messages_.Yes();
  ASSERT_TRUE(f.RogzitBtnClick());
  const auto& report = printed_.LastJob().report;
  EXPECT_EQ(report.FindName(0, "Datum")->text, today_.toString(QStringLiteral("yyyy.MM.dd")));
  // The age-30 validity of 10 years from today, not the later row's date, shows the opinion uses
  // the examination just stored.
  EXPECT_EQ(report.FindName(0, "AlkErvenyes")->text, today_.addYears(10).toString(QStringLiteral("yyyy.MM.dd")));
  EXPECT_NE(report.FindName(0, "liAlkalmas"), nullptr);
  EXPECT_EQ(report.FindName(0, "liAlkalmatlan"), nullptr);
}

TEST_F(FrmLofegyverTest, AStoredExaminationIsShownReadOnly) {
  const int id = AddAged(30);
  firearmsstore::Examination e;
  e.betegid = id;
  e.datum = QDate(2025, 3, 4);
  e.vizsgTip = firearmsrules::ExamType::Periodic;
  e.fok = 2;
  e.okirat = QStringLiteral("987654CD");
  e.alkalmas = false;
  e.alkErvenyes = QDate(2024, 1, 1);
  e.masodfokuSzerv = QStringLiteral("  rendben  ");
  e.statuszValt = QStringLiteral(" nincs\n");
  e.id = firearmsstore::StoreExamination(Db(), e);
  // View mode gets the row read back from the store, so the form shows what was actually stored.
  TfrmLofegyver f(LofegyverMode::View, QStringLiteral("Pécs"), firearmsstore::PatientExaminations(Db(), id).front());
  f.FormShow();
  EXPECT_TRUE(Child<QPushButton>(f, "RogzitBtn")->isHidden());
  EXPECT_TRUE(Child<QPushButton>(f, "MegsemBtn")->isHidden());
  EXPECT_FALSE(Child<QPushButton>(f, "btnKilep")->isHidden());
  EXPECT_EQ(Date(f, "dtpVizsgDatum")->date(), QDate(2025, 3, 4));
  EXPECT_EQ(Date(f, "dtpAlkErvenyes")->date(), QDate(2024, 1, 1));
  EXPECT_EQ(Child<QButtonGroup>(f, "raAlkalmassag")->checkedId(), 1);
  EXPECT_EQ(Child<QPlainTextEdit>(f, "memMasodfoku")->toPlainText(), QStringLiteral("rendben"));
  EXPECT_EQ(Child<QPlainTextEdit>(f, "memStatuszValt")->toPlainText(), QStringLiteral("nincs"));
  EXPECT_FALSE(Child<QPlainTextEdit>(f, "memMasodfoku")->isHidden());
  EXPECT_TRUE(Child<QFrame>(f, "pElozetes")->isHidden());
  EXPECT_FALSE(Child<QComboBox>(f, "cmbVizsgTip")->isEnabled());
  EXPECT_FALSE(Date(f, "dtpVizsgDatum")->isEnabled());
  EXPECT_FALSE(Child<QRadioButton>(f, "raAlkalmassag0")->isEnabled());
  EXPECT_TRUE(Child<QLineEdit>(f, "edOkirat")->isReadOnly());
  EXPECT_TRUE(Child<QPlainTextEdit>(f, "memStatuszValt")->isReadOnly());
  // Storing is refused in view mode, and the count stays at the one row stored above.
  EXPECT_FALSE(f.RogzitBtnClick());
  EXPECT_EQ(Stored("COUNT(*)"), QStringList({"1"}));
}

TEST_F(FrmLofegyverTest, AWheelTurnMovesTheScrollBoxBy40Pixels) {
  AddAged(30);
  TfrmLofegyver f(LofegyverMode::New, QStringLiteral("Pécs"));
  f.FormShow();
  // Made small enough that the content scrolls. The maximum over 100 keeps the value 80 from being
  // clamped.
  f.resize(700, 400);
  f.show();
  QScrollBar* bar = Child<QScrollArea>(f, "ScrollBox1")->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 100);
  // Each turn down moves 40 pixels, 0 to 40 to 80, and the turn up brings it back to 40.
  f.FormMouseWheel(-120);
  f.FormMouseWheel(-120);
  EXPECT_EQ(bar->value(), 80);
  f.FormMouseWheel(120);
  EXPECT_EQ(bar->value(), 40);
}

}  // namespace
}  // namespace firearmstest
