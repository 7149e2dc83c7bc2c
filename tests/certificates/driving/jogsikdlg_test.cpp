// The patient's examination list: its rows and detail panel, the birth-place check before a new
// examination, printing and deleting the chosen row.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "certificates/driving/boatsign.h"
#include "certificates/driving/drivingfixture.h"
#include "certificates/driving/drivingstore.h"
#include "certificates/driving/jogsikdlg.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/visitcontext.h"

using drivingrules::ExamKind;
using testsupport::Child;
using testsupport::S;

namespace drivingtest {
namespace {

// Fixture for the examination-list dialog: a visit dated 2026-05-07 is open, message boxes answer
// from a script, and printed reports are captured instead of printed.
class JogsikDlgTest : public DrivingFixture {
 protected:
  // Stores one examination for patient `id` and returns what DrivingFixture::Store returns. Boat
  // kinds get group 1 and others group 2, and the next examination falls five years after `day`;
  // for example, 2024-03-01 gives 2029-03-01, which the first test reads back in "Kov".
  int Store(int id, ExamKind kind, const QDate& day, int alkalmas, const QString& feltetel = {}) {
    drivingstore::Examination e;
    e.betegID = id;
    e.kind = kind;
    e.datum = day;
    e.alkalmas = alkalmas;
    e.feltetel = feltetel;
    e.szigsz = QStringLiteral("123456AB");
    e.csoport = drivingrules::IsBoat(kind) ? 1 : 2;
    e.kovvizsg = day.addYears(5);
    return DrivingFixture::Store(e);
  }
  // The dynamic_cast yields nullptr when "KorabbiGrid" is not a DataGrid, which is why the first
  // test asserts non-null before using it.
  static platform::ui::DataGrid* Grid(TJogsikDlg& d) {
    return dynamic_cast<platform::ui::DataGrid*>(Child<QTableView>(d, "KorabbiGrid"));
  }
  testsupport::OpenVisitContext visit_{{.date = QDate(2026, 5, 7)}};
  testsupport::MessageScript messages_;
  testsupport::ReportCapture printed_;
};

// The other patient's newer row must not appear. Rows come oldest first, so the 2025 boat row is
// last and chosen. The group field is hidden for the boat row and shown for the licence row.
TEST_F(JogsikDlgTest, ListsThePatientsExaminationsWithTheNewestChosen) {
  const int id = AddCurrent();
  const int other = AddPerson({.nev = S("Más Márton")});
  Store(other, ExamKind::Licence, QDate(2026, 1, 1), drivingrules::kFit);
  Store(id, ExamKind::Licence, QDate(2024, 3, 1), drivingrules::kFitWithRestriction, S("01. 01. szemüveg"));
  Store(id, ExamKind::Boat, QDate(2025, 6, 2), drivingrules::kUnfit);

  TJogsikDlg d;
  d.FormShow();
  platform::ui::DataGrid* grid = Grid(d);
  ASSERT_NE(grid, nullptr);
  // Two rows, not three: the 2026 examination belongs to the other person.
  ASSERT_EQ(grid->Model()->RowCount(), 2);
  EXPECT_EQ(grid->CurrentRow(), 1);
  EXPECT_TRUE(boatsign::IsBoatRow(*grid, 1));
  EXPECT_FALSE(boatsign::IsBoatRow(*grid, 0));
  EXPECT_EQ(Child<QComboBox>(d, "ComboBox1")->currentText(), "Nem alkalmas");
  EXPECT_TRUE(Child<QLineEdit>(d, "CsopEdit")->isHidden());
  EXPECT_TRUE(Child<QPushButton>(d, "PrintBtn")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(d, "TorolBtn")->isEnabled());

  grid->SetCurrentRow(0);
  EXPECT_EQ(Child<QComboBox>(d, "ComboBox1")->currentText(), S("Alkalmas korlátozással"));
  EXPECT_EQ(Child<QPlainTextEdit>(d, "DBMemo1")->toPlainText(), S("01. 01. szemüveg"));
  // The stored next date, 2024.03.01 plus five years.
  EXPECT_EQ(Child<QLineEdit>(d, "Kov")->text(), "2029.03.01");
  EXPECT_EQ(Child<QLineEdit>(d, "CsopEdit")->text(), "2");
  EXPECT_FALSE(Child<QLineEdit>(d, "CsopEdit")->isHidden());
}

// An empty list leaves the verdict combo with no item, index -1, and both row actions disabled.
TEST_F(JogsikDlgTest, WithoutExaminationsNothingCanBePrintedOrDeleted) {
  AddCurrent();
  TJogsikDlg d;
  d.FormShow();
  EXPECT_EQ(Child<QComboBox>(d, "ComboBox1")->currentIndex(), -1);
  EXPECT_FALSE(Child<QPushButton>(d, "PrintBtn")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(d, "TorolBtn")->isEnabled());
}

// A birth place of only spaces counts as missing, and both the licence button and the boat button
// refuse with the same warning.
TEST_F(JogsikDlgTest, ANewExaminationOfEitherKindNeedsTheBirthPlace) {
  AddCurrent({.szulhely = QStringLiteral("   ")});
  TJogsikDlg d;
  d.FormShow();
  d.UjBtnClick();
  d.HajozasiBtnClick();
  // One message per button; neither opens an examination.
  ASSERT_EQ(messages_.Messages().size(), 2u);
  for (const platform::ui::Message& m : messages_.Messages()) {
    EXPECT_EQ(m.text, S("Előbb rögzítse a beteg születési helyét\ra Törzsadatok programrészben!"));
    EXPECT_EQ(m.caption, S("Hiányzó adat!"));
    EXPECT_EQ(m.icon, platform::ui::Icon::Warning);
  }
}

// The report layout follows the kind of the current row: the newest, boat row prints frxHajo, and
// row 0 prints frxJogsi with that row's date. A Yes is queued before each print.
TEST_F(JogsikDlgTest, PrintsTheChosenExaminationOnItsOwnLayout) {
  const int id = AddCurrent();
  Store(id, ExamKind::Licence, QDate(2024, 3, 1), drivingrules::kFit);
  Store(id, ExamKind::Boat, QDate(2025, 6, 2), drivingrules::kFit);
  TJogsikDlg d;
  d.FormShow();
  messages_.Yes();
  ASSERT_TRUE(d.PrintBtnClick());
  EXPECT_EQ(printed_.LastJob().report.name, "frxHajo");
  Grid(d)->SetCurrentRow(0);
  messages_.Yes();
  ASSERT_TRUE(d.PrintBtnClick());
  EXPECT_EQ(printed_.LastJob().report.name, "frxJogsi");
  EXPECT_EQ(printed_.LastJob().report.FindName(0, "Datum")->text, "2024.03.01");
}

// A No keeps both rows. Each Yes deletes the current, newest row. The patient's Jogsierv stays
// 2031-05-07, the deleted 2026-05-07 examination plus five years, rather than 2029-03-01 from the
// remaining row.
TEST_F(JogsikDlgTest, DeletingAsksFirstAndLeavesTheValidityInThePatientsRow) {
  const int id = AddCurrent();
  Store(id, ExamKind::Licence, QDate(2024, 3, 1), drivingrules::kFit);
  Store(id, ExamKind::Licence, QDate(2026, 5, 7), drivingrules::kFit);
  TJogsikDlg d;
  d.FormShow();
  messages_.No();
  d.TorolBtnClick();
  EXPECT_EQ(messages_.Last().text, S("Valóban töröljük a kijelölt alkalmassági vizsgálatot?"));
  EXPECT_EQ(messages_.Last().caption, S("Törlés?"));
  EXPECT_EQ(Rows(id), 2);
  messages_.Yes();
  d.TorolBtnClick();
  EXPECT_EQ(Rows(id), 1);
  EXPECT_EQ(drivingstore::PatientExaminations(Db(), id).front().datum, QDate(2024, 3, 1));
  // Still the deleted examination's validity, not one recomputed from the 2024 row.
  EXPECT_EQ(Jogsierv(id), QDate(2031, 5, 7));
  messages_.Yes();
  d.TorolBtnClick();
  EXPECT_EQ(Rows(id), 0);
  // With the last row gone, deleting is disabled again.
  EXPECT_FALSE(Child<QPushButton>(d, "TorolBtn")->isEnabled());
}

}  // namespace
}  // namespace drivingtest
