// The vaccination entry on the sample master data: presets and batch memory per slot, the free
// indications at 65, the report warning, the refusals, editing, and a cancel that stores
// nothing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/controls/maskeddatum.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/text.h"
#include "vaccination/vaccfixture.h"
#include "vaccination/card/oltasdlg.h"

using testsupport::Child;
using testsupport::S;

namespace oltasdlgtest {

// Each test runs on one current patient, born 1961.03.15, and messages_ records every message box
// the dialog raises.
class OltasDlgTest : public vacctest::VaccinationFixture {
 protected:
  void SetUp() override {
    VaccinationFixture::SetUp();
    // This birth date puts the 65th birthday on 2026.03.15, which the elderly-indication test
    // steps across.
    patient_ = AddCurrentPatient(S("Oltott Olívia"), QDate(1961, 3, 15));
  }
  // Runs a query and flattens each row into its cells joined by '|'. Whole result sets can then be
  // compared as string lists, with a test such as "OENO IS NULL" reading as "1" in the expected
  // rows.
  QStringList Rows(const char* sql) {
    QStringList rows;
    QSqlQuery q = platform::sql::Exec(Adat(), QString::fromUtf8(sql));
    while (q.next()) {
      QStringList cells;
      for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
      rows << cells.join(u'|');
    }
    return rows;
  }
  // Picks the slot by its code in the item data, not by its position, and then calls the close-up
  // handler itself, which is the step that applies the slot's presets in these tests. An unknown
  // code leaves the index at -1.
  static void ChooseSlot(TOltasDlg& d, int code) {
    auto* box = Child<QComboBox>(d, "EletkorCombo");
    box->setCurrentIndex(box->findData(code));
    d.EletkorComboCloseUp();
  }
  static QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
  }
  // Reads the route code held in the item data (such as "im"), not the text that is shown.
  static QString Route(const TOltasDlg& d) { return Child<QComboBox>(d, "ModjaCombo")->currentData().toString(); }
  static QString Batch(const TOltasDlg& d) { return Child<QLineEdit>(d, "GyszamEdit")->text(); }
  // In these tests the check label shows when a remembered batch fills the batch field for a slot,
  // and it hides again when the slot or product has none.
  static bool CheckShown(const TOltasDlg& d) { return !Child<QLabel>(d, "EllenorizzeLbl")->isHidden(); }
  static void SetDate(TOltasDlg& d, const char* text) { Child<TMaskedDatum>(d, "OltdatumEdit")->SetText(S(text)); }
  static void SetProduct(TOltasDlg& d, const QString& text) { Child<QComboBox>(d, "OltoanyagCombo")->setEditText(text); }

  // Row id of the fixture's patient, used when a dose is inserted by hand.
  int patient_ = 0;
  testsupport::MessageScript messages_;
};

