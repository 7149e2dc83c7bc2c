// The magistral recipe editor: recipes created, modified and deleted with every ingredient's
// columns (the double-N quantities of 9 and 10 included), the refusal of a nameless recipe,
// cancelling a session, ingredients from the drug-list picker and the question about a code
// whose name was typed over, and a recipe another workstation changed meanwhile.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "medication/druglist/druglistpick.h"
#include "medication/druglist/gylistadlg.h"
#include "medication/medfixture.h"
#include "medication/narcotics/magidlg.h"
#include "medication/narcotics/magirecipes.h"
#include "medication/selection/drugtabgrids.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"
#include "support/database.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/text.h"

namespace magi_test {

using drugtabgrids::PickerGrid;
using testsupport::Child;
using testsupport::S;

// Ingredient row i's field (name, unit or quantity) by its object name.
QLineEdit* Ingredient(TMagiDlg& f, const char* pattern, int i) {
  // i is zero-based, so i = 0 fills "Anyag%1Edit" as Anyag1Edit. The unit and quantity patterns
  // put the number last, as in DimEdit1 and MenyEdit1.
  return Child<QLineEdit>(f, QString::fromLatin1(pattern).arg(i + 1));
}

TEST(MagiRecipeColumns, QuantitiesOfNineAndTenHaveADoubleN) {
  EXPECT_EQ(magirecipe::QuantityColumn(1), "ANYAG1MENY");
  EXPECT_EQ(magirecipe::QuantityColumn(8), "ANYAG8MENY");
  // Ingredients 1 to 8 use the column suffix MENY, while 9 and 10 use MENNY. The code and unit
  // columns follow one pattern for all ten.
  EXPECT_EQ(magirecipe::QuantityColumn(9), "ANYAG9MENNY");
  EXPECT_EQ(magirecipe::QuantityColumn(10), "ANYAG10MENNY");
  EXPECT_EQ(magirecipe::CodeColumn(10), "ANYAG10TTT");
  EXPECT_EQ(magirecipe::UnitColumn(3), "ANYAG3DIM");
}

TEST(MagiRecipeRules, OnlyTheFirstFourIngredientsAskAboutATypedOverCode) {
  struct Case {
    int n;
    bool typed;
    const char* code;
    bool asks;
  };
  // The question is asked only for ingredients 1 to 4, only when the name was typed, and only when
  // a code is present. A code of blanks counts as no code, just as an empty one does.
  const Case cases[] = {{1, true, "110000001", true},  {4, true, "110000001", true}, {5, true, "110000001", false},
                        {10, true, "110000001", false}, {2, false, "110000001", false}, {2, true, "   ", false},
                        {2, true, "", false}};
  for (const Case& c : cases)
    EXPECT_EQ(magirecipe::AsksAboutTypedCode(c.n, c.typed, QString::fromUtf8(c.code)), c.asks)
        << c.n << " " << c.typed << " '" << c.code << "'";
}

class MagiDialog : public medtest::MedicationFixture {
 protected:
  // Codes beginning with 98 are cleared from both master tables for MagiIngredients. The two
  // recipes sort with the one that has no diagnosis code first, as row 0, and the one with E1090
  // second, as row 1.
  void SetUp() override {
    platform::ui::SetGridLayoutFile(programDir_.File("grids.ini"));
    Exec(Adat(), "DELETE FROM magi");
    Exec(Torzs(), "DELETE FROM Gy_alapanyag WHERE OEP_TTT LIKE '98%'");
    Exec(Torzs(), "DELETE FROM Gyinfo WHERE OEP_TTT LIKE '98%'");
    Exec(Adat(), "INSERT INTO magi (MAGINEVE, ANYAG1, ANYAG1TTT, BNO) VALUES ('Zinkes kenőcs', 'Zincum', '', 'E1090')");
    Exec(Adat(), "INSERT INTO magi (MAGINEVE, BNO) VALUES ('Bórvizes borogatás', NULL)");
  }
  void TearDown() override {
    form_.reset();
    platform::ui::SetGridLayoutFile({});
  }
  // Each call destroys the previous dialog, so only the latest reference is valid.
  TMagiDlg& Open() {
    form_ = std::make_unique<TMagiDlg>();
    form_->FormShow();
    return *form_;
  }
  static QStringList Names() {
    QSqlQuery q = platform::sql::Exec(Adat(), QStringLiteral("SELECT MAGINEVE FROM magi ORDER BY MAGINEVE"));
    QStringList names;
    while (q.next()) names << q.value(0).toString();
    return names;
  }
  // When no recipe has the name, an empty record is returned, and its value() reads as null or
  // empty text.
  static QSqlRecord Stored(const QString& name) {
    QSqlQuery q = platform::sql::Exec(Adat(), QStringLiteral("SELECT * FROM magi WHERE MAGINEVE=?"), {name});
    return q.next() ? q.record() : QSqlRecord();
  }
  // The shown form is in the browse state: nothing editable, nothing to store.
  static void ExpectBrowse(const TMagiDlg& f) {
    // Browse means the recipe panel is disabled and the new-name edit and the store and cancel
    // buttons are hidden, while the list can still be used.
    EXPECT_EQ(f.CurrentState(), TMagiDlg::State::Browse);
    EXPECT_FALSE(Child<QWidget>(f, "ReceptPanel")->isEnabled());
    EXPECT_TRUE(Child<QLineEdit>(f, "UjneveEdit")->isHidden());
    EXPECT_TRUE(Child<QPushButton>(f, "RogzitBtn")->isHidden());
    EXPECT_TRUE(Child<QPushButton>(f, "MegsemBtn")->isHidden());
    EXPECT_TRUE(Child<platform::ui::DataGrid>(f, "MagiGrid")->isEnabled());
  }

