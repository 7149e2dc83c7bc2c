// The drug-selection dialog offscreen: the tabs, caption and OK caption of each mode, typing in
// the lists, the filters of the drug tab, the magistral beep and what the dialog keeps to itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "medication/medfixture.h"
#include "medication/gyogyunit.h"
#include "medication/selection/bathquantities.h"
#include "medication/selection/drugtabgrids.h"
#include "medication/selection/gyogyvaldlg.h"
#include "platform/sql/sql.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/programdir.h"

namespace gyogyvaldlg_test {

using namespace drugselect;
using drugtabgrids::SelectionGrid;
using drugtabgrids::SelectionRows;
using testsupport::Child;

// The drug list, which most cases read.
platform::ui::GridModel* Drugs(const TGyogyvalDlg& f) { return SelectionRows(f, pgDrugs); }

// Each case gets a temporary program folder with grids.ini as the grid layout file and a newly
// inserted current patient. beeps_ counts the grid beeps. Open builds and shows the dialog in a
// pick mode, and Close leaves it through its exit button and destroys it.
class DrugSelectionDialog : public medtest::MedicationFixture {
 protected:
  // The patient's name, birth date, allergy and card number are what the caption, age and header
  // checks below compare against; the card has no end date, so it counts as valid.
  void SetUp() override {
    PrepareDrugSelection(programDir_.File("grids.ini"));
    platform::sql::RowWriter w(Adat(), QStringLiteral("beteg"));
    w.Set("NEV", QStringLiteral("Kovács Éva"));
    w.Set("SZULDATUM", QDate(1980, 1, 15));
    w.Set("ALLERGIA", QStringLiteral("penicillin"));
    w.Set("KGYIG", QStringLiteral("K-1234"));
    testsupport::MakePatientCurrent(Adat(), static_cast<int>(w.Insert()));
    // The hook captures this, so TearDown clears it before the fixture goes away.
    platform::ui::GridBeep = [this] { ++beeps_; };
  }
  // The dialog is destroyed first, while the hook, work area and layout file are still set;
  // clearing them afterwards keeps them out of the next test.
  void TearDown() override {
    form_.reset();
    platform::ui::GridBeep = nullptr;
    merkunit::SetWorkArea({});
    platform::ui::SetGridLayoutFile({});
  }
  // Any dialog still open is replaced. processEvents lets the show event run, so the lists are
  // loaded before the test reads them.
  TGyogyvalDlg& Open(DrugPick pick = DrugPick::NoPick) {
    form_ = std::make_unique<TGyogyvalDlg>(pick);
    form_->show();  // the show event loads the lists
    QApplication::processEvents();
    return *form_;
  }
  // Closing goes through the exit handler before destruction; the layout and bath-quantity case
  // reads what is kept after this.
  void Close() {
    form_->btnKilepClick();
    form_.reset();
  }
  // One permanent drug for the current patient. Without it the permanent-drug page (5) stays
  // hidden, as the second mode case shows.
  static void AddPermanentDrug() {
    Exec(Adat(), "INSERT INTO allgyogy (betegID, FAJTA, GYNEV, TTT) VALUES (?, 1, 'Kelmidex 10 mg', '210000010')",
         {currentpatient::Get().CurrentPatientId});
  }
  // Reads only the rows the model holds so far, so cases that need every row call FetchAll first.
  static QStringList Names(platform::ui::GridModel* m, const char* field = "GYNEV") {
    QStringList v;
    for (int r = 0; r < m->RowCount(); ++r) v << m->Value(r, field).toString();
    return v;
  }
  // Each character goes to the drug grid's key handler. '\b' removes the last typed character, and
  // on the formulas page the same handler filters that page's list.
  void Type(const QString& keys) {
    for (QChar k : keys) form_->GyDBGridKeyPress(k);
  }

