// Choosing an item in drug selection: the allergy test, the picks for the permanent list and
// the public-healthcare application, prescribing with its reset, and the magistral recipe text.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QLabel>
#include <QComboBox>
#include <QApplication>
#include <QSqlField>
#include <QTextBlock>
#include <QTextEdit>

#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "medication/gyogyunit.h"
#include "medication/medfixture.h"
#include "medication/selection/drugchoice.h"
#include "medication/selection/drugtabgrids.h"
#include "medication/selection/gyogyvaldlg.h"
#include "platform/sql/sql.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/programdir.h"

namespace drugchoice_test {

using namespace drugchoice;
using drugselect::Page;
using drugtabgrids::SelectionGrid;
using drugtabgrids::SelectionRows;

// Each case gives a substance text, a drug name and the patient's allergy text. The cases show
// that a part counts when it appears inside the allergy text, in any letter case. The name counts
// by its first word only. A substance is split at " és " before " and ", and anything from a
// parenthesis on is dropped. An empty part never counts, because an empty string would be found in
// any text.
TEST(DrugChoiceAllergy, PartsOfTheDrugAgainstTheAllergyText) {
  struct Case {
    const char* name;
    const char* hatoanyag;
    const char* gynev;
    const char* allergy;
    bool matches;
  };
  const Case cases[] = {
      {"one substance, named", "acidum acetylsalicylicum", "Aspirix 500 mg", "ACIDUM ACETYLSALICYLICUM", true},
      {"one substance, first word of the name", "acidum acetylsalicylicum", "Aspirix 500 mg", "aspirix, pollen", true},
      {"one substance, neither", "acidum acetylsalicylicum", "Aspirix 500 mg", "penicillin", false},
      {"a whole name without blank", "ibuprofenum", "Nurofix", "nurofix", true},
      {"substance with parenthesis: only its first word", "amoxicillinum (trihydricum)", "Duomox 1 g", "amoxicillinum",
       true},
      {"substance with parenthesis: the rest does not count", "amoxicillinum (trihydricum)", "Duomox 1 g", "trihydricum",
       false},
      {"two by \" és \": the second is the whole rest", "amoxicillinum és acidum clavulanicum", "Augmex", "acidum clavulanicum",
       true},
      {"two by \" és \": the first", "amoxicillinum és acidum clavulanicum", "Augmex", "amoxicillinum", true},
      {"two by \" és \": a word of the second alone does not", "amoxicillinum és acidum clavulanicum", "Augmex",
       "clavulanicum acidum", false},
      {"two by \" and \"", "ibuprofenum and paracetamolum", "Duofix", "paracetamolum", true},
      {"\" és \" before \" and \"", "a and b és paracetamolum", "Mixo", "b", false},
      {"two substances, name matches", "kodeinum és paracetamolum", "Kelmidex 10 mg", "kelmidex", true},
      {"an empty second part never matches", "kodeinum és ", "Kelmidex", "penicillin", false},
      {"empty name and substance never match", "", "", "penicillin", false},
      {"empty allergy text", "kodeinum", "Kelmidex", "", false},
  };
  for (const Case& c : cases) {
    // The case name is streamed after the check so that a failing row says which rule broke.
    EXPECT_EQ(AllergyMatches(QString::fromUtf8(c.allergy), QString::fromUtf8(c.hatoanyag), QString::fromUtf8(c.gynev)),
              c.matches)
        << c.name;
  }
  // The separator is found case-insensitively and every part comes back lower-cased:
  // "Amoxicillinum ÉS x" splits into "amoxicillinum" and "x", and "Augmex Duo" gives the name
  // "augmex".
  const AllergyParts p = AllergyTestParts(QStringLiteral("Amoxicillinum ÉS x"), QStringLiteral("Augmex Duo"));
  EXPECT_EQ(p.name, "augmex");
  EXPECT_EQ(p.first, "amoxicillinum");
  EXPECT_EQ(p.second, "x");
}

// Builds a record with one string-typed field per pair, in the given order, so that tests can feed
// text amounts exactly as stored.
QSqlRecord Recipe(const QList<std::pair<QString, QString>>& values) {
  QSqlRecord r;
  for (const auto& [field, value] : values) {
    r.append(QSqlField(field, QMetaType(QMetaType::QString)));
    r.setValue(field, value);
  }
  return r;
}

// Slots 2, 7 and 8 are absent and give nothing. Each named slot gives a plain name line, followed
// by an underlined "unit amount" line with two decimals and a decimal comma. No amount line
// follows when the amount is text ("ad libitum") or not positive ("-1"). Slots 9 and 10 keep their
// amount in a column spelled MENNY, and the expected lines show it is read from there.
TEST(DrugChoiceMagistral, LinesOfARecipeAndAmountsThatAreText) {
  const QSqlRecord recipe = Recipe({
      {"ANYAG1", "  "}, {"ANYAG1DIM", "g"}, {"ANYAG1MENY", "5"},            // no name: skipped with its amount
      {"ANYAG3", "Zincum oxydatum"}, {"ANYAG3DIM", "g"}, {"ANYAG3MENY", "12,5"},
      {"ANYAG4", "Aqua"}, {"ANYAG4DIM", "ml"}, {"ANYAG4MENY", "ad libitum"},  // text: counts as 0
      {"ANYAG5", "Talcum"}, {"ANYAG5DIM", "g"}, {"ANYAG5MENY", "3.25"},
      {"ANYAG6", "Glycerolum"}, {"ANYAG6DIM", "g"}, {"ANYAG6MENY", "-1"},
      {"ANYAG9", "Paraffinum"}, {"ANYAG9DIM", "g"}, {"ANYAG9MENNY", "100"},
      {"ANYAG10", "Vaselinum"}, {"ANYAG10DIM", "g"}, {"ANYAG10MENNY", "0,5"},
  });
  const QVector<RecipeLine> lines = MagistralLines(recipe);
  QStringList texts;
  // An underlined line is marked with a leading "_" so that text and underline are compared in one
  // list.
  for (const RecipeLine& l : lines) texts << (l.underlined ? QStringLiteral("_") : QString()) + l.text;
  EXPECT_EQ(texts, QStringList({"Zincum oxydatum", "_g 12,50", "Aqua", "Talcum", "_g 3,25", "Glycerolum", "Paraffinum",
                                "_g 100,00", "Vaselinum", "_g 0,50"}));
  // Empty text gives 0 rather than failing.
  EXPECT_EQ(MagiAmount(QStringLiteral("")), 0.0);
  // A trailing unit makes the whole amount 0, not 12; only a full number is taken.
  EXPECT_EQ(MagiAmount(QStringLiteral("12 g")), 0.0);
  // Blanks around the text are trimmed, and a decimal comma is read like a dot: " 7,5 " gives 7.5.
  EXPECT_EQ(MagiAmount(QStringLiteral(" 7,5 ")), 7.5);
}

// Each test gets a current patient whose allergy text names penicillinum, two drugs whose codes
// start with 99, and one magistral recipe. The prescription and print hooks are replaced by
// counters, so no real dialog or print runs.
class DrugChoosing : public medtest::MedicationFixture {
 protected:
  void SetUp() override {
    // The selection grids take their layout from a file in the test's own program directory.
    PrepareDrugSelection(programDir_.File("grids.ini"));
    // Drugs left over from an earlier run are removed, so the inserts below do not collide and a
    // "Qzz" search finds only these two.
    Exec(Torzs(), "DELETE FROM Gyinfo WHERE OEP_TTT LIKE '99%'");
    platform::sql::RowWriter w(Adat(), QStringLiteral("beteg"));
    w.Set("NEV", QStringLiteral("Kovács Éva"));
    w.Set("SZULDATUM", QDate(1980, 1, 15));
    w.Set("ALLERGIA", QStringLiteral("Pollen, penicillinum"));
    // The id returned by the insert becomes the current patient, whom LastPermanent checks each
    // saved row against.
    testsupport::MakePatientCurrent(Adat(), static_cast<int>(w.Insert()));
    // This substance text names penicillinum after " és ", which the allergy text contains, so
    // prescribing it asks the allergy question; the second drug matches nothing.
    AddDrug("990000001", "Qzzoral 10 mg tabletta", "30x", "amoxicillinum és penicillinum", "Oralis", "tabletta");
    AddDrug("990000002", "Qzzinj 5 mg oldatos injekció", "10 ml", "kodeinum", "Parenteralis", "ml");
    Exec(Adat(),
         "INSERT INTO magi (MAGINEVE, ANYAG1, ANYAG1DIM, ANYAG1MENY, SIGNATURA, BNO) "
         "VALUES ('Zinkes kenőcs', 'Zincum oxydatum', 'g', '10', 'Naponta kétszer', 'L309')");
    // Counters are reset in each test because the hooks below capture this fixture by pointer.
    prescribed_ = printed_ = 0;
    drugchoice::ShowRpnyomtatDlg = [this] { ++prescribed_; };
    drugchoice::AllgyogyPrint = [this](drugchoice::PermanentBatchHost&) { ++printed_; };
  }
  void TearDown() override {
    // The dialog is destroyed before the hooks are cleared, so nothing it does while closing can
    // reach a hook pointing at a dead fixture.
    form_.reset();
    drugchoice::ShowRpnyomtatDlg = nullptr;
    drugchoice::AllgyogyPrint = nullptr;
    // The work area and grid layout file are global, so they are cleared here to keep them from
    // leaking into the next test.
    merkunit::SetWorkArea({});
    platform::ui::SetGridLayoutFile({});
  }
  // Inserts a drug with type 'G', a fixed ATC code, RENDELHET 'V' and FORGALOMBA 1, so it is
  // prescribable and appears in in-circulation lists.
  static void AddDrug(const char* ttt, const char* name, const char* kisz, const char* substance, const char* adagmod,
                      const char* unit) {
    Exec(Torzs(),
         "INSERT INTO Gyinfo (OEP_TTT, TIPUS, GYNEV, KISZ, HATOANYAG, OEP_ATC, RENDELHET, FORGALOMBA, ADAGMOD, ADAG_EGYS) "
         "VALUES (?, 'G', ?, ?, ?, 'J01CR02', 'V', 1, ?, ?)",
         {QString::fromUtf8(ttt), QString::fromUtf8(name), QString::fromUtf8(kisz), QString::fromUtf8(substance),
          QString::fromUtf8(adagmod), QString::fromUtf8(unit)});
  }
  // Replaces any earlier dialog. Showing it and running pending events lets the dialog finish its
  // start-up work before the test drives it.
  TGyogyvalDlg& Open(drugselect::DrugPick pick = drugselect::DrugPick::NoPick) {
    form_ = std::make_unique<TGyogyvalDlg>(pick);
    form_->show();
    QApplication::processEvents();
    return *form_;
  }
  // Types a name on the drug tab, which lists the drugs starting with it.
  void PickDrug(const QString& prefix) {
    form_->SetActivePage(drugselect::pgDrugs);
    for (QChar k : prefix) form_->GyDBGridKeyPress(k);
    // ASSERT in a void helper only ends this helper; the calling test goes on, but the failure is
    // still reported.
    ASSERT_GT(SelectionRows(form_, drugselect::pgDrugs)->RowCount(), 0);
    SelectionGrid(form_, drugselect::pgDrugs)->SetCurrentRow(0);
  }
  // Mirrors the allgyogy columns compared by the permanent-list test.
  struct Permanent {
    int fajta;
    QString gynev, ttt, bno, signat, adagegyseg, jogcim;
    int hanyhavi, menny;
  };
  // Reads the row with the highest ID, the one just inserted, and checks that it belongs to the
  // current patient.
  static Permanent LastPermanent() {
    QSqlQuery q = platform::sql::Exec(
        Adat(), QStringLiteral("SELECT FAJTA, GYNEV, TTT, BNO, SIGNAT, adagegyseg, JOGCIM, HANYHAVI, MENNY, betegID "
                               "FROM allgyogy ORDER BY ID DESC LIMIT 1"));
    EXPECT_TRUE(q.next());
    EXPECT_EQ(q.value(9).toInt(), currentpatient::Get().CurrentPatientId);
    // The indexes follow the SELECT list; index 9 (betegID) is used only for the check above.
    return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
            q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toInt(), q.value(8).toInt()};
  }