  testsupport::TempProgramDir programDir_;
  testsupport::MessageScript messages_;
  std::unique_ptr<TMagiDlg> form_;
};

TEST_F(MagiDialog, ARecipeIsCreatedModifiedAndDeletedWithAllTenIngredients) {
  TMagiDlg& f = Open();
  ExpectBrowse(f);
  ASSERT_EQ(Child<platform::ui::DataGrid>(f, "MagiGrid")->Model()->RowCount(), 2);
  // The list is in name order, so row 0 is the recipe without a diagnosis code.
  EXPECT_EQ(Child<platform::ui::DataGrid>(f, "MagiGrid")->Model()->Value(0, "MAGINEVE").toString(), S("Bórvizes borogatás"));
  EXPECT_TRUE(Child<QPushButton>(f, "TorolBtn")->isEnabled());

  // The New state locks the list and disables delete and modify, so the new recipe is the only
  // thing being edited.
  f.UjBtnClick();
  EXPECT_EQ(f.CurrentState(), TMagiDlg::State::New);
  EXPECT_TRUE(Child<QWidget>(f, "ReceptPanel")->isEnabled());
  EXPECT_FALSE(Child<QLineEdit>(f, "UjneveEdit")->isHidden());
  EXPECT_FALSE(Child<platform::ui::DataGrid>(f, "MagiGrid")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(f, "TorolBtn")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(f, "ModositBtn")->isEnabled());
  // The '&' accelerator marker is removed before comparing the caption.
  EXPECT_EQ(Child<QPushButton>(f, "RogzitBtn")->text().remove(u'&'), S("Új rögzítése"));
  EXPECT_TRUE(Child<QLineEdit>(f, "UjneveEdit")->text().isEmpty());
  Child<QLineEdit>(f, "UjneveEdit")->setText(S("Ichthyolos kenőcs"));
  for (int i = 0; i < magirecipe::kIngredients; ++i) {
    Ingredient(f, "Anyag%1Edit", i)->setText(QStringLiteral("Anyag %1").arg(i + 1));
    Ingredient(f, "DimEdit%1", i)->setText(QStringLiteral("g"));
    // The quantities "1,5" to "10,5" let every quantity column be checked below, including the
    // MENNY ones for 9 and 10. The comma form is stored as typed.
    Ingredient(f, "MenyEdit%1", i)->setText(QStringLiteral("%1,5").arg(i + 1));
  }
  Child<QLineEdit>(f, "SignatEdit")->setText(S("Naponta kétszer"));
  Child<QLineEdit>(f, "BnoEdit")->setText(QStringLiteral("E1090"));
  f.RogzitBtnClick();
  ExpectBrowse(f);
  EXPECT_EQ(Names(), QStringList({S("Bórvizes borogatás"), S("Ichthyolos kenőcs"), S("Zinkes kenőcs")}));
  // The saved recipe stays the current one, in its place in name order.
  EXPECT_EQ(f.CurrentRow(), 1);
  QSqlRecord r = Stored(S("Ichthyolos kenőcs"));
  EXPECT_EQ(r.value("ANYAG1MENY").toString(), "1,5");
  EXPECT_EQ(r.value("ANYAG8MENY").toString(), "8,5");
  EXPECT_EQ(r.value("ANYAG9MENNY").toString(), "9,5");
  EXPECT_EQ(r.value("ANYAG10MENNY").toString(), "10,5");
  EXPECT_EQ(r.value("ANYAG10").toString(), "Anyag 10");
  EXPECT_EQ(r.value("ANYAG9DIM").toString(), "g");
  EXPECT_EQ(r.value("SIGNATURA").toString(), S("Naponta kétszer"));
  EXPECT_EQ(r.value("BNO").toString(), "E1090");
  // A valid diagnosis code fills the label next to it.
  EXPECT_FALSE(Child<QLabel>(f, "BNOText1")->text().isEmpty());

  // Unlike New, Modify leaves the list and delete usable.
  f.ModositBtnClick();
  EXPECT_EQ(f.CurrentState(), TMagiDlg::State::Modify);
  EXPECT_TRUE(Child<platform::ui::DataGrid>(f, "MagiGrid")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(f, "TorolBtn")->isEnabled());
  EXPECT_EQ(Child<QPushButton>(f, "RogzitBtn")->text().remove(u'&'), S("Módosít"));
  Ingredient(f, "MenyEdit%1", 9)->setText(QStringLiteral("20"));
  // Index 9 is ingredient 10's quantity and index 8 is ingredient 9's name. Clearing the name
  // leaves ingredient 9's stored quantity "9,5" in place.
  Ingredient(f, "Anyag%1Edit", 8)->clear();
  f.RogzitBtnClick();
  ExpectBrowse(f);
  r = Stored(S("Ichthyolos kenőcs"));
  EXPECT_EQ(r.value("ANYAG10MENNY").toString(), "20");
  EXPECT_TRUE(r.value("ANYAG9").toString().isEmpty());
  EXPECT_EQ(r.value("ANYAG9MENNY").toString(), "9,5");

  // "Nem" keeps the recipe; "Igen" deletes it; the last one gone, nothing can be deleted.
  messages_.No();
  f.TorolBtnClick();
  EXPECT_EQ(Names().size(), 3);
  EXPECT_EQ(messages_.Last().text, S("Töröljük a kijelölt receptet?"));
  EXPECT_EQ(messages_.Last().caption, S("Törlés"));
  ExpectBrowse(f);
  // Three deletes answered Yes leave 2, 1 and then 0 recipes. The list follows the table each
  // time, and every delete returns to Browse.
  for (int left = 2; left >= 0; --left) {
    messages_.Yes();
    f.TorolBtnClick();
    EXPECT_EQ(Names().size(), left);
    EXPECT_EQ(Child<platform::ui::DataGrid>(f, "MagiGrid")->Model()->RowCount(), left);
    ExpectBrowse(f);
  }
  EXPECT_FALSE(Child<QPushButton>(f, "TorolBtn")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(f, "ModositBtn")->isEnabled());
  // No queued answer is left over, so each delete asked exactly one question.
  EXPECT_EQ(messages_.PendingAnswers(), 0u);
}

TEST_F(MagiDialog, ANamelessRecipeIsRefusedAndStaysInEdit) {
  TMagiDlg& f = Open();
  f.UjBtnClick();
  Ingredient(f, "Anyag%1Edit", 0)->setText(QStringLiteral("Vaselinum"));
  // The missing name is refused with a warning, and the form stays in New with the typed
  // ingredient kept.
  f.RogzitBtnClick();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, S("Adjon nevet a receptnek!"));
  EXPECT_EQ(messages_.Last().caption, S("Hiányzó adat"));
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  EXPECT_EQ(f.CurrentState(), TMagiDlg::State::New);
  EXPECT_TRUE(Child<QWidget>(f, "ReceptPanel")->isEnabled());
  EXPECT_EQ(Ingredient(f, "Anyag%1Edit", 0)->text(), "Vaselinum");
  EXPECT_EQ(Names().size(), 2);
  // Blanks are no name either.
  Child<QLineEdit>(f, "UjneveEdit")->setText(QStringLiteral("   "));
  // A name of only blanks is refused as well, which makes a second message, while the table still
  // holds two recipes.
  f.RogzitBtnClick();
  EXPECT_EQ(messages_.Messages().size(), 2u);
  EXPECT_EQ(Names().size(), 2);
}

