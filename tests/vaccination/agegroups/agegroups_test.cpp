// The registered patients by birth-year band at a year's end (departure, enrolment and care
// around the year's end, an empty sex as a woman) and today's patients by public-health band.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSpinBox>

#include "core/adatok.h"
#include "platform/sql/sql.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/text.h"
#include "vaccination/agegroups/korcsopdlg.h"
#include "vaccination/agegroups/publichealthbands.h"
#include "vaccination/agegroups/yearendbands.h"
#include "vaccination/vaccfixture.h"

namespace agegroupstest {

using testsupport::Child;

class AgeGroups : public vacctest::VaccinationFixture {
 protected:
  // Clears every care row so that a test's care counts see only the rows it adds.
  void SetUp() override {
    VaccinationFixture::SetUp();
    platform::sql::Run(Adat(), QStringLiteral("DELETE FROM gondozas"));
  }
  // Defaults: sex "2", counted among women below, enrolment in 2010, before any year end counted
  // here, no departure and no AMB.
  struct P {
    QDate birth;
    const char* sex = "2";
    QDate enrolled = QDate(2010, 1, 1);
    QDate left = {};
    const char* amb = nullptr;
  };
  // Sets tavozott to 1 exactly when a departure date is given; the returned id is what Care takes.
  static int Add(const P& p) {
    platform::sql::RowWriter w(Adat(), QStringLiteral("beteg"));
    w.Set(QStringLiteral("NEV"), QStringLiteral("Minta"))
        .Set(QStringLiteral("SZULDATUM"), p.birth)
        .Set(QStringLiteral("NEM"), QString::fromLatin1(p.sex))
        .Set(QStringLiteral("BEDATUM"), p.enrolled)
        .Set(QStringLiteral("KIDATUM"), p.left.isValid() ? QVariant(p.left) : QVariant())
        .Set(QStringLiteral("tavozott"), p.left.isValid() ? 1 : 0)
        .Set(QStringLiteral("AMB"), p.amb ? QVariant(QString::fromLatin1(p.amb)) : QVariant());
    return static_cast<int>(w.Insert());
  }
  static void Care(int id, const QDate& start, const QDate& end) {
    // A null end leaves the care open.
    platform::sql::Run(Adat(), QStringLiteral("INSERT INTO gondozas (betegID, bno, KEZDETE, vege) VALUES (?, 'I10H0', ?, ?)"),
                       {id, start, end.isValid() ? QVariant(end) : QVariant()});
  }
};

TEST_F(AgeGroups, TheYearEndCountGoesByBirthYearDepartureEnrolmentAndOpenCare) {
  Add({.birth = QDate(2016, 12, 31), .sex = "1", .enrolled = QDate(2016, 12, 31)});  // band 1, enrolled in 2016
  Add({.birth = QDate(2012, 1, 1), .sex = ""});                                     // band 2, a woman
  Add({.birth = QDate(1980, 5, 5), .sex = "1", .left = QDate(2017, 3, 1)});          // still registered at the end
  Add({.birth = QDate(1980, 5, 5), .left = QDate(2016, 12, 31)});                    // gone by the end
  Add({.birth = QDate(1980, 5, 5), .enrolled = QDate(2017, 1, 2)});                  // not yet enrolled
  Add({.birth = QDate(1980, 5, 5), .amb = "A"});                                     // ambulant
  Add({.birth = QDate(1895, 12, 31)});                                               // over 120: no band
  const int ended = Add({.birth = QDate(1950, 2, 2), .sex = "1"});
  const int open = Add({.birth = QDate(1950, 3, 3)});
  const int later = Add({.birth = QDate(1950, 4, 4)});
  Care(ended, QDate(2015, 1, 1), QDate(2016, 12, 31));
  Care(open, QDate(2015, 1, 1), {});
  Care(later, QDate(2017, 1, 1), {});

  // Of ten patients, six count at 2016's end: the three born 1950, the one leaving in 2017, and
  // those of bands 0 and 1. The departure on 31 December, the enrolment on 2 January, the ambulant
  // one and the one born 1895 drop out. Only `open` is cared: `ended` closed on the year's last
  // day and `later` starts after it.
  const yearendbands::YearCount c = yearendbands::CountYear(Adat(), 2016);
  EXPECT_EQ(c.bands[0].total, 1);
  EXPECT_EQ(c.bands[0].men, 1);
  EXPECT_EQ(c.bands[0].enrolled, 1);
  EXPECT_EQ(c.bands[1].total, 1);
  EXPECT_EQ(c.bands[1].women, 1);
  EXPECT_EQ(c.bands[6].total, 1);  // 35-44: born 1972-1981
  EXPECT_EQ(c.bands[6].men, 1);
  EXPECT_EQ(c.bands[9].total, 3);  // 65-74: born 1942-1951
  EXPECT_EQ(c.bands[9].caredMen, 0);
  EXPECT_EQ(c.bands[9].caredWomen, 1);
  EXPECT_EQ(c.Total(), 6);
  EXPECT_EQ(c.Enrolled(), 1);
  EXPECT_EQ(c.Cared(), 1);
  // Band 10 for 2016 starts at 2016 - 120 = 1896, so the birth in 1895 falls outside every band.
  EXPECT_EQ(yearendbands::BandWindow(10, 2016).from, QDate(1896, 1, 1));
}

TEST_F(AgeGroups, TheDialogOpensOnLastYearCountsAnyEarlierYearAndShowsTodaysBands) {
  const QDate today = QDate::currentDate();
  Add({.birth = QDate(today.year(), 1, 1), .sex = "1", .enrolled = QDate(today.year(), 1, 1)});
  const int man = Add({.birth = QDate(today.year() - 40, 1, 1), .sex = "1"});
  Add({.birth = today.addYears(-70)});
  Care(man, QDate(2000, 1, 1), {});
  // Any message box the dialog shows is answered without failing the test.
  testsupport::MessageScript messages;
  TKorcsopDlg d;
  d.FormShow();
  auto* year = Child<QSpinBox>(d, "Evszam");
  EXPECT_EQ(year->value(), today.year() - 1);
  EXPECT_EQ(year->maximum(), today.year());
  // Nothing is counted before the button: the total reads 0 and the cared total is empty.
  EXPECT_EQ(Child<QLabel>(d, "Ossz")->text(), "0");
  EXPECT_EQ(Child<QLabel>(d, "GOO")->text(), "");
  year->setValue(today.year());
  d.SzamlalBtnClick();
  // Counting the current year takes all three; the man of band 7 is cared, shown in parentheses.
  EXPECT_EQ(Child<QLabel>(d, "Ossz")->text(), "3");
  EXPECT_EQ(Child<QLabel>(d, "FF1")->text(), "1");
  EXPECT_EQ(Child<QLabel>(d, "Be1")->text(), "1");
  EXPECT_EQ(Child<QLabel>(d, "GFF7")->text(), "(1)");  // born 40 years before: 35-44
  EXPECT_EQ(Child<QLabel>(d, "GNO7")->text(), "(0)");
  EXPECT_EQ(Child<QLabel>(d, "GOO")->text(), "(1)");

  auto* grid = Child<platform::ui::DataGrid>(d, "AntszGrid");
  ASSERT_EQ(grid->Model()->RowCount(), 11);
  EXPECT_EQ(grid->Model()->Value(0, "korcsop").toString(), testsupport::S(" 0 éves"));
  EXPECT_EQ(grid->Model()->Value(0, "fo").toInt(), 1);
  EXPECT_EQ(grid->Model()->Value(8, "fo").toInt(), 1);   // 35-59
  EXPECT_EQ(grid->Model()->Value(10, "fo").toInt(), 1);  // >=65
  // A band with no patient holds null, not 0.
  EXPECT_TRUE(grid->Model()->Value(1, "fo").isNull());
}

TEST_F(AgeGroups, TodaysBandsTakeWholeYearsOverThreeHundredSixtyFiveAndAQuarter) {
  const QDate today(2026, 12, 14);
  // 365 / 365.25 is 0.999, so 0 whole years; 366 gives 1.002, so 1.
  Add({.birth = today.addDays(-365)});                                // 0 years (365/365.25)
  Add({.birth = today.addDays(-366)});                                // 1
  Add({.birth = QDate(1962, 6, 1)});                                  // 64
  // Born 1961-12-01 is 65 by 2026-12-14 and born 1962-06-01 only 64, so bands 9 and 10 each get
  // one; the departed and the ambulant ones are not counted.
  Add({.birth = QDate(1961, 12, 1)});                                 // 65
  Add({.birth = QDate(1961, 12, 1), .left = QDate(2020, 1, 1)});      // departed
  Add({.birth = QDate(1961, 12, 1), .amb = "A"});                     // ambulant
  const auto bands = publichealthbands::RegisteredToday(Adat(), today);
  ASSERT_EQ(bands.size(), 11u);
  EXPECT_EQ(bands[0].count, 1);
  EXPECT_EQ(bands[1].count, 1);
  EXPECT_EQ(bands[9].count, 1);
  EXPECT_EQ(bands[10].count, 1);
  // An empty band has no value rather than a zero.
  EXPECT_FALSE(bands[5].count.has_value());
}

}  // namespace agegroupstest
