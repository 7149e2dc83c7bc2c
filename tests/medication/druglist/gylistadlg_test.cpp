// The drug-list picker offscreen: the pages of each caller's mode, what a choice gives back (and
// that cancelling gives nothing), and locating by typing with a beep.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "core/merkroutines.h"
#include "medication/druglist/gylistadlg.h"
#include "medication/medfixture.h"
#include "medication/selection/drugtabgrids.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/programdir.h"

namespace gylistadlg_test {

using namespace gylista;
using drugtabgrids::PickerGrid;
using testsupport::Child;

// Each test gets a temporary program directory whose grids.ini holds the grid layouts, and a fixed
// 1280x1024 work area. The drugs with codes starting 99 and all magistral rows are deleted before
// the known rows are inserted, so leftovers never meet the inserts. GridBeep is redirected to
// count beeps.
class DrugListPicker : public medtest::MedicationFixture {
 protected:
  void SetUp() override {
    platform::ui::SetGridLayoutFile(programDir_.File("grids.ini"));
    merkunit::SetWorkArea(QRect(0, 0, 1280, 1024));
    Exec(Torzs(), "DELETE FROM Gyinfo WHERE OEP_TTT LIKE '99%'");
    Exec(Adat(), "DELETE FROM magi");
    // The first name carries two trailing blanks, which the default mode's choice trims.
    Exec(Adat(), "INSERT INTO magi (MAGINEVE) VALUES ('Zinkes kenőcs  '), ('Bórvizes borogatás')");
    // Names starting with "asp" in both cases, a narcotic with trailing blanks, and a name far
    // beyond the first page of the list.
    AddDrug("990000001", "aspartam", "20x");
    AddDrug("990000002", "ASPIRIX 500 mg", "10x");
    AddDrug("990000003", "Morfix 10 mg  ", "10x");
    AddDrug("990000004", "Zzzyx 1 mg", "30x");
    platform::ui::GridBeep = [this] { ++beeps_; };
  }
  void TearDown() override {
    // The form goes first, while the beep hook still points at this fixture.
    form_.reset();
    platform::ui::GridBeep = nullptr;
    merkunit::SetWorkArea({});
    platform::ui::SetGridLayoutFile({});
  }
  static void AddDrug(const char* ttt, const char* name, const char* kisz) {
    Exec(Torzs(), "INSERT INTO Gyinfo (OEP_TTT, TIPUS, GYNEV, KISZ, HATOANYAG) VALUES (?, 'G', ?, ?, 'x')",
         {QString::fromUtf8(ttt), QString::fromUtf8(name), QString::fromUtf8(kisz)});
  }
  // Assigning form_ destroys any previous dialog. Processing events lets the show take effect
  // before the test looks at the pages.
  TGylistaDlg& Open(Mode mode = Mode::Default) {
    form_ = std::make_unique<TGylistaDlg>(mode);
    form_->show();
    QApplication::processEvents();
    return *form_;
  }
  // Each character goes to the page's grid as one key press; a backspace is sent as the \b
  // character.
  void Type(int page, const QString& keys) {
    for (QChar k : keys) form_->GridKeyPress(page, k);
  }
  // Reads the record under the grid's current row through its model, so checks follow whatever row
  // typing or a case's choose step left current.
  QSqlRecord Current(int page) const {
    platform::ui::DataGrid* g = PickerGrid(form_, page);
    return g->Model()->Record(g->CurrentRow());
  }