  // Gives each test its own program directory for grids.ini.
  testsupport::TempProgramDir programDir_;
  // Captures message boxes and supplies scripted answers, so the tests can assert on text, icon,
  // caption and buttons.
  testsupport::MessageScript messages_;
  std::unique_ptr<TGyogyvalDlg> form_;
  int prescribed_ = 0;
  int printed_ = 0;
};

// In permanent-list mode, each OK saves one allgyogy row. The kind is 1 for a drug, 2 for a
// formula, 4 for a magistral recipe and 3 for a medical aid. All rows get entitlement "Ált",
// months 1 and quantity 1.
TEST_F(DrugChoosing, PermanentListPickAddsTheRowOfEachKindAndStaysOpen) {
  TGyogyvalDlg& f = Open(drugselect::DrugPick::PermanentList);
  struct Case {
    const char* name;
    std::function<void()> choose;
    Permanent expected;
  };
  // Uses the same order as the formula tab (gynev, kisz, oep_ttt), so this is the row the grid
  // shows first.
  const auto firstFormula = [](const char* column) {
    return platform::sql::Scalar(Torzs(), QStringLiteral("SELECT %1 FROM Gyinfo WHERE tipus='T' "
                                                         "ORDER BY gynev, kisz, oep_ttt LIMIT 1")
                                              .arg(QLatin1String(column)))
        .toString();
  };
  // The saved name joins name and packaging with one blank, as in "Qzzoral 10 mg tabletta 30x".
  const QString formula = firstFormula("concat(gynev,' ',kisz)");
  const QString formulaTtt = firstFormula("OEP_TTT");
  // The first medical aid by name, matching the first row of that tab.
  const QString aid =
      platform::sql::Scalar(Torzs(), QStringLiteral("SELECT OEP_NEV FROM GYSE ORDER BY oep_nev LIMIT 1")).toString();
  const QString aidTtt =
      platform::sql::Scalar(Torzs(), QStringLiteral("SELECT OEP_TTT FROM GYSE ORDER BY oep_nev LIMIT 1")).toString();
  auto firstRowOf = [&](drugselect::Page page) {
    f.SetActivePage(page);
    SelectionGrid(f, page)->SetCurrentRow(0);
  };
  // Only the oral drug keeps its dose unit. A formula is saved with the signature "Tápszer", and a
  // magistral recipe with the code "maginev" plus its own BNO and signature.
  const Case cases[] = {
      {"oral drug keeps its dose unit", [&] { PickDrug("Qzzoral"); },
       {1, "Qzzoral 10 mg tabletta 30x", "990000001", "", "", "tabletta", "Ált", 1, 1}},
      {"other drug has none", [&] { PickDrug("Qzzinj"); },
       {1, "Qzzinj 5 mg oldatos injekció 10 ml", "990000002", "", "", "", "Ált", 1, 1}},
      {"formula", [&] { firstRowOf(drugselect::pgFormulas); },
       {2, formula, formulaTtt, "", "Tápszer", "", "Ált", 1, 1}},
      {"magistral recipe", [&] { firstRowOf(drugselect::pgMagistral); },
       {4, "Zinkes kenőcs", "maginev", "L309", "Naponta kétszer", "", "Ált", 1, 1}},
      {"medical aid", [&] { firstRowOf(drugselect::pgMedicalAids); },
       {3, aid, aidTtt, "", "", "", "Ált", 1, 1}},
  };
  // The table starts empty, so after each OK the row count must equal the number of picks so far.
  int rows = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.choose();
    // Clears earlier messages so each pick must show exactly one.
    messages_.Clear();
    f.OKbtClick();
    ++rows;
    EXPECT_EQ(Scalar(Adat(), "SELECT COUNT(*) FROM allgyogy").toInt(), rows);
    const Permanent got = LastPermanent();
    EXPECT_EQ(got.fajta, c.expected.fajta);
    EXPECT_EQ(got.gynev, c.expected.gynev);
    EXPECT_EQ(got.ttt, c.expected.ttt);
    EXPECT_EQ(got.bno, c.expected.bno);
    EXPECT_EQ(got.signat, c.expected.signat);
    EXPECT_EQ(got.adagegyseg, c.expected.adagegyseg);
    EXPECT_EQ(got.jogcim, c.expected.jogcim);
    EXPECT_EQ(got.hanyhavi, 1);
    EXPECT_EQ(got.menny, 1);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Last().text, kAddedToListText);
    EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Information);
    EXPECT_TRUE(messages_.Last().caption.isEmpty());
    // The dialog stays open for the next item.
    EXPECT_TRUE(f.isVisible());
    // A result of 0 means the dialog has been neither accepted nor rejected.
    EXPECT_EQ(f.result(), 0);
  }
  // Picking for the permanent list never reaches the prescription hook.
  EXPECT_EQ(prescribed_, 0);
}

