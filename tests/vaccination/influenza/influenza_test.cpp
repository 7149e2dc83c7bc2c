// The influenza surveillance count: last week by default, each influenza diagnosis of a visit in
// the period counted in the band of the patient's age today, all visits of the period, and the
// printout.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "core/adatok.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "platform/sql/sql.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/text.h"
#include "vaccination/influenza/influenzacount.h"
#include "vaccination/influenza/influjelentdlg.h"
#include "vaccination/vaccfixture.h"

namespace influenzatest {

using testsupport::Child;

// Each case expects the Monday-to-Sunday week before the week that holds today, so today is never
// in the period. The last case is a Monday and gives 2026-12-28 to 2027-01-03, a period that
// crosses the turn of the year.
TEST(InfluenzaWeek, TheDefaultPeriodIsThePreviousMondayToSunday) {
  struct Case {
    QDate today, from, to;
  };
  const Case cases[] = {
      {QDate(2026, 12, 16), QDate(2026, 12, 7), QDate(2026, 12, 13)},   // a Wednesday: 9 and 3 days back
      {QDate(2026, 12, 20), QDate(2026, 12, 7), QDate(2026, 12, 13)},   // a Sunday: 13 and 7 days back
      {QDate(2026, 12, 14), QDate(2026, 12, 7), QDate(2026, 12, 13)},   // a Monday: 7 days back to yesterday
      {QDate(2027, 1, 4), QDate(2026, 12, 28), QDate(2027, 1, 3)},
  };
  // Each failure message names the case's today, because the first three cases expect the same
  // period.
  for (const Case& c : cases) {
    const influenzacount::Period p = influenzacount::DefaultWeek(c.today);
    EXPECT_EQ(p.from, c.from) << c.today.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(p.to, c.to) << c.today.toString(Qt::ISODate).toStdString();
  }
}

// Visits and their diagnoses are emptied before each test, so the counts see only the rows that
// Visit adds.
class InfluenzaCount : public vacctest::VaccinationFixture {
 protected:
  void SetUp() override {
    VaccinationFixture::SetUp();
    // The diagnoses are deleted first, since their rendelID holds a visit's ID.
    for (const char* table : {"bno_has_rendel", "rendel"})
      platform::sql::Run(Adat(), QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
  }
  // Adds a patient with the given birth date and returns the new id. A departed patient also gets
  // AMB 'A'; any other patient gets a NULL AMB.
  static int Patient(const QDate& birth, bool departed = false) {
    platform::sql::RowWriter w(Adat(), QStringLiteral("beteg"));
    w.Set(QStringLiteral("NEV"), QStringLiteral("Minta"))
        .Set(QStringLiteral("SZULDATUM"), birth)
        .Set(QStringLiteral("tavozott"), departed ? 1 : 0)
        .Set(QStringLiteral("AMB"), departed ? QVariant(QStringLiteral("A")) : QVariant());
    return static_cast<int>(w.Insert());
  }
  // Adds one visit and reads back its id as the highest ID in rendel, which holds only while
  // nothing else inserts visits. It then adds one diagnosis row per code, so an empty list leaves
  // a visit with no diagnosis.
  static void Visit(int patient, const QDate& day, const QStringList& codes) {
    platform::sql::Run(Adat(), QStringLiteral("INSERT INTO rendel (betegID, rdatum) VALUES (?, ?)"), {patient, day});
    const int id = platform::sql::Scalar(Adat(), QStringLiteral("SELECT MAX(ID) FROM rendel")).toInt();
    for (const QString& c : codes)
      platform::sql::Run(Adat(), QStringLiteral("INSERT INTO bno_has_rendel (rendelID, BNO) VALUES (?, ?)"), {id, c});
  }
};

// Ages are taken on 2026-12-16. The child's J1100 and J1181 count in the 6-9 band but J0690 does
// not. The adult's J1000 counts, I10H0 does not, and the 14th is outside the period. The departed
// patient, 76, counts in the 65-and-over band. Both the 7th and the 13th count, so both ends are
// included.
TEST_F(InfluenzaCount, EachInfluenzaDiagnosisOfAVisitInThePeriodCountsInItsBand) {
  const QDate today(2026, 12, 16);
  const influenzacount::Period week{QDate(2026, 12, 7), QDate(2026, 12, 13)};
  const int child = Patient(QDate(2020, 6, 1));     // 6 years
  const int adult = Patient(QDate(1990, 6, 1));     // 36 years
  const int gone = Patient(QDate(1950, 6, 1), true);  // departed and ambulant: counted too
  Visit(child, QDate(2026, 12, 7), {"J0690", "J1100"});
  Visit(child, QDate(2026, 12, 13), {"J1181"});
  Visit(adult, QDate(2026, 12, 10), {"J1000", "I10H0"});
  Visit(adult, QDate(2026, 12, 14), {"J1180"});  // after the period
  Visit(gone, QDate(2026, 12, 8), {"J1180"});
  const auto bands = influenzacount::CountCases(Adat(), week, today);
  ASSERT_EQ(bands.size(), 11u);
  EXPECT_EQ(bands[3].count, 2);   // 6-9
  EXPECT_EQ(bands[8].count, 1);   // 35-59
  EXPECT_EQ(bands[10].count, 1);  // >=65
  // A band with no case holds no value, not zero.
  EXPECT_FALSE(bands[0].count.has_value());
  // Visits are counted, not diagnoses: two for the child, one for the adult on the 10th and one
  // for the departed patient make 4.
  EXPECT_EQ(influenzacount::CountVisits(Adat(), week), 4);
}

// The help button depends on a service registered under the topic built from the dialog's help
// context. Without it the button is disabled; with it the button is enabled and a click runs the
// handler once.
TEST_F(InfluenzaCount, SugoIsEnabledOnlyWhenAHelpUnitOpensTheDialogsTopic) {
  {
    TInflujelentDlg d;
    EXPECT_FALSE(Child<QPushButton>(d, "SugoBtn")->isEnabled());
  }
  int opened = 0;
  const QString topic = servicekeys::help::Topic(influjelentdlg::kHelpContext);
  services::Register(topic, [&] { ++opened; });
  {
    TInflujelentDlg d;
    auto* help = Child<QPushButton>(d, "SugoBtn");
    EXPECT_TRUE(help->isEnabled());
    help->click();
  }
  // The handler is removed before the check, so no later test can reach the local counter it
  // refers to.
  services::Unregister(topic);
  EXPECT_EQ(opened, 1);
}

// The dialog opens on the real today's default week with a total of 0. Counting a later empty week
// clears band row 3 to null instead of keeping the earlier 1, and the printout shows the pickers'
// period.
TEST_F(InfluenzaCount, TheDialogEmptiesBandsOfAnEarlierCountAndPrintsThePeriodAsShown) {
  const int child = Patient(QDate(2020, 6, 1));
  Visit(child, QDate(2025, 1, 8), {"J0690"});
  // Set so the printout can be checked for the operator name and for list printer 0.
  merkunit::OperatorName = QStringLiteral("Minta Praxis Kft.");
  merkunit::ListPrinterIndex = 0;
  testsupport::MessageScript messages;
  testsupport::ReportCapture capture;
  TInflujelentDlg d;
  d.FormShow();
  const influenzacount::Period week = influenzacount::DefaultWeek(QDate::currentDate());
  EXPECT_EQ(Child<QDateEdit>(d, "DateTimePicker1")->date(), week.from);
  EXPECT_EQ(Child<QDateEdit>(d, "DateTimePicker2")->date(), week.to);
  EXPECT_EQ(Child<QLabel>(d, "Osszbeteg")->text(), "0");
  auto* grid = Child<platform::ui::DataGrid>(d, "AntszGrid");
  Child<QDateEdit>(d, "DateTimePicker1")->setDate(QDate(2025, 1, 6));
  Child<QDateEdit>(d, "DateTimePicker2")->setDate(QDate(2025, 1, 12));
  d.SzamlalBtnClick();
  EXPECT_FALSE(grid->Model()->Value(3, "fo").isNull());
  EXPECT_EQ(Child<QLabel>(d, "Osszbeteg")->text(), "1");
  Child<QDateEdit>(d, "DateTimePicker1")->setDate(QDate(2025, 1, 13));
  Child<QDateEdit>(d, "DateTimePicker2")->setDate(QDate(2025, 1, 19));
  d.SzamlalBtnClick();
  EXPECT_TRUE(grid->Model()->Value(3, "fo").isNull());
  EXPECT_EQ(Child<QLabel>(d, "Osszbeteg")->text(), "0");

  ASSERT_TRUE(d.ListaPrintClick());
  const auto& job = capture.LastJob();
  EXPECT_EQ(job.job.printerIndex, 0);
  QStringList texts;
  for (const auto& item : job.report.pages.at(0).items) texts << item.text;
  EXPECT_TRUE(texts.contains("2025.01.13 - 2025.01.19")) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains("Össz. beteg forgalom: 0"));
  EXPECT_TRUE(texts.contains("Minta Praxis Kft."));
  EXPECT_TRUE(texts.contains(testsupport::S(" 6-9 éves")));
}

}  // namespace influenzatest
