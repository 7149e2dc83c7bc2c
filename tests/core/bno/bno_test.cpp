/*
 * Tests the BNO code book in two layers: the pure bnosearch helpers for row matching, search-text
 * editing and sorting, then the TfrmBNO dialog against a test database built once per suite. The
 * fixture empties the favourites and care-programme tables before each test, resets the remembered
 * favourite action to Add and makes patient 7 current, so every test starts from the same state.
 * Tests drive the dialog through its handlers (key press, title click, popup, OK) as the UI would.
 * They read results back through VisibleRows, SearchText and Chosen.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>

#include "core/adatok.h"
#include "core/bno/bnosearch.h"
#include "core/bno/frmbno.h"
#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "platform/sql/sql.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/text.h"

using bnosearch::BnoItem;
using bnosearch::Column;
using bnosearch::Filter;
using platform::sql::Exec;
using platform::sql::Scalar;

namespace {

using testsupport::S;

// Keeps the items' order, so two row lists can be compared as one QStringList.
QStringList Codes(const std::vector<BnoItem>& items) {
  QStringList out;
  for (const BnoItem& i : items) out << i.code;
  return out;
}

}  // namespace

// ---- Row test and search text ------------------------------------------------------------------

TEST(BnoSearchRules, RowTestByCodePrefixOrNameSubstringIgnoringCase) {
  // The Code column passes only on a case-insensitive prefix: "j0" passes, "0690" (not at the
  // start) and "J06900" (longer than the code) fail. The Name column passes on a substring in any
  // case, so "LÉG" matches "légúti". Empty text passes both columns. Only the chosen column is
  // checked, so "j0690" fails on Name and "heveny" fails on Code.
  const BnoItem item{"J0690", S("Heveny felső légúti fertőzés, k.m.n.")};
  struct Case {
    const char* text;
    Column column;
    bool passes;
  } cases[] = {
      {"", Column::Code, true},        {"", Column::Name, true},
      {"j0", Column::Code, true},      {"J069", Column::Code, true},
      {"0690", Column::Code, false},   {"J06900", Column::Code, false},
      {"LÉG", Column::Name, true},     {"fertőzés, k", Column::Name, true},
      {"j0690", Column::Name, false},  {"heveny", Column::Code, false},
      {"FELSŐ", Column::Name, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bnosearch::RowMatches(item, S(c.text), c.column), c.passes) << c.text;
}

TEST(BnoSearchRules, BackspaceShortensAndOtherKeysAppend) {
  // Backspace on empty text leaves it empty, and the character argument is ignored whenever the
  // backspace flag is set.
  EXPECT_EQ(bnosearch::EditSearchText("", QChar(), true), "");
  EXPECT_EQ(bnosearch::EditSearchText("ab", QChar(), true), "a");
  EXPECT_EQ(bnosearch::EditSearchText("ab", u'ő', false), S("abő"));
}

TEST(BnoSearchRules, NamesSortInHungarianOrder) {
  // Expected name order is ásítás, Cukor, Csont, Olló, Ödéma, Zúzódás: á sorts with a regardless
  // of case, Cs is its own letter after C, and Ö follows O.
  std::vector<BnoItem> items{{"C1", S("Ödéma")}, {"A1", S("Zúzódás")}, {"B1", S("Olló")},
                             {"D1", S("ásítás")}, {"E1", S("Cukor")}, {"F1", S("Csont")}};
  bnosearch::SortBy(items, Column::Name);
  EXPECT_EQ(Codes(items), QStringList({"D1", "E1", "F1", "B1", "C1", "A1"}));
  // Code order is plain string order of the codes.
  bnosearch::SortBy(items, Column::Code);
  EXPECT_EQ(Codes(items), QStringList({"A1", "B1", "C1", "D1", "E1", "F1"}));
}

// ---- The dialog against the database -------------------------------------------------------------

class BnoDialogTest : public ::testing::Test {
 protected:
  // The databases are built once per suite; SetUp only clears the tables the tests write to.
  static void SetUpTestSuite() { testsupport::FreshAllDatabases("bno_test"); }
  void SetUp() override {
    testsupport::PointDataModuleAtTestServer("bno_test");
    db_ = testsupport::Connect("bno_admin", "bno_test");
    Exec(db_, "DELETE FROM bnokedvenc");
    Exec(db_, "DELETE FROM gondozas");
    // The favourite action outlives a dialog (checked at the end of the favourites test), so
    // without this reset a Remove from an earlier test would carry over.
    frmbno::RememberFavouriteAction(frmbno::FavouriteAction::Add);
    // Patient 7 matches the betegID of the open care programmes inserted later; patient 8's row
    // must stay hidden.
    currentpatient::Set({.CurrentPatientId = 7});
  }
  void TearDown() override {
    // The form is destroyed before the global adatok is deleted, and the pointer is nulled so no
    // later test sees a dangling one.
    form_.reset();
    delete adatok;
    adatok = nullptr;
  }
  // Each Open replaces form_ and so destroys the previous dialog; a reference from an earlier Open
  // must not be used afterwards.
  TfrmBNO& Open(bool withCarePrograms) {
    form_ = std::make_unique<TfrmBNO>(withCarePrograms);
    form_->FormShow();
    return *form_;
  }
  void Type(const QString& text) {
    // Each character goes in as a non-backspace key press, as typing into the grid would.
    for (QChar c : text) form_->DBGrid1KeyPress(c, false);
  }
  // Nothing stops duplicates: favouriting the same code twice stores two rows.
  void Favourite(const QString& code) { Exec(db_, "INSERT INTO bnokedvenc (Bnoid) VALUES (?)", {code}); }

  testsupport::TempProgramDir dir_;
  QSqlDatabase db_;
  std::unique_ptr<TfrmBNO> form_;
};

TEST_F(BnoDialogTest, OpensByNameAndTypingFindsPartsOfNamesInAnyCase) {
  TfrmBNO& f = Open(false);
  EXPECT_EQ(f.FocusedColumn(), Column::Name);
  // Typing searches at once: the grid has the keyboard when the book shows.
  f.show();
  EXPECT_EQ(f.focusWidget(), testsupport::Child<QTableView>(f, "DBGrid1"));
  const auto& rows = f.VisibleRows();
  // More than 20 rows, and a count equal to the whole BNO table, shows the dialog opens
  // unfiltered.
  ASSERT_GT(rows.size(), 20u);
  const int total = int(Scalar(adatok->Torzs(), "SELECT COUNT(*) FROM BNO").toInt());
  EXPECT_EQ(int(rows.size()), total);
  EXPECT_EQ(f.CurrentItem()->code, rows.front().code);
  std::vector<BnoItem> sorted = rows;
  bnosearch::SortBy(sorted, Column::Name);
  EXPECT_EQ(Codes(rows), Codes(sorted));

  // Upper-case search text matches the lower-case "légúti" in the name.
  Type("LÉG");  // "Heveny felső légúti fertőzés"
  QStringList found = Codes(f.VisibleRows());
  EXPECT_TRUE(found.contains("J0690"));
  for (const BnoItem& i : f.VisibleRows()) EXPECT_TRUE(i.name.toLower().contains(S("lég"))) << i.name.toStdString();
  EXPECT_EQ(testsupport::Child<QLabel>(f, "KeresText")->text(), S("LÉG"));
  // Without care programmes the third radio is hidden and the group holds only two buttons.
  EXPECT_FALSE(testsupport::Child<QRadioButton>(f, "GondozasRadio")->isVisibleTo(&f));
  EXPECT_EQ(testsupport::Child<QButtonGroup>(f, "RadioGroup1")->buttons().size(), 2);

  // Keys reach the search through the grid; arrows still move the cursor.
  TfrmBNO& g = Open(false);
  for (auto [key, text] : {std::pair{Qt::Key_H, "h"}, std::pair{Qt::Key_E, "e"}, std::pair{Qt::Key_V, "v"}}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(testsupport::Child<QTableView>(g, "DBGrid1"), &press);
  }
  EXPECT_EQ(g.SearchText(), "hev");
  QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b");
  QApplication::sendEvent(testsupport::Child<QTableView>(g, "DBGrid1"), &back);
  EXPECT_EQ(g.SearchText(), "he");
}

TEST_F(BnoDialogTest, CodeColumnSearchesByPrefixAndBackspaceWidens) {
  TfrmBNO& f = Open(false);
  f.SetFocusedColumn(Column::Code);
  f.DBGrid1TitleClick();
  EXPECT_EQ(testsupport::Child<QLabel>(f, "KeresLabel")->text(), S("Keresés kód szerint: "));
  const auto all = f.VisibleRows().size();
  // "i1" narrows the list to I10H0 alone; one backspace leaves "i" and widens it to every code
  // starting with I.
  Type("i1");
  EXPECT_EQ(Codes(f.VisibleRows()), QStringList({"I10H0"}));
  f.DBGrid1KeyPress(QChar(), true);
  const QStringList iCodes = Codes(f.VisibleRows());
  EXPECT_GT(iCodes.size(), 1);
  for (const QString& c : iCodes) EXPECT_TRUE(c.startsWith('I')) << c.toStdString();
  // Sorted by code after the title click.
  QStringList sortedCodes = iCodes;
  sortedCodes.sort();
  EXPECT_EQ(iCodes, sortedCodes);
  f.DBGrid1KeyPress(QChar(), true);
  // The third backspace finds the text already empty; the full list returns.
  f.DBGrid1KeyPress(QChar(), true);  // nothing left to remove
  EXPECT_EQ(f.SearchText(), "");
  EXPECT_EQ(f.VisibleRows().size(), all);
}

TEST_F(BnoDialogTest, OkWithoutMatchChoosesAnEmptyCodeAndCancelOrTheCloseBoxChoosesNothing) {
  // Captures any message box; the test ends by requiring that none appeared.
  testsupport::MessageScript script;
  {
    TfrmBNO& f = Open(false);
    Type("nincs ilyen szöveg");
    EXPECT_TRUE(f.VisibleRows().empty());
    // OK with no visible row still accepts, and Chosen holds an item with empty code and name,
    // unlike cancelling, where Chosen is empty.
    f.OKBtnClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_TRUE(f.Chosen());
    EXPECT_EQ(f.Chosen()->code, "");
    EXPECT_EQ(f.Chosen()->name, "");
  }
  {
    TfrmBNO& f = Open(false);
    ASSERT_TRUE(f.SelectCode("J0690"));
    f.show();
    f.close();  // the close box
    // 1 is QDialog::Accepted; neither the close box nor Megsem accepts.
    EXPECT_NE(f.result(), 1);
    EXPECT_FALSE(f.Chosen());
    f.MegsemBtnClick();
    EXPECT_NE(f.result(), 1);
    EXPECT_FALSE(f.Chosen());
  }
  {
    TfrmBNO& f = Open(false);
    ASSERT_TRUE(f.SelectCode("J0690"));
    f.OKBtnClick();
    ASSERT_TRUE(f.Chosen());
    EXPECT_EQ(f.Chosen()->code, "J0690");
    EXPECT_EQ(f.Chosen()->name, S("Heveny felső légúti fertőzés, k.m.n."));
    EXPECT_FALSE(f.Chosen()->fromCarePrograms);
  }
  EXPECT_TRUE(script.Messages().empty());
}

TEST_F(BnoDialogTest, FavouritesAreStoredListedOnceHighlightedAndRemoved) {
  TfrmBNO& f = Open(false);
  auto* favourite = testsupport::Child<QAction>(f, "KedvencItem");
  const auto* rows = testsupport::Child<QAbstractItemModel>(f, "GridModel");
  ASSERT_TRUE(f.SelectCode("J0690"));
  f.PopupMenu1Popup();
  EXPECT_EQ(favourite->text(), S("Kedvencekbe teszem"));
  // The click stores J0690 once; triggering the action again stores a second row, as the count of
  // 2 shows.
  f.KedvencItemClick();
  // Ctrl+K keeps the action remembered at the last opening of the menu: a second row.
  favourite->trigger();
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM bnokedvenc WHERE Bnoid='J0690'").toInt(), 2);
  const QModelIndex cell = rows->index(testsupport::Child<QTableView>(f, "DBGrid1")->currentIndex().row(), 1);
  // Favourite rows get the background colour 255, 255, 217.
  EXPECT_EQ(rows->data(cell, Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 217));
  ASSERT_TRUE(f.SelectCode("I10H0"));
  EXPECT_NE(rows->data(testsupport::Child<QTableView>(f, "DBGrid1")->currentIndex(), Qt::BackgroundRole)
                .value<QColor>(),
            QColor(255, 255, 217));
  // The remembered action is still Add from the popup on J0690, so this adds I10H0.
  f.KedvencItemClick();  // still add
  f.PopupMenu1Popup();   // I10H0 is a favourite now
  EXPECT_EQ(favourite->text(), S("Kedvencekből törlöm"));

  f.SetFilter(Filter::Favourites);
  // J0690 is listed once although two rows are stored.
  EXPECT_EQ(Codes(f.VisibleRows()), QStringList({"I10H0", "J0690"}));  // by name: "Esszenciális..." < "Heveny..."
  for (int r = 0; r < rows->rowCount(); ++r)
    EXPECT_EQ(rows->data(rows->index(r, 0), Qt::BackgroundRole).value<QColor>(),
              QColor(255, 255, 217));
  ASSERT_TRUE(f.SelectCode("J0690"));
  f.PopupMenu1Popup();
  EXPECT_EQ(favourite->text(), S("Kedvencekből törlöm"));
  // Removing deletes every stored row for the code (count 0) and drops it from the favourites
  // list.
  f.KedvencItemClick();
  EXPECT_EQ(Codes(f.VisibleRows()), QStringList({"I10H0"}));
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM bnokedvenc WHERE Bnoid='J0690'").toInt(), 0);
  f.OKBtnClick();
  ASSERT_TRUE(f.Chosen());
  EXPECT_EQ(f.Chosen()->code, "I10H0");
  EXPECT_FALSE(f.Chosen()->fromCarePrograms);

  // Removing from "Mind" with the remembered remove action.
  TfrmBNO& g = Open(false);
  ASSERT_TRUE(g.SelectCode("I10H0"));
  g.PopupMenu1Popup();
  // The popup on a favourite switches the remembered action to Remove, so the trigger removes
  // I10H0 and empties the table.
  testsupport::Child<QAction>(g, "KedvencItem")->trigger();
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM bnokedvenc").toInt(), 0);
  EXPECT_EQ(frmbno::LastFavouriteAction(), frmbno::FavouriteAction::Remove);
}

TEST_F(BnoDialogTest, FavouritesFilterSearchesToo) {
  Favourite("J0690");
  Favourite("I10H0");
  Favourite("J0690");
  TfrmBNO& f = Open(false);
  f.SetFilter(Filter::Favourites);
  EXPECT_EQ(f.VisibleRows().size(), 2u);
  Type("heveny");
  EXPECT_EQ(Codes(f.VisibleRows()), QStringList({"J0690"}));
  // Changing the filter clears the search text.
  f.SetFilter(Filter::All);
  EXPECT_EQ(f.SearchText(), "");
  EXPECT_GT(f.VisibleRows().size(), 2u);
}

TEST_F(BnoDialogTest, CareProgrammeFilterOffersTheOpenProgrammesOfThePatient) {
  // Only patient 7's programmes with a NULL vege are open, so I10H0 and E1190 qualify; J0690 has
  // ended and F3290 belongs to patient 8.
  Exec(db_, "INSERT INTO gondozas (betegID, bno, vege) VALUES (7, 'I10H0', NULL), "
            "(7, 'E1190', NULL), (7, 'J0690', '2024-01-31'), (8, 'F3290', NULL)");
  TfrmBNO& f = Open(true);
  EXPECT_EQ(testsupport::Child<QButtonGroup>(f, "RadioGroup1")->buttons().size(), 3);
  f.SetFilter(Filter::CarePrograms);
  // By name: "Esszenciális ..." before "Nem-inzulin-dependens ...".
  EXPECT_EQ(Codes(f.VisibleRows()), QStringList({"I10H0", "E1190"}));
  const auto* rows = testsupport::Child<QAbstractItemModel>(f, "GridModel");
  // Care-programme rows get no background colour.
  EXPECT_EQ(rows->data(rows->index(0, 0), Qt::BackgroundRole), QVariant());
  // Typing is ignored on this list: rows stay and the search text stays empty.
  Type("xyz");  // no search on this list
  EXPECT_EQ(f.VisibleRows().size(), 2u);
  EXPECT_EQ(f.SearchText(), "");
  ASSERT_TRUE(f.SelectCode("E1190"));
  f.OKBtnClick();
  ASSERT_TRUE(f.Chosen());
  EXPECT_EQ(f.Chosen()->code, "E1190");
  EXPECT_TRUE(f.Chosen()->fromCarePrograms);
  // Ctrl+K does nothing on this list.
  TfrmBNO& g = Open(true);
  g.SetFilter(Filter::CarePrograms);
  // The favourite click stores nothing while the care-programme list is shown.
  g.KedvencItemClick();
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM bnokedvenc").toInt(), 0);
}

TEST_F(BnoDialogTest, ShowfrmBnoChoosesNothingWhenTheDialogCannotLoad) {
  testsupport::MessageScript script;
  const testsupport::ServerInfo& s = testsupport::Server();
  // Points the Torzs connection at a database that does not exist, so loading fails: ShowfrmBNO
  // returns no choice, leaves the global frmBNO null and shows exactly one error message.
  adatok->SetTarget(Tadatok::TorzsConnection, {s.host, s.port, s.user, s.password, "nincs_ilyen_db"});
  EXPECT_EQ(ShowfrmBNO(false), std::nullopt);
  EXPECT_EQ(frmBNO, nullptr);
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Error);
}
