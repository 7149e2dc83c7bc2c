// The drug-list picker offscreen: the pages of each caller's mode, what a choice writes into
// the caller's values (and that cancelling writes nothing), and locating by typing with a beep.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "core/merkroutines.h"
#include "medication/druglist/gylistadlg.h"
#include "medication/picktargets.h"
#include "medication/gyogyunit.h"
#include "medication/medfixture.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/programdir.h"

namespace gylistadlg_test {

using namespace gylista;
using testsupport::Child;

void ClearFlagsAndTargets() {
  gyogyunit::DrugPickForKgy = magi::MagiIngredientPick = kabszer_ert::NarcoticPick = false;
  kgy::KgyAidName = kgy::KgyAidIso = magi::anyagnev = magi::anyagttt = QString();
  kabszer_ert::NarcoticDrugName = irtgyszlista::GyszEditText = QString();
}

TEST(DrugListPickerRules, TheFirstFlagSetChoosesTheMode) {
  EXPECT_EQ(ModeFromFlags(true, true, true), Mode::Kgy);
  EXPECT_EQ(ModeFromFlags(false, true, true), Mode::MagiIngredient);
  EXPECT_EQ(ModeFromFlags(false, false, true), Mode::Narcotic);
  EXPECT_EQ(ModeFromFlags(false, false, false), Mode::Default);
}

class DrugListPicker : public medtest::MedicationFixture {
 protected:
  void SetUp() override {
    platform::ui::SetGridLayoutFile(programDir_.File("grids.ini"));
    merkunit::SetWorkArea(QRect(0, 0, 1280, 1024));
    ClearFlagsAndTargets();
    Exec(Torzs(), "DELETE FROM Gyinfo WHERE OEP_TTT LIKE '99%'");
    Exec(Adat(), "DELETE FROM magi");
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
    form_.reset();
    ClearFlagsAndTargets();
    platform::ui::GridBeep = nullptr;
    merkunit::SetWorkArea({});
    platform::ui::SetGridLayoutFile({});
  }
  static void AddDrug(const char* ttt, const char* name, const char* kisz) {
    Exec(Torzs(), "INSERT INTO Gyinfo (OEP_TTT, TIPUS, GYNEV, KISZ, HATOANYAG) VALUES (?, 'G', ?, ?, 'x')",
         {QString::fromUtf8(ttt), QString::fromUtf8(name), QString::fromUtf8(kisz)});
  }
  TGylistaDlg& Open() {
    form_ = std::make_unique<TGylistaDlg>();
    form_->show();
    QApplication::processEvents();
    return *form_;
  }
  void Type(int page, const QString& keys) {
    for (QChar k : keys) form_->GridKeyPress(page, k);
  }
  QSqlRecord Current(int page) const {
    platform::ui::DataGrid* g = form_->Grid(page);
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
    bool* flag;
    QVector<int> pages;
    int first;
  };
  const Case cases[] = {
      {"public-healthcare medical aid", &gyogyunit::DrugPickForKgy, {pgMedicalAids}, pgMedicalAids},
      {"magistral ingredient", &magi::MagiIngredientPick, {pgDrugs, pgRawMaterials}, pgRawMaterials},
      {"narcotic", &kabszer_ert::NarcoticPick, {pgDrugs}, pgDrugs},
      {"default", nullptr, {pgDrugs, pgFormulas, pgMagistral, pgMedicalAids, pgRawMaterials}, pgDrugs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFlagsAndTargets();
    if (c.flag) *c.flag = true;
    TGylistaDlg& f = Open();
    EXPECT_EQ(f.windowTitle(), "Gyógyszerlista");
    EXPECT_EQ(f.VisibleTabPages(), c.pages);
    for (int p = 0; p < kPageCount; ++p) {
      EXPECT_EQ(f.IsTabShown(p), c.pages.contains(p)) << p;
      // Every shown page has its rows; the others are never read.
      EXPECT_EQ(f.Grid(p)->Model()->RowCount() > 0, c.pages.contains(p)) << p;
    }
    EXPECT_EQ(f.ActivePage(), c.first);
    // The first shown page's tab is the leftmost one.
    EXPECT_EQ(Child<QTabWidget>(f, "PageControl1")->tabBar()->tabRect(c.pages.first()).left(), 0);
    form_.reset();
  }
}

TEST_F(DrugListPicker, EachModeWritesItsResultAndCancelWritesNothing) {
  struct Case {
    const char* name;
    bool* flag;
    int page;
    std::function<void()> choose;  // moves to the row
    std::function<QStringList()> written;
    std::function<QStringList(const QSqlRecord&)> expected;
  };
  const auto name = [](const QSqlRecord& r, const char* f) { return r.value(QLatin1String(f)).toString(); };
  const Case cases[] = {
      {"medical aid for the application", &gyogyunit::DrugPickForKgy, pgMedicalAids, [] {},
       [] { return QStringList{kgy::KgyAidName, kgy::KgyAidIso}; },
       [&](const QSqlRecord& r) { return QStringList{name(r, "OEP_NEV"), name(r, "OEP_ISO")}; }},
      {"ingredient from the drugs", &magi::MagiIngredientPick, pgDrugs, [this] { Type(pgDrugs, "morf"); },
       [] { return QStringList{magi::anyagnev, magi::anyagttt}; },
       [](const QSqlRecord&) { return QStringList{"Morfix 10 mg   10x", "990000003"}; }},
      {"ingredient from the raw materials", &magi::MagiIngredientPick, pgRawMaterials, [] {},
       [] { return QStringList{magi::anyagnev, magi::anyagttt}; },
       [&](const QSqlRecord& r) { return QStringList{name(r, "GYNEV").trimmed(), name(r, "OEP_TTT")}; }},
      {"narcotic, untrimmed", &kabszer_ert::NarcoticPick, pgDrugs, [this] { Type(pgDrugs, "morf"); },
       [] { return QStringList{kabszer_ert::NarcoticDrugName}; },
       [](const QSqlRecord&) { return QStringList{"Morfix 10 mg  "}; }},
      {"default, drug", nullptr, pgDrugs, [this] { Type(pgDrugs, "morf"); },
       [] { return QStringList{irtgyszlista::GyszEditText}; },
       [](const QSqlRecord&) { return QStringList{"Morfix 10 mg   10x"}; }},
      {"default, formula", nullptr, pgFormulas, [] {}, [] { return QStringList{irtgyszlista::GyszEditText}; },
       [&](const QSqlRecord& r) { return QStringList{name(r, "GYfullNEV").trimmed()}; }},
      {"default, raw material", nullptr, pgRawMaterials, [] {}, [] { return QStringList{irtgyszlista::GyszEditText}; },
       [&](const QSqlRecord& r) { return QStringList{name(r, "GYNEV").trimmed()}; }},
      {"default, magistral, trimmed", nullptr, pgMagistral, [this] { Type(pgMagistral, "z"); },
       [] { return QStringList{irtgyszlista::GyszEditText}; },
       [](const QSqlRecord&) { return QStringList{"Zinkes kenőcs"}; }},
      {"default, medical aid", nullptr, pgMedicalAids, [] {}, [] { return QStringList{irtgyszlista::GyszEditText}; },
       [&](const QSqlRecord& r) { return QStringList{name(r, "OEP_NEV").trimmed()}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool cancel : {true, false}) {
      ClearFlagsAndTargets();
      if (c.flag) *c.flag = true;
      TGylistaDlg& f = Open();
      f.SetActivePage(c.page);
      c.choose();
      const QSqlRecord row = Current(c.page);
      if (cancel) {
        Child<QPushButton>(f, "MegsemBtn")->click();
        EXPECT_EQ(f.result(), QDialog::Rejected);
        for (const QString& v : c.written()) EXPECT_TRUE(v.isEmpty()) << v.toStdString();
      } else {
        f.OKbtClick();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(c.written(), c.expected(row));
        for (const QString& v : c.written()) EXPECT_FALSE(v.isEmpty());
      }
      form_.reset();
    }
  }
  EXPECT_EQ(beeps_, 0);
}

TEST_F(DrugListPicker, OkOnAnEmptyListWritesEmptyValues) {
  Exec(Adat(), "DELETE FROM magi");
  irtgyszlista::GyszEditText = QStringLiteral("earlier");
  TGylistaDlg& f = Open();
  f.SetActivePage(pgMagistral);
  f.OKbtClick();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_TRUE(irtgyszlista::GyszEditText.isEmpty());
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
  EXPECT_EQ(Child<QLabel>(f, "Keresomezo")->text(), "aspI");
  EXPECT_EQ(Current(pgDrugs).value("GYNEV").toString(), "ASPIRIX 500 mg");
  // Backspace shortens; emptied, the list goes to its first row; once more on empty, it beeps.
  Type(pgDrugs, QString(4, u'\b'));
  EXPECT_TRUE(Child<QLabel>(f, "Keresomezo")->text().isEmpty());
  EXPECT_EQ(f.Grid(pgDrugs)->CurrentRow(), 0);
  EXPECT_EQ(beeps_, 1);
  Type(pgDrugs, QStringLiteral("\b"));
  EXPECT_EQ(beeps_, 2);
  EXPECT_TRUE(Child<QLabel>(f, "Keresomezo")->text().isEmpty());
  // A name beyond the rows read so far is found.
  Type(pgDrugs, "zzzy");
  EXPECT_EQ(Current(pgDrugs).value("OEP_TTT").toString(), "990000004");
  EXPECT_EQ(beeps_, 2);
  const int drugRow = f.Grid(pgDrugs)->CurrentRow();

  // Another page empties the search text and keeps each list's position.
  f.SetActivePage(pgMagistral);
  EXPECT_TRUE(Child<QLabel>(f, "Keresomezo")->text().isEmpty());
  Type(pgMagistral, "z");
  EXPECT_EQ(Current(pgMagistral).value("MAGINEVE").toString(), "Zinkes kenőcs  ");
  f.SetActivePage(pgDrugs);
  EXPECT_TRUE(Child<QLabel>(f, "Keresomezo")->text().isEmpty());
  EXPECT_EQ(f.Grid(pgDrugs)->CurrentRow(), drugRow);
  EXPECT_TRUE(messages_.Messages().empty());
}

}  // namespace gylistadlg_test
