// The monthly nursing report: the period proposed, one nurse's counts per nursed patient on
// fixture data (visits without a nurse count for every nurse, a doctor's for none), the work
// table rebuilt whole, the two pages (one for a year), and a second workstation's build waiting
// for the first.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "nursingfixture.h"
#include "sickpay/nursing/apjeldlg.h"
#include "sickpay/nursing/nursingreport.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/workstation.h"

namespace nursingtest {
namespace {

using nursingreport::kWholeYearItem;
using testsupport::Child;

// Each case maps today to the month before it as a zero-based item: 15 March gives item 1
// (February) of the same year, and 31 December gives item 10 (November). Any day in January falls
// back to the whole-year item of the previous year.
TEST(NursingReportPeriod, ThePreviousMonthIsProposedAndInJanuaryTheWholePreviousYear) {
  const struct {
    QDate today;
    int year, item;
  } cases[] = {
      {QDate(2026, 1, 31), 2025, kWholeYearItem},
      {QDate(2026, 1, 1), 2025, kWholeYearItem},
      {QDate(2026, 2, 1), 2026, 0},
      {QDate(2026, 3, 15), 2026, 1},
      {QDate(2026, 12, 31), 2026, 10},
  };
  for (const auto& c : cases) {
    const nursingreport::Period p = nursingreport::DefaultPeriod(c.today);
    // The date is streamed into both expectations so that a failure names the case that broke.
    EXPECT_EQ(p.year, c.year) << c.today.toString().toStdString();
    EXPECT_EQ(p.monthItem, c.item) << c.today.toString().toStdString();
  }
  // Item 2 is March, which confirms that items count January as 0. The whole-year item carries the
  // dashed label that the year's summary page prints after the year.
  EXPECT_EQ(nursingreport::MonthItems().value(kWholeYearItem), "--- teljes év ---");
  EXPECT_EQ(nursingreport::MonthItems().value(2), S("Március"));
}

// The fixture seeds three nursed patients whose visits sit inside March and just outside it, on 28
// February and 1 April. A month build for item 2 must leave out the outside visits, and a
// whole-year build must count them.
class ApjelTest : public NursingFixture {
 protected:
  void SetUp() override {
    NursingFixture::SetUp();
    AddNursesAndAnna();
    AddNursed(2, S("Kovács Béla"), "222222220");
    AddNursed(3, S("Tóth Tamás"), "333333330");
    // Anna: Ilona's visits on 3 March and on the month's last day, one with A and K, a doctor's in
    // between.
    AddVisit({.apid = 1, .datum = QDate(2026, 3, 31), .apolonoId = kiss_, .types = "G"});
    AddVisit({.apid = 1, .datum = QDate(2026, 3, 3), .apolonoId = kiss_, .types = "AK"});
    // A nurse id of 0 marks a doctor's visit. Neither nurse's build counts it, so Anna ends with
    // two visits but three type marks.
    AddVisit({.apid = 1, .datum = QDate(2026, 3, 15), .apolonoId = 0, .types = "A"});
    // Béla: a visit without a recorded nurse, and one of Júlia's.
    AddVisit({.apid = 2, .datum = QDate(2026, 3, 5), .types = "E"});
    AddVisit({.apid = 2, .datum = QDate(2026, 3, 10), .apolonoId = nagy_, .types = "E"});
    // Tamás: Ilona's, in April and on the last day of February.
    AddVisit({.apid = 3, .datum = QDate(2026, 4, 1), .apolonoId = kiss_, .types = "KG"});
    // The last day of February lies one day before the period, so it tests the lower bound just as
    // 1 April tests the upper one.
    AddVisit({.apid = 3, .datum = QDate(2026, 2, 28), .apolonoId = kiss_, .types = "A"});
    // The summary page prints this operator name, and the whole-year test looks for it there.
    merkunit::OperatorName = S("Példa Háziorvosi Bt.");
    merkunit::OperatorAddress = S("1111 Budapest, Fő utca 1.");
  }
  // Each line is flattened as apid|name|taj|span|A K G E|type total|visit count. The three-string
  // arg call fills %2 to %4 at once, so the numeric args that follow take %5 onward.
  static QStringList Lines(const nursingreport::Summary& s) {
    QStringList lines;
    for (const nursingreport::Line& l : s.lines)
      lines << QStringLiteral("%1|%2|%3|%4|%5 %6 %7 %8|%9|%10")
                   .arg(l.apid)
                   .arg(l.nev, l.taj, l.idotartam)
                   .arg(l.tipusA)
                   .arg(l.tipusK)
                   .arg(l.tipusG)
                   .arg(l.tipusE)
                   .arg(l.tipusOssz)
                   .arg(l.latOssz);
    return lines;
  }
  // Renders the totals as "A K G E|sum of marks|visits", for example "1 1 1 1|4|3" for Ilona's
  // March.
  static QString Totals(const nursingreport::Summary& s) {
    return QStringLiteral("%1 %2 %3 %4|%5|%6")
        .arg(s.totalA)
        .arg(s.totalK)
        .arg(s.totalG)
        .arg(s.totalE)
        .arg(s.Total())
        .arg(s.visits);
  }
  // The script records every message box shown, so a test can expect none or read the last one.
  testsupport::MessageScript script_;
};

TEST_F(ApjelTest, TheMonthsCountsPerNursedPatientForEachNurse) {
  // This row is planted before the build. Its absence afterwards shows that the work table is
  // emptied before it is filled, not appended to.
  platform::sql::Run(Db(), QStringLiteral("INSERT INTO apjel1 (apid, nev) VALUES (99, 'régi')"));
  const nursingreport::Summary ilona = nursingreport::Build(Db(), {2026, 2}, kiss_);
  // Anna's span runs from Ilona's first visit to her last. AK gives one A and one K, and the 31st
  // gives G. Béla gets only the nurseless visit on 5 March, because Júlia's visit on 10 March
  // belongs to her alone.
  EXPECT_EQ(Lines(ilona), QStringList({S("1|Őri Anna|111111110|03.03 - 03.31|1 1 1 0|3|2"),
                                       S("2|Kovács Béla|222222220|03.05 - 03.05|0 0 0 1|1|1")}));
  EXPECT_EQ(Totals(ilona), "1 1 1 1|4|3");
  // The work table holds this report's lines only.
  EXPECT_EQ(Rows("SELECT apid, idotartam, TIPUS_OSSZ, LAT_OSSZ FROM apjel1 ORDER BY apid"),
            QStringList({"1|03.03 - 03.31|3|2", "2|03.05 - 03.05|1|1"}));

  // Júlia sees Béla's nurseless visit as well as her own, so his span widens to 03.05 - 03.10 with
  // two E marks. Her build replaces Ilona's rows in the table.
  const nursingreport::Summary julia = nursingreport::Build(Db(), {2026, 2}, nagy_);
  EXPECT_EQ(Lines(julia), QStringList({S("2|Kovács Béla|222222220|03.05 - 03.10|0 0 0 2|2|2")}));
  EXPECT_EQ(Rows("SELECT apid FROM apjel1"), QStringList({"2"}));

  // The doctor's visit is nobody's: a nurse without visits gets zeros and no lines.
  const int nobody = AddNurse(S("Új Nővér"));
  // The nurseless visit would count for the new nurse too. With it gone, and the doctor's visit
  // counted for no one, every total drops to zero and the table is left empty.
  platform::sql::Run(Db(), QStringLiteral("DELETE FROM apolasok WHERE apolonoID IS NULL"));
  const nursingreport::Summary none = nursingreport::Build(Db(), {2026, 2}, nobody);
  EXPECT_TRUE(none.lines.empty());
  EXPECT_EQ(Totals(none), "0 0 0 0|0|0");
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM apjel1"), QStringList({"0"}));
}

TEST_F(ApjelTest, TheWholeYearCountsEveryMonthAndPrintsOnlyTheSummaryPage) {
  testsupport::ReportCapture capture;
  TApjelDlg form;
  // A January date proposes the previous year as a whole, so the combo shows the whole-year item.
  form.FormShow(QDate(2027, 1, 10));
  EXPECT_EQ(Child<QLineEdit>(form, "EvEdit")->text(), "2026");
  EXPECT_EQ(Child<QComboBox>(form, "HonapCombo")->currentText(), "--- teljes év ---");
  EXPECT_EQ(Child<QComboBox>(form, "DBLookupComboBox1")->currentText(), S("Kiss Ilona"));
  EXPECT_TRUE(form.PrintBtClick());
  ASSERT_EQ(capture.Jobs().size(), 1u);
  EXPECT_EQ(capture.DialogsShown(), 0);
  const platform::report::PreparedReport& r = capture.LastJob().report;
  ASSERT_EQ(r.pages.size(), 1u);
  EXPECT_EQ(r.pages[0].templateName, "Page2");
  const auto named = [&](const char* name) {
    const platform::report::Item* i = r.FindName(0, QString::fromLatin1(name));
    return i ? i->text : QStringLiteral("<none>");
  };
  EXPECT_NE(r.FindText(S("ÖSSZESÍTŐ LAP")), nullptr);
  EXPECT_NE(r.FindText(S("2026 év --- teljes év ---")), nullptr);
  EXPECT_NE(r.FindText(S("Ápoló neve: Kiss Ilona")), nullptr);
  EXPECT_NE(r.FindText(S("Példa Háziorvosi Bt.")), nullptr);
  // Anna, Béla (the visit without a nurse) and Tamás in February and April.
  EXPECT_EQ(named("Betegszam"), "3");
  // Five visits: Anna's two, Béla's one and Tamás's two. A comes from AK and Tamás's A, K from AK
  // and KG, G from G and KG, and E only from Béla's visit, giving 2+2+2+1=7.
  EXPECT_EQ(named("Latszam"), "5");
  const QStringList totals{named("Totala"), named("Totalk"), named("Totalg"), named("Totale"), named("Total")};
  EXPECT_EQ(totals, QStringList({"2", "2", "2", "1", "7"}));
  EXPECT_TRUE(script_.Messages().empty());
}

TEST_F(ApjelTest, AMonthsReportShowsTheListPageFirstInThePreview) {
  testsupport::ReportCapture capture;
  TApjelDlg form;
  form.FormShow(QDate(2026, 4, 2));
  EXPECT_EQ(Child<QComboBox>(form, "HonapCombo")->currentText(), S("Március"));
  // The view button only previews, so no print job is captured.
  EXPECT_TRUE(form.MegnezBtnClick());
  ASSERT_EQ(capture.Previews().size(), 1u);
  EXPECT_TRUE(capture.Jobs().empty());
  const platform::report::PreparedReport& r = capture.Previews().back().report;
  ASSERT_EQ(r.pages.size(), 2u);
  const QStringList page1 = r.Texts(0);
  EXPECT_TRUE(page1.contains(S("KIMUTATÁS")));
  EXPECT_TRUE(page1.contains(S("2026 év Március")));
  const qsizetype anna = page1.indexOf(S("Őri Anna"));
  ASSERT_GE(anna, 0);
  // The list page prints each line's fields as separate texts in the same order as Lines above:
  // name, taj, span, the four type counts, the mark total and the visit count.
  EXPECT_EQ(page1.mid(anna, 9), QStringList({S("Őri Anna"), "111111110", "03.03 - 03.31", "1", "1", "1", "0", "3", "2"}));
  EXPECT_TRUE(r.Texts(1).contains(S("ÖSSZESÍTŐ LAP")));
}

TEST_F(ApjelTest, AYearThatIsNotANumberBuildsNothing) {
  testsupport::ReportCapture capture;
  TApjelDlg form;
  form.FormShow(QDate(2026, 4, 2));
  Child<QLineEdit>(form, "EvEdit")->setText("20x6");
  // The year is parsed before any build, so a bad year ends the action with a single message and
  // no job.
  EXPECT_FALSE(form.PrintBtClick());
  ASSERT_EQ(script_.Messages().size(), 1u);
  EXPECT_EQ(script_.Last().text, S("Az év nem szám: adjon meg egy négyjegyű évet!"));
  EXPECT_TRUE(capture.Jobs().empty());
}

TEST_F(ApjelTest, ASecondBuildWaitsUntilTheFirstHasReadItsLines) {
  // A build in progress on another workstation: its line written, not yet committed.
  QSqlDatabase first = testsupport::OpenConnection(QStringLiteral("apjel_first"), kNursingDb);
  // The open transaction holds the work table as another workstation's unfinished build would,
  // with its row for apid 77 not yet visible to others.
  ASSERT_TRUE(first.transaction());
  platform::sql::Exec(first, QStringLiteral("DELETE FROM apjel1"));
  platform::sql::Exec(first, QStringLiteral("INSERT INTO apjel1 (apid, nev) VALUES (77, 'másik')"));
  // The lambda runs on the second workstation's own connection. It captures this copy of the id
  // rather than the fixture.
  const int kiss = kiss_;
  testsupport::OtherWorkstation<QStringList> second(
      QStringLiteral("apjel_second"), QString::fromLatin1(kNursingDb), [kiss](const QSqlDatabase& db) {
        QStringList apids;
        for (const nursingreport::Line& l : nursingreport::Build(db, {2026, 2}, kiss).lines)
          apids << QString::number(l.apid);
        return apids;
      });
  // The second build must be seen waiting before the first commits. Otherwise the test would not
  // prove that it waited at all.
  ASSERT_TRUE(second.WaitUntilBlocked());
  ASSERT_TRUE(first.commit());
  // The handle is dropped before the connection is closed by name, because Qt removes a named
  // connection cleanly only when no QSqlDatabase still refers to it.
  first = QSqlDatabase();
  testsupport::CloseConnection(QStringLiteral("apjel_first"));
  // After the wait, the second build finds the committed row for apid 77 and still replaces it, so
  // both its result and the table hold only its own lines.
  EXPECT_EQ(second.Result(), QStringList({"1", "2"}));
  EXPECT_EQ(Rows("SELECT apid FROM apjel1 ORDER BY apid"), QStringList({"1", "2"}));
}

}  // namespace
}  // namespace nursingtest
