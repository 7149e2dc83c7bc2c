// The lab-value entry: the test list under its group bands, the search by first letters, and the
// lines the filled values give the open findings dialog's new finding.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "patients/findings/findingsfixture.h"
#include "patients/findings/leletdlg.h"
#include "patients/lab/laborbeviteldlg.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"
#include "support/messagescript.h"

using testsupport::Child;

namespace laborbevitetest {

class LabEntry : public findingstest::FindingsFixture {
 protected:
  void SetUp() override {
    FindingsFixture::SetUp();
    platform::ui::GridBeep = [this] { ++beeps_; };
  }
  void TearDown() override {
    platform::ui::GridBeep = nullptr;
    FindingsFixture::TearDown();
  }
  // The test list, or the blood count ("VerkepGrid").
  static QTableWidget* Grid(const TLaborbevitelDlg& dlg, const char* name = "LaborbevitelGrid") {
    return Child<QTableWidget>(dlg, name);
  }
  static int RowOf(const TLaborbevitelDlg& dlg, const QString& name) {
    const QTableWidget* grid = Grid(dlg);
    for (int r = 0; r < grid->rowCount(); ++r)
      if (grid->item(r, 0) && grid->item(r, 0)->text() == name) return r;
    return -1;
  }
  int beeps_ = 0;
  testsupport::MessageScript messages_;
};

TEST_F(LabEntry, GroupsShowAsBandsAboveTheirTestsByName) {
  TLaborbevitelDlg dlg;
  dlg.FormShow();
  const auto& rows = dlg.Labor();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].Flag, labentry::kBandFlag);
  EXPECT_EQ(Grid(dlg)->item(0, 0)->text(), QString::fromUtf8("Kémia-immunkémia"));
  EXPECT_EQ(Grid(dlg)->columnSpan(0, 0), 3);
  EXPECT_FALSE(Grid(dlg)->item(0, 1)->flags() & Qt::ItemIsEditable);
  int lastGroup = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].Flag == labentry::kBandFlag) {
      EXPECT_GT(rows[i].Csoport, lastGroup);
      lastGroup = rows[i].Csoport;
      EXPECT_EQ(rows[i - 1].Flag, labentry::kTestFlag);  // every band has its tests
    } else if (rows[i - 1].Flag == labentry::kTestFlag) {
      EXPECT_EQ(rows[i].Csoport, rows[i - 1].Csoport);
      EXPECT_LT(QString::localeAwareCompare(rows[i - 1].Vizsgalat, rows[i].Vizsgalat), 0);
    }
  }
  EXPECT_EQ(Grid(dlg, "VerkepGrid")->rowCount(), 6);
  EXPECT_EQ(Grid(dlg, "VerkepGrid")->item(0, 0)->text(), "Fvs");
}

TEST_F(LabEntry, TypingInTheNameColumnFindsTheTestAndBeepsOnAMiss) {
  TLaborbevitelDlg dlg;
  dlg.FormShow();
  dlg.LaborbevitelGridKeyPress(u'k');
  dlg.LaborbevitelGridKeyPress(u'R');
  EXPECT_EQ(Child<QLineEdit>(dlg, "Keresomezo")->text(), "kR");
  EXPECT_EQ(Grid(dlg)->currentRow(), RowOf(dlg, "Kreatinin"));
  dlg.LaborbevitelGridKeyPress(u'x');  // no "krx...": taken back
  EXPECT_EQ(beeps_, 1);
  EXPECT_EQ(Child<QLineEdit>(dlg, "Keresomezo")->text(), "kR");
  EXPECT_EQ(Grid(dlg)->currentRow(), RowOf(dlg, "Kreatinin"));
  dlg.LaborbevitelGridKeyPress(u'\b');
  dlg.LaborbevitelGridKeyPress(u'\b');
  EXPECT_EQ(Grid(dlg)->currentRow(), 0);  // an empty search goes to the first row
  dlg.LaborbevitelGridKeyPress(u'h');
  EXPECT_EQ(Grid(dlg)->currentRow(), RowOf(dlg, QString::fromUtf8("Húgysav")));  // the first "h" in list order
  dlg.LaborbevitelGridKeyPress(u'B');
  EXPECT_EQ(Grid(dlg)->currentRow(), RowOf(dlg, "HbA1c"));
  // Entering another column starts a new search.
  Grid(dlg)->setCurrentCell(Grid(dlg)->currentRow(), 1);
  EXPECT_TRUE(Child<QLineEdit>(dlg, "Keresomezo")->text().isEmpty());
}

TEST_F(LabEntry, FilledValuesGoIntoTheNewFindingBloodCountFirst) {
  TLeletDlg findings(patientId_);
  LeletDlg = &findings;
  findings.FormShow();
  Child<QPlainTextEdit>(findings, "LeletMemo")->setPlainText("Kontroll");
  TLaborbevitelDlg dlg;
  dlg.FormShow();
  Grid(dlg)->item(RowOf(dlg, "Kreatinin"), 1)->setText(" 88 ");
  Grid(dlg)->item(RowOf(dlg, "HBsAg"), 1)->setText("negatív");  // no unit
  Grid(dlg)->item(RowOf(dlg, "Nátrium"), 1)->setText("   ");     // blank: left out
  Grid(dlg, "VerkepGrid")->item(2, 1)->setText("140");
  Grid(dlg, "VerkepGrid")->item(3, 1)->setText("0,42");
  Grid(dlg, "VerkepGrid")->item(3, 2)->setText("");  // the unit can be changed, here cleared
  dlg.BemasolBtnClick();
  LeletDlg = nullptr;
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(Child<QPlainTextEdit>(findings, "LeletMemo")->toPlainText(),
            QString::fromUtf8("Kontroll\nHgb: 140 g/l\nHtk: 0,42\nKreatinin: 88 umol/l\nHBsAg: negatív"));
}

}  // namespace laborbevitetest