TEST_F(MagiDialog, AQuantityThatIsNoAmountIsRefusedAndStaysInEdit) {
  TMagiDlg& f = Open();
  f.UjBtnClick();
  Child<QLineEdit>(f, "UjneveEdit")->setText(S("Próba kenőcs"));
  Ingredient(f, "Anyag%1Edit", 2)->setText(QStringLiteral("Vaselinum"));
  // Each value in turn is refused: infinity, NaN, a negative number and text. The message names
  // the ingredient one-based, so index 2 appears as "3.".
  for (const char* bad : {"inf", "nan", "-1,5", "sok"}) {
    SCOPED_TRACE(bad);
    // Messages are cleared each round so that every value must produce exactly one.
    messages_.Clear();
    Ingredient(f, "MenyEdit%1", 2)->setText(QString::fromLatin1(bad));
    f.RogzitBtnClick();
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Last().text,
              S("A(z) 3. összetevő mennyisége („%1”) nem szám: csak nulla vagy annál nagyobb szám lehet.").arg(bad));
    EXPECT_EQ(messages_.Last().caption, S("Hibás adat"));
    EXPECT_EQ(f.CurrentState(), TMagiDlg::State::New);
    EXPECT_EQ(Names().size(), 2);
  }
  // With surrounding blanks, 0.5 passes the check, and the column keeps the text exactly as typed,
  // blanks included.
  Ingredient(f, "MenyEdit%1", 2)->setText(QStringLiteral(" 0,5 "));
  f.RogzitBtnClick();
  ExpectBrowse(f);
  EXPECT_EQ(Stored(S("Próba kenőcs")).value("ANYAG3MENY").toString(), " 0,5 ");
}

