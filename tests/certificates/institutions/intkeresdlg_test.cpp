// The institution picker on the sample catalogue: counting choices into favourites, pinning and
// removing (one row per code, an older table's duplicates taken as their highest), two
// workstations counting at once, the groups, the search and the sort, laboratory mode, the
// result of the entry routine, and the referral dialog taking the choice.
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <memory>

#include "certificates/certfixture.h"
#include "certificates/institutions/institutionstore.h"
#include "certificates/institutions/intkeresdlg.h"
#include "certificates/referral/beutalodlg.h"
#include "platform/sql/sql.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/visitcontext.h"
#include "support/workstation.h"

namespace intkeresdlg_test {

using institutionstore::Order;
using intkeresdlg::Mode;
using testsupport::Child;
using testsupport::S;

const QString kInpatient = QStringLiteral("010110100");  // admits: "1" in the fifth place
// The fifth character of this code is '2', so it sits outside the group that admits.
const QString kSurgery = QStringLiteral("020220400");

// Every test starts with an empty favourites table.
class Institutions : public certtest::CertificateFixture {
 protected:
  void SetUp() override {
    CertificateFixture::SetUp();
    Exec("DELETE FROM intkedvenc");
  }
  // These are the favourites as the store returns them, ordered by name, each as "code|count".
  QStringList Favourites() {
    QStringList rows;
    for (const institutionstore::Institution& i : institutionstore::Favourites(Db(), Order::Name))
      rows << QStringLiteral("%1|%2").arg(i.code).arg(i.count);
    return rows;
  }
  // These are the raw rows ordered by code and count, so duplicate rows show up, unlike in
  // Favourites.
  QStringList Stored() { return Rows("SELECT szkod, gyakorisag FROM intkedvenc ORDER BY szkod, gyakorisag"); }
};

TEST_F(Institutions, TheThirdChoiceMakesAFavouritePinningKeepsOneRowAndRemovingStartsAgain) {
  institutionstore::CountChoice(Db(), kInpatient);
  institutionstore::CountChoice(Db(), kInpatient);
  // Two choices are not enough for a favourite. The third makes one with count 3.
  EXPECT_EQ(Favourites(), QStringList());
  institutionstore::CountChoice(Db(), kInpatient);
  EXPECT_EQ(Favourites(), QStringList({kInpatient + "|3"}));

  // Pinned by hand after one choice: the same row, not a second one; choices leave it alone.
  institutionstore::CountChoice(Db(), kSurgery);
  // Pinning after one choice turns the existing row's count into 99999 instead of adding a row.
  // Later choices leave that value alone.
  institutionstore::Pin(Db(), kSurgery);
  institutionstore::CountChoice(Db(), kSurgery);
  EXPECT_EQ(Stored(), QStringList({kInpatient + "|3", kSurgery + "|99999"}));
  // Ordered by name, the pinned surgery comes before the inpatient ward.
  const std::vector<institutionstore::Institution> favourites = institutionstore::Favourites(Db(), Order::Name);
  ASSERT_EQ(favourites.size(), 2u);
  EXPECT_EQ(favourites[0].name, S("Dombvidéki Kórház Sebészeti Szakrendelés"));

  // Removing deletes the row, so the next choice starts counting at 1 again.
  institutionstore::Remove(Db(), kSurgery);
  institutionstore::CountChoice(Db(), kSurgery);
  EXPECT_EQ(Stored(), QStringList({kInpatient + "|3", kSurgery + "|1"}));
}

TEST_F(Institutions, AnOlderTablesDuplicatesCountAsTheirHighestAndAreRemovedTogether) {
  // Older versions added a row at every pinning.
  Exec("ALTER TABLE intkedvenc DROP PRIMARY KEY");
  // The duplicates count as their highest value, 2, which is below 3. One more choice makes 3, the
  // highest plus one, and the code becomes a favourite.
  Exec("INSERT INTO intkedvenc (szkod, gyakorisag) VALUES (?, 1), (?, 2)", {kInpatient, kInpatient});
  EXPECT_EQ(Favourites(), QStringList());
  institutionstore::CountChoice(Db(), kInpatient);
  EXPECT_EQ(Favourites(), QStringList({kInpatient + "|3"}));
  // Pinning sets every duplicate row to 99999, and removing deletes them all.
  institutionstore::Pin(Db(), kInpatient);
  EXPECT_EQ(Stored(), QStringList({kInpatient + "|99999", kInpatient + "|99999"}));
  institutionstore::Remove(Db(), kInpatient);
  EXPECT_EQ(Stored(), QStringList());
  // The table is empty again here, so the key can be restored for the following tests.
  Exec("ALTER TABLE intkedvenc ADD PRIMARY KEY (szkod)");
}

TEST_F(Institutions, TwoWorkstationsChoosingANewInstitutionAtOnceCountTwiceInOneRow) {
  std::optional<platform::sql::NamedLock> first;
  // Holding the named lock that the store uses makes the other workstation's CountChoice wait for
  // it.
  first.emplace(Db(), QStringLiteral("halvenor.intkedvenc"), 10, QString());
  testsupport::OtherWorkstation<int> other(QStringLiteral("institution_second"),
                                           QString::fromLatin1(testsupport::kPracticeDb), [](const QSqlDatabase& db) {
                                             institutionstore::CountChoice(db, kSurgery);
                                             return 0;
                                           });
  // The other workstation must be waiting before this one counts. Otherwise the two counts would
  // not overlap.
  ASSERT_TRUE(other.WaitUntilBlocked());
  // This workstation counts its choice while the other waits for it.
  institutionstore::CountChoice(Db(), kSurgery);
  // Releasing the lock lets the other workstation count, and Result waits for it to finish.
  first.reset();
  other.Result();
  // Both choices are counted in one row, with no duplicate.
  EXPECT_EQ(Stored(), QStringList({kSurgery + "|2"}));
}

// ---- The dialog ------------------------------------------------------------------------------

class IntkeresDialog : public Institutions {
 protected:
  void TearDown() override {
    // The dialog is destroyed before the base fixture tears down.
    form_.reset();
    Institutions::TearDown();
  }
  TIntkeresDlg& Open(Mode mode) {
    form_ = std::make_unique<TIntkeresDlg>(mode);
    form_->FormShow();
    form_->show();
    return *form_;
  }
  platform::ui::DataGrid* Grid() { return Child<platform::ui::DataGrid>(form_, "IntGrid"); }
  // These are the values of one field in the grid's displayed order.
  QStringList Column(const char* field) {
    QStringList values;
    for (int row = 0; row < Grid()->Model()->RowCount(); ++row)
      values << Grid()->Model()->Value(row, QString::fromLatin1(field)).toString();
    return values;
  }
  // Each group is a radio button named Csoport followed by its number.
  void Group(int item) { Child<QRadioButton>(form_, QStringLiteral("Csoport%1").arg(item))->click(); }
  // Every character goes through the grid's key handler, as typing would.
  void Type(const QString& text) {
    for (QChar c : text) form_->IntGridKeyPress(c);
  }
  // Find returns the row holding the code, which then becomes the grid's current row.
  void GoTo(const QString& code) { Grid()->SetCurrentRow(Grid()->Model()->Find("SzKod", code)); }
  QString MenuText() {
    // Opening the popup sets the action's text according to whether the current row is a
    // favourite.
    form_->puIntPopup();
    return Child<QAction>(form_, "Kedvencekbeteszem1")->text();
  }