  // Holds grids.ini and, where a case writes it, Localsets.ini.
  testsupport::TempProgramDir programDir_;
  testsupport::MessageScript messages_;
  std::unique_ptr<TGyogyvalDlg> form_;
  int beeps_ = 0;
};

// Each mode lists the page numbers it shows. A patient's prescription with a permanent drug shows
// all seven; turning magistral off and having no permanent drug drops pages 2 and 5; the picks
// show fewer still.
TEST_F(DrugSelectionDialog, EachModeShowsItsTabsWithoutGapsAndItsCaptions) {
  struct Case {
    const char* name;
    std::function<void()> set;
    QVector<int> pages;
    const char* title;
    const char* ok;
    DrugPick pick = DrugPick::NoPick;
  };
  const Case cases[] = {
      {"normal", [] { AddPermanentDrug(); }, {0, 1, 2, 3, 4, 5, 6},
       "Gyógyszer választás:  Kovács Éva   ", "Receptírás"},
      {"normal, magistral off, no permanent drugs", [] { gyogyunit::MagistralEnabled = false; },
       {0, 1, 3, 4, 6}, "Gyógyszer választás:  Kovács Éva   ", "Receptírás"},
      {"blank", [] { AddPermanentDrug(); gyogyunit::BlankPrescription = true; }, {0, 1, 2, 3, 4},
       "Gyógyszer választás:  bianco recept írása", "Receptírás"},
      {"permanent-list pick", [] { AddPermanentDrug(); }, {0, 1, 2, 3, 4}, "Gyógyszer választás", "Kiválaszt",
       DrugPick::PermanentList},
      {"public-healthcare pick", [] {}, {0, 1, 3}, "Gyógyszer választás", "Kiválaszt", DrugPick::Kgy},
  };
  int historyOpened = 0;
  // Registered once for all cases; the count shows whether the history button reached the service.
  services::Register(servicekeys::action::kPrescribedDrugs, [&historyOpened] { ++historyOpened; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs again, so each case has its own new current patient, and the permanent drug added
    // for one case is not the next one's.
    SetUp();
    c.set();
    TGyogyvalDlg& f = Open(c.pick);
    EXPECT_EQ(f.VisibleTabPages(), c.pages);
    EXPECT_TRUE(f.windowTitle().startsWith(QString::fromUtf8(c.title))) << f.windowTitle().toStdString();
    // A caption ending in three blanks is followed by the patient's age, worked out from the birth
    // date.
    if (QString(c.title).endsWith("   ")) { EXPECT_TRUE(f.windowTitle().endsWith(merkunit::AgeText(QDate(1980, 1, 15)))); }
    EXPECT_EQ(merkunit::WithoutAccelerator(Child<QPushButton>(f, "OKbt")->text()), QString::fromUtf8(c.ok));
    // The tab row: the shown pages side by side, in order, each with its own caption.
    int right = -1;
    // Tab rectangles are looked up by page number, so hidden pages keep their index. The left edge
    // of each shown tab must be one past the right edge of the previous shown tab, meaning a
    // hidden page leaves no gap.
    for (int p = 0; p < kPageCount; ++p) {
      EXPECT_EQ(f.IsTabShown(p), c.pages.contains(p)) << p;
      if (!c.pages.contains(p)) continue;
      const QRect r = Child<QTabWidget>(f, "PageControl1")->tabBar()->tabRect(p);
      EXPECT_GT(r.width(), 0);
      if (right >= 0) { EXPECT_EQ(r.left(), right + 1) << "gap before page " << p; }
      right = r.right();
      EXPECT_EQ(Child<QTabWidget>(f, "PageControl1")->tabText(p), PageCaption(p));
    }
    EXPECT_EQ(f.ActivePage(), pgDrugs);
    EXPECT_EQ(gyogyunit::InHand().RxItemKind, itemkind::ItemKind::Drug);
    // The header: allergy and card only for a patient's prescription.
    const bool normal = QString(c.name).startsWith("normal");
    EXPECT_EQ(Child<QLabel>(f, "AllergiaLabel")->isVisible(), normal);
    EXPECT_EQ(Child<QLabel>(f, "Kgyjelzes")->isVisible(), normal);  // a card number without end date is valid
    // The card column's title is coloured only while the patient's card is valid, which is true
    // only for a patient's prescription.
    EXPECT_EQ(Drugs(f)->TitleColor(dcKgy), normal ? kKgyTitleColor : QColor());
    EXPECT_EQ(Drugs(f)->TitleColor(dcName), kSortTitleColor);
    // The prescription history opens for a patient's prescription and the picks, not for a
    // blank one; the drug tab has its information.
    const bool blank = QString(c.name) == "blank";
    EXPECT_EQ(Child<QPushButton>(f, "IrtgyszBtn")->isEnabled(), !blank);
    if (!blank) {
      const int before = historyOpened;
      Child<QPushButton>(f, "IrtgyszBtn")->click();
      EXPECT_EQ(historyOpened, before + 1);
    }
    EXPECT_TRUE(Child<QPushButton>(f, "InfoBtn")->isEnabled());
    Close();
  }
  services::Unregister(servicekeys::action::kPrescribedDrugs);
  // No case may raise a message box.
  EXPECT_TRUE(messages_.Messages().empty());
}

// A card that ended yesterday is invalid: the card label, the column colour and the in-hand flag
// all say so, while the allergy still shows. The dialog must also fit a 1280-pixel-wide screen.
TEST_F(DrugSelectionDialog, ExpiredCardAndWidthByScreen) {
  Exec(Adat(), "UPDATE beteg SET KGYERV = ? WHERE betegID = ?",
       {QDate::currentDate().addDays(-1), currentpatient::Get().CurrentPatientId});
  TGyogyvalDlg& f = Open();
  EXPECT_FALSE(Child<QLabel>(f, "Kgyjelzes")->isVisible());
  EXPECT_FALSE(Drugs(f)->TitleColor(dcKgy).isValid());
  EXPECT_FALSE(gyogyunit::InHand().PatientKgyValid);
  EXPECT_EQ(Child<QLabel>(f, "AllergiaLabel")->text(), "penicillin");
  EXPECT_LE(f.frameGeometry().width(), 1280);
  Close();
}

// The name search is a case-insensitive prefix: "kEl" lists only names starting with "Kel". Two
// backspaces leave "k", and an empty search fetches all 300 test drugs.
TEST_F(DrugSelectionDialog, TypingRequeriesTheDrugList) {
  TGyogyvalDlg& f = Open();
  Type("kEl");
  EXPECT_EQ(Child<QLabel>(f, "Keresomezo")->text(), "kEl");
  QStringList names = Names(Drugs(f));
  ASSERT_FALSE(names.isEmpty());
  for (const QString& n : names) EXPECT_TRUE(n.startsWith("Kel")) << n.toStdString();
  Type("\b\b");
  EXPECT_EQ(Child<QLabel>(f, "Keresomezo")->text(), "k");
  for (const QString& n : Names(Drugs(f))) EXPECT_TRUE(n.startsWith("K"));
  Type("\b");
  Drugs(f)->FetchAll();
  EXPECT_EQ(Drugs(f)->RowCount(), 300);
  // A quote and a backslash are searched for, not obeyed.
  Type("'\\");
  EXPECT_EQ(Child<QLabel>(f, "Keresomezo")->text(), "'\\");
  EXPECT_EQ(Drugs(f)->RowCount(), 0);
  Type("\b\b");
  // By active substance: anywhere in it.
  Child<QRadioButton>(f, "RadioHato")->click();
  Type("amidum");
  EXPECT_EQ(Child<QLabel>(f, "HatokeresMezo")->text(), "amidum");
  EXPECT_TRUE(Child<QLabel>(f, "Keresomezo")->text().isEmpty());
  ASSERT_GT(Drugs(f)->RowCount(), 0);
  for (const QString& h : Names(Drugs(f), "HATOANYAG")) EXPECT_TRUE(h.contains("amidum"));
  // Formulas by name.
  f.SetActivePage(pgFormulas);
  EXPECT_EQ(gyogyunit::InHand().RxItemKind, itemkind::ItemKind::Formula);
  EXPECT_TRUE(Child<QRadioButton>(f, "RadioNevre")->isChecked());
  Type("nid");
  ASSERT_GT(SelectionRows(f, pgFormulas)->RowCount(), 0);
  for (const QString& n : Names(SelectionRows(f, pgFormulas))) EXPECT_TRUE(n.startsWith("Nid"));
  Close();
}

// Filter index 1 is the ATC group, 2 is cost-effectiveness and 0 is the full list; each switch
// keeps the current drug current.
TEST_F(DrugSelectionDialog, FiltersOfTheDrugTab) {
  TGyogyvalDlg& f = Open();
  // ATC group of the current drug; typed letters are not collected there.
  SelectionGrid(f, pgDrugs)->SetCurrentRow(Drugs(f)->FindFetching("OEP_TTT", "210000013"));
  f.SetSzuresIndex(1);
  f.SzuresGroupClick();
  ASSERT_GT(Drugs(f)->RowCount(), 0);
  for (const QString& atc : Names(Drugs(f), "OEP_ATC")) EXPECT_TRUE(atc.startsWith("C09AA"));
  EXPECT_EQ(Drugs(f)->Value(SelectionGrid(f, pgDrugs)->CurrentRow(), "OEP_TTT").toString(), "210000013");
  EXPECT_EQ(Child<QLabel>(f, "ATClabel")->text(), QStringLiteral("C09AA  ACE-gátlók <--"));
  EXPECT_TRUE(Child<QLabel>(f, "ATClabel")->isVisible());
  EXPECT_EQ(Drugs(f)->TitleColor(dcNtk), kSortTitleColor);
  EXPECT_FALSE(Drugs(f)->TitleColor(dcName).isValid());
  const int rows = Drugs(f)->RowCount();
  // Under a group filter, typed letters are not collected. A backspace still shortens the label
  // ("ab" becomes "a") but does not requery, so the row count stays the same.
  Type("x");
  EXPECT_TRUE(Child<QLabel>(f, "Keresomezo")->text().isEmpty());
  Child<QLabel>(f, "Keresomezo")->setText("ab");
  Type("\b");
  EXPECT_EQ(Child<QLabel>(f, "Keresomezo")->text(), "a");
  EXPECT_EQ(Drugs(f)->RowCount(), rows);

  // Cost-effectiveness: drug 21 is HFIX group 109 in general, NOMIN in equivalence group 22 raised.
  f.SetSzuresIndex(0);
  f.SzuresGroupClick();
  SelectionGrid(f, pgDrugs)->SetCurrentRow(Drugs(f)->FindFetching("OEP_TTT", "210000021"));
  f.SetSzuresIndex(2);
  f.SzuresGroupClick();
  for (const QString& g : Names(Drugs(f), "NORM_FIXID")) EXPECT_EQ(g, "109");
  EXPECT_FALSE(Child<QLabel>(f, "EgyenidLbl")->isVisible());
  // Index 1 of the legal-basis box switches from the general group to the equivalence group. It
  // shows its label and swaps the support and copayment columns to the other fields.
  Child<QComboBox>(f, "JogcimCombo")->setCurrentIndex(1);
  f.JogcimComboChange();
  ASSERT_GT(Drugs(f)->RowCount(), 0);
  for (const QString& g : Names(Drugs(f), "EGYENID")) EXPECT_EQ(g, "22");
  EXPECT_EQ(Drugs(f)->Value(SelectionGrid(f, pgDrugs)->CurrentRow(), "OEP_TTT").toString(), "210000021");
  EXPECT_TRUE(Child<QLabel>(f, "EgyenidLbl")->isVisible());
  EXPECT_EQ(Drugs(f)->Columns()[dcSupport].field, "OEP_EUB");
  EXPECT_EQ(Drugs(f)->Columns()[dcCopayment].field, "EUEM_TERDI");
  EXPECT_EQ(Child<QLabel>(f, "TamLbl")->text(), "Támogatás: nominális");
  // Ctrl+T goes back to the full list on the same drug.
  QKeyEvent ctrlT(QEvent::KeyPress, Qt::Key_T, Qt::ControlModifier, "t");
  // Returns true when the dialog handles the key; the filter goes back to index 0.
  EXPECT_TRUE(f.GyDBGridKeyDown(&ctrlT));
  EXPECT_EQ(f.SzuresIndex(), 0);
  EXPECT_EQ(Drugs(f)->Value(SelectionGrid(f, pgDrugs)->CurrentRow(), "OEP_TTT").toString(), "210000021");
  Close();
}

TEST_F(DrugSelectionDialog, MagistralAndMedicalAidListsLocateAndBeep) {
  Exec(Adat(), "INSERT INTO magi (MAGINEVE) VALUES ('Kenőcs alap'), ('Oldat fül'), ('Olaj orr')");
  TGyogyvalDlg& f = Open();
  f.SetActivePage(pgMagistral);
  EXPECT_EQ(gyogyunit::InHand().RxItemKind, itemkind::ItemKind::Magistral);
  // Locating is case-insensitive: "oLd" lands on "Oldat fül". An extra "x" matches nothing, so it
  // beeps once and leaves the search text as it was.
  f.MagiGridKeyPress(u'o');
  f.MagiGridKeyPress(u'L');
  f.MagiGridKeyPress(u'd');
  EXPECT_EQ(SelectionRows(f, pgMagistral)->Value(SelectionGrid(f, pgMagistral)->CurrentRow(), "MAGINEVE").toString(),
            "Oldat fül");
  f.MagiGridKeyPress(u'x');
  EXPECT_EQ(beeps_, 1);
  EXPECT_EQ(Child<QLabel>(f, "Keresomezo")->text(), "oLd");
  // Medical aids: the group box and the ISO box filter, typing locates.
  f.SetActivePage(pgMedicalAids);
  // Index 6 of the group box holds 8 aids in the test data; the ISO box then narrows the list by
  // prefix.
  Child<QComboBox>(f, "CsoportCombo")->setCurrentIndex(6);  // 0439 group
  f.CsoportComboChange();
  EXPECT_EQ(SelectionRows(f, pgMedicalAids)->RowCount(), 8);
  Child<QLineEdit>(f, "ISOEdit")->setText("1206");
  f.ISOSzurBtnClick();
  ASSERT_GT(SelectionRows(f, pgMedicalAids)->RowCount(), 0);
  for (const QString& iso : Names(SelectionRows(f, pgMedicalAids), "OEP_ISO")) EXPECT_TRUE(iso.startsWith("1206"));
  f.GyseGridKeyPress(u'j');
  EXPECT_TRUE(SelectionRows(f, pgMedicalAids)
                  ->Value(SelectionGrid(f, pgMedicalAids)->CurrentRow(), "OEP_NEV")
                  .toString()
                  .startsWith("Járókeret"));
  // The "j" that located an aid added no beep.
  EXPECT_EQ(beeps_, 1);
  Close();
}

// The master table holds quantity 5 on ID 2, which is row 1 here. The dialog shows 0 for it
// because quantities are kept by bathquantities, not in that table. The 3 typed on row 0 lands
// there too, and the master sum stays 5.
TEST_F(DrugSelectionDialog, BathQuantitiesStayInTheDialogAndLayoutsAreKept) {
  Exec(Torzs(), "UPDATE Gyogyfurdo SET MENNYISEG = 5 WHERE ID = 2");
  TGyogyvalDlg& f = Open();
  f.SetActivePage(pgBaths);
  EXPECT_EQ(gyogyunit::InHand().RxItemKind, itemkind::ItemKind::Bath);
  // Another workstation's quantity does not show; the typed one is not written back.
  EXPECT_EQ(SelectionRows(f, pgBaths)->Value(1, "MENNYISEG").toInt(), 0);
  EXPECT_TRUE(SelectionRows(f, pgBaths)->setData(SelectionRows(f, pgBaths)->index(0, 0), 3));
  // A changed column width must survive closing and reopening the dialog.
  SelectionGrid(f, pgDrugs)->setColumnWidth(dcName, 333);
  Close();
  EXPECT_EQ(bathquantities::Of(1), 3);
  EXPECT_EQ(Scalar(Torzs(), "SELECT SUM(MENNYISEG) FROM Gyogyfurdo").toInt(), 5);
  TGyogyvalDlg& again = Open();
  EXPECT_EQ(SelectionGrid(again, pgDrugs)->columnWidth(dcName), 333);
  Close();
}

// noforg_rejt=1 in Localsets.ini checks the box and hides drugs whose FORGALOMBA is "0".
// Unchecking the box shows more rows and writes 0 back to the file.
TEST_F(DrugSelectionDialog, OutOfCirculationSettingIsReadAndWritten) {
  programDir_.Write("Localsets.ini", "[Other]\r\nnoforg_rejt=1\r\n");
  TGyogyvalDlg& f = Open();
  EXPECT_TRUE(Child<QCheckBox>(f, "ForgrejtChk")->isChecked());
  Drugs(f)->FetchAll();
  for (const QString& v : Names(Drugs(f), "FORGALOMBA")) EXPECT_NE(v, "0");
  const int hidden = Drugs(f)->RowCount();
  Child<QCheckBox>(f, "ForgrejtChk")->click();
  Drugs(f)->FetchAll();
  EXPECT_GT(Drugs(f)->RowCount(), hidden);
  EXPECT_TRUE(programDir_.Read("Localsets.ini").contains("noforg_rejt=0"));
  Close();
}

}  // namespace gyogyvaldlg_test
