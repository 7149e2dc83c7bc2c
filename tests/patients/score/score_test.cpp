/*
 * Tests the SCORE risk chart pieces. scorechart's pure functions map sex, smoking, age and
 * systolic pressure to a chart row and cholesterol to a column, colour and categorise a
 * percentage, and check typed field values. The TfrmScore form uses them. Form tests run on the
 * fixture database and read expected percentages from the score table in adatok->Torzs() instead
 * of hard-coding them. They capture message boxes through MessageScript, so each refusal is
 * checked by text, caption and icon.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/adatok.h"
#include "patients/patientfixture.h"
#include "patients/score/frmscore.h"
#include "patients/score/scorechart.h"
#include "support/child.h"
#include "support/messagescript.h"

using namespace patienttest;

namespace scoretest {

// Rows run from 1 to 80. A non-smoking woman in the youngest band at the lowest pressure reads row
// 20, and a smoking man in the oldest band at the highest pressure reads row 61. Age 40 lands in
// the youngest band like 49, and age 70 with pressure 300 reads from the oldest band and highest
// pressure.
TEST(ScoreChartTest, RowsFollowSexSmokingAgeAndPressureBands) {
  struct Case {
    int sex;
    bool smoker;
    int age, systolic, row;
  } cases[] = {
      {2, false, 49, 139, 20},  // youngest band, lowest pressure, non-smoking woman
      {1, true, 65, 180, 61},   // oldest band, highest pressure, smoking man
      {2, false, 65, 180, 1},   {1, true, 40, 120, 80},
      {2, false, 50, 140, 15},  {2, false, 54, 159, 15},  // 12 + 2
      {2, false, 55, 160, 10},  {2, false, 59, 179, 10},  // 8 + 1
      {2, false, 60, 179, 6},   {2, false, 64, 180, 5},   // 4 + 1, 4 + 0
      {2, true, 65, 139, 24},   {0, false, 65, 180, 1},   // any sex but 1 is a woman
      {1, false, 70, 300, 41},
  };
  for (const Case& c : cases)
    EXPECT_EQ(scorechart::RowNumber(c.sex, c.smoker, c.age, c.systolic), c.row)
        << c.sex << " " << c.smoker << " " << c.age << " " << c.systolic;
}

TEST(ScoreChartTest, CholesterolColumnsAndTheLookOfEachPercentage) {
  // Below 5.0 is column 1, each whole unit up to 8.0 adds one, and 8.0 and above is column 5. The
  // cases 4.99 and 7.99 check that the upper edges stay in the lower column.
  const std::pair<double, int> columns[] = {{3.0, 1}, {4.9, 1}, {4.99, 1}, {5.0, 2}, {5.9, 2},
                                            {6.0, 3}, {7.0, 4}, {7.99, 4}, {8.0, 5}, {11.2, 5}};
  for (const auto& [chol, column] : columns) EXPECT_EQ(scorechart::Column(chol), column) << chol;

  // Percentages 3 and 4 share a background but differ in category, as 5 and 6 do, so colour and
  // category bands are checked separately. White text goes only with the backgrounds at 0 and from
  // 15 up.
  struct Case {
    int v;
    QColor background, text;
    const char* category;
  } cases[] = {
      {0, QColor(19, 156, 118), Qt::white, "alacsony"},  {1, QColor(144, 197, 182), Qt::black, "alacsony"},
      {2, QColor(255, 234, 18), Qt::black, "alacsony"},  {3, QColor(243, 194, 127), Qt::black, "alacsony"},
      {4, QColor(243, 194, 127), Qt::black, "közepes"},  {5, QColor(250, 130, 21), Qt::black, "közepes"},
      {6, QColor(250, 130, 21), Qt::black, "nagy"},      {9, QColor(250, 130, 21), Qt::black, "nagy"},
      {10, QColor(253, 3, 18), Qt::black, "nagy"},       {14, QColor(253, 3, 18), Qt::black, "nagy"},
      {15, QColor(163, 1, 6), Qt::white, "nagy"},        {47, QColor(163, 1, 6), Qt::white, "nagy"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scorechart::Colour(c.v).background, c.background) << c.v;
    EXPECT_EQ(scorechart::Colour(c.v).text, c.text) << c.v;
    EXPECT_EQ(scorechart::Category(c.v), QString::fromUtf8(c.category)) << c.v;
  }
  // The percentage is written with one space on each side.
  EXPECT_EQ(scorechart::PercentText(4), " 4% ");
}

TEST(ScoreChartTest, FieldChecksAndAge) {
  // Pressure must be a whole number from 1 to 300 after trimming spaces. An empty field passes, so
  // leaving it blank is not an error here.
  for (const char* ok : {"", "1", "139", "300", " 180 "}) EXPECT_TRUE(scorechart::PressureValid(ok)) << ok;
  for (const char* bad : {"0", "301", "-5", "12a", "13,5"}) EXPECT_FALSE(scorechart::PressureValid(bad)) << bad;
  const QLocale hu(QLocale::Hungarian, QLocale::Hungary);
  // Cholesterol follows the given locale's decimal separator, so the Hungarian comma is accepted
  // and a second separator or a trailing letter is not. The C locale takes a dot instead.
  for (const char* ok : {"", "4,9", "8", "5,0"}) EXPECT_TRUE(scorechart::CholesterolValid(ok, hu)) << ok;
  for (const char* bad : {"abc", "4,9,1", "4x"}) EXPECT_FALSE(scorechart::CholesterolValid(bad, hu)) << bad;
  EXPECT_DOUBLE_EQ(scorechart::Cholesterol("4,9", hu), 4.9);
  EXPECT_TRUE(scorechart::CholesterolValid("4.9", QLocale::c()));
  // 365.25-day years, rounded: half a year past a birthday already counts as the next year.
  EXPECT_EQ(scorechart::AgeInYears({1975, 3, 1}, {2024, 3, 1}), 49);
  // From 1975-03-01 to 2024-09-05 is about 49.5 years, which rounds to 50.
  EXPECT_EQ(scorechart::AgeInYears({1975, 3, 1}, {2024, 9, 5}), 50);
  // A null birth date yields 0.
  EXPECT_EQ(scorechart::AgeInYears({}, {2024, 9, 5}), 0);
}

class ScoreFormTest : public DatabaseFixture {
 protected:
  // Captures every message box the form raises, so tests can read Last() or count Messages()
  // without a dialog blocking.
  testsupport::MessageScript messages_;
};

TEST_F(ScoreFormTest, TheChartTableHoldsEveryRowAndColumn) {
  // The master data must hold all 80 chart rows. ReadRisk gives an empty result past row 80 rather
  // than a value.
  EXPECT_EQ(platform::sql::Scalar(adatok->Torzs(), "SELECT COUNT(*) FROM score WHERE sorszam BETWEEN 1 AND 80").toInt(), 80);
  // The row and column the examples read; the cell itself is master data.
  const auto a = scorechart::ReadRisk(adatok->Torzs(), 20, 1);
  const auto b = scorechart::ReadRisk(adatok->Torzs(), 61, 5);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, platform::sql::Scalar(adatok->Torzs(), "SELECT num1 FROM score WHERE sorszam=20").toInt());
  EXPECT_EQ(*b, platform::sql::Scalar(adatok->Torzs(), "SELECT num5 FROM score WHERE sorszam=61").toInt());
  EXPECT_FALSE(scorechart::ReadRisk(adatok->Torzs(), 81, 1));
}

TEST_F(ScoreFormTest, CalculationAsksForWhatIsMissingThenShowsTheChartValue) {
  // Sex 1 and age 65 show as a man of 65. Neither smoking choice starts checked, and the result
  // stays hidden until a calculation succeeds.
  TfrmScore f(1, 65);
  f.FormShow();
  EXPECT_EQ(f.windowTitle(), "SCORE rizikóbecslés");
  EXPECT_EQ(testsupport::Child<QLabel>(f, "NemLabel")->text(), "férfi");
  EXPECT_EQ(testsupport::Child<QLabel>(f, "KorLabel")->text(), "65");
  EXPECT_FALSE(testsupport::Child<QRadioButton>(f, "IgenRadio")->isChecked() || testsupport::Child<QRadioButton>(f, "NemRadio")->isChecked());
  EXPECT_TRUE(testsupport::Child<QLabel>(f, "SzazalekLabel")->isHidden());

  // Each click checks the fields in a fixed order: smoking, then pressure, then whether
  // cholesterol is filled, then its format. It stops at the first gap with a warning and returns
  // false.
  EXPECT_FALSE(f.KiszamolBtnClick());
  EXPECT_EQ(messages_.Last().text, "Válassza ki, hogy dohányzik-e!");
  EXPECT_EQ(messages_.Last().caption, "Hiba");
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  testsupport::Child<QRadioButton>(f, "IgenRadio")->setChecked(true);
  EXPECT_FALSE(f.KiszamolBtnClick());
  EXPECT_EQ(messages_.Last().text, "Adja meg a vérnyomást!");
  testsupport::Child<QLineEdit>(f, "VernyomasEdit")->setText("180");
  EXPECT_FALSE(f.KiszamolBtnClick());
  EXPECT_EQ(messages_.Last().text, "Adja meg az összkoleszterint!");
  // A wrong value typed straight before the click gives no result either.
  testsupport::Child<QLineEdit>(f, "KoleszterinEdit")->setText("8.0x");
  EXPECT_FALSE(f.KiszamolBtnClick());
  EXPECT_EQ(messages_.Last().text, "Nem megfelelő érték!");
  EXPECT_TRUE(testsupport::Child<QLabel>(f, "SzazalekLabel")->isHidden());

  // The value is written with the system locale so its decimal separator is the one the form
  // accepts. A smoking man of 65 with 180 and 8.0 reads row 61, column 5, which is compared with
  // the score table below.
  testsupport::Child<QLineEdit>(f, "KoleszterinEdit")->setText(QLocale::system().toString(8.0, 'f', 1));
  ASSERT_TRUE(f.KiszamolBtnClick());
  const int v = platform::sql::Scalar(adatok->Torzs(), "SELECT num5 FROM score WHERE sorszam=61").toInt();
  EXPECT_EQ(testsupport::Child<QLabel>(f, "SzazalekLabel")->text(), scorechart::PercentText(v));
  EXPECT_EQ(testsupport::Child<QLabel>(f, "KategoriaLabel")->text(), scorechart::Category(v));
  EXPECT_FALSE(testsupport::Child<QLabel>(f, "SzazalekLabel")->isHidden());
  EXPECT_FALSE(testsupport::Child<QLabel>(f, "KategoriaLabel")->isHidden());
  // The label's style sheet carries the background colour name for this percentage.
  EXPECT_TRUE(testsupport::Child<QLabel>(f, "SzazalekLabel")->styleSheet().contains(scorechart::Colour(v).background.name()));
  // With the result lines shown it still fits a 1280 x 1024 screen, captions whole.
  f.show();
  // These bounds are checked on the shown frame. The caption label must be at least its hint
  // width, so no text is cut.
  EXPECT_LE(f.frameGeometry().width(), 1280);
  EXPECT_LE(f.frameGeometry().height(), 1024);
  EXPECT_GE(testsupport::Child<QLabel>(f, "KockazatLabel")->width(), testsupport::Child<QLabel>(f, "KockazatLabel")->sizeHint().width());
  f.hide();

  // The woman of the other example reads row 20, column num1.
  TfrmScore g(2, 49);
  // A non-smoking woman of 49 with 139 and 4.9 falls in row 20, column 1, the first chart case.
  g.FormShow();
  EXPECT_EQ(testsupport::Child<QLabel>(g, "NemLabel")->text(), "nő");
  testsupport::Child<QRadioButton>(g, "NemRadio")->setChecked(true);
  testsupport::Child<QLineEdit>(g, "VernyomasEdit")->setText("139");
  testsupport::Child<QLineEdit>(g, "KoleszterinEdit")->setText(QLocale::system().toString(4.9, 'f', 1));
  ASSERT_TRUE(g.KiszamolBtnClick());
  const int w = platform::sql::Scalar(adatok->Torzs(), "SELECT num1 FROM score WHERE sorszam=20").toInt();
  EXPECT_EQ(testsupport::Child<QLabel>(g, "SzazalekLabel")->text(), scorechart::PercentText(w));
}

TEST_F(ScoreFormTest, LeavingAFieldRefusesValuesOutOfRangeButNotAnEmptyField) {
  TfrmScore f(1, 65);
  f.FormShow();
  // Leaving the pressure field with 0 or 301 raises exactly one error message each time and
  // returns false.
  for (const char* bad : {"0", "301"}) {
    messages_.Clear();
    testsupport::Child<QLineEdit>(f, "VernyomasEdit")->setText(bad);
    EXPECT_FALSE(f.VernyomasEditExit()) << bad;
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Last().text, "Nem megfelelő érték!");
    EXPECT_EQ(messages_.Last().caption, "Hiba");
  }
  messages_.Clear();
  testsupport::Child<QLineEdit>(f, "VernyomasEdit")->clear();
  // An empty field passes on exit for both fields and raises no message. So the single message
  // counted at the end comes from the text that does not parse as a number.
  EXPECT_TRUE(f.VernyomasEditExit());
  testsupport::Child<QLineEdit>(f, "KoleszterinEdit")->clear();
  EXPECT_TRUE(f.KoleszterinEditExit());
  testsupport::Child<QLineEdit>(f, "KoleszterinEdit")->setText("sok");
  EXPECT_FALSE(f.KoleszterinEditExit());
  EXPECT_EQ(messages_.Messages().size(), 1u);
}

}  // namespace scoretest