TEST_F(MagiDialog, CancelDropsEveryChangeOfTheSession) {
  TMagiDlg& f = Open();
  f.ModositBtnClick();
  Child<QLineEdit>(f, "UjneveEdit")->setText(QStringLiteral("X"));
  Child<QLineEdit>(f, "SignatEdit")->setText(QStringLiteral("changed"));
  // The list stays usable while modifying: a second recipe's change joins the session.
  f.SetCurrentRow(1);
  // Moving to another row keeps the first recipe's edit in the session rows rather than dropping
  // it.
  EXPECT_EQ(f.Rows()[0].signatura, "changed");
  Child<QLineEdit>(f, "SignatEdit")->setText(QStringLiteral("changed too"));
  // Cancel discards both rows' edits and the name change. The second row stays current, and
  // nothing reaches the table.
  f.MegsemBtnClick();
  ExpectBrowse(f);
  EXPECT_EQ(Names(), QStringList({S("Bórvizes borogatás"), S("Zinkes kenőcs")}));
  EXPECT_EQ(Child<QLineEdit>(f, "SignatEdit")->text(), "");
  EXPECT_EQ(f.CurrentRow(), 1);
  EXPECT_TRUE(Stored(S("Zinkes kenőcs")).value("SIGNATURA").isNull());

  // Both changes of one session are stored together; a delete answered "Nem" on the way leaves
  // the session as it was.
  f.ModositBtnClick();
  Child<QLineEdit>(f, "SignatEdit")->setText(QStringLiteral("egy"));
  // The first row gets "egy" and row 0 gets "kettő" within the same session.
  f.SetCurrentRow(0);
  Child<QLineEdit>(f, "SignatEdit")->setText(QStringLiteral("kettő"));
  messages_.No();
  // A delete answered with "Nem" does not end the session: the state, the store button and the
  // typed text all remain.
  f.TorolBtnClick();
  EXPECT_EQ(f.CurrentState(), TMagiDlg::State::Modify);
  EXPECT_FALSE(Child<QPushButton>(f, "RogzitBtn")->isHidden());
  EXPECT_EQ(Child<QLineEdit>(f, "SignatEdit")->text(), S("kettő"));
  // One store writes both recipes' changes together.
  f.RogzitBtnClick();
  EXPECT_EQ(Stored(S("Zinkes kenőcs")).value("SIGNATURA").toString(), "egy");
  EXPECT_EQ(Stored(S("Bórvizes borogatás")).value("SIGNATURA").toString(), S("kettő"));
}