// Renaming the table makes the insert fail without touching the dialog's code.
TEST_F(DrugChoosing, AFailedInsertIsShownAndTheDialogStaysOpen) {
  TGyogyvalDlg& f = Open(drugselect::DrugPick::PermanentList);
  PickDrug("Qzzoral");
  Exec(Adat(), "RENAME TABLE allgyogy TO allgyogy_away");
  // Clicking the real button checks that it is wired to the OK handler.
  testsupport::Child<QPushButton>(f, "OKbt")->click();
  // The table is restored before the assertions, so a failing assertion cannot leave it renamed
  // for later tests.
  Exec(Adat(), "RENAME TABLE allgyogy_away TO allgyogy");
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Error);
  EXPECT_FALSE(messages_.Shown(kAddedToListText));
  EXPECT_TRUE(f.isVisible());
  // Nothing was written, and the single message is the error rather than the added-to-list notice.
  EXPECT_EQ(Scalar(Adat(), "SELECT COUNT(*) FROM allgyogy").toInt(), 0);
}

// In public-healthcare mode, OK accepts the dialog and hands back the current row. The ATC comes
// from the row for a drug, is always "V06" for a formula and is empty for a raw material. The name
// comes from GYfullNEV, except for raw materials, which use GYNEV.
TEST_F(DrugChoosing, PublicHealthcarePickHandsBackTheItemAndCloses) {
  struct Case {
    const char* name;
    int page;
    std::function<QString(const QSqlRecord&)> atc;
    const char* nameField;
  };
  const Case cases[] = {
      {"drug", drugselect::pgDrugs, [](const QSqlRecord& r) { return r.value("OEP_ATC").toString(); }, "GYfullNEV"},
      {"formula", drugselect::pgFormulas, [](const QSqlRecord&) { return QStringLiteral("V06"); }, "GYfullNEV"},
      {"raw material", drugselect::pgRawMaterials, [](const QSqlRecord&) { return QString(); }, "GYNEV"},
  };
  QString lastTtt;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case opens a new dialog, because an accepted dialog cannot be used again.
    TGyogyvalDlg& f = Open(drugselect::DrugPick::Kgy);
    f.SetActivePage(c.page);
    // Only the drug tab needs a search; the other tabs use whatever row is current.
    if (c.page == drugselect::pgDrugs) PickDrug("Qzzoral");
    const QSqlRecord row = f.CurrentItem();
    ASSERT_FALSE(row.isEmpty());
    // Nothing is chosen before OK.
    EXPECT_FALSE(f.Chosen());
    f.OKbtClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_TRUE(f.Chosen());
    const PickedDrug picked = *f.Chosen();
    EXPECT_EQ(picked.atc, c.atc(row));
    EXPECT_EQ(picked.ttt, row.value("OEP_TTT").toString());
    EXPECT_EQ(picked.rendelhet, row.value("RENDELHET").toString());
    EXPECT_EQ(picked.name, row.value(c.nameField).toString());
    EXPECT_FALSE(picked.name.isEmpty());
    lastTtt = picked.ttt;
    form_.reset();
  }
  // The last case is the raw-material tab, and in the sample data its first row's code begins with
  // "11".
  EXPECT_EQ(lastTtt.left(2), "11");
  // This mode writes no permanent rows and shows no message.
  EXPECT_EQ(Scalar(Adat(), "SELECT COUNT(*) FROM allgyogy").toInt(), 0);
  EXPECT_TRUE(messages_.Messages().empty());
}

