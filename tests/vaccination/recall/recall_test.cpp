// The recall list: the window's edges ahead and back, the four weeks between the 2-, 3- and
// 4-month doses, a recorded dose hiding its slot, the order by label; departed and ambulant
// patients never listed; the dialog's list and printout.
#include <gtest/gtest.h>

#include <QSpinBox>

#include "core/adatok.h"
#include "platform/sql/sql.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/text.h"
#include "vaccination/recall/oltandokdlg.h"
#include "vaccination/recall/recalllist.h"
#include "vaccination/vaccfixture.h"

namespace recalltest {

using testsupport::S;

const QDate kToday(2026, 12, 14);

// The due dates listed for the child under the label.
std::vector<QDate> DueFor(const std::vector<recalllist::Entry>& entries, const QString& name, const char* label) {
  std::vector<QDate> due;
  for (const recalllist::Entry& e : entries)
    if (e.nev == name && e.oltas == S(label)) due.push_back(e.esedekes);
  return due;
}

TEST(RecallList, TheWindowTakesSevenDaysAheadAndNinetyBackBothIncluded) {
  struct Case {
    const char* name;
    QDate twoMonths;  // the 2-month slot's day
    bool listed;
  };
  const Case cases[] = {
      {"in 7 days", kToday.addDays(7), true},
      {"in 8 days", kToday.addDays(8), false},
      {"90 days ago", kToday.addDays(-90), true},
      {"91 days ago", kToday.addDays(-91), false},
  };
  for (const Case& c : cases) {
    const schedule::Child child{1, QString::fromLatin1(c.name), {}, c.twoMonths.addMonths(-2), {}};
    ASSERT_EQ(schedule::SlotDate(schedule::Slots()[0], child.birth), c.twoMonths) << c.name;
    const auto entries = recalllist::Build({child}, {}, kToday, recalllist::kDefaultAhead, recalllist::kDefaultBack);
    EXPECT_EQ(DueFor(entries, child.name, " 2 hó").size(), c.listed ? 1u : 0u) << c.name;
  }
}

TEST(RecallList, TheThreeAndFourMonthDosesWaitFourWeeksAfterTheDoseBeforeAndARecordedDoseHidesThem) {
  const struct {
    const char* label;
    const char* labelBefore;
    int code;  // the slot's dose; the one before is code - 1
    QDate birth;
  } cases[] = {
      // The slot's day is 2026-12-20, the day of the dose before 2026-11-20: both in the window.
      {" 3 hó", " 2 hó", 4, QDate(2026, 9, 20)},
      {" 4 hó", " 3 hó", 5, QDate(2026, 8, 20)},
  };
  for (const auto& slot : cases) {
    const schedule::Child child{1, QStringLiteral("Kis Ábel"), {}, slot.birth, {}};
    auto listFor = [&](const schedule::Doses& doses, const char* label) {
      return DueFor(recalllist::Build({child}, doses, kToday, 7, 90), child.name, label);
    };
    auto before = [&](const QDate& day) {
      schedule::Doses doses;
      doses.Add(1, slot.code - 1, day);
      return doses;
    };
    // No dose yet: due on the slot's day.
    EXPECT_EQ(listFor({}, slot.label), std::vector<QDate>({QDate(2026, 12, 20)})) << slot.label;
    // The dose before 24 days ago: due four weeks after it, which is within the days ahead.
    EXPECT_EQ(listFor(before(QDate(2026, 11, 20)), slot.label), std::vector<QDate>({QDate(2026, 12, 18)})) << slot.label;
    // 21 days ago the fourth week ends beyond the days ahead: not listed yet.
    EXPECT_TRUE(listFor(before(QDate(2026, 11, 23)), slot.label).empty()) << slot.label;
    EXPECT_EQ(listFor(before(QDate(2026, 11, 22)), slot.label), std::vector<QDate>({QDate(2026, 12, 20)})) << slot.label;
    // The slot's dose recorded without the one before: never listed for it.
    schedule::Doses own;
    own.Add(1, slot.code, QDate(2026, 12, 1));
    EXPECT_TRUE(listFor(own, slot.label).empty()) << slot.label;
    EXPECT_EQ(listFor(own, slot.labelBefore).size(), 1u) << slot.label;
  }
}

TEST(RecallList, EntriesAreGroupedByLabelInTheScheduleOrder) {
  const std::vector<schedule::Child> children = {
      {1, QStringLiteral("Hat Éves"), {}, kToday.addMonths(-72), {}},
      {2, QStringLiteral("Tizenkét Hó"), {}, kToday.addMonths(-12), {}},
      {3, QStringLiteral("Két Hó"), {}, kToday.addMonths(-2), {}},
  };
  QStringList labels;
  for (const recalllist::Entry& e : recalllist::Build(children, {}, kToday, 7, 90)) labels << e.oltas;
  EXPECT_EQ(labels, QStringList({S(" 2 hó"), S("12 hó"), S("6 év")}));
}

class RecallDialog : public vacctest::VaccinationFixture {
 protected:
  static void Add(const char* name, const QDate& birth, int departed, const QVariant& amb) {
    platform::sql::Run(Adat(),
                       QStringLiteral("INSERT INTO beteg (NEV, SZULDATUM, tavozott, AMB, Irszam, CIM) "
                                      "VALUES (?, ?, ?, ?, '7622', 'Pécs, Fő u. 1.')"),
                       {S(name), birth, departed, amb});
  }
};

TEST_F(RecallDialog, DepartedAndAmbulantChildrenAreNeverListedAndTheListPrints) {
  const QDate birth = QDate::currentDate().addMonths(-2);
  Add("Itt Maradt", birth, 0, QVariant());
  Add("Elköltözött", birth, 1, QVariant());
  Add("Ambuláns", birth, 0, QStringLiteral("A"));
  merkunit::ListPrinterIndex = 0;
  merkunit::OperatorName = QStringLiteral("Minta Praxis");
  testsupport::MessageScript messages;
  testsupport::ReportCapture capture;
  TOltandokDlg d;
  d.FormShow();
  auto* grid = testsupport::Child<platform::ui::DataGrid>(d, "ListaGrid");
  ASSERT_EQ(grid->Model()->RowCount(), 1);
  EXPECT_EQ(grid->Model()->Value(0, "Nev").toString(), S("Itt Maradt"));
  EXPECT_EQ(grid->Model()->Value(0, "cim").toString(), S("7622 Pécs, Fő u. 1."));
  EXPECT_EQ(testsupport::Child<QSpinBox>(d, "DeltaElore")->value(), 7);
  EXPECT_EQ(testsupport::Child<QSpinBox>(d, "DeltaVissza")->value(), 90);
  ASSERT_TRUE(d.PrintBtnClick());
  QStringList texts;
  for (const auto& item : capture.LastJob().report.pages.at(0).items) texts << item.text;
  EXPECT_TRUE(texts.contains(S("Itt Maradt")));
  EXPECT_TRUE(texts.contains(S("Oltásra behívandók")));
  EXPECT_EQ(capture.LastJob().job.printerIndex, 0);
}

}  // namespace recalltest