// Another workstation changed a recipe after this dialog read the list: storing the session
// writes nothing, names what changed and keeps what was typed; Mégsem shows what is stored.
TEST_F(MagiDialog, ARecipeChangedElsewhereMeanwhileIsNotOverwritten) {
  TMagiDlg& f = Open();
  f.ModositBtnClick();
  f.SetCurrentRow(1);
  Child<QLineEdit>(f, "SignatEdit")->setText(QStringLiteral("itt"));
  // A second connection stands for another workstation changing the stored row after the dialog
  // read it.
  QSqlDatabase other = testsupport::Connect("magi_other", testsupport::kPracticeDb);
  platform::sql::Exec(other, "UPDATE magi SET BNO='L3090' WHERE MAGINEVE=?", {S("Zinkes kenőcs")});

  // Storing notices the change. It names the changed column in parentheses, stays in Modify, keeps
  // "itt" in the edit and writes nothing, so the other connection's BNO survives.
  Child<QPushButton>(f, "RogzitBtn")->click();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
  EXPECT_TRUE(messages_.Last().text.startsWith(S("A rekordot időközben egy másik munkaállomáson módosították (BNO).")))
      << messages_.Last().text.toStdString();
  EXPECT_EQ(f.CurrentState(), TMagiDlg::State::Modify);
  EXPECT_EQ(Child<QLineEdit>(f, "SignatEdit")->text(), "itt");
  EXPECT_TRUE(Stored(S("Zinkes kenőcs")).value("SIGNATURA").isNull());
  EXPECT_EQ(Stored(S("Zinkes kenőcs")).value("BNO").toString(), "L3090");

  // Cancel rereads the stored rows, so the next session starts from the other connection's BNO,
  // and storing again keeps L3090.
  f.MegsemBtnClick();
  f.ModositBtnClick();
  Child<QLineEdit>(f, "SignatEdit")->setText(QStringLiteral("itt"));
  f.RogzitBtnClick();
  EXPECT_EQ(Stored(S("Zinkes kenőcs")).value("SIGNATURA").toString(), "itt");
  EXPECT_EQ(Stored(S("Zinkes kenőcs")).value("BNO").toString(), "L3090");
}

TEST_F(MagiDialog, AWrongDiagnosisCodeShowsADash) {
  Exec(Adat(), "UPDATE magi SET BNO='XX999' WHERE MAGINEVE LIKE 'Zink%'");
  TMagiDlg& f = Open();
  // Row 0 has no diagnosis code, so its label is empty and no message is shown.
  EXPECT_EQ(Child<QLabel>(f, "BNOText1")->text(), "");  // the first recipe has no diagnosis
  f.SetCurrentRow(1);
  // The unknown code XX999 shows "-" and one message.
  EXPECT_EQ(Child<QLabel>(f, "BNOText1")->text(), "-");
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, S("Hibás BNO kód!"));
  f.ModositBtnClick();
  Child<QLineEdit>(f, "BnoEdit")->setText(QStringLiteral("E1090"));
  // Leaving the diagnosis edit looks the code up again, so a valid one replaces the dash.
  f.BnoEditExit();
  EXPECT_NE(Child<QLabel>(f, "BNOText1")->text(), "-");
  EXPECT_FALSE(Child<QLabel>(f, "BNOText1")->text().isEmpty());
}

class MagiIngredients : public MagiDialog {
 protected:
  void SetUp() override {
    MagiDialog::SetUp();
    // The raw material's name has trailing spaces and a pack size, "100 g". The drug's pack size,
    // "20x", is appended to its name when picked, as the test below shows.
    Exec(Torzs(), "INSERT INTO Gy_alapanyag (OEP_TTT, GYNEV, KISZ) VALUES ('980000001', 'Acidum boricum  ', '100 g')");
    Exec(Torzs(), "INSERT INTO Gyinfo (OEP_TTT, TIPUS, GYNEV, KISZ, HATOANYAG) VALUES ('980000002', 'G', 'Aaadrug 5 mg', '20x', 'x')");
  }
  // Double-clicks ingredient n and picks the row with the code on the picker's page (nothing
  // when code is empty: the picker is cancelled).
  void Pick(TMagiDlg& f, int n, int page, const QString& code) {
    // The zero-delay timer scripts the picker after AnyagEditDblClick opens it. n is one-based
    // here, unlike Ingredient's index.
    QTimer::singleShot(0, [page, code] {
      ASSERT_NE(GylistaDlg, nullptr);
      EXPECT_EQ(GylistaDlg->CurrentMode(), gylista::Mode::MagiIngredient);
      if (code.isEmpty()) {
        GylistaDlg->reject();
        return;
      }
      // The page is chosen first, because the row is looked up in that page's grid.
      GylistaDlg->SetActivePage(page);
      platform::ui::DataGrid* grid = PickerGrid(GylistaDlg, page);
      grid->SetCurrentRow(grid->Model()->FindFetching("OEP_TTT", code));
      GylistaDlg->OKbtClick();
    });
    f.AnyagEditDblClick(n);
  }
};