// oltas_gysz keeps one remembered batch per product id. Here Infanrix hexa (id 1) has IH-77 and
// Priorix (id 3) has PR-5, as the presets below show.
TEST_F(OltasDlgTest, SlotsPresetProductRouteAndTheProductsLastBatch) {
  platform::sql::Exec(Adat(), "INSERT INTO oltas_gysz (idOltoanyag, utolso_gysz) VALUES (1, 'IH-77'), (3, 'PR-5')");
  // The arguments are mandatory = true and id 0 for a new dose. A new dose starts with today's
  // date and the operator's doctor code.
  TOltasDlg d(true, 0, merkunit::fromFomenu);
  d.FormShow();
  EXPECT_EQ(Child<QLineEdit>(d, "OrvosEdit")->text(), "12345");
  EXPECT_EQ(Child<TMaskedDatum>(d, "OltdatumEdit")->Text(), merkunit::FormatDateHu(QDate::currentDate()));
  EXPECT_FALSE(CheckShown(d));

  // Slot 5 offers two products, and the preset picks the slot-3 one together with that product's
  // remembered batch.
  ChooseSlot(d, 5);  // two products, the slot-3 one chosen with its batch
  const auto* product = Child<QComboBox>(d, "OltoanyagCombo");
  EXPECT_EQ(Items(product), QStringList({"Prevenar 13", "Infanrix hexa"}));
  EXPECT_EQ(product->currentText(), "Infanrix hexa");
  EXPECT_EQ(Route(d), "im");
  EXPECT_EQ(Batch(d), "IH-77");
  EXPECT_TRUE(CheckShown(d));

  ChooseSlot(d, 1);  // BCG under the skin, no batch
  EXPECT_EQ(product->currentText(), "BCG");
  EXPECT_TRUE(Items(product).isEmpty());
  EXPECT_EQ(Route(d), "sc");
  EXPECT_EQ(Batch(d), "");
  EXPECT_FALSE(CheckShown(d));

  // Slot 11 has no product of its own and reuses slot 7's product and its batch.
  ChooseSlot(d, 11);  // the product of slot 7
  EXPECT_EQ(product->currentText(), "Priorix");
  EXPECT_EQ(Batch(d), "PR-5");

  // The route is set by hand first. Slot 13's preset has no route, so "id" must survive the slot
  // change.
  Child<QComboBox>(d, "ModjaCombo")->setCurrentIndex(Child<QComboBox>(d, "ModjaCombo")->findData("id"));
  ChooseSlot(d, 13);  // Engerix-B, the route left as it was
  EXPECT_EQ(product->currentText(), "Engerix-B");
  EXPECT_EQ(Route(d), "id");
  EXPECT_EQ(Batch(d), "");
  EXPECT_FALSE(CheckShown(d));

  // Typing another product's name in any case offers its route and batch.
  SetProduct(d, "infanrix HEXA");
  EXPECT_EQ(Route(d), "im");
  EXPECT_EQ(Batch(d), "IH-77");
  // A name that matches no product clears the batch and hides the check label.
  SetProduct(d, "Ismeretlen");
  EXPECT_EQ(Batch(d), "");
  EXPECT_FALSE(CheckShown(d));
  // None of the steps above raises a message.
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(OltasDlgTest, AStoredBatchBecomesThePresetOfTheNextDoseAndEveryColumnIsWritten) {
  {
    // The inner scope destroys the dialog before the tables are read.
    TOltasDlg d(true, 0, merkunit::fromFomenu);
    d.FormShow();
    ChooseSlot(d, 3);
    SetDate(d, "2026.02.03");
    Child<QLineEdit>(d, "GyszamEdit")->setText("NEW-1");
    auto* site = Child<QComboBox>(d, "HelyeCombo");
    site->setCurrentIndex(site->findData("BC"));
    ASSERT_TRUE(d.RogzitBtnClick());
  }
  // The first column compares the stored patient with the newest one, so 1 means the right
  // patient. The last three columns show that a mandatory dose leaves the code, the free flag and
  // the indication null.
  EXPECT_EQ(Rows("SELECT betegID=(SELECT MAX(betegID) FROM beteg), kotelezo, eletkorkod, datum, oltoanyag, gyariszam, "
                 "oltoorvos, oltasbeadasModja, oltasbeadasHelye, OENO IS NULL, Ingyenes IS NULL, indikacioAzon IS NULL "
                 "FROM oltasok"),
            QStringList({"1|1|3|2026-02-03|Infanrix hexa|NEW-1|12345|im|BC|1|1|1"}));
  // Storing with a batch writes it as product 1's remembered batch.
  EXPECT_EQ(Rows("SELECT idOltoanyag, utolso_gysz FROM oltas_gysz"), QStringList({"1|NEW-1"}));

  TOltasDlg next(true, 0, merkunit::fromFomenu);
  next.FormShow();
  // Slot 4 presets the same product, so the batch stored a moment ago comes back as the preset.
  ChooseSlot(next, 4);
  EXPECT_EQ(Batch(next), "NEW-1");
  EXPECT_TRUE(CheckShown(next));
  Child<QLineEdit>(next, "GyszamEdit")->setText("NEW-2");
  ASSERT_TRUE(next.RogzitBtnClick());
  // Still one row: the memory for a product is overwritten in place, not added again.
  EXPECT_EQ(Rows("SELECT idOltoanyag, utolso_gysz FROM oltas_gysz"), QStringList({"1|NEW-2"}));
}

// Every case opens an optional dose from the sheet and stores it, and the memory must stay as the
// first case left it. A lowercase name, an empty batch and a product outside the master data each
// leave it alone.
TEST_F(OltasDlgTest, ABatchIsRememberedOnlyForAnExactProductWithABatch) {
  struct Case {
    const char* product;
    const char* batch;
    const char* remembered;
  };
  const Case cases[] = {{"Vaxigrip Tetra", "VX-1", "10|VX-1"},
                        {"vaxigrip tetra", "VX-2", "10|VX-1"},  // case differs: not the product
                        {"Vaxigrip Tetra", "", "10|VX-1"},
                        {"Saját oltás", "S-1", "10|VX-1"}};
  for (const Case& c : cases) {
    TOltasDlg d(false, 0, merkunit::fromRendel);
    d.FormShow();
    SetProduct(d, S(c.product));
    Child<QLineEdit>(d, "GyszamEdit")->setText(S(c.batch));
    ASSERT_TRUE(d.RogzitBtnClick()) << c.product;
    EXPECT_EQ(Rows("SELECT idOltoanyag, utolso_gysz FROM oltas_gysz"), QStringList({S(c.remembered)})) << c.product;
  }
  // A product outside the master data is stored as typed, without a code.
  EXPECT_EQ(Rows("SELECT oltoanyag, OENO IS NULL FROM oltasok ORDER BY id DESC LIMIT 1"), QStringList({S("Saját oltás|1")}));
}

// A mandatory dose stored without a chosen slot takes slot code 1, the first slot of the list.
TEST_F(OltasDlgTest, ANewMandatoryDoseWithoutASlotTakesTheFirstSlotOfTheList) {
  TOltasDlg d(true, 0, merkunit::fromFomenu);
  d.FormShow();
  SetProduct(d, "BCG");
  ASSERT_TRUE(d.RogzitBtnClick());
  EXPECT_EQ(Rows("SELECT eletkorkod, oltoanyag FROM oltasok"), QStringList({"1|BCG"}));
}

// For an optional dose, ticking "free" fills the indication list from the dose date. On
// 2026.03.15, the 65th birthday, the list holds ids 10, 12, 13 and 14 with 12 preselected. A day
// earlier it holds 10, 11, 12 and 14 with nothing selected.
TEST_F(OltasDlgTest, TheElderlyIndicationsFromTheSixtyFifthBirthdayTheProductsOnesTheDayBefore) {
  TOltasDlg d(false, 0, merkunit::fromFomenu);
  d.FormShow();
  // An optional dose has no age slot. The free checkbox is visible, and the indication box stays
  // hidden until it is ticked.
  EXPECT_TRUE(Child<QComboBox>(d, "EletkorCombo")->isHidden());
  auto* free = Child<QCheckBox>(d, "IngyenesChk");
  auto* indication = Child<QComboBox>(d, "IndokaCombo");
  EXPECT_FALSE(free->isHidden());
  EXPECT_TRUE(indication->isHidden());
  // The optional products by name.
  EXPECT_EQ(Items(Child<QComboBox>(d, "OltoanyagCombo")),
            QStringList({"Engerix-B", "Havrix 1440", "Pneumovax 23", "Vaxigrip Tetra"}));
  SetProduct(d, "Vaxigrip Tetra");

  SetDate(d, "2026.03.15");
  free->setChecked(true);
  // The click handler is called after setChecked, and it rebuilds the indication list from the
  // date as it stands at that moment.
  d.IngyenesChkClick();
  EXPECT_FALSE(indication->isHidden());
  EXPECT_FALSE(Child<QLabel>(d, "IndokaLbl")->isHidden());
  QStringList ids;
  for (int i = 0; i < indication->count(); ++i) ids << indication->itemData(i).toString();
  EXPECT_EQ(ids, QStringList({"10", "12", "13", "14"}));
  EXPECT_EQ(indication->currentData().toString(), "12");

  // Changing the date alone does nothing, so the handler is run again to rebuild the list.
  SetDate(d, "2026.03.14");
  d.IngyenesChkClick();
  ids.clear();
  for (int i = 0; i < indication->count(); ++i) ids << indication->itemData(i).toString();
  EXPECT_EQ(ids, QStringList({"10", "11", "12", "14"}));
  EXPECT_EQ(indication->currentIndex(), -1);

  // Unticking hides the indication box again.
  free->setChecked(false);
  d.IngyenesChkClick();
  EXPECT_TRUE(indication->isHidden());
}

// From the sheet, a dose dated today or yesterday gets no warning and one two days back does. From
// the menu the warning shows every time for a product with a code. A product with no code gets no
// warning and stores an empty code. The lowercase name still gets code 99901, so this lookup
// ignores case.
TEST_F(OltasDlgTest, TheReportWarningWaitsForTwoDaysFromTheSheetAndAlwaysShowsFromTheMenu) {
  // The mandatory wording adds the clause "- ha Ön adta be -", which the optional text checked
  // below lacks.
  const QString mandatoryText = S("Ezt az oltást - ha Ön adta be - rendeléssel együtt kell szerepeltetni az OEP "
                                  "jelentésben!\rÜgyeljen arra, hogy az oltás dátumával rendelési lap is legyen rögzítve!");
  struct Case {
    merkunit::Thonnan honnan;
    int daysAgo;
    const char* product;
    bool warned;
    const char* oeno;
  };
  const Case cases[] = {
      {merkunit::fromRendel, 0, "Vaxigrip Tetra", false, "99901"},
      {merkunit::fromRendel, 1, "vaxigrip tetra", false, "99901"},
      {merkunit::fromRendel, 2, "Vaxigrip Tetra", true, "99901"},
      {merkunit::fromFomenu, 0, "Vaxigrip Tetra", true, "99901"},
      {merkunit::fromFomenu, 0, "Havrix 1440", false, ""},
  };
  for (const Case& c : cases) {
    // Clearing the messages and the table lets each case count only its own message and its own
    // row.
    messages_.Clear();
    platform::sql::Exec(Adat(), "DELETE FROM oltasok");
    TOltasDlg d(false, 0, c.honnan);
    d.FormShow();
    // The dose date is today minus daysAgo, in the Hungarian date format that the masked field
    // takes.
    SetDate(d, merkunit::FormatDateHu(QDate::currentDate().addDays(-c.daysAgo)).toUtf8().constData());
    SetProduct(d, S(c.product));
    ASSERT_TRUE(d.RogzitBtnClick());
    if (c.warned) {
      ASSERT_EQ(messages_.Messages().size(), 1u) << c.daysAgo;
      EXPECT_EQ(messages_.Last().text, S("Ezt az oltást rendeléssel együtt kell szerepeltetni az OEP jelentésben!\r"
                                         "Ügyeljen arra, hogy az oltás dátumával rendelési lap is legyen rögzítve!"));
      EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
      EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
    } else {
      EXPECT_TRUE(messages_.Messages().empty()) << c.daysAgo;
    }
    EXPECT_EQ(Rows("SELECT COALESCE(OENO, '') FROM oltasok"), QStringList({S(c.oeno)})) << c.product;
  }
  // A mandatory dose says so in its own words.
  messages_.Clear();
  // A mandatory dose of a coded product from the menu gets the warning in the mandatory wording.
  TOltasDlg d(true, 0, merkunit::fromFomenu);
  d.FormShow();
  SetProduct(d, "Vaxigrip Tetra");
  ASSERT_TRUE(d.RogzitBtnClick());
  EXPECT_EQ(messages_.Texts(), QStringList({mandatoryText}));
}

// Each case fails on its first problem, with one message captioned "Hiba!". The empty date is
// checked before the product, and an impossible day (02.31) or a partly filled date both count as
// malformed. Nothing is stored in any case.
TEST_F(OltasDlgTest, AnEmptyOrMalformedDateOrAnEmptyProductIsRefusedAndNothingStored) {
  struct Case {
    const char* date;
    const char* product;
    const char* message;
  };
  const Case cases[] = {
      {"    .  .  ", "BCG", "Az oltás dátumát kötelező megadni!"},
      {"2026.01.05", "", "Az oltóanyagot kötelező megadni!"},
      {"2026.02.31", "BCG", "Nem megfelelő dátum formátum!"},
      {"2026.03.  ", "BCG", "Nem megfelelő dátum formátum!"},
  };
  for (const Case& c : cases) {
    messages_.Clear();
    TOltasDlg d(true, 0, merkunit::fromFomenu);
    d.FormShow();
    SetDate(d, c.date);
    SetProduct(d, S(c.product));
    EXPECT_FALSE(d.RogzitBtnClick()) << c.message;
    EXPECT_EQ(messages_.Texts(), QStringList({S(c.message)}));
    EXPECT_EQ(messages_.Last().caption, "Hiba!");
  }
  EXPECT_TRUE(Rows("SELECT id FROM oltasok").isEmpty());

  // Leaving the field refuses the malformed date at once; an empty one is left for storing.
  messages_.Clear();
  TOltasDlg d(true, 0, merkunit::fromFomenu);
  d.FormShow();
  SetDate(d, "2026.13.01");
  // Leaving the field refuses a malformed date at once and returns false. The blank mask returns
  // true with no message, so only one message is recorded in all.
  EXPECT_FALSE(d.OltdatumEditExit());
  SetDate(d, "    .  .  ");
  EXPECT_TRUE(d.OltdatumEditExit());
  EXPECT_EQ(messages_.Texts(), QStringList({S("Nem megfelelő dátum formátum!")}));
}

// The dose stored by hand is optional and free, with indication 13. The dialog is opened on it by
// passing its row id.
TEST_F(OltasDlgTest, EditingAnOptionalDoseShowsItAndUntickingFreeKeepsTheEarlierIndication) {
  platform::sql::Exec(Adat(),
                      "INSERT INTO oltasok (betegID, kotelezo, datum, oltoanyag, gyariszam, oltoorvos, oltasbeadasModja, "
                      "oltasbeadasHelye, OENO, Ingyenes, indikacioAzon) VALUES (?, 0, '2025-10-01', 'Pneumovax 23', 'PN-1', "
                      "'54321', 'im', 'JF', '99902', 1, '13')",
                      {patient_});
  const int id = platform::sql::Scalar(Adat(), "SELECT MAX(id) FROM oltasok").toInt();
  TOltasDlg d(false, id, merkunit::fromRendel);
  d.FormShow();
  EXPECT_EQ(Child<TMaskedDatum>(d, "OltdatumEdit")->Text(), "2025.10.01");
  EXPECT_EQ(Child<QComboBox>(d, "OltoanyagCombo")->currentText(), "Pneumovax 23");
  EXPECT_EQ(Batch(d), "PN-1");
  EXPECT_FALSE(CheckShown(d));
  EXPECT_EQ(Child<QLineEdit>(d, "OrvosEdit")->text(), "54321");
  EXPECT_EQ(Child<QComboBox>(d, "HelyeCombo")->currentData().toString(), "JF");
  EXPECT_TRUE(Child<QCheckBox>(d, "IngyenesChk")->isChecked());
  EXPECT_FALSE(Child<QComboBox>(d, "IndokaCombo")->isHidden());
  EXPECT_EQ(Child<QComboBox>(d, "IndokaCombo")->currentData().toString(), "13");

  // After unticking, the stored row must show Ingyenes 0 while indikacioAzon keeps 13. With the
  // route index cleared to -1, the stored route "im" is kept.
  Child<QCheckBox>(d, "IngyenesChk")->setChecked(false);
  d.IngyenesChkClick();
  Child<QComboBox>(d, "ModjaCombo")->setCurrentIndex(-1);  // no route shown: the stored one stays
  messages_.Clear();
  ASSERT_TRUE(d.RogzitBtnClick());
  // COUNT 1 shows that the edit updated the row and did not add a second one. The product code
  // 99902 is kept as well.
  EXPECT_EQ(Rows("SELECT COUNT(*), MAX(Ingyenes), MAX(indikacioAzon), MAX(oltasbeadasModja), MAX(OENO) FROM oltasok"),
            QStringList({"1|0|13|im|99902"}));
}

// The name mixes quotes, percent, underscore and a backslash. It must come back from the table
// unchanged.
TEST_F(OltasDlgTest, AProductTextWithQuotesAndWildcardsIsStoredAndSearchedAsTyped) {
  TOltasDlg d(false, 0, merkunit::fromFomenu);
  d.FormShow();
  const QString text = S("O'Brien \"100%\"_x\\");
  SetProduct(d, text);
  // The patient is 58 on this date, so only the product's own indications apply, and this unknown
  // name has none.
  SetDate(d, "2020.01.01");  // younger than 65: the product's own indications
  Child<QCheckBox>(d, "IngyenesChk")->setChecked(true);
  d.IngyenesChkClick();
  EXPECT_EQ(Child<QComboBox>(d, "IndokaCombo")->count(), 0);
  ASSERT_TRUE(d.RogzitBtnClick());
  EXPECT_EQ(platform::sql::Scalar(Adat(), "SELECT oltoanyag FROM oltasok").toString(), text);
}

// The dialog here is shown modally through ShowOltasDlg. The scripted steps therefore run from a
// zero-delay timer, which fires inside the dialog's own event loop while the call blocks.
TEST_F(OltasDlgTest, CancellingStoresNothingAndLeavesTheBatchMemory) {
  platform::sql::Exec(Adat(), "INSERT INTO oltas_gysz (idOltoanyag, utolso_gysz) VALUES (1, 'IH-77')");
  QTimer::singleShot(0, [] {
    // OltasDlg is the global pointer to the dialog that is open. It must be set while the dialog
    // shows and reset once it closes.
    ASSERT_NE(OltasDlg, nullptr);
    auto* slot = Child<QComboBox>(OltasDlg, "EletkorCombo");
    // Slot 3 presets IH-77, and the batch is then overwritten with "OTHER" before cancelling. The
    // memory must still hold IH-77 afterwards.
    slot->setCurrentIndex(slot->findData(3));
    OltasDlg->EletkorComboCloseUp();
    Child<QLineEdit>(OltasDlg, "GyszamEdit")->setText("OTHER");
    Child<QPushButton>(OltasDlg, "MegsemBtn")->click();
  });
  // Cancelling makes the call return false, clears the global, and stores neither a dose nor a
  // batch.
  EXPECT_FALSE(ShowOltasDlg(true, true, merkunit::fromFomenu, 0));
  EXPECT_EQ(OltasDlg, nullptr);
  EXPECT_TRUE(Rows("SELECT id FROM oltasok").isEmpty());
  EXPECT_EQ(Rows("SELECT idOltoanyag, utolso_gysz FROM oltas_gysz"), QStringList({"1|IH-77"}));
  EXPECT_TRUE(messages_.Messages().empty());
}

}  // namespace oltasdlgtest