  testsupport::TempProgramDir programDir_;
  testsupport::MessageScript messages_;
  std::unique_ptr<TGylistaDlg> form_;
  int beeps_ = 0;
};

TEST_F(DrugListPicker, EachModeShowsItsPagesAndStartsOnItsPage) {
  struct Case {
    const char* name;
    Mode mode;
    QVector<int> pages;
    int first;
  };
  // Modes differ in which pages are shown and which page is active first. The magistral-ingredient
  // mode shows drugs and raw materials but starts on raw materials.
  const Case cases[] = {
      {"public-healthcare medical aid", Mode::Kgy, {pgMedicalAids}, pgMedicalAids},
      {"magistral ingredient", Mode::MagiIngredient, {pgDrugs, pgRawMaterials}, pgRawMaterials},
      {"narcotic", Mode::Narcotic, {pgDrugs}, pgDrugs},
      {"default", Mode::Default, {pgDrugs, pgFormulas, pgMagistral, pgMedicalAids, pgRawMaterials}, pgDrugs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGylistaDlg& f = Open(c.mode);
    EXPECT_EQ(f.windowTitle(), "Gyógyszerlista");
    EXPECT_EQ(f.VisibleTabPages(), c.pages);
    for (int p = 0; p < kPageCount; ++p) {
      EXPECT_EQ(f.IsTabShown(p), c.pages.contains(p)) << p;
      // Every shown page has its rows; the others are never read.
      EXPECT_EQ(PickerGrid(f, p)->Model()->RowCount() > 0, c.pages.contains(p)) << p;
    }
    EXPECT_EQ(f.ActivePage(), c.first);
    // The first shown page's tab is the leftmost one.
    EXPECT_EQ(Child<QTabWidget>(f, "PageControl1")->tabBar()->tabRect(c.pages.first()).left(), 0);
    // Destroyed before the next case, so each mode is checked on a new dialog.
    form_.reset();
  }
}

TEST_F(DrugListPicker, EachModeGivesBackItsChoiceAndCancelGivesNothing) {
  struct Case {
    const char* name;
    Mode mode;
    int page;
    std::function<void()> choose;  // moves to the row
    // The name and the code given back (no code in the modes that have none).
    std::function<QStringList(const QSqlRecord&)> expected;
  };
  // Reads one field of the row as a string.
  const auto name = [](const QSqlRecord& r, const char* f) { return r.value(QLatin1String(f)).toString(); };
  // Cases without a choose step stay on the first row, and their expectation is read from that
  // row. A drug choice appends the packaging after the name in the magistral-ingredient and
  // default modes. The narcotic mode keeps the trailing blanks. Only the medical-aid and
  // magistral-ingredient modes give back a code.
  const Case cases[] = {
      {"medical aid for the application", Mode::Kgy, pgMedicalAids, [] {},
       [&](const QSqlRecord& r) { return QStringList{name(r, "OEP_NEV"), name(r, "OEP_ISO")}; }},
      {"ingredient from the drugs", Mode::MagiIngredient, pgDrugs, [this] { Type(pgDrugs, "morf"); },
       [](const QSqlRecord&) { return QStringList{"Morfix 10 mg   10x", "990000003"}; }},
      {"ingredient from the raw materials", Mode::MagiIngredient, pgRawMaterials, [] {},
       [&](const QSqlRecord& r) { return QStringList{name(r, "GYNEV").trimmed(), name(r, "OEP_TTT")}; }},
      {"narcotic, untrimmed", Mode::Narcotic, pgDrugs, [this] { Type(pgDrugs, "morf"); },
       [](const QSqlRecord&) { return QStringList{"Morfix 10 mg  ", ""}; }},
      {"default, drug", Mode::Default, pgDrugs, [this] { Type(pgDrugs, "morf"); },
       [](const QSqlRecord&) { return QStringList{"Morfix 10 mg   10x", ""}; }},
      {"default, formula", Mode::Default, pgFormulas, [] {},
       [&](const QSqlRecord& r) { return QStringList{name(r, "GYfullNEV").trimmed(), ""}; }},
      {"default, raw material", Mode::Default, pgRawMaterials, [] {},
       [&](const QSqlRecord& r) { return QStringList{name(r, "GYNEV").trimmed(), ""}; }},
      {"default, magistral, trimmed", Mode::Default, pgMagistral, [this] { Type(pgMagistral, "z"); },
       [](const QSqlRecord&) { return QStringList{"Zinkes kenőcs", ""}; }},
      {"default, medical aid", Mode::Default, pgMedicalAids, [] {},
       [&](const QSqlRecord& r) { return QStringList{name(r, "OEP_NEV").trimmed(), ""}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pass opens a fresh dialog, so the OK pass never sees the cancelled dialog's state.
    for (bool cancel : {true, false}) {
      TGylistaDlg& f = Open(c.mode);
      f.SetActivePage(c.page);
      // Typing morf is expected to land on the narcotic added in SetUp, as the fixed expectations
      // show.
      c.choose();
      const QSqlRecord row = Current(c.page);
      if (cancel) {
        // Cancel is pressed through the button named MegsemBtn, while OK is called directly.
        Child<QPushButton>(f, "MegsemBtn")->click();
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_FALSE(f.Chosen());
      } else {
        f.OKbtClick();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        ASSERT_TRUE(f.Chosen());
        EXPECT_EQ((QStringList{f.Chosen()->name, f.Chosen()->code}), c.expected(row));
        EXPECT_FALSE(f.Chosen()->name.isEmpty());
      }
      form_.reset();
    }
  }
  // None of the typed prefixes missed, so there was no beep.
  EXPECT_EQ(beeps_, 0);
}

// ChoiceOf gives nothing for these mode and page pairs even with an empty record, and needs no
// dialog.
TEST(DrugListPickerRules, APageWithoutAResultForTheModeGivesNothing) {
  QSqlRecord row;
  for (const auto& [mode, page] : {std::pair{Mode::Kgy, pgDrugs}, std::pair{Mode::MagiIngredient, pgMagistral},
                                   std::pair{Mode::Narcotic, pgRawMaterials}})
    EXPECT_FALSE(ChoiceOf(mode, page, row)) << int(mode) << " " << page;
}

// With the magistral table emptied, OK still accepts and gives a choice whose name is empty rather
// than no choice.
TEST_F(DrugListPicker, OkOnAnEmptyListGivesAnEmptyChoice) {
  Exec(Adat(), "DELETE FROM magi");
  TGylistaDlg& f = Open();
  f.SetActivePage(pgMagistral);
  f.OKbtClick();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  ASSERT_TRUE(f.Chosen());
  EXPECT_TRUE(f.Chosen()->name.isEmpty());
}

TEST_F(DrugListPicker, TypingLocatesIgnoringCaseAndBeepsOnAMiss) {
  TGylistaDlg& f = Open();
  Type(pgDrugs, "asp");
  EXPECT_EQ(Child<QLabel>(f, "Keresomezo")->text(), "asp");
  EXPECT_EQ(Current(pgDrugs).value("OEP_TTT").toString(), "990000001");
  Type(pgDrugs, "I");
  EXPECT_EQ(Current(pgDrugs).value("GYNEV").toString(), "ASPIRIX 500 mg");
  EXPECT_EQ(beeps_, 0);
  Type(pgDrugs, "q");  // no name goes on with it
  EXPECT_EQ(beeps_, 1);
  // A miss leaves both the search text and the row as they were.
  EXPECT_EQ(Child<QLabel>(f, "Keresomezo")->text(), "aspI");
  EXPECT_EQ(Current(pgDrugs).value("GYNEV").toString(), "ASPIRIX 500 mg");
  // Backspace shortens; emptied, the list goes to its first row; once more on empty, it beeps.
  Type(pgDrugs, QString(4, u'\b'));
  EXPECT_TRUE(Child<QLabel>(f, "Keresomezo")->text().isEmpty());
  EXPECT_EQ(PickerGrid(f, pgDrugs)->CurrentRow(), 0);
  EXPECT_EQ(beeps_, 1);
  Type(pgDrugs, QStringLiteral("\b"));
  EXPECT_EQ(beeps_, 2);
  EXPECT_TRUE(Child<QLabel>(f, "Keresomezo")->text().isEmpty());
  // A name beyond the rows read so far is found.
  Type(pgDrugs, "zzzy");
  EXPECT_EQ(Current(pgDrugs).value("OEP_TTT").toString(), "990000004");
  EXPECT_EQ(beeps_, 2);
  // Kept to check the drug list's position after another page has been visited.
  const int drugRow = PickerGrid(f, pgDrugs)->CurrentRow();

  // Another page empties the search text and keeps each list's position.
  f.SetActivePage(pgMagistral);
  EXPECT_TRUE(Child<QLabel>(f, "Keresomezo")->text().isEmpty());
  Type(pgMagistral, "z");
  // The stored name keeps its two trailing blanks; only the choice trims them.
  EXPECT_EQ(Current(pgMagistral).value("MAGINEVE").toString(), "Zinkes kenőcs  ");
  f.SetActivePage(pgDrugs);
  EXPECT_TRUE(Child<QLabel>(f, "Keresomezo")->text().isEmpty());
  EXPECT_EQ(PickerGrid(f, pgDrugs)->CurrentRow(), drugRow);
  // No message box appeared during all the typing.
  EXPECT_TRUE(messages_.Messages().empty());
}

}  // namespace gylistadlg_test