TEST_F(MagiIngredients, PickedIngredientsBringTheirCodeAndCancelChangesNothing) {
  TMagiDlg& f = Open();
  f.UjBtnClick();
  Child<QLineEdit>(f, "UjneveEdit")->setText(QStringLiteral("Bórsavas oldat"));
  Pick(f, 1, gylista::pgRawMaterials, QStringLiteral("980000001"));
  Pick(f, 10, gylista::pgDrugs, QStringLiteral("980000002"));
  // The raw material's name arrives trimmed, without its pack size. The drug's name arrives with
  // its pack size after a space.
  EXPECT_EQ(Ingredient(f, "Anyag%1Edit", 0)->text(), "Acidum boricum");
  EXPECT_EQ(Ingredient(f, "Anyag%1Edit", 9)->text(), "Aaadrug 5 mg 20x");
  Ingredient(f, "Anyag%1Edit", 1)->setText(QStringLiteral("kézzel"));
  Pick(f, 2, gylista::pgRawMaterials, QString());
  // Cancelling the picker keeps the text typed by hand, and no code is stored for it (ANYAG2TTT
  // empty).
  EXPECT_EQ(Ingredient(f, "Anyag%1Edit", 1)->text(), S("kézzel"));
  f.RogzitBtnClick();
  const QSqlRecord r = Stored(S("Bórsavas oldat"));
  EXPECT_EQ(r.value("ANYAG1").toString(), "Acidum boricum");
  EXPECT_EQ(r.value("ANYAG1TTT").toString(), "980000001");
  EXPECT_EQ(r.value("ANYAG10TTT").toString(), "980000002");
  EXPECT_TRUE(r.value("ANYAG2TTT").toString().isEmpty());
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(MagiIngredients, TypingOverAChosenIngredientAsksAboutItsCode) {
  struct Case {
    const char* name;
    int n;
    bool typed;
    std::optional<bool> answer;  // none: no question
    bool codeKept;
  };
  const Case cases[] = {
      {"ingredient 2 typed over, code dropped", 2, true, true, false},
      {"ingredient 2 typed over, code kept", 2, true, false, true},
      {"ingredient 2 only left", 2, false, std::nullopt, true},
      {"ingredient 6 never asks", 6, true, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows from the previous case are removed so that the case name, used as the recipe name,
    // finds only this recipe.
    Exec(Adat(), "DELETE FROM magi");
    TMagiDlg& f = Open();
    f.UjBtnClick();
    Child<QLineEdit>(f, "UjneveEdit")->setText(QString::fromUtf8(c.name));
    Pick(f, c.n, gylista::pgRawMaterials, QStringLiteral("980000001"));
    messages_.Clear();
    // The key press marks the picked ingredient as typed over, and leaving the edit then decides
    // whether to ask.
    if (c.typed) f.AnyagEditKeyPress(c.n);
    // The answer is queued before the exit that asks. "Igen" drops the code and "Nem" keeps it.
    if (c.answer) messages_.Reply(*c.answer ? platform::ui::Answer::Yes : platform::ui::Answer::No);
    f.AnyagEditExit(c.n);
    if (c.answer) {
      ASSERT_EQ(messages_.Messages().size(), 1u);
      EXPECT_EQ(messages_.Last().text, S(magirecipe::kAskClearCode));
      EXPECT_EQ(messages_.Last().caption, "");
      EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Question);
      // Whichever answer is given, asking clears the typed flag.
      EXPECT_FALSE(f.IngredientTyped());
    } else {
      EXPECT_TRUE(messages_.Messages().empty());
      // Without the question the flag stays as it was.
      EXPECT_EQ(f.IngredientTyped(), c.typed && c.n <= 4);
    }
    f.RogzitBtnClick();
    // The code that was kept or dropped is read from ingredient n's own code column, for example
    // ANYAG2TTT for ingredient 2.
    EXPECT_EQ(Stored(QString::fromUtf8(c.name)).value(magirecipe::CodeColumn(c.n)).toString(),
              c.codeKept ? "980000001" : "");
  }
}

}  // namespace magi_test