// Prescribing is the default mode, so Open gets no pick argument.
TEST_F(DrugChoosing, PrescribingAsksAboutAllergyAndResetsTheDrugTab) {
  TGyogyvalDlg& f = Open();
  // The label shows the patient's allergy text unchanged.
  EXPECT_EQ(testsupport::Child<QLabel>(f, "AllergiaLabel")->text(), "Pollen, penicillinum");
  PickDrug("Qzzoral");
  // ATC filter and another entitlement chosen before prescribing.
  f.SetSzuresIndex(1);
  f.SzuresGroupClick();
  testsupport::Child<QComboBox>(f, "JogcimCombo")->setCurrentIndex(1);
  f.JogcimComboChange();
  testsupport::Child<QLabel>(f, "Keresomezo")->setText(QStringLiteral("Qzz"));
  // The filter and entitlement did not move the current row off the allergic drug.
  ASSERT_EQ(f.CurrentItem().value("OEP_TTT").toString(), "990000001");

  // The second substance is named in the allergy text: declining leaves everything as it was.
  messages_.No();
  f.OKbtClick();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, kAllergyQuestion);
  EXPECT_EQ(messages_.Last().caption, kAllergyCaption);
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Question);
  EXPECT_EQ(messages_.Last().buttons, platform::ui::Buttons::YesNo);
  // Declining neither prescribes nor resets the filter, the entitlement or the search text.
  EXPECT_EQ(prescribed_, 0);
  EXPECT_EQ(f.SzuresIndex(), 1);
  EXPECT_EQ(testsupport::Child<QComboBox>(f, "JogcimCombo")->currentIndex(), 1);
  EXPECT_EQ(testsupport::Child<QLabel>(f, "Keresomezo")->text(), "Qzz");

  // Going on prescribes, then the full list and "Általános" come back.
  messages_.Yes();
  f.OKbtClick();
  EXPECT_EQ(prescribed_, 1);
  // After prescribing, the filter goes back to index 0, the entitlement to index 0 and both search
  // fields are emptied.
  EXPECT_EQ(f.SzuresIndex(), 0);
  EXPECT_EQ(testsupport::Child<QComboBox>(f, "JogcimCombo")->currentIndex(), 0);
  EXPECT_TRUE(testsupport::Child<QLabel>(f, "Keresomezo")->text().isEmpty());
  EXPECT_TRUE(testsupport::Child<QLabel>(f, "HatokeresMezo")->text().isEmpty());
  // More than 100 rows shows the drug tab is listing the whole sample again, not the "Qzz"
  // matches.
  EXPECT_GT(SelectionRows(f, drugselect::pgDrugs)->RowCount(), 100);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.result(), 0);

  // A drug that matches nothing prescribes without a question.
  messages_.Clear();
  PickDrug("Qzzinj");
  f.OKbtClick();
  EXPECT_EQ(prescribed_, 2);
  EXPECT_TRUE(messages_.Messages().empty());
}

