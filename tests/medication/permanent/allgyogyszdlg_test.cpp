// The permanent-medications dialog offscreen, and drug selection's permanent-drug tab: what they
// load and show, deleting, the list printout, the interaction button, the registered action,
// and a close that the check blocks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QModelIndex>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/currentpatient.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "medication/gyogyadat.h"
#include "medication/permanent/allgyogyszdlg.h"
#include "medication/prescription/rpnyomtatdlg.h"
#include "medication/permanent/permanentfixture.h"
#include "medication/permanent/permanentservices.h"
#include "medication/selection/drugchoice.h"
#include "medication/selection/drugtabgrids.h"
#include "medication/selection/gyogyvaldlg.h"
#include "platform/sql/sql.h"
#include "support/child.h"
#include "support/realboxes.h"
#include "support/text.h"
#include "support/reportcapture.h"
#include "support/visitcontext.h"
#include "support/waitnote.h"
#include "support/workstation.h"

namespace allgyogyszdlg_test {

using drugtabgrids::SelectionGrid;
using drugtabgrids::SelectionRows;
using permanenttest::Item;

class PermanentDialog : public permanenttest::PermanentFixture {
 protected:
  void SetUp() override {
    PermanentFixture::SetUp();
    merkunit::SetWorkArea(QRect(0, 0, 1280, 1024));
  }
  void TearDown() override {
    merkunit::SetWorkArea({});
    PermanentFixture::TearDown();
  }
  static platform::ui::DataGrid* Grid(const TAllgyogyszDlg& f) {
    return testsupport::Child<platform::ui::DataGrid>(f, "DBGrid1");
  }
  static platform::ui::GridModel* Rows(const TAllgyogyszDlg& f) { return Grid(f)->Model(); }
  // The list as the user meets it: read, shown, and the window the keys go to.
  static bool OnScreen(TAllgyogyszDlg& f) {
    f.FormShow();
    return testsupport::ShowActive(&f);
  }
  static QStringList PageTexts(const platform::report::PreparedReport& report) {
    QStringList texts;
    for (const auto& page : report.pages)
      for (const auto& item : page.items) texts << item.text;
    return texts;
  }
};

TEST_F(PermanentDialog, EmptyListDisablesDeletingAndTheGrid) {
  TAllgyogyszDlg f;
  ASSERT_TRUE(f.FormShow());
  EXPECT_EQ(f.windowTitle(), "Állandó gyógyszerek - Kovács Éva (1950.03.04)");
  EXPECT_FALSE(testsupport::Child<QPushButton>(f, "TorolBtn")->isEnabled());
  EXPECT_FALSE(Grid(f)->isEnabled());
  EXPECT_TRUE(testsupport::Child<QPushButton>(f, "UjBtn")->isEnabled());
}

TEST_F(PermanentDialog, NewItemIsPickedInDrugSelectionForTheListAndShownAfter) {
  TAllgyogyszDlg f;
  f.FormShow();
  drugselect::DrugPick pick = drugselect::DrugPick::NoPick;
  QTimer::singleShot(0, [&pick] {
    ASSERT_NE(GyogyvalDlg, nullptr);
    TGyogyvalDlg& selection = *GyogyvalDlg;
    pick = selection.Pick();
    platform::ui::DataGrid* drugs = SelectionGrid(selection, drugselect::pgDrugs);
    drugs->SetCurrentRow(drugs->Model()->FindFetching("OEP_TTT", permanenttest::kPlain));
    selection.OKbtClick();
    selection.btnKilepClick();
  });
  f.UjBtnClick();
  EXPECT_EQ(pick, drugselect::DrugPick::PermanentList);
  EXPECT_EQ(messages_.Last().text, drugchoice::kAddedToListText);
  ASSERT_EQ(Rows(f)->RowCount(), 1);
  EXPECT_EQ(Rows(f)->Value(0, "ttt").toString(), permanenttest::kPlain);
  EXPECT_TRUE(testsupport::Child<QPushButton>(f, "TorolBtn")->isEnabled());
}

TEST_F(PermanentDialog, DeletesTheChosenRowAfterTheQuestion) {
  Add({1, "Alfa 1 mg", permanenttest::kPlain});
  const int beta = Add({1, "Beta 2 mg", permanenttest::kNoKgy});
  TAllgyogyszDlg f;
  f.FormShow();
  Grid(f)->SetCurrentRow(0);
  messages_.No();
  f.TorolBtnClick();
  EXPECT_EQ(Rows(f)->RowCount(), 2);
  messages_.Yes();
  f.TorolBtnClick();
  EXPECT_EQ(messages_.Last().text, allgyogyszdlg::kDeleteQuestion);
  EXPECT_EQ(messages_.Last().caption, "Figyelem!");
  ASSERT_EQ(Rows(f)->RowCount(), 1);
  EXPECT_EQ(Rows(f)->Value(0, "ID").toInt(), beta);
  Grid(f)->SetCurrentRow(0);
  messages_.Yes();
  f.TorolBtnClick();
  EXPECT_FALSE(testsupport::Child<QPushButton>(f, "TorolBtn")->isEnabled());
  EXPECT_FALSE(Grid(f)->isEnabled());
}

TEST_F(PermanentDialog, ListPrintoutCarriesThePatientAndEveryItem) {
  Add({1, "Tesztol 10 mg", permanenttest::kPlain, "Ált", "I10H0", 1, 2, 2, 1});
  Add({4, "Kenőcs", "maginev", "Ált", "K2100", 1, 1, QVariant(), QVariant()});
  testsupport::ReportCapture capture;
  TAllgyogyszDlg f;
  f.FormShow();
  f.PrintBtClick();
  ASSERT_EQ(capture.Previews().size(), 1u);
  EXPECT_EQ(capture.Previews()[0].request.printDialog, platform::report::PrinterDialog::WhenCtrlHeld);
  const QStringList texts = PageTexts(capture.Previews()[0].report);
  for (const char* t : {"Állandó gyógyszerek", "Kovács Éva", "1950.03.04", "111 111 110", "1011 Budapest, Fő utca 1.",
                        "Tesztol 10 mg", "2x1 tabletta reggel", "Kenőcs", "háziorvos"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << "\n" << texts.join("|").toStdString();
}

TEST_F(PermanentDialog, InteractionsNeedTwoDrugs) {
  Add({1, "Tesztol 10 mg", permanenttest::kPlain});
  Add({4, "Kenőcs", "maginev"});
  Add({3, "Teszt mankó", permanenttest::kAid});
  TAllgyogyszDlg f;
  f.FormShow();
  f.KolcsonhatBtnClick();
  EXPECT_EQ(messages_.Last().text, "Kölcsönhatás csak egynél több gyógyszer között vizsgálható.");
  EXPECT_EQ(messages_.Last().caption, " ");
}

TEST_F(PermanentDialog, CloseStaysOpenOnTheFailingRowUntilItIsMended) {
  const int id = Add({1, "Tesztol 10 mg", permanenttest::kPlain, "Ált", "I10H0", 4});
  RegisterPermanentServices();
  ASSERT_TRUE(services::Has(servicekeys::action::kPermanentMedications));
  TAllgyogyszDlg f;
  f.FormShow();
  f.show();
  f.reject();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(messages_.Last().text, "A hónap értéke (=hány havi adag) 1-3 között lehet.");
  // The user types 2 in the months column: the edit is cached, then saved on closing.
  const int column = 4;
  ASSERT_EQ(Rows(f)->Columns()[column].field, "HANYHAVI");
  Rows(f)->setData(Rows(f)->index(0, column), 2, Qt::EditRole);
  f.reject();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Stored(id).value("HANYHAVI").toInt(), 2);
}

// The closing check runs under the wait note, which stays on top of every window. Each box and
// question it shows comes in front of the note, whole, belongs to the list and is centred on it;
// the note comes back while the check goes on, and is gone once the check has stopped.
TEST_F(PermanentDialog, TheClosingChecksBoxesStandInFrontOfTheWaitNoteOnTheList) {
  const struct {
    const char* name;
    Item bad;
    const char* told;
  } cases[] = {
      {"unknown diagnosis", {1, "Tesztol 10 mg", permanenttest::kPlain, "Ált", "Q9999"}, "Hibás BNO kód!"},
      {"unknown entitlement", {1, "Tesztol 10 mg", permanenttest::kPlain, "Közgyógy"}, "Ilyen jogcím nincs!"},
      {"recommendation missing", {1, "Javasol 20 mg", permanenttest::kOnRecommendation, "Eü100"},
       "Javasol 20 mg\rHiányzik a javaslat kelte vagy a javaslattevő pecsétszáma.\rBeírja most a hiányzó adatot?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Exec(Adat(), "DELETE FROM allgyogy");
    Add(c.bad);
    testsupport::WaitNote note;
    testsupport::RealBoxes boxes;
    TAllgyogyszDlg f;
    ASSERT_TRUE(OnScreen(f));
    testsupport::UserClick(testsupport::Child<QPushButton>(f, "KilepBtn"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(boxes.Texts(), QStringList{testsupport::S(c.told)});
    ASSERT_EQ(boxes.Placements().size(), 1u);
    EXPECT_EQ(boxes.Placements()[0].owner, &f);
    EXPECT_FALSE(boxes.Placements()[0].covered) << "the note stood over the box";
    EXPECT_TRUE(note.seen.startsWith(testsupport::S("shown: Ellenőrzés folyamatban..."))) << note.seen.join(", ").toStdString();
    EXPECT_FALSE(UzenetDlg->isVisible()) << "the note outlived the check";
  }
}

// A value the row cannot take, however it got into the row (pasted, set by the program past the
// editor's limit), is refused when the row is stored, named by the grid's title: a number column's
// text that is no number, a character the database cannot hold, a text longer than its column.
// Nothing is written and the dialog stays open with the text.
TEST_F(PermanentDialog, ACellTheRowCannotTakeIsRefusedWhenTheRowIsStored) {
  const int id = Add({1, "Tesztol 10 mg", permanenttest::kPlain, "Ált", "I10H0", 1, 2, 2.5, 1});
  // Another row edited too is stored all the same: one refused row stops no other.
  const int other = Add({1, "Zeta 5 mg", permanenttest::kPlain, "Ált", "I10H0", 1, 2, 2.5, 1});
  const struct {
    const char* field;
    QString typed;
    const char* text;
  } cells[] = {{"MENNY", "1x5", "A(z) „No.” mezőbe csak egész számot lehet írni."},
               {"HANYHAVI", "1x5", "A(z) „Hány havi” mezőbe csak egész számot lehet írni."},
               {"hanyszor", "1x5", "A(z) „Hányszor” mezőbe csak számot lehet írni."},
               {"mennyi", "1x5", "A(z) „Adag” mezőbe csak számot lehet írni."},
               {"JAVERV", "1x5", "A(z) „Jav.érv. (hó)” mezőbe csak egész számot lehet írni."},
               {"SIGNAT", "napi 1 €",
                "A(z) „Signatura” mezőben álló „€” karakter (U+20AC) nem tárolható az adatbázisban. Cserélje le vagy "
                "törölje, majd rögzítsen újra!"},
               {"SIGNAT", QString(300, u'x'),
                "A(z) „Signatura” mezőbe írt szöveg hosszabb, mint amennyit az adatbázis tárolni tud. Rövidítse le, "
                "majd rögzítsen újra!"},
               {"BNO", "I10H0X",
                "A(z) „BNO” mezőbe írt szöveg hosszabb, mint amennyit az adatbázis tárolni tud. Rövidítse le, majd "
                "rögzítsen újra!"}};
  const QString signat = Stored(id).value("SIGNAT").toString();
  for (const auto& c : cells) {
    SCOPED_TRACE(c.field);
    messages_.Clear();
    TAllgyogyszDlg f;
    f.FormShow();
    f.show();
    const int column = Rows(f)->ColumnOf(QLatin1String(c.field));
    ASSERT_EQ(Rows(f)->Value(0, "GYNEV").toString(), "Tesztol 10 mg");
    Rows(f)->setData(Rows(f)->index(0, column), c.typed, Qt::EditRole);
    const int signatColumn = Rows(f)->ColumnOf(QStringLiteral("SIGNAT"));
    ASSERT_GE(signatColumn, 0);
    const QString otherSignat = QString("napi ") + c.field;
    Rows(f)->setData(Rows(f)->index(1, signatColumn), otherSignat, Qt::EditRole);
    f.reject();
    EXPECT_TRUE(f.isVisible());
    ASSERT_FALSE(messages_.Messages().empty()) << "stored: " << Stored(id).value(c.field).toString().toStdString();
    EXPECT_EQ(messages_.Messages().front().text.toStdString(),
              "A(z) „Tesztol 10 mg” sor módosítása nem lett rögzítve.\r" + std::string(c.text));
    EXPECT_EQ(Stored(other).value("SIGNAT").toString(), otherSignat);
    EXPECT_EQ(Grid(f)->currentIndex().row(), 0);
    EXPECT_EQ(messages_.Messages().front().icon, platform::ui::Icon::Warning);
    EXPECT_EQ(Rows(f)->Value(0, c.field).toString(), c.typed);
    const QSqlRecord stored = Stored(id);
    EXPECT_EQ(stored.value("MENNY").toInt(), 2);
    EXPECT_EQ(stored.value("HANYHAVI").toInt(), 1);
    EXPECT_DOUBLE_EQ(stored.value("hanyszor").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(stored.value("mennyi").toDouble(), 1);
    EXPECT_TRUE(stored.value("JAVERV").isNull());
    EXPECT_EQ(stored.value("SIGNAT").toString(), signat);
    EXPECT_EQ(stored.value("BNO").toString(), "I10H0");
  }
}

// The user's road after a refusal, with real keys, clicks and boxes. A cell the database refuses
// is typed in; pressing "Kilép" leaves the grid, which tells the refusal and puts the cursor on
// it (the click goes to the box). The user may edit another row and try "Kilép" again: that row
// is stored, the close is refused with the same warning, nothing else is told. Then the cell is
// opened again (F2, a double-click or typing over it), mended with Enter, and "Kilép" closes
// with every edit stored.
TEST_F(PermanentDialog, ARefusedCellIsMendedInPlaceAndStoredAtTheNextClose) {
  using testsupport::OpenBy;
  const QString refusal =
      "A(z) „Tesztol 10 mg” sor módosítása nem lett rögzítve.\rA(z) „Signatura” mezőben álló „€” karakter (U+20AC) "
      "nem tárolható az adatbázisban. Cserélje le vagy törölje, majd rögzítsen újra!";
  const struct {
    OpenBy by;
    bool otherRowFirst;
  } roads[] = {{OpenBy::F2, false}, {OpenBy::DoubleClick, false}, {OpenBy::Typing, false},
               {OpenBy::F2, true},  {OpenBy::DoubleClick, true},  {OpenBy::Typing, true}};
  for (const auto& road : roads) {
    SCOPED_TRACE(std::string(testsupport::OpenByName(road.by)) + (road.otherRowFirst ? ", another row first" : ""));
    Exec(Adat(), "DELETE FROM allgyogy");
    const int id = Add({1, "Tesztol 10 mg", permanenttest::kPlain});
    const int other = Add({1, "Zeta 5 mg", permanenttest::kPlain});
    testsupport::RealBoxes boxes;
    TAllgyogyszDlg f;
    ASSERT_TRUE(OnScreen(f));
    auto* kilep = testsupport::Child<QPushButton>(f, "KilepBtn");
    const int signat = Rows(f)->ColumnOf(QStringLiteral("SIGNAT"));
    ASSERT_GE(signat, 0);
    ASSERT_TRUE(testsupport::TypeIntoCell(Grid(f), Rows(f)->index(0, signat), road.by, "2x1 €"));
    EXPECT_TRUE(boxes.Texts().isEmpty()) << "the cell's own editor does not leave the grid";
    testsupport::UserClick(kilep);
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(boxes.Texts(), QStringList{refusal}) << boxes.Texts().join(" | ").toStdString();
    ASSERT_FALSE(boxes.Messages().empty());
    EXPECT_EQ(boxes.Messages().front().icon, platform::ui::Icon::Warning);
    EXPECT_EQ(Grid(f)->currentIndex(), Rows(f)->index(0, signat));
    EXPECT_EQ(Rows(f)->Value(0, "SIGNAT").toString(), "2x1 €");
    boxes.Clear();
    if (road.otherRowFirst) {
      ASSERT_TRUE(testsupport::TypeIntoCell(Grid(f), Rows(f)->index(1, signat), road.by, "este 1"));
      EXPECT_TRUE(boxes.Texts().isEmpty()) << "told once for its edit: " << boxes.Texts().join(" | ").toStdString();
      testsupport::UserClick(kilep);
      EXPECT_EQ(Stored(other).value("SIGNAT").toString(), "este 1");
      EXPECT_TRUE(f.isVisible()) << "closed without the refused edit";
      EXPECT_EQ(boxes.Texts(), QStringList{refusal}) << boxes.Texts().join(" | ").toStdString();
      EXPECT_EQ(Grid(f)->currentIndex(), Rows(f)->index(0, signat));
      boxes.Clear();
    }
    ASSERT_TRUE(testsupport::TypeIntoCell(Grid(f), Rows(f)->index(0, signat), road.by, "2x1 naponta"));
    EXPECT_EQ(Rows(f)->Value(0, "SIGNAT").toString(), "2x1 naponta");
    testsupport::UserClick(kilep);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(" | ").toStdString();
    EXPECT_EQ(Stored(id).value("SIGNAT").toString(), "2x1 naponta");
    EXPECT_EQ(Stored(other).value("SIGNAT").toString(), road.otherRowFirst ? "este 1" : "reggel");
  }
}

// "Tesztol 10 mg"'s "2x1 €" in the Signatura column, as the warning tells it.
const QString kEuroRefusal =
    "A(z) „Tesztol 10 mg” sor módosítása nem lett rögzítve.\rA(z) „Signatura” mezőben álló „€” karakter (U+20AC) "
    "nem tárolható az adatbázisban. Cserélje le vagy törölje, majd rögzítsen újra!";

// The boxes' texts as the user read them, one after the other.
std::string Told(const testsupport::RealBoxes& boxes) { return boxes.Texts().join(" | ").toStdString(); }

// The focus goes from the grid to another control of the window, nothing pressed, as Tab gives
// it (Tab itself walks the grid's cells round and round, from the last back to the first). What
// the leave stores and shows runs once the focus change is over.
void TabOutOfTheGrid(QWidget* to) {
  to->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(to->hasFocus());
  testsupport::ProcessPosted();
}

// A refusal told as the grid was left is told once for that edit, however often the grid is left
// again; closing tells it again whichever way the window is closed (Esc, the window's cross, which
// does not leave the grid as "Kilép" does), and the window stays open with the edit until it is
// mended.
TEST_F(PermanentDialog, ARefusalToldOnLeavingTheGridIsToldAgainByEveryWayOfClosing) {
  const struct {
    const char* name;
    std::function<void(TAllgyogyszDlg&)> close;
  } ways[] = {{"Esc", [](TAllgyogyszDlg&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
              // The close event a window manager sends, through the platform window.
              {"the window's cross", [](TAllgyogyszDlg& f) { f.windowHandle()->close(); }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    Exec(Adat(), "DELETE FROM allgyogy");
    const int id = Add({1, "Tesztol 10 mg", permanenttest::kPlain});
    testsupport::RealBoxes boxes;
    TAllgyogyszDlg f;
    ASSERT_TRUE(OnScreen(f));
    auto* uj = testsupport::Child<QPushButton>(f, "UjBtn");
    const int signat = Rows(f)->ColumnOf(QStringLiteral("SIGNAT"));
    ASSERT_GE(signat, 0);
    ASSERT_TRUE(testsupport::TypeIntoCell(Grid(f), Rows(f)->index(0, signat), testsupport::OpenBy::F2, "2x1 €"));
    TabOutOfTheGrid(uj);
    EXPECT_EQ(Told(boxes), kEuroRefusal.toStdString());
    boxes.Clear();
    // Back into the grid by a click on a cell, and out again with nothing edited.
    QTest::mouseClick(Grid(f)->viewport(), Qt::LeftButton, {}, Grid(f)->visualRect(Rows(f)->index(0, 3)).center());
    testsupport::ProcessPosted();
    ASSERT_EQ(Grid(f)->currentIndex(), Rows(f)->index(0, 3));
    TabOutOfTheGrid(uj);
    EXPECT_EQ(Told(boxes), "") << "told once for its edit";
    boxes.Clear();
    way.close(f);
    testsupport::ProcessPosted();
    EXPECT_EQ(Told(boxes), kEuroRefusal.toStdString());
    EXPECT_EQ(Stored(id).value("SIGNAT").toString(), "reggel");
    EXPECT_TRUE(f.isVisible()) << "closed without the refused edit";
    if (!f.isVisible()) continue;  // nothing left to mend
    EXPECT_EQ(Rows(f)->Value(0, "SIGNAT").toString(), "2x1 €");
    boxes.Clear();
    ASSERT_TRUE(
        testsupport::TypeIntoCell(Grid(f), Rows(f)->index(0, signat), testsupport::OpenBy::F2, "2x1 naponta"));
    way.close(f);
    testsupport::ProcessPosted();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Told(boxes), "");
    EXPECT_EQ(Stored(id).value("SIGNAT").toString(), "2x1 naponta");
  }
}

// The user typed a refused value into one field, then went on to another row and another column;
// when the refusal is told (on leaving the grid, or at closing), the cursor is on the refused field
// of the refused row, where the user mends it.
TEST_F(PermanentDialog, ATellingPutsTheCursorOnTheRefusedFieldWhereverTheUserWent) {
  const struct {
    const char* name;
    std::function<void(TAllgyogyszDlg&)> tell;
  } roads[] = {{"leaving the grid",
                [](TAllgyogyszDlg& f) { TabOutOfTheGrid(testsupport::Child<QPushButton>(f, "UjBtn")); }},
               {"Esc in the grid", [](TAllgyogyszDlg& f) {
                  QTest::keyClick(Grid(f), Qt::Key_Escape);
                  testsupport::ProcessPosted();
                }}};
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    Exec(Adat(), "DELETE FROM allgyogy");
    Add({1, "Tesztol 10 mg", permanenttest::kPlain});
    Add({1, "Zeta 5 mg", permanenttest::kPlain});
    testsupport::RealBoxes boxes;
    TAllgyogyszDlg f;
    ASSERT_TRUE(OnScreen(f));
    const int signat = Rows(f)->ColumnOf(QStringLiteral("SIGNAT")), menny = Rows(f)->ColumnOf(QStringLiteral("MENNY"));
    ASSERT_GE(signat, 0);
    ASSERT_GE(menny, 0);
    ASSERT_TRUE(testsupport::TypeIntoCell(Grid(f), Rows(f)->index(0, signat), testsupport::OpenBy::F2, "2x1 €"));
    QTest::mouseClick(Grid(f)->viewport(), Qt::LeftButton, {}, Grid(f)->visualRect(Rows(f)->index(1, menny)).center());
    testsupport::ProcessPosted();
    ASSERT_EQ(Grid(f)->currentIndex(), Rows(f)->index(1, menny));
    ASSERT_EQ(Told(boxes), "");
    road.tell(f);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Told(boxes), kEuroRefusal.toStdString());
    const QModelIndex at = Grid(f)->currentIndex();
    EXPECT_EQ(std::make_pair(at.row(), at.column()), std::make_pair(0, signat)) << "(row, column)";
  }
}

// Typing in a text cell stops at what its column holds; the pick lists have no text to limit.
TEST_F(PermanentDialog, ATextCellsEditorTakesNoMoreThanItsColumnHolds) {
  Add({1, "Tesztol 10 mg", permanenttest::kPlain});
  TAllgyogyszDlg f;
  f.FormShow();
  const struct {
    const char* field;
    int limit;
  } cells[] = {{"SIGNAT", 255}, {"BNO", 5}, {"adagegyseg", 30}, {"JAVPECSET", 10}, {"Javnaplo", 20}};
  for (const auto& c : cells) {
    SCOPED_TRACE(c.field);
    const int column = Rows(f)->ColumnOf(QLatin1String(c.field));
    QWidget parent;
    std::unique_ptr<QWidget> editor(Grid(f)->itemDelegateForIndex(Rows(f)->index(0, column))
                                        ->createEditor(&parent, QStyleOptionViewItem(), Rows(f)->index(0, column)));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->maxLength(), c.limit);
  }
}

// Another workstation changed a row of the list after this dialog read it: closing writes
// nothing over it, says what changed there, and the dialog stays open with the edit.
TEST_F(PermanentDialog, ARowChangedElsewhereMeanwhileIsNotOverwritten) {
  const int id = Add({1, "Tesztol 10 mg", permanenttest::kPlain, "Ált", "I10H0", 1});
  TAllgyogyszDlg f;
  f.FormShow();
  f.show();
  const int column = 4;
  ASSERT_EQ(Rows(f)->Columns()[column].field, "HANYHAVI");
  Rows(f)->setData(Rows(f)->index(0, column), 2, Qt::EditRole);
  testsupport::OtherWorkstation<bool> there(QStringLiteral("allgyogy_there"),
                                            QString::fromLatin1(testsupport::kPracticeDb), [id](const QSqlDatabase& db) {
                                              platform::sql::Exec(db, "UPDATE allgyogy SET SIGNAT='ott' WHERE ID=?", {id});
                                              return true;
                                            });
  ASSERT_TRUE(there.Result());
  messages_.No();
  f.reject();
  EXPECT_TRUE(f.isVisible());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().caption, "Figyelem!");
  EXPECT_TRUE(messages_.Last().text.startsWith(
      QString::fromUtf8("A rekordot időközben egy másik munkaállomáson módosították (Signatura).")))
      << messages_.Last().text.toStdString();
  EXPECT_EQ(Rows(f)->Value(0, "HANYHAVI").toInt(), 2);
  EXPECT_EQ(Stored(id).value("HANYHAVI").toInt(), 1);
  EXPECT_EQ(Stored(id).value("SIGNAT").toString(), "ott");
}

TEST_F(PermanentDialog, LeavingAnUnknownEntitlementPutsTheCursorBack) {
  Add({1, "Tesztol 10 mg", permanenttest::kPlain});
  TAllgyogyszDlg f;
  f.FormShow();
  f.show();
  const int jogcim = 1;
  ASSERT_EQ(Rows(f)->Columns()[jogcim].field, "JOGCIM");
  Grid(f)->setCurrentIndex(Rows(f)->index(0, jogcim));
  Rows(f)->setData(Rows(f)->index(0, jogcim), "Kgy", Qt::EditRole);
  Grid(f)->setCurrentIndex(Rows(f)->index(0, jogcim + 1));
  testsupport::ProcessPosted();  // the check runs once the move is over
  EXPECT_TRUE(messages_.Messages().empty());
  Grid(f)->setCurrentIndex(Rows(f)->index(0, jogcim));
  Rows(f)->setData(Rows(f)->index(0, jogcim), "Kozgyogy", Qt::EditRole);
  Grid(f)->setCurrentIndex(Rows(f)->index(0, jogcim + 2));
  EXPECT_TRUE(messages_.Messages().empty());
  testsupport::ProcessPosted();
  EXPECT_EQ(messages_.Last().text, "Ilyen jogcím nincs!");
  EXPECT_EQ(messages_.Last().caption, "Hiba");
  EXPECT_EQ(Grid(f)->currentIndex().column(), jogcim);
  Rows(f)->setData(Rows(f)->index(0, jogcim), "Ált", Qt::EditRole);
  f.accept();
}

TEST_F(PermanentDialog, SelectionTabLoadsTickedWithLastPrescriptionAndSupply) {
  Add({1, "Tesztol 10 mg", permanenttest::kPlain, "Ált", "I10H0", 2, 3, 2, 1});
  Add({1, "Nemkgy 5 mg", permanenttest::kNoKgy, "Ált", "I10H0", 1, 1, QVariant(), QVariant()});
  Exec(Adat(),
       "INSERT INTO recept (betegID, rpdatum, ttt, gyszmenny) VALUES (?, '2026-01-10', ?, 2), (?, '2026-01-10', ?, 1), "
       "(?, '2025-12-01', ?, 5)",
       {currentpatient::Get().CurrentPatientId, permanenttest::kPlain, currentpatient::Get().CurrentPatientId,
        permanenttest::kPlain, currentpatient::Get().CurrentPatientId, permanenttest::kPlain});
  gyogyunit::BlankPrescription = false;
  gyogyunit::PermanentDrugsEnabled = true;
  TGyogyvalDlg f;
  f.show();
  platform::ui::GridModel* rows = SelectionRows(f, drugselect::pgPermanent);
  ASSERT_EQ(rows->RowCount(), 2);
  EXPECT_TRUE(testsupport::Child<QCheckBox>(f, "MindChk")->isChecked());
  EXPECT_FALSE(testsupport::Child<QCheckBox>(f, "chkNemnyomtat")->isChecked());
  // Nemkgy sorts first; Tesztol: 3 packages on the last day, 30 doses each, 2 a day = 45 days.
  EXPECT_TRUE(rows->Value(0, "legutobb").isNull());
  EXPECT_TRUE(rows->Value(0, "ellatva").isNull());
  EXPECT_EQ(rows->Value(1, "legutobb").toDate(), QDate(2026, 1, 10));
  EXPECT_EQ(rows->Value(1, "ellatva").toDate(), QDate(2026, 2, 24));
  EXPECT_EQ(rows->Value(1, "ujsignat").toString(), "2x1 tabletta reggel");
  for (int r = 0; r < 2; ++r) {
    EXPECT_TRUE(platform::ui::GridModel::IsTicked(rows->Value(r, "PRINTELNI")));
    EXPECT_EQ(rows->Value(r, "PRINTMENNY"), rows->Value(r, "MENNY"));
    EXPECT_EQ(rows->Value(r, "PRINTHAVI"), rows->Value(r, "HANYHAVI"));
  }
  testsupport::Child<QCheckBox>(f, "MindChk")->setChecked(false);
  f.MindChkClick();
  EXPECT_FALSE(platform::ui::GridModel::IsTicked(rows->Value(1, "PRINTELNI")));
  f.reject();
}

}  // namespace allgyogyszdlg_test

namespace allgyogyszdlg_test {

// Drug selection's OK on the permanent-drug tab runs the batch through the prescription form's
// printing: the blanks and the declaration reach the printer, the rows are stored, and the tab
// comes back unticked.
class PermanentBatchOnTheForm : public PermanentDialog {
 protected:
  void SetUp() override {
    PermanentDialog::SetUp();
    CreateGyogyadat();
    CreateRpnyomtatDlg();
    RegisterPermanentServices();
    visit_.emplace(
        testsupport::VisitValues{.date = QDate(2026, 3, 1), .serial = 3, .naploszam = QStringLiteral("0301A003")});
    gyogyunit::BlankPrescription = false;
    gyogyunit::PermanentDrugsEnabled = gyogyunit::MedicalAidsEnabled = true;
  }
  static QString AllText(const platform::report::PreparedReport& report) {
    QStringList texts;
    for (const auto& page : report.pages)
      for (const auto& item : page.items) texts << item.text;
    return texts.join(u'|');
  }
  std::optional<testsupport::OpenVisitContext> visit_;
};

TEST_F(PermanentBatchOnTheForm, PrintsEachCopyAndTheDeclarationThenUnticksTheTab) {
  Add({1, "Tesztol 10 mg", permanenttest::kPlain, "Ált", "I10H0", 2});
  Item aid{3, "Teszt mankó", permanenttest::kAid, "Eü100", "M1700"};
  aid.javkelt = QDate(2026, 2, 1);
  aid.javpecset = QStringLiteral("54321");
  const int aidId = Add(aid);
  Exec(Adat(), "UPDATE allgyogy SET Javnaplo='J-77' WHERE ID=?", {aidId});
  testsupport::ReportCapture capture;
  TGyogyvalDlg f;
  const permanenttest::OpenDrugSelection open(f);
  f.show();
  f.SetActivePage(drugselect::pgPermanent);
  messages_.Yes();  // the declaration on the aid's back
  f.OKbtClick();

  ASSERT_EQ(capture.Jobs().size(), 4u);
  const QString aidBlank = AllText(capture.Jobs()[0].report);  // "Teszt mankó" sorts first
  EXPECT_TRUE(aidBlank.contains("Teszt mankó")) << aidBlank.toStdString();
  EXPECT_TRUE(aidBlank.contains("J-77"));
  EXPECT_TRUE(aidBlank.contains("54321"));
  EXPECT_TRUE(AllText(capture.Jobs()[1].report).contains("Nyilatkozom"));
  const QString first = AllText(capture.Jobs()[2].report);
  EXPECT_TRUE(first.contains("Tesztol 10 mg")) << first.toStdString();
  EXPECT_TRUE(first.contains("Kiváltható: 2026.03.01 -tól"));
  EXPECT_TRUE(AllText(capture.Jobs()[3].report).contains("Kiváltható: 2026.03.31 -tól"));

  QSqlQuery q = platform::sql::Exec(Adat(), QStringLiteral("SELECT gyfs_jel, jogcim FROM recept ORDER BY ID"));
  QStringList stored;
  while (q.next()) stored << q.value(0).toString() + q.value(1).toString();
  EXPECT_EQ(stored, QStringList({"S002", "GALT", "GALT"}));
  EXPECT_EQ(messages_.Last().text, "A választott állandó gyógyszerek nyomtatásra kerültek.");
  EXPECT_FALSE(testsupport::Child<QCheckBox>(f, "MindChk")->isChecked());
  platform::ui::GridModel* rows = SelectionRows(f, drugselect::pgPermanent);
  for (int r = 0; r < rows->RowCount(); ++r)
    EXPECT_FALSE(platform::ui::GridModel::IsTicked(rows->Value(r, "PRINTELNI")));
  EXPECT_EQ(rows->Value(1, "legutobb").toDate(), QDate(2026, 3, 1));
  f.reject();
}

// The batch runs under the wait note, which stays on top of every window. Its question comes in
// front of the note, whole, on drug selection; the note comes back while the batch goes on and
// is gone before the closing message.
TEST_F(PermanentBatchOnTheForm, ItsQuestionStandsInFrontOfTheWaitNoteOnDrugSelection) {
  Add({1, "Tesztol 10 mg", permanenttest::kPlain, "Ált", "I10H0", 1});
  Item aid{3, "Teszt mankó", permanenttest::kAid, "Eü100", "M1700"};
  aid.javkelt = QDate(2026, 2, 1);
  aid.javpecset = QStringLiteral("54321");
  Add(aid);
  testsupport::ReportCapture capture;
  testsupport::WaitNote note;
  testsupport::RealBoxes boxes;
  TGyogyvalDlg f;
  const permanenttest::OpenDrugSelection open(f);
  ASSERT_TRUE(testsupport::ShowActive(&f));
  f.SetActivePage(drugselect::pgPermanent);
  f.OKbtClick();

  // The declaration's question, the print's word on the drug database's age, the closing message.
  ASSERT_GE(boxes.Texts().size(), 2) << boxes.Texts().join(" | ").toStdString();
  EXPECT_TRUE(boxes.Texts().front().startsWith(testsupport::S("Nyomtassuk a vény hátuljára")))
      << boxes.Texts().front().toStdString();
  EXPECT_EQ(boxes.Texts().back(), testsupport::S("A választott állandó gyógyszerek nyomtatásra kerültek."));
  for (const testsupport::Placement& at : boxes.Placements()) {
    EXPECT_EQ(at.owner, &f);
    EXPECT_FALSE(at.covered) << "the note stood over the box";
  }
  // Aside for each box of the batch, back after it, gone before the closing message.
  const QString checking = testsupport::S("shown: Ellenőrzés folyamatban...");
  QStringList expected{checking};
  for (qsizetype box = 0; box + 1 < boxes.Texts().size(); ++box) expected << "hidden" << checking;
  expected << "hidden";
  EXPECT_EQ(note.seen.join(", ").toStdString(), expected.join(", ").toStdString());
  EXPECT_EQ(capture.Jobs().size(), 3u) << "the aid, its declaration and the drug";
  f.reject();
}

}  // namespace allgyogyszdlg_test
