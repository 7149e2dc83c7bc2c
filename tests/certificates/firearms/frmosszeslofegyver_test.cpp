// The list of a patient's firearms examinations: the newest chosen, the place of birth required
// before a new one, printing the chosen one (which closes the list), deleting after the question.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableView>

#include "certificates/firearms/firearmsfixture.h"
#include "certificates/firearms/firearmsstore.h"
#include "certificates/firearms/frmosszeslofegyver.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"

namespace firearmstest {
namespace {

using testsupport::Child;

// Fixture for the list of a patient's examinations, with a helper that stores one and one that
// reaches its grid.
class FrmOsszesLofegyverTest : public FirearmsFixture {
 protected:
  // The document number "DOC" plus yyyyMMdd lets print checks tell which examination was printed.
  // Validity is set to five years after the date, and the new id is returned.
  int Store(int id, const QDate& day, bool fit) {
    firearmsstore::Examination e;
    e.betegid = id;
    e.datum = day;
    e.okirat = QStringLiteral("DOC") + day.toString(QStringLiteral("yyyyMMdd"));
    e.alkalmas = fit;
    e.alkErvenyes = day.addYears(5);
    return firearmsstore::StoreExamination(Db(), e);
  }
  static platform::ui::DataGrid* Grid(TfrmOsszesLofegyver& d) {
    // dynamic_cast yields null if "smCegek" is not a DataGrid.
    return dynamic_cast<platform::ui::DataGrid*>(Child<QTableView>(d, "smCegek"));
  }
};

TEST_F(FrmOsszesLofegyverTest, ListsThePatientsExaminationsByDateWithTheNewestChosen) {
  const int id = AddPatient(QDate(1980, 1, 1));
  Store(id, QDate(2025, 6, 2), true);
  Store(id, QDate(2024, 3, 1), false);
  Store(AddPatient(QDate(1970, 1, 1)), QDate(2026, 1, 1), true);
  testsupport::MakePatientCurrent(Db(), id);
  TfrmOsszesLofegyver d;
  d.FormShow();
  // Only the current patient's two examinations are listed, not the other patient's.
  ASSERT_EQ(Grid(d)->Model()->RowCount(), 2);
  ASSERT_TRUE(d.CurrentExamination());
  EXPECT_EQ(d.CurrentExamination()->datum, QDate(2025, 6, 2));
  for (const char* button : {"btnNezet", "PrintBtn", "TorolBtn"}) EXPECT_TRUE(Child<QPushButton>(d, button)->isEnabled());
}

TEST_F(FrmOsszesLofegyverTest, ANewExaminationNeedsThePlaceOfBirth) {
  // A place of birth of only spaces counts as missing.
  AddPatient(QDate(1980, 1, 1), QStringLiteral("  "));
  TfrmOsszesLofegyver d;
  d.FormShow();
  // With no examinations, the view, print and delete buttons are disabled.
  for (const char* button : {"btnNezet", "PrintBtn", "TorolBtn"}) EXPECT_FALSE(Child<QPushButton>(d, button)->isEnabled());
  d.UjBtnClick();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, S("Előbb rögzítse a beteg születési helyét\ra Törzsadatok programrészben!"));
  EXPECT_EQ(messages_.Last().caption, S("Hiányzó adat!"));
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
}

TEST_F(FrmOsszesLofegyverTest, PrintingTheChosenExaminationClosesTheList) {
  const int id = AddPatient(QDate(1980, 1, 1));
  Store(id, QDate(2024, 3, 1), true);
  Store(id, QDate(2025, 6, 2), false);
  TfrmOsszesLofegyver d;
  d.FormShow();
  // Row 0 holds the 2024-03-01 examination, as the printed fields show, though the newer one was
  // chosen on opening.
  Grid(d)->SetCurrentRow(0);
  messages_.SetCtrlHeld(true);
  Child<QPushButton>(d, "PrintBtn")->click();
  // Printing accepts the list dialog, which closes it.
  EXPECT_EQ(d.result(), QDialog::Accepted);
  const auto& job = printed_.LastJob();
  EXPECT_TRUE(job.job.dialogShown);
  EXPECT_EQ(job.report.FindName(0, "Datum")->text, "2024.03.01");
  EXPECT_EQ(job.report.FindName(0, "AlkErvenyes")->text, "2029.03.01");
  EXPECT_EQ(job.report.FindName(0, "Okirat")->text, "DOC20240301");
  EXPECT_EQ(job.report.FindName(0, "Nev")->text, S("Lövész Lóránt"));
  EXPECT_EQ(job.report.FindName(0, "Lakcim")->text, S("7621 Pécs, Fő utca 2."));
  EXPECT_NE(job.report.FindName(0, "liAlkalmas"), nullptr);
}

TEST_F(FrmOsszesLofegyverTest, DeletingAsksFirstAndTheLastRowLeavesTheListEmpty) {
  const int id = AddPatient(QDate(1980, 1, 1));
  Store(id, QDate(2024, 3, 1), true);
  TfrmOsszesLofegyver d;
  d.FormShow();
  // Answering No to the question deletes nothing.
  messages_.No();
  d.TorolBtnClick();
  EXPECT_EQ(messages_.Last().text, S("Valóban töröljük a kijelölt alkalmassági vizsgálatot?"));
  EXPECT_EQ(messages_.Last().caption, S("Törlés?"));
  EXPECT_EQ(firearmsstore::PatientExaminations(Db(), id).size(), 1u);
  messages_.Yes();
  d.TorolBtnClick();
  EXPECT_TRUE(firearmsstore::PatientExaminations(Db(), id).empty());
  // Deleting the last row leaves the grid empty and disables delete.
  EXPECT_EQ(Grid(d)->Model()->RowCount(), 0);
  EXPECT_FALSE(Child<QPushButton>(d, "TorolBtn")->isEnabled());
}

}  // namespace
}  // namespace firearmstest