// A formula whose name is in the allergy text is prescribed without the question. On the permanent
// tab, OK prints the patient's batch instead of prescribing.
TEST_F(DrugChoosing, FormulasAreNotTestedAndThePermanentTabPrintsTheBatch) {
  // The allergy text names the formula; still no question on the formula tab.
  Exec(Adat(), "UPDATE beteg SET ALLERGIA = ?",
       {Scalar(Torzs(), "SELECT gynev FROM Gyinfo WHERE tipus='T' ORDER BY gynev, kisz, oep_ttt LIMIT 1")});
  // A permanent row makes the permanent tab available and gives the batch something to print.
  Exec(Adat(),
       "INSERT INTO allgyogy (betegID, FAJTA, GYNEV, TTT) VALUES (?, 1, 'Qzzoral 10 mg tabletta 30x', '990000001')",
       {currentpatient::Get().CurrentPatientId});
  TGyogyvalDlg& f = Open();
  f.SetActivePage(drugselect::pgFormulas);
  SelectionGrid(f, drugselect::pgFormulas)->SetCurrentRow(0);
  // Proves the allergy text really starts with this formula's name, so a missing question means
  // the tab skips the test.
  ASSERT_TRUE(testsupport::Child<QLabel>(f, "AllergiaLabel")->text().startsWith(f.CurrentItem().value("GYNEV").toString()));
  f.OKbtClick();
  EXPECT_EQ(prescribed_, 1);
  f.SetActivePage(drugselect::pgPermanent);
  f.OKbtClick();
  // The permanent tab calls only the print hook; the prescription count stays at 1 and no message
  // appears.
  EXPECT_EQ(printed_, 1);
  EXPECT_EQ(prescribed_, 1);
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_TRUE(f.isVisible());
}

