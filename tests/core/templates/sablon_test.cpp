/*
 * Tests the template store and the template editor forms. Text templates are kept apart by a kind
 * code; a lab template keeps its name in sablonnev and the ids of its ticked lab tests, separated
 * by commas, in Szoveg. Further tests cover the lab test list and its tick helpers, and the
 * refusal of a store over a row changed meanwhile elsewhere. SablonTest builds the databases once
 * per suite and empties sablon before each test. Db() is the data module's own connection, so
 * direct checks see what the forms write. The editor opens frmSablonMan for each new or changed
 * text, and Type answers it from a zero-delay timer.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <vector>

#include "core/adatok.h"
#include "core/templates/frmsablonman.h"
#include "core/templates/frmsablonszerk.h"
#include "core/templates/labtests.h"
#include "core/templates/sablonstore.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "support/child.h"
#include "support/screenfit.h"
#include "support/datamodule.h"
#include "support/database.h"
#include "support/messagescript.h"
#include "support/workstation.h"
#include "support/programdir.h"

using platform::sql::Exec;
using platform::sql::Scalar;

namespace sablontest {

// Database name used for the fresh-database setup and the data module, and by the other
// workstation's connection.
const char* const kDb = "sablon_test";

class SablonTest : public ::testing::Test {
 protected:
  // The databases are built once for the whole suite, so tests are kept apart only by SetUp
  // emptying sablon.
  static void SetUpTestSuite() {
    testsupport::FreshAllDatabases(kDb);
    testsupport::PointDataModuleAtTestServer(kDb);
  }
  void SetUp() override { Exec(Db(), "DELETE FROM sablon"); }
  static QSqlDatabase Db() { return adatok->Adat(); }
  // The default condition "1" counts every row; the condition is pasted into the SQL text as it
  // is.
  static int Count(const QString& where = "1") {
    return Scalar(Db(), "SELECT COUNT(*) FROM sablon WHERE " + where).toInt();
  }
  // Answers the one-line editor from the event loop: the text, then OK (or Mégsem).
  static void Type(const QString& text, bool ok = true) {
    // The timer fires only once the click that follows has opened frmSablonMan and runs its event
    // loop, so Type must come just before that click. The ASSERT ends the lambda, not the test.
    QTimer::singleShot(0, [text, ok] {
      ASSERT_NE(frmSablonMan, nullptr);
      testsupport::Child<QLineEdit>(frmSablonMan, "edSzoveg")->setText(text);
      testsupport::Child<QPushButton>(frmSablonMan, ok ? "btnOK" : "btnCancel")->click();
    });
  }
  // Collects the column-0 text of every grid row, top to bottom.
  static QStringList GridTexts(QTableWidget* grid) {
    QStringList t;
    for (int r = 0; r < grid->rowCount(); ++r) t << grid->item(r, 0)->text();
    return t;
  }
  testsupport::TempProgramDir dir_;
  testsupport::MessageScript messages_;
};

TEST_F(SablonTest, StoreKeepsKindsApartAndTextsUnchanged) {
  const QString apostrophe = QString::fromUtf8("Nem köhög, de 'fáj' a torka; ő űr");
  // Insert returns the new row's id, which is used below to read the row back directly.
  const int p1 = sablonstore::Insert(Db(), "p", apostrophe);
  sablonstore::Insert(Db(), "p", "Az elején");
  sablonstore::Insert(Db(), "s", "Pulmo: tiszta");
  const int lab = sablonstore::Insert(Db(), "l", "Rutin");
  ASSERT_EQ(sablonstore::List(Db(), "p").size(), 2u);
  EXPECT_EQ(sablonstore::List(Db(), "p")[0].szoveg, "Az elején");  // ordered by text
  EXPECT_EQ(sablonstore::List(Db(), "p")[1].szoveg, apostrophe);
  EXPECT_EQ(sablonstore::List(Db(), "s").size(), 1u);
  EXPECT_TRUE(sablonstore::List(Db(), "t").empty());
  // A lab template is a name whose tests are still empty.
  const auto labs = sablonstore::List(Db(), "l");
  ASSERT_EQ(labs.size(), 1u);
  EXPECT_EQ(labs[0].sablonnev, "Rutin");
  // Inserting kind "l" puts the text into sablonnev and leaves Szoveg empty.
  EXPECT_TRUE(labs[0].szoveg.isEmpty());

  // Updating a "p" row writes Szoveg; updating an "l" row writes sablonnev.
  sablonstore::Update(Db(), sablonstore::List(Db(), "p")[1], "p", "Láz");
  sablonstore::Update(Db(), sablonstore::List(Db(), "l")[0], "l", "Rutin labor");
  EXPECT_EQ(Scalar(Db(), "SELECT Szoveg FROM sablon WHERE idSablon=?", {p1}).toString(), "Láz");
  EXPECT_EQ(Scalar(Db(), "SELECT sablonnev FROM sablon WHERE idSablon=?", {lab}).toString(), "Rutin labor");
  sablonstore::Delete(Db(), p1);
  EXPECT_EQ(Count("Kod='p'"), 1);
  // The empty lab template goes when the editor closes; the texts stay.
  EXPECT_EQ(sablonstore::RemoveEmpty(Db()), 1);
  EXPECT_EQ(Count(), 2);
}

// Both workstations listed a template; the other one is storing its change of the row (written,
// not committed) when this one stores: this store waits, then is refused, and the other's value
// stays.
TEST_F(SablonTest, AStoreOverATemplateChangedElsewhereMeanwhileIsRefused) {
  using Store = std::function<void(const QSqlDatabase&, const sablonstore::Row&)>;
  // column is the field the other workstation changes; field is the caption the WriteConflict must
  // name for it.
  struct Case {
    const char* what;
    QString kind;
    QString column;
    Store store;
    QString field;
  };
  const std::vector<Case> cases{
      {"text", "p", "Szoveg", [](const QSqlDatabase& db, const sablonstore::Row& r) { sablonstore::Update(db, r, "p", "Itt"); },
       QString::fromUtf8("Sablonszöveg")},
      {"lab name", "l", "sablonnev",
       [](const QSqlDatabase& db, const sablonstore::Row& r) { sablonstore::Update(db, r, "l", "Itt"); },
       QString::fromUtf8("Sablon név")},
      {"lab tests", "l", "Szoveg", [](const QSqlDatabase& db, const sablonstore::Row& r) { sablonstore::SaveLabTests(db, r, "Itt"); },
       QString::fromUtf8("Vizsgálatok")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Exec(Db(), "DELETE FROM sablon");
    // Each case starts from a single row holding "Olvasott", listed before the change elsewhere.
    const int id = sablonstore::Insert(Db(), c.kind, "Olvasott");
    const sablonstore::Row read = sablonstore::List(Db(), c.kind).at(0);
    // The open transaction holds the row, written as 'Ott' but not committed. OtherWorkstation
    // runs the store on its own connection. WaitUntilBlocked confirms that the store is waiting on
    // that row, and only then does Commit let it go on and see the change.
    platform::sql::Transaction there(Db());
    Exec(Db(), QStringLiteral("UPDATE sablon SET %1='Ott' WHERE idSablon=?").arg(c.column), {id});
    testsupport::OtherWorkstation<QString> here(QStringLiteral("sablon_here"), QString::fromLatin1(kDb),
                                                [&c, read](const QSqlDatabase& db) {
                                                  try {
                                                    c.store(db, read);
                                                    return QStringLiteral("stored");
                                                  } catch (const platform::sql::WriteConflict& e) {
                                                    // The conflicting field captions, joined by '|';
                                                    // each case here expects a single one.
                                                    return e.Fields().join(u'|');
                                                  }
                                                });
    ASSERT_TRUE(here.WaitUntilBlocked());
    there.Commit();
    EXPECT_EQ(here.Result(), c.field);
    // The refused store leaves the committed 'Ott' in place.
    EXPECT_EQ(Scalar(Db(), QStringLiteral("SELECT %1 FROM sablon WHERE idSablon=?").arg(c.column), {id}).toString(), "Ott");
  }
}

TEST_F(SablonTest, LabListHasEachGroupsHeaderAboveItsTestsByName) {
  const auto rows = labtests::Read(adatok->Torzs());
  ASSERT_FALSE(rows.empty());
  // Starting at group 0 means the first row has to open a group above 0 with its header.
  int lastGroup = 0;
  QString lastName;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    if (r.csoport != lastGroup) {
      EXPECT_GT(r.csoport, lastGroup);
      EXPECT_EQ(r.flag, labtests::kHeaderFlag) << "group " << r.csoport << " starts with its header";
      lastGroup = r.csoport;
      // The name is cleared at each header, so the order check starts again within each group.
      lastName.clear();
      continue;
    }
    EXPECT_EQ(r.flag, labtests::kTestFlag);
    EXPECT_LE(QString::localeAwareCompare(lastName, r.Vizsgalat), 0) << r.Vizsgalat.toStdString();
    lastName = r.Vizsgalat;
  }
  // Groups 1, 6 and 9 have headers; group 10 gives an empty one.
  EXPECT_EQ(labtests::GroupHeader(1), "Kémia-immunkémia");
  EXPECT_EQ(labtests::GroupHeader(6), "Kórokozó szerológia");
  EXPECT_EQ(labtests::GroupHeader(9), "Vizeletvizsgálatok");
  EXPECT_EQ(labtests::GroupHeader(10), "");
}

TEST_F(SablonTest, TicksFollowTheListedIdsAndAreSavedInListOrder) {
  auto rows = labtests::Read(adatok->Torzs());
  // Ids in any order, blanks and junk: the ticks are exactly the listed tests.
  labtests::ApplyTicks(rows, " 16,2 ,x,,12");
  QList<int> ticked;
  for (const auto& r : rows)
    if (r.Jel) ticked << r.idLab;
  EXPECT_EQ(ticked.size(), 3);
  for (const auto& r : rows) EXPECT_TRUE(!r.Jel || r.flag == labtests::kTestFlag);
  // Saved in the order of the list: Kálium (group 1), Vércukor (2), TSH (4).
  EXPECT_EQ(labtests::TickedIds(rows), "2,12,16");
  labtests::ApplyTicks(rows, "");
  // An empty list clears every tick.
  EXPECT_EQ(labtests::TickedIds(rows), "");
}

TEST_F(SablonTest, AddedTicksKeepThoseSetAndNeverTickAHeading) {
  auto rows = labtests::Read(adatok->Torzs());
  labtests::ApplyTicks(rows, "16");
  // Id 0 is every heading's; "2.5" and "12a" are no whole numbers; 999 is no longer listed.
  labtests::AddTicks(rows, "0,12,2.5,12a, 2 ,999");
  EXPECT_EQ(labtests::TickedIds(rows), "2,12,16");
  for (const auto& r : rows) EXPECT_TRUE(!r.Jel || r.flag == labtests::kTestFlag) << r.csoport;
  labtests::AddTicks(rows, "");
  // An empty list adds nothing and keeps the ticks already set.
  EXPECT_EQ(labtests::TickedIds(rows), "2,12,16");
}

TEST_F(SablonTest, EditorCreatesEditsAndDeletesTexts) {
  TfrmSablonszerk f;
  frmSablonszerk = &f;
  f.FormShow();
  EXPECT_EQ(f.windowTitle(), "Sablonok szerkesztése");
  EXPECT_EQ(testsupport::Child<QTabWidget>(f, "PageControl1")->currentIndex(), 0);
  // With no row selected, modify and delete are disabled.
  EXPECT_FALSE(testsupport::Child<QPushButton>(f, "ModBtn")->isEnabled());
  EXPECT_FALSE(testsupport::Child<QPushButton>(f, "TorlesBtn")->isEnabled());

  Type("Fejfájás");
  f.UjBtnClick();
  Type("Hasi fájdalom, 'görcsös'");
  f.UjBtnClick();
  EXPECT_EQ(GridTexts(testsupport::Child<QTableWidget>(f, "PanaszGrid")),
            QStringList({"Fejfájás", "Hasi fájdalom, 'görcsös'"}));
  // The grid is sorted by text, and the row just added is current.
  EXPECT_EQ(f.CurrentRow()->szoveg, "Hasi fájdalom, 'görcsös'");  // the new row is selected
  EXPECT_TRUE(testsupport::Child<QPushButton>(f, "ModBtn")->isEnabled());
  EXPECT_EQ(Count("Kod='p'"), 2);

  // Another page writes its own kind.
  testsupport::Child<QTabWidget>(f, "PageControl1")->setCurrentIndex(frmsablonszerk::kTerapiaPage);
  EXPECT_EQ(testsupport::Child<QPushButton>(f, "ModBtn")->text(), "Módosítás");
  EXPECT_TRUE(GridTexts(testsupport::Child<QTableWidget>(f, "TerapiaGrid")).isEmpty());
  Type("Algopyrin 3x1");
  f.UjBtnClick();
  EXPECT_EQ(Count("Kod='t' AND Szoveg='Algopyrin 3x1'"), 1);

  // Modify shows the row's text and writes the changed one; Mégsem writes nothing.
  QString shown;
  // The timer reads the form's title and the text filled in for editing before replacing it.
  QTimer::singleShot(0, [&shown] {
    shown = frmSablonMan->windowTitle() + "|" + testsupport::Child<QLineEdit>(frmSablonMan, "edSzoveg")->text();
    testsupport::Child<QLineEdit>(frmSablonMan, "edSzoveg")->setText("Algopyrin 2x1");
    testsupport::Child<QPushButton>(frmSablonMan, "btnOK")->click();
  });
  f.ModBtnClick();
  EXPECT_EQ(shown, "Sablon módosítása|Algopyrin 3x1");
  EXPECT_EQ(Count("Kod='t' AND Szoveg='Algopyrin 2x1'"), 1);
  // Mégsem closes the form without writing anything.
  Type("eldobva", false);
  f.ModBtnClick();
  EXPECT_EQ(Count("Szoveg='eldobva'"), 0);

  // Delete asks; No keeps, Yes removes.
  messages_.No();
  f.TorlesBtnClick();
  EXPECT_EQ(Count("Kod='t'"), 1);
  EXPECT_EQ(messages_.Last().text, "Töröljük ezt a bejegyzést?");
  EXPECT_EQ(messages_.Last().caption, "Törlés");
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  messages_.Yes();
  f.TorlesBtnClick();
  EXPECT_EQ(Count("Kod='t'"), 0);
  // Deleting the last row leaves nothing selected, so delete is disabled again.
  EXPECT_FALSE(testsupport::Child<QPushButton>(f, "TorlesBtn")->isEnabled());
  // The global pointed at the stack object, so it is reset before the object goes out of scope.
  frmSablonszerk = nullptr;
}

TEST_F(SablonTest, LabTemplateTicksRoundTripAndUnsavedTemplatesGoAtClose) {
  // Created on the heap so that deleting it at the end can be checked to reset frmSablonszerk.
  auto* f = new TfrmSablonszerk;
  frmSablonszerk = f;
  f->FormShow();
  testsupport::Child<QTabWidget>(*f, "PageControl1")->setCurrentIndex(frmsablonszerk::kLaborPage);
  // On the lab page the modify button renames, and the save button stays hidden until a template
  // exists.
  EXPECT_EQ(testsupport::Child<QPushButton>(*f, "ModBtn")->text(), "Név módosítása");
  EXPECT_FALSE(testsupport::Child<QPushButton>(*f, "LabormentBtn")->isVisibleTo(f));  // no template yet
  QString title;
  QTimer::singleShot(0, [&title] {
    title = frmSablonMan->windowTitle();
    testsupport::Child<QLineEdit>(frmSablonMan, "edSzoveg")->setText("Rutin");
    testsupport::Child<QPushButton>(frmSablonMan, "btnOK")->click();
  });
  f->UjBtnClick();
  EXPECT_EQ(title, "Új sablon hozzáadása");
  Type("Pajzsmirigy");
  f->UjBtnClick();
  Type("Soha nem mentett");
  f->UjBtnClick();
  // Sorted by name; the last one added, "Soha nem mentett", is current, and the save button names
  // it.
  EXPECT_EQ(GridTexts(testsupport::Child<QTableWidget>(*f, "LabornevGrid")),
            QStringList({"Pajzsmirigy", "Rutin", "Soha nem mentett"}));
  EXPECT_TRUE(testsupport::Child<QPushButton>(*f, "LabormentBtn")->isVisibleTo(f));
  EXPECT_EQ(testsupport::Child<QPushButton>(*f, "LabormentBtn")->text(),
            "Vizsgálatok mentése a Soha nem mentett sablonhoz");

  // Tick two tests of "Rutin" and save them.
  f->SelectRow(f->Rows()[1].id);
  EXPECT_EQ(testsupport::Child<QPushButton>(*f, "LabormentBtn")->text(), "Vizsgálatok mentése a Rutin sablonhoz");
  // Index in LabRows of the test row with the given id, skipping headers; -1 if there is none.
  auto rowOf = [f](int idLab) {
    for (std::size_t i = 0; i < f->LabRows().size(); ++i)
      if (f->LabRows()[i].flag == labtests::kTestFlag && f->LabRows()[i].idLab == idLab) return int(i);
    return -1;
  };
  // Through the grid's check box, as the user ticks.
  testsupport::Child<QTableWidget>(*f, "LaborGrid")->item(rowOf(12), 0)->setCheckState(Qt::Checked);
  f->SetTicked(rowOf(5), true);
  EXPECT_EQ(testsupport::Child<QTableWidget>(*f, "LaborGrid")->item(rowOf(12), 1)->background().color(),
            QColor(192, 220, 192));
  f->LabormentBtnClick();
  // The two ids are saved in list order, as "5,12".
  EXPECT_EQ(Scalar(Db(), "SELECT Szoveg FROM sablon WHERE sablonnev='Rutin'").toString(), "5,12");
  // "Pajzsmirigy" gets TSH only, saved the same way; an empty save leaves its Szoveg empty.
  f->SelectRow(f->Rows()[0].id);
  // Selecting another template clears the ticks of the previous one.
  for (const auto& r : f->LabRows()) EXPECT_FALSE(r.Jel);
  f->SetTicked(rowOf(16), true);
  f->LabormentBtnClick();
  // Back on "Rutin" (also after leaving the page): its ticks come back.
  testsupport::Child<QTabWidget>(*f, "PageControl1")->setCurrentIndex(frmsablonszerk::kPanaszPage);
  // Leaving the page and coming back reloads the list; selecting "Rutin" brings its two ticks
  // back, in the model and in the check boxes.
  testsupport::Child<QTabWidget>(*f, "PageControl1")->setCurrentIndex(frmsablonszerk::kLaborPage);
  f->SelectRow(f->Rows()[1].id);
  QList<int> ticked;
  for (const auto& r : f->LabRows())
    if (r.Jel) ticked << r.idLab;
  EXPECT_EQ(ticked, QList<int>({5, 12}));
  EXPECT_EQ(testsupport::Child<QTableWidget>(*f, "LaborGrid")->item(rowOf(5), 0)->checkState(), Qt::Checked);

  // Renaming keeps the tests.
  QTimer::singleShot(0, [&title] {
    // The rename form shows its title and the current name filled in.
    title = frmSablonMan->windowTitle() + "|" + testsupport::Child<QLineEdit>(frmSablonMan, "edSzoveg")->text();
    testsupport::Child<QLineEdit>(frmSablonMan, "edSzoveg")->setText("Rutin vérkép");
    testsupport::Child<QPushButton>(frmSablonMan, "btnOK")->click();
  });
  f->ModBtnClick();
  EXPECT_EQ(title, "Sablonnév módosítása|Rutin");
  // Renaming changes only sablonnev; Szoveg still holds "5,12".
  EXPECT_EQ(Scalar(Db(), "SELECT Szoveg FROM sablon WHERE sablonnev='Rutin vérkép'").toString(), "5,12");

  // Saving "Pajzsmirigy" with nothing ticked empties it.
  f->SelectRow(f->Rows()[0].id);
  f->SetTicked(rowOf(16), false);
  f->LabormentBtnClick();
  // The saved but empty "Pajzsmirigy" is still a row, which makes three lab templates.
  EXPECT_EQ(Count("Kod='l'"), 3);
  // A name as long as the edit takes still leaves the editor on a 1280 x 1024 screen with whole captions.
  Type(QString(sablonstore::kMaxTextLength, u'Ő'));
  f->UjBtnClick();
  f->show();
  // The new template is current. "Vizsgálatok mentése a " is 22 characters and " sablonhoz" is 10,
  // so 112 means the caption holds the name whole: 80 characters.
  EXPECT_EQ(testsupport::Child<QPushButton>(*f, "LabormentBtn")->text().size(), 112);
  EXPECT_LE(f->minimumSizeHint().width(), 1280);
  EXPECT_LE(f->frameGeometry().width(), 1280);
  EXPECT_LE(f->frameGeometry().height(), 1024);
  // A button at least as wide as its size hint shows its caption whole.
  EXPECT_GE(testsupport::Child<QPushButton>(*f, "LabormentBtn")->width(),
            testsupport::Child<QPushButton>(*f, "LabormentBtn")->sizeHint().width());
  const QStringList fit = testsupport::CheckFitsScreen(f, {1280, 1024});
  EXPECT_TRUE(fit.isEmpty()) << fit.join(u'\n').toStdString();
  f->hide();
  // Closing removes the templates without tests; however the editor is closed.
  f->reject();
  EXPECT_EQ(Count("Kod='l'"), 1);
  EXPECT_EQ(Count("sablonnev='Rutin vérkép'"), 1);
  delete f;
  // Deleting the editor resets the global pointer to it.
  EXPECT_EQ(frmSablonszerk, nullptr);
}

}  // namespace sablontest