  testsupport::MessageScript messages_;
  std::unique_ptr<TIntkeresDlg> form_;
};

TEST_F(IntkeresDialog, GroupsSearchByTheCursorsColumnAndTitleClicksSort) {
  TIntkeresDlg& f = Open(Mode::Referral);
  EXPECT_EQ(f.windowTitle(), S("Intézmény keresés"));
  // Unfiltered, the list holds 12 institutions in name order, with the cursor in the name column.
  // That column is marked by its title colour.
  EXPECT_EQ(Column("SzNev").size(), 12);
  EXPECT_EQ(Column("SzNev").first(), S("Bőr- és Nemibeteg Gondozó"));
  EXPECT_EQ(Grid()->currentIndex().column(), 1);
  EXPECT_EQ(Grid()->Model()->TitleColor(1), QColor(0x00, 0xFF, 0xFF));
  Group(2);
  // Every code in group 2 has '1' as its fifth character.
  EXPECT_EQ(Column("SzKod"), QStringList({"020210400", "050510800", "070715000", kInpatient}));
  Group(1);
  EXPECT_EQ(Column("SzKod").size(), 8);

  // By name: "ker" anywhere, in any case.
  Type("KeR");
  EXPECT_EQ(Child<QLabel>(form_, "Keresomezo")->text(), "KeR");
  EXPECT_EQ(Column("SzNev"), QStringList({S("Kertvárosi Szakrendelő Laboratóriuma"), S("Kertvárosi Szakrendelő Szemészet"),
                                          S("Kerületi Fül-orr-gégészeti Rendelés")}));
  // Backspace drops the last typed character from the search.
  form_->IntGridKeyPress(u'\b');
  EXPECT_EQ(Child<QLabel>(form_, "Keresomezo")->text(), "Ke");

  // A title click sorts by its column and starts the search afresh, by that column.
  form_->IntGridTitleClick(0);
  EXPECT_EQ(Child<QLabel>(form_, "Keresomezo")->text(), "");
  EXPECT_EQ(Column("SzKod").size(), 8);
  EXPECT_EQ(Column("SzKod").first(), "010120100");
  EXPECT_EQ(Grid()->Model()->TitleColor(0), QColor(0x00, 0xFF, 0xFF));
  Type("03");
  EXPECT_EQ(Column("SzKod"), QStringList({"030320500", "030325001"}));
}

TEST_F(IntkeresDialog, ChoicesMakeFavouritesAndTheMenuPinsAndRemoves) {
  Open(Mode::Referral);
  // Ctrl+K before the menu was ever opened pins.
  GoTo(kSurgery);
  // The action pins even before the popup has ever been opened.
  form_->Kedvencekbeteszem1Click();
  EXPECT_EQ(Stored(), QStringList({kSurgery + "|99999"}));
  // Each OK counts one choice, so the third makes the inpatient ward a favourite.
  for (int choice = 1; choice <= 3; ++choice) {
    GoTo(kInpatient);
    ASSERT_TRUE(form_->OKbtClick());
    EXPECT_EQ(form_->Chosen()->code, kInpatient);
    EXPECT_EQ(form_->Chosen()->name, S("Városi Kórház Belgyógyászati Osztály"));
  }
  GoTo(kInpatient);
  // The action's text follows the current row: remove for a favourite, add for any other row.
  EXPECT_EQ(MenuText(), S("Kedvencekből törlöm"));
  GoTo("060620900");
  EXPECT_EQ(MenuText(), S("Kedvencekbe teszem"));
  Group(3);
  // Group 3 lists the favourites, both the pinned one and the counted one.
  EXPECT_EQ(Column("SzKod"), QStringList({kSurgery, kInpatient}));
  EXPECT_EQ(MenuText(), S("Kedvencekből törlöm"));
  GoTo(kSurgery);
  // On a favourite, the same action removes it, and the group's list is refreshed at once.
  form_->Kedvencekbeteszem1Click();
  EXPECT_EQ(Column("SzKod"), QStringList({kInpatient}));
  // A favourite is chosen from its own list, and counted.
  ASSERT_TRUE(form_->OKbtClick());
  EXPECT_EQ(form_->Chosen()->name, S("Városi Kórház Belgyógyászati Osztály"));
  // Choosing from the favourites list counts as well: 3 becomes 4.
  EXPECT_EQ(Stored(), QStringList({kInpatient + "|4"}));
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(IntkeresDialog, LaboratoryModeListsLaboratoriesOnlyWithoutGroupsOrPinningAndStillCounts) {
  Open(Mode::Laboratory);
  // Laboratory mode lists only the three laboratories. It has no groups, no context menu and no
  // actions.
  EXPECT_EQ(Column("SzKod"), QStringList({"030325001", "070715000", "010125000"}));
  EXPECT_TRUE(Child<QGroupBox>(form_, "Csoport")->isHidden());
  EXPECT_NE(Grid()->contextMenuPolicy(), Qt::CustomContextMenu);
  EXPECT_TRUE(Grid()->actions().isEmpty());
  // Pinning does nothing in this mode, but an OK still counts the choice.
  form_->Kedvencekbeteszem1Click();
  EXPECT_EQ(Stored(), QStringList());
  GoTo("010125000");
  ASSERT_TRUE(form_->OKbtClick());
  EXPECT_EQ(Stored(), QStringList({"010125000|1"}));
}

TEST_F(IntkeresDialog, CancellingChoosesNothingAndOkChoosesTheCurrentRow) {
  // The entry routine runs the dialog modally, and the zero timer rejects it from inside that
  // loop.
  QTimer::singleShot(0, [] { IntkeresDlg->reject(); });
  EXPECT_EQ(ShowIntkeresDlg(Mode::Referral), std::nullopt);
  // After the routine returns, the global dialog pointer is null again.
  EXPECT_EQ(IntkeresDlg, nullptr);
  QTimer::singleShot(0, [] { Child<QPushButton>(IntkeresDlg, "OKbt")->click(); });
  const auto chosen = ShowIntkeresDlg(Mode::Referral);
  ASSERT_TRUE(chosen);
  // OK without moving takes the first row in name order, and that choice is counted.
  EXPECT_EQ(chosen->name, S("Bőr- és Nemibeteg Gondozó"));
  EXPECT_EQ(Stored(), QStringList({"040420700|1"}));
}

// ---- The referral dialog takes the choice ----------------------------------------------------

TEST_F(Institutions, TheReferralDialogTakesTheChoiceAndOpensAnEmptyLetter) {
  AddCurrentPatient();
  // The referral dialog needs an open visit and a current patient.
  testsupport::OpenVisitContext visit;
  testsupport::MessageScript messages;
  TBeutaloDlg form;
  form.FormShow();
  // IntkodBtn opens the picker modally. The choice is therefore scheduled to run inside its loop,
  // to select the code and press OK.
  auto choose = [](const QString& code) {
    QTimer::singleShot(0, [code] {
      platform::ui::DataGrid* grid = Child<platform::ui::DataGrid>(IntkeresDlg, "IntGrid");
      grid->SetCurrentRow(grid->Model()->Find("SzKod", code));
      Child<QPushButton>(IntkeresDlg, "OKbt")->click();
    });
  };
  choose(kInpatient);
  Child<QPushButton>(form, "IntkodBtn")->click();
  EXPECT_EQ(Child<QLineEdit>(form, "IntkodEditBeut")->text(), kInpatient);
  EXPECT_EQ(Child<QLineEdit>(form, "CelEdit")->text(), S("Városi Kórház Belgyógyászati Osztály"));
  // An empty letter gets an opening sentence that depends on the chosen institution.
  EXPECT_EQ(Child<QPlainTextEdit>(form, "BeutMemo")->toPlainText(), S("Kérem betegem felvételét.\n"));
  // A letter already begun is left as it is.
  choose(kSurgery);
  Child<QPushButton>(form, "IntkodBtn")->click();
  EXPECT_EQ(Child<QLineEdit>(form, "IntkodEditBeut")->text(), kSurgery);
  EXPECT_EQ(Child<QPlainTextEdit>(form, "BeutMemo")->toPlainText(), S("Kérem betegem felvételét.\n"));
  // Once the letter is emptied, the next choice writes the surgery's opening sentence.
  Child<QPlainTextEdit>(form, "BeutMemo")->clear();
  choose(kSurgery);
  Child<QPushButton>(form, "IntkodBtn")->click();
  EXPECT_EQ(Child<QPlainTextEdit>(form, "BeutMemo")->toPlainText(), S("Kérem betegem sz. szakvizsgálatát.\n"));
  // The lab page's button offers laboratories.
  choose("070715000");
  // The lab page's button fills only the lab page's code and name.
  Child<QPushButton>(form, "IntkodLaborBtn")->click();
  EXPECT_EQ(Child<QLineEdit>(form, "IntkodEditLabor")->text(), "070715000");
  EXPECT_EQ(Child<QLineEdit>(form, "CelEditLabor")->text(), S("Tüdőgyógyintézet Laboratóriuma"));
  EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace intkeresdlg_test