TEST_F(DrugChoosing, MagiprintWritesTheRecipeWithUnderlinedAmounts) {
  // Leaves a single recipe, so the first grid row is this one.
  Exec(Adat(), "DELETE FROM magi");
  Exec(Adat(),
       "INSERT INTO magi (MAGINEVE, ANYAG3, ANYAG3DIM, ANYAG3MENY, ANYAG4, ANYAG4DIM, ANYAG4MENY) "
       "VALUES ('Kenőcs', 'Zincum oxydatum', 'g', '12,5', 'Aqua', 'ml', 'q.s.')");
  TGyogyvalDlg& f = Open();
  f.SetActivePage(drugselect::pgMagistral);
  SelectionGrid(f, drugselect::pgMagistral)->SetCurrentRow(0);
  QTextEdit memo;
  // The expected lines hold no "earlier text", so Magiprint replaces what the memo held.
  memo.setPlainText(QStringLiteral("earlier text"));
  f.Magiprint(&memo);
  QStringList lines;
  for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next()) {
    // Empty blocks are skipped, so blank spacing lines do not affect the comparison.
    if (b.text().isEmpty()) continue;
    // The underline is read from the first fragment's format, which covers the whole line here.
    const bool underlined = b.begin().fragment().charFormat().fontUnderline();
    lines << (underlined ? QStringLiteral("_") : QString()) + b.text();
  }
  EXPECT_EQ(lines, QStringList({"Zincum oxydatum", "_g 12,50", "Aqua"}));
}

}  // namespace drugchoice_test
