// The prescription history and the practice-wide prescription list: the entitlement texts and
// item kinds of stored rows, repeating each kind through the prescription form with the chosen
// item put back afterwards, deleting, the practice list's counts, sums and rows on fixture data,
// its printout and the CSV file's bytes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/controls/maskeddatum.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "medication/druglist/gylistadlg.h"
#include "medication/gyogyunit.h"
#include "medication/history/historyreaders.h"
#include "medication/history/historyrules.h"
#include "medication/history/historyservices.h"
#include "medication/history/irtgylistaablakdlg.h"
#include "medication/history/irtgyszdlg.h"
#include "medication/history/irtgyszlistadlg.h"
#include "medication/history/practicedruglist.h"
#include "medication/history/prescriptionrepeat.h"
#include "medication/medfixture.h"
#include "medication/prescription/rpnyomtatdlg.h"
#include "medication/prescription/rxitem.h"
#include "medication/selection/drugtabgrids.h"
#include "platform/codepage.h"
#include "platform/programdir.h"
#include "platform/sql/sql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/desktop.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/reportcapture.h"
#include "support/text.h"

namespace history_test {

using drugtabgrids::PickerGrid;
using testsupport::Child;

using testsupport::S;

// ---- Rules --------------------------------------------------------------------------------------

TEST(PrescriptionHistoryRules, EntitlementTextsAndItemKinds) {
  // Each known code gives a fixed text. ALT gives a single space rather than an empty string, so
  // the history grid later shows a blank but non-null cell for it.
  const std::pair<const char*, const char*> texts[] = {
      {"ALT", " "},     {"001", "Kgy"},      {"002", "Eü100"},       {"003", "Emelt"},     {"004", "HM"},
      {"005", "Üzemi"}, {"0NT", "Nem tám."}, {"991", "Egyedi tám."}, {"011", "Emelt+Kgy"}, {"012", "Eü100+Kgy"},
  };
  for (const auto& [code, text] : texts) EXPECT_EQ(irtgysz::JogcimText(S(code)), S(text)) << code;
  // Unknown codes give a null QString, not an empty one. "0111" begins with the known "011" and is
  // still null, so the whole code must match, not just a prefix.
  for (const char* code : {"", "010", "XYZ", "0111"}) EXPECT_TRUE(irtgysz::JogcimText(S(code)).isNull()) << code;

  using itemkind::ItemKind;
  // The first characters decide the kind. "23…" is Formula while "21…", "22…" and "15…" are Drug,
  // so the 23 case wins over the drug case. "12…", "14…", "0" and the empty code are raw
  // materials. "magi" and "magister" are Magistral, but the shorter "mag" falls to Drug.
  const std::pair<const char*, ItemKind> kinds[] = {
      {"210000001", ItemKind::Drug},        {"220000301", ItemKind::Drug},        {"150000001", ItemKind::Drug},
      {"140000001", ItemKind::RawMaterial}, {"120000001", ItemKind::RawMaterial}, {"0", ItemKind::RawMaterial},
      {"", ItemKind::RawMaterial},          {"310000001", ItemKind::MedicalAid},  {"410000001", ItemKind::MedicalAid},
      {"230000001", ItemKind::Formula},     {"magi", ItemKind::Magistral},        {"magister", ItemKind::Magistral},
      {"mag", ItemKind::Drug},
  };
  // Streaming the code names the failing row, since one loop covers every case.
  for (const auto& [ttt, kind] : kinds) EXPECT_EQ(irtgysz::ItemKindForTtt(S(ttt)), kind) << ttt;
}

// A null expiry date counts as valid. The expiry day itself still counts, and the day before today
// does not. A card number of only blanks fails even without a date.
TEST(PrescriptionHistoryRules, PublicHealthcareCardCountsUntilItsLastDay) {
  const QDate today(2024, 5, 10);
  EXPECT_TRUE(irtgysz::KgyCardValid(S("123"), QDate(), today));
  EXPECT_TRUE(irtgysz::KgyCardValid(S("123"), today, today));
  EXPECT_FALSE(irtgysz::KgyCardValid(S("123"), today.addDays(-1), today));
  EXPECT_FALSE(irtgysz::KgyCardValid(S("   "), QDate(), today));
}

// The name is trimmed and upper-cased, and a % is appended for a prefix match. Both dates go in as
// bound values, not into the SQL text. The feltetel text keeps what was typed, spaces included.
TEST(PracticeDrugListRules, ConditionIsBoundAndBadDatesAreRefused) {
  const irtgyszlista::Condition c =
      irtgyszlista::BuildCondition({S("  abro%x  "), S("2024.01.01"), S("2024.12.31"), false});
  EXPECT_EQ(c.filter.sql, S("recept.GYSZNEV like ? and recept.RPDATUM>=? and recept.RPDATUM<=?"));
  ASSERT_EQ(c.filter.values.size(), 3);
  EXPECT_EQ(c.filter.values[0].toString(), S("ABRO\\%X%"));  // typed wildcards are literal
  EXPECT_EQ(c.filter.values[1].toDate(), QDate(2024, 1, 1));
  EXPECT_EQ(c.filter.values[2].toDate(), QDate(2024, 12, 31));
  // Format of the condition text: the name, a comma, then "from -- to". Worked: "  abro%x  " with
  // both dates gives "  abro%x  ,   2024.01.01 -- 2024.12.31".
  EXPECT_EQ(c.feltetel, S("  abro%x  ,   2024.01.01 -- 2024.12.31"));
  // With the start date empty the separator changes: "x", nothing and "2024.02.03" give "x,  -
  // 2024.02.03", not the "--" form.
  EXPECT_EQ(irtgyszlista::BuildCondition({S("x"), {}, S("2024.02.03"), false}).feltetel, S("x,  - 2024.02.03"));
  // An impossible date or a half-blank one throws EConvertError instead of being dropped from the
  // condition.
  EXPECT_THROW(irtgyszlista::BuildCondition({S("x"), S("2024.13.45"), {}, false}), merkunit::EConvertError);
  EXPECT_THROW(irtgyszlista::BuildCondition({S("x"), {}, S("2024.02.  "), false}), merkunit::EConvertError);
  // Nine digits become three groups of three, and a null TAJ stays null.
  EXPECT_EQ(irtgyszlista::DashedTaj(S("123456789")), S("123-456-789"));
  EXPECT_EQ(irtgyszlista::DashedTaj(QString()), QString());
}

// ---- Prescription history ------------------------------------------------------------------------

const QString kDrugTtt = QStringLiteral("210000001");     // sample drug
// Inserted into Gyinfo by SetUpTestSuite. Its 23 prefix makes ItemKindForTtt give Formula, not
// Drug.
const QString kFormulaTtt = QStringLiteral("230000099");  // added formula
// Inserted into Gy_alapanyag by SetUpTestSuite; the 12 prefix gives RawMaterial.
const QString kRawTtt = QStringLiteral("120000099");      // added raw material
const QString kAidTtt = QStringLiteral("310000001");      // sample medical aid
// Inserted nowhere, so its history row finds no master record and the repeat returns NotFound.
const QString kLostTtt = QStringLiteral("219999999");     // no longer in the master data
// Inserted into magi next to a second recipe. The expected MAGINEVE therefore shows that the
// repeat chose this recipe by name, not just some row of magi.
const QString kRecipe = QStringLiteral("Zinkes kenőcs");

// What the prescription form saw when it was shown.
struct Seen {
  // Read from InHand while the stub runs, so it shows the kind switched in for the repeat, not the
  // Bath kind set before it.
  itemkind::ItemKind kind = itemkind::ItemKind::None;
  bool repeat = false;
  QString entitlement;
  QString bno;
  int quantity = 0;
  QString itemKey;  // the product code (or the recipe name) of the row handed to the form
  // Also read from InHand at show time. The last test flips it by moving the card's expiry date in
  // the database.
  bool kgyValid = false;
};

// Each test gets a fresh patient with six prescriptions, one per item kind plus a lost drug. The
// prescription form is replaced by a stub that records what it was handed.
class PrescriptionHistory : public medtest::MedicationFixture {
 protected:
  // Runs once per suite, so these master and recipe rows stay for every test here. SetUp only adds
  // patient-level data.
  static void SetUpTestSuite() {
    MedicationFixture::SetUpTestSuite();
    Exec(Torzs(), "INSERT INTO Gyinfo (OEP_TTT, TIPUS, GYNEV, KISZ) VALUES (?, 'T', 'Tesztpép tápszer', '400g')",
         {kFormulaTtt});
    Exec(Torzs(), "INSERT INTO Gy_alapanyag (OEP_TTT, GYNEV, KISZ) VALUES (?, 'Acidum boricum', '100g')", {kRawTtt});
    Exec(Adat(), "INSERT INTO magi (MAGINEVE, SIGNATURA) VALUES ('Bórvizes borogatás', 'Külsőleg'), (?, 'Külsőleg')",
         {kRecipe});
  }
  // Resets the global flags and layout that the tests change, so each test starts with the history
  // opened from a visit.
  void SetUp() override {
    CreateGyogyadat();
    merkunit::SetWorkArea(QRect(0, 0, 1280, 1024));
    platform::ui::SetGridLayoutFile(programDir_.File("grids.ini"));
    merkunit::OpenedFromMainMenu = merkunit::BrowsingDepartedPatients = false;
    // The card expires 30 days after today, so kgyValid is true until the last test moves KGYERV
    // into the past.
    patient_ = int(platform::sql::RowWriter(Adat(), "beteg")
                       .Set("NEV", S("Kovács Éva"))
                       .Set("TAJ", "111111110")
                       .Set("SZULDATUM", QDate(1950, 3, 4))
                       .Set("KGYIG", "KGY-1")
                       .Set("KGYERV", QDate::currentDate().addDays(30))
                       .Insert());
    // The history dialog reads the current patient; its title ends with this name.
    testsupport::MakePatientCurrent(Adat(), patient_);
    // Each kind once, entered out of date order; the raw material's row is the newest.
    Add(QDate(2024, 3, 1), kDrugTtt, "Abrodex 5 mg 28x", 2, "011", "I10H0");
    Add(QDate(2024, 1, 5), kFormulaTtt, "Tesztpép tápszer 400g", 3, "ALT", "E4400");
    // This is the newest date, 2024-04-02, so after the date sort it is row 5, the current row and
    // the one the delete test removes.
    Add(QDate(2024, 4, 2), kRawTtt, "Acidum boricum 100g", 1, "001", "L3000");
    // XYZ has no text, so this oldest row, row 0 after the date sort, gives the null JOGCIMtext
    // cell.
    Add(QDate(2023, 12, 1), kAidTtt, "Járókeret", 1, "XYZ", "M1700");
    Add(QDate(2024, 2, 7), S("magi"), "Zinkes kenőcs", 1, "003", "L2090");
    // Its product code is in no master table, which drives the NotFound case.
    Add(QDate(2024, 1, 20), kLostTtt, "Kivezetett 10 mg 30x", 4, "002", "K2100");
    // Replaces the real form. It records the StartItem's repeat values and the InHand state at
    // that moment, then returns 0 without showing anything.
    irtgysz::ShowPrescriptionForm = [this](const rxitem::StartItem& item) {
      Seen s;
      s.kind = gyogyunit::InHand().RxItemKind;
      s.repeat = item.RepeatPrescription;
      s.entitlement = item.RepeatEntitlementCode;
      s.bno = item.RepeatBno;
      s.quantity = item.RepeatQuantity;
      s.kgyValid = gyogyunit::InHand().PatientKgyValid;
      // The item's key lives in a different record per kind: aids in GyseRow, magistral in
      // MagiRow, and drugs, formulas and raw materials in CurrentDrugRow.
      if (s.kind == itemkind::ItemKind::MedicalAid)
        s.itemKey = item.GyseRow.value("OEP_TTT").toString();
      else if (s.kind == itemkind::ItemKind::Magistral)
        s.itemKey = item.MagiRow.value("MAGINEVE").toString();
      else
        s.itemKey = item.CurrentDrugRow.value("OEP_TTT").toString();
      seen_.push_back(s);
      return 0;
    };
  }
  // Puts the globals back so later tests see the real form, a closed work area and no layout file.
  void TearDown() override {
    irtgysz::ShowPrescriptionForm = nullptr;
    merkunit::OpenedFromMainMenu = merkunit::BrowsingDepartedPatients = false;
    merkunit::SetWorkArea({});
    platform::ui::SetGridLayoutFile({});
  }
  void Add(const QDate& date, const QString& ttt, const char* name, int quantity, const char* jogcim, const char* bno) {
    platform::sql::RowWriter(Adat(), "recept")
        .Set("betegID", patient_)
        .Set("rpdatum", date)
        .Set("ttt", ttt)
        .Set("gysznev", S(name))
        .Set("gyszmenny", quantity)
        .Set("jogcim", S(jogcim))
        .Set("gy_bno", S(bno))
        .Set("rporvos", "77777")
        .Insert();
  }
  // Fetches the row through ReadPatientPrescriptions, so the repeat gets the same fields as when
  // started from the history. A missing code fails the test and yields an empty record.
  QSqlRecord RowOf(const QString& ttt) const {
    for (const QSqlRecord& r : irtgysz::ReadPatientPrescriptions(Adat(), patient_))
      if (r.value("ttt").toString() == ttt) return r;
    ADD_FAILURE() << "no row " << ttt.toStdString();
    return {};
  }
  // Reads a field of every grid row in display order, which lets the tests check sorting.
  static QStringList Column(const TIrtgyszDlg& f, const char* field) {
    QStringList values;
    const platform::ui::GridModel* rows = testsupport::Child<platform::ui::DataGrid>(f, "IrtgyGrid")->Model();
    for (int r = 0; r < rows->RowCount(); ++r) values << rows->Value(r, S(field)).toString();
    return values;
  }

  testsupport::TempProgramDir programDir_;
  testsupport::MessageScript messages_;
  int patient_ = 0;
  std::vector<Seen> seen_;
};

TEST_F(PrescriptionHistory, RepeatsEachKindWithItsOldValuesAndPutsTheChosenItemBack) {
  // Drug selection had chosen a bath: it must still have it after each repeat.
  gyogyunit::InHand().RxItemKind = itemkind::ItemKind::Bath;

  // One row of the repeat table: the history row's code, the kind the form should see, its key,
  // and the old values the repeat must carry over.
  struct Case {
    QString ttt;
    itemkind::ItemKind kind;
    QString itemKey;
    const char* entitlement;
    const char* bno;
    int quantity;
  };
  const Case cases[] = {
      {kDrugTtt, itemkind::ItemKind::Drug, kDrugTtt, "011", "I10H0", 2},
      {kFormulaTtt, itemkind::ItemKind::Formula, kFormulaTtt, "ALT", "E4400", 3},
      {kRawTtt, itemkind::ItemKind::RawMaterial, kRawTtt, "001", "L3000", 1},  // "12…": among raw materials
      {kAidTtt, itemkind::ItemKind::MedicalAid, kAidTtt, "XYZ", "M1700", 1},
      {S("magi"), itemkind::ItemKind::Magistral, kRecipe, "003", "L2090", 1},
  };
  // Each pass clears seen_ and repeats one row. The stub must run exactly once with the old
  // entitlement, BNO and quantity, and the Bath kind must be back afterwards.
  for (const Case& c : cases) {
    SCOPED_TRACE(itemkind::LogName(c.kind));
    seen_.clear();
    EXPECT_EQ(irtgysz::RepeatPrescription(RowOf(c.ttt)), irtgysz::RepeatResult::Shown);
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0].kind, c.kind);
    EXPECT_TRUE(seen_[0].repeat);
    EXPECT_EQ(seen_[0].itemKey, c.itemKey);
    EXPECT_EQ(seen_[0].entitlement, S(c.entitlement));
    EXPECT_EQ(seen_[0].bno, S(c.bno));
    EXPECT_EQ(seen_[0].quantity, c.quantity);
    EXPECT_TRUE(seen_[0].kgyValid);
    EXPECT_EQ(gyogyunit::InHand().RxItemKind, itemkind::ItemKind::Bath);
  }

  // A drug that has left the master data opens nothing and says nothing.
  seen_.clear();
  // NotFound returns before the stub and leaves no message behind.
  EXPECT_EQ(irtgysz::RepeatPrescription(RowOf(kLostTtt)), irtgysz::RepeatResult::NotFound);
  EXPECT_TRUE(seen_.empty());
  EXPECT_EQ(gyogyunit::InHand().RxItemKind, itemkind::ItemKind::Bath);
  EXPECT_TRUE(messages_.Messages().empty());

  // An expired card is not offered on the repeat.
  Exec(Adat(), "UPDATE beteg SET KGYERV=? WHERE betegID=?", {QDate::currentDate().addDays(-1), patient_});
  // The result is not checked; only the card flag matters here.
  irtgysz::RepeatPrescription(RowOf(kDrugTtt));
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_FALSE(seen_[0].kgyValid);
}

TEST_F(PrescriptionHistory, ListsNewestLastSortsByTitleAndDeletesOnYes) {
  TIrtgyszDlg f;
  f.FormShow();
  // Two spaces between the colon and the patient's name.
  EXPECT_EQ(f.windowTitle(), S("Felírt gyógyszerek:  Kovács Éva"));
  // Rows come back in date order whatever the insert order, newest last.
  EXPECT_EQ(Column(f, "rpdatum"), QStringList({"2023-12-01", "2024-01-05", "2024-01-20", "2024-02-07", "2024-03-01",
                                               "2024-04-02"}));
  EXPECT_EQ(testsupport::Child<platform::ui::DataGrid>(f, "IrtgyGrid")->CurrentRow(), 5);  // the newest
  // The column follows the dates. XYZ gives "" from a null value, then ALT " ", 002 "Eü100", 003
  // "Emelt", 011 "Emelt+Kgy" and 001 "Kgy".
  EXPECT_EQ(Column(f, "JOGCIMtext"), QStringList({"", " ", "Eü100", "Emelt", "Emelt+Kgy", "Kgy"}));
  EXPECT_TRUE(testsupport::Child<platform::ui::DataGrid>(f, "IrtgyGrid")->Model()->Value(0, S("JOGCIMtext")).isNull());  // unknown code: nothing
  // The date column's title carries the sorted colour from the start.
  EXPECT_EQ(testsupport::Child<platform::ui::DataGrid>(f, "IrtgyGrid")->Model()->TitleColor(0), irtgyszdlg::kSortedTitle);
  EXPECT_TRUE(testsupport::Child<QPushButton>(f, "RpprintBtn")->isVisibleTo(&f));
  EXPECT_TRUE(testsupport::Child<QPushButton>(f, "TorlesBtn")->isVisibleTo(&f));

  // Sorting by name puts "Abrodex 5 mg 28x" first and "Zinkes kenőcs" last. The sorted colour
  // moves from title 0 to title 1.
  f.IrtgyGridTitleClick(1);
  EXPECT_EQ(Column(f, "gysznev").first(), S("Abrodex 5 mg 28x"));
  EXPECT_EQ(Column(f, "gysznev").last(), S("Zinkes kenőcs"));
  EXPECT_EQ(testsupport::Child<platform::ui::DataGrid>(f, "IrtgyGrid")->Model()->TitleColor(1), irtgyszdlg::kSortedTitle);
  EXPECT_NE(testsupport::Child<platform::ui::DataGrid>(f, "IrtgyGrid")->Model()->TitleColor(0), irtgyszdlg::kSortedTitle);
  f.IrtgyGridTitleClick(0);
  EXPECT_EQ(Column(f, "rpdatum").first(), S("2023-12-01"));

  // Delete the newest row: No keeps it, Yes removes it from the table and the list.
  testsupport::Child<platform::ui::DataGrid>(f, "IrtgyGrid")->SetCurrentRow(5);
  // With No scripted, all six rows stay in the table.
  messages_.No();
  f.TorlesBtnClick();
  EXPECT_EQ(Scalar(Adat(), "SELECT COUNT(*) FROM recept WHERE betegID=?", {patient_}).toInt(), 6);
  // Yes removes the raw material row. The grid drops to five rows, and the current row becomes 4,
  // the new last row (the drug of 2024-03-01).
  messages_.Yes();
  f.TorlesBtnClick();
  EXPECT_EQ(messages_.Last().text, irtgyszdlg::kDeleteQuestion);
  EXPECT_EQ(messages_.Last().caption, irtgyszdlg::kDeleteCaption);
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Question);
  EXPECT_EQ(Scalar(Adat(), "SELECT COUNT(*) FROM recept WHERE betegID=? AND ttt=?", {patient_, kRawTtt}).toInt(), 0);
  EXPECT_EQ(testsupport::Child<platform::ui::DataGrid>(f, "IrtgyGrid")->Model()->RowCount(), 5);
  EXPECT_EQ(testsupport::Child<platform::ui::DataGrid>(f, "IrtgyGrid")->CurrentRow(), 4);

  // The repeat button works on the current row and reads the list again.
  f.RpprintBtnClick();
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].itemKey, kDrugTtt);
  EXPECT_EQ(testsupport::Child<platform::ui::DataGrid>(f, "IrtgyGrid")->CurrentRow(), 4);
}

TEST_F(PrescriptionHistory, WithoutAnOpenVisitNothingIsRepeated) {
  // Opened from the main menu, the repeat button is hidden but delete stays visible. A
  // double-click repeats nothing.
  merkunit::OpenedFromMainMenu = true;
  {
    TIrtgyszDlg f;
    f.FormShow();
    EXPECT_FALSE(testsupport::Child<QPushButton>(f, "RpprintBtn")->isVisibleTo(&f));
    EXPECT_TRUE(testsupport::Child<QPushButton>(f, "TorlesBtn")->isVisibleTo(&f));
    f.IrtgyGridDblClick();
    EXPECT_TRUE(seen_.empty());
  }
  merkunit::OpenedFromMainMenu = false;
  // While departed patients are browsed, both buttons are hidden.
  merkunit::BrowsingDepartedPatients = true;
  TIrtgyszDlg f;
  f.FormShow();
  EXPECT_FALSE(testsupport::Child<QPushButton>(f, "RpprintBtn")->isVisibleTo(&f));
  EXPECT_FALSE(testsupport::Child<QPushButton>(f, "TorlesBtn")->isVisibleTo(&f));
  f.IrtgyGridDblClick();
  EXPECT_TRUE(seen_.empty());
  // Clearing the flag on the same open dialog lets the double-click repeat, so the flag is read at
  // click time, not only when the form is shown.
  merkunit::BrowsingDepartedPatients = false;
  f.IrtgyGridDblClick();
  EXPECT_EQ(seen_.size(), 1u);
}

TEST_F(PrescriptionHistory, TheActionOpensTheHistoryAndTheRepeatFillsThePrescriptionForm) {
  // Registers the action and the menu. The action is then run through services::Run like a menu
  // choice.
  RegisterHistoryServices();
  EXPECT_TRUE(services::Has(servicekeys::menu::GyogyszerrendMenu));
  irtgysz::ShowPrescriptionForm = nullptr;  // the real form this time
  gyogyunit::BlankPrescription = false;
  QString title, quantity, bno, name;
  bool repeatedFromForm = false;
  // The history opens modally and the repeat's form over it: each is read and closed by its own
  // timer, as a timer does not fire again inside its own handler.
  QTimer formDriver;
  // Acts only when the prescription form is the active modal window. It reads the quantity, the
  // BNO, the name and the repeat flag, then rejects the form.
  QObject::connect(&formDriver, &QTimer::timeout, [&] {
    if (!RpnyomtatDlg || QApplication::activeModalWidget() != RpnyomtatDlg) return;
    quantity = Child<QLineEdit>(*RpnyomtatDlg, "NoEdit")->text();
    bno = Child<QComboBox>(*RpnyomtatDlg, "BnoEdit")->currentText();
    name = Child<QLabel>(*RpnyomtatDlg, "Gyogyszneve")->text();
    repeatedFromForm = RpnyomtatDlg->Item().RepeatPrescription;
    RpnyomtatDlg->reject();
  });
  QTimer historyDriver;
  // Acts once, guarded by the title. formDriver starts before RpprintBtnClick because that call
  // blocks in the form's modal loop, where only a timer can act. reject closes the history after
  // the form is gone.
  QObject::connect(&historyDriver, &QTimer::timeout, [&] {
    if (!IrtgyszDlg || QApplication::activeModalWidget() != IrtgyszDlg || !title.isEmpty()) return;
    title = IrtgyszDlg->windowTitle();
    // Per the grid test, the name sort puts the Abrodex drug row (quantity 2, I10H0) first, and
    // that is the row the repeat uses.
    IrtgyszDlg->IrtgyGridTitleClick(1);  // "Abrodex" first
    formDriver.start(20);
    IrtgyszDlg->RpprintBtnClick();
    IrtgyszDlg->reject();
  });
  historyDriver.start(20);
  // Returns only after both modal windows have closed.
  EXPECT_TRUE(services::Run(servicekeys::action::kPrescribedDrugs));
  historyDriver.stop();
  formDriver.stop();
  EXPECT_EQ(title, S("Felírt gyógyszerek:  Kovács Éva"));
  EXPECT_TRUE(repeatedFromForm);
  EXPECT_EQ(quantity, S("2"));
  EXPECT_EQ(bno, S("I10H0"));
  const QString masterName =
      Scalar(Torzs(), "SELECT concat(gynev,' ',kisz) FROM Gyinfo WHERE OEP_TTT=?", {kDrugTtt}).toString();
  // The form shows the master record's name and pack size, not the name stored in the history row.
  EXPECT_TRUE(name.startsWith(masterName)) << name.toStdString();
  // The global dialog pointer is cleared once the modal history closes.
  EXPECT_EQ(IrtgyszDlg, nullptr);
  // Unregisters both keys so later tests start without them.
  services::Unregister(servicekeys::action::kPrescribedDrugs);
  services::Unregister(servicekeys::menu::GyogyszerrendMenu);
}

// ---- Practice-wide list --------------------------------------------------------------------------

class PracticeDrugList : public medtest::MedicationFixture {
 protected:
  // Operator name and address appear in the printout header. Emptying recept first makes the
  // counts depend only on the rows added here.
  void SetUp() override {
    merkunit::SetWorkArea(QRect(0, 0, 1280, 1024));
    platform::ui::SetGridLayoutFile(programDir_.File("grids.ini"));
    merkunit::OperatorName = S("Dr. Minta Praxis Bt.");
    merkunit::OperatorAddress = S("1011 Budapest, Fő utca 1.");
    Exec(Adat(), "DELETE FROM recept");
    const int arvai = Patient("Árvai Ödön", "111111110", QDate(1950, 3, 4));
    const int bakos = Patient("Bakos Béla", "222222220", QDate(1960, 1, 2));
    const int cseh = Patient("Cseh Cecília", "333333330", QDate(1970, 5, 6));
    // Abrodex rows in 2024: Árvai 1+2 and Bakos 3, so 2 patients and 6 packages. Cseh's 2023 row
    // raises this to 3 and 7 when no period is set.
    Add(arvai, QDate(2024, 3, 5), "210000001", "Abrodex 5 mg 28x", 1);
    Add(arvai, QDate(2024, 1, 10), "210000001", "Abrodex 5 mg 28x", 2);
    Add(bakos, QDate(2024, 2, 1), "210000002", "ABRODEX 10 mg 30x", 3);
    Add(cseh, QDate(2023, 12, 31), "210000001", "Abrodex 5 mg 28x", 1);  // before the period
    Add(arvai, QDate(2024, 2, 2), "210000003", "Belufin 20 mg 60x", 5);  // another drug
    Add(QVariant(), QDate(2024, 4, 4), "210000004", "Cefix 400 mg 5x", 2);  // no patient: counts as one
    Add(QVariant(), QDate(2024, 4, 5), "210000004", "Cefix 400 mg 5x", 1);
    // Records the local file the export would open instead of opening it.
    platform::desktop::OpenUrl = [this](const QUrl& url) {
      opened_ << url.toLocalFile();
      return true;
    };
  }
  void TearDown() override {
    platform::desktop::OpenUrl = nullptr;
    merkunit::SetWorkArea({});
    platform::ui::SetGridLayoutFile({});
  }
  static int Patient(const char* name, const char* taj, const QDate& born) {
    return int(platform::sql::RowWriter(Adat(), "beteg")
                   .Set("NEV", S(name))
                   .Set("TAJ", S(taj))
                   .Set("SZULDATUM", born)
                   .Insert());
  }
  // The patient may be a null QVariant, which gives a prescription row with no betegID.
  static void Add(const QVariant& patient, const QDate& date, const char* ttt, const char* name, int quantity) {
    platform::sql::RowWriter(Adat(), "recept")
        .Set("betegID", patient)
        .Set("rpdatum", date)
        .Set("ttt", S(ttt))
        .Set("gysznev", S(name))
        .Set("gyszmenny", quantity)
        .Set("jogcim", "ALT")
        .Insert();
  }
  // The expected file bytes: lines joined with CRLF, a final CRLF, encoded as CP1250.
  static QByteArray Csv(const QStringList& lines) { return platform::ToCp1250(lines.join(S("\r\n")) + S("\r\n")); }

  testsupport::TempProgramDir programDir_;
  testsupport::MessageScript messages_;
  QStringList opened_;
};

TEST_F(PracticeDrugList, CountsPatientsAndPackagesOfTheNameInThePeriod) {
  using namespace irtgyszlista;
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    int patients;
    int packages;
    int rows;
  };
  // Worked: "  abrodex 5" is trimmed and matches only the 5 mg rows, and 01-10 to 03-05 keeps both
  // end rows: 1 patient, 2+1=3 packages, 2 rows. From 2024.02.01 on: Bakos 3 plus Árvai 1.
  const Case cases[] = {
      {"abrodex", "2024.01.01", "2024.12.31", 2, 6, 3},  // any case, the period's ends included
      {"abrodex", "", "", 3, 7, 4},
      {"  abrodex 5", "2024.01.10", "2024.03.05", 1, 3, 2},
      {"abrodex", "2024.02.01", "", 2, 4, 2},
      {"ABRO_", "", "", 0, 0, 0},  // the typed text is literal
      {"Belufin", "", "2023.12.31", 0, 0, 0},
      {"Cefix", "", "", 1, 3, 0},  // rows without a patient count as one patient, list no row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + std::string(" ") + c.from + "-" + c.to);
    // The last field false asks for one row per prescription with its date.
    const Listing listing = RunListing(Adat(), {S(c.name), S(c.from), S(c.to), false});
    EXPECT_EQ(listing.patientCount, c.patients);
    EXPECT_EQ(listing.packageTotal, c.packages);
    EXPECT_EQ(listing.rows.size(), c.rows);
  }

  // Rows run by date: Árvai 01-10, Bakos 02-01, then Árvai 03-05 with 1 package. The TAJ comes
  // back dashed.
  const Listing byDate = RunListing(Adat(), {S("abrodex"), S("2024.01.01"), S("2024.12.31"), false});
  ASSERT_EQ(byDate.rows.size(), 3);
  EXPECT_EQ(byDate.rows[0].rpdatuma, QDate(2024, 1, 10));
  EXPECT_EQ(byDate.rows[0].betegnev, S("Árvai Ödön"));
  EXPECT_EQ(byDate.rows[0].betegtaj, S("111-111-110"));
  EXPECT_EQ(byDate.rows[0].betegszul, QDate(1950, 3, 4));
  EXPECT_EQ(byDate.rows[1].betegnev, S("Bakos Béla"));
  EXPECT_EQ(byDate.rows[2].osszmenny, 1);

  // Per patient: one row per patient and product, packages summed, in name order, no date.
  const Listing perPatient = RunListing(Adat(), {S("abrodex"), S("2024.01.01"), S("2024.12.31"), true});
  // Árvai's two rows of 210000001 sum to 1+2=3, and Bakos's 210000002 row gives 3. The totals
  // match the dated listing.
  ASSERT_EQ(perPatient.rows.size(), 2);
  EXPECT_EQ(perPatient.rows[0].betegnev, S("Árvai Ödön"));
  EXPECT_EQ(perPatient.rows[0].osszmenny, 3);
  EXPECT_EQ(perPatient.rows[0].ttt, S("210000001"));
  EXPECT_FALSE(perPatient.rows[0].rpdatuma.isValid());
  EXPECT_EQ(perPatient.rows[1].osszmenny, 3);
  EXPECT_EQ(perPatient.patientCount, 2);
  EXPECT_EQ(perPatient.packageTotal, 6);
}

TEST_F(PracticeDrugList, PrintoutAndTheCsvFileOfTheDayOverwritten) {
  using namespace irtgyszlista;
  const Listing listing = RunListing(Adat(), {S("abrodex"), S("2024.01.01"), S("2024.12.31"), false});
  // Texts(0) holds the texts of the first page. The window's own printout must produce the same
  // list.
  const platform::report::PreparedReport printed = Prepare(listing, false);
  const QStringList texts = printed.Texts(0);
  for (const char* t : {"A praxisban rendelt gyógyszerek", "Dr. Minta Praxis Bt.", "abrodex,   2024.01.01 -- 2024.12.31",
                        "Szül.dátum", "Összes beteg:", "Összes db.:", "2024.01.10", "111-111-110"})
    EXPECT_TRUE(texts.contains(S(t))) << t;
  // The patient total 2 and the package total 6 appear as separate texts.
  EXPECT_TRUE(texts.contains(S("2")) && texts.contains(S("6")));

  TIrtgylistaablakDlg window(listing);
  window.FormShow();
  {
    // ReportCapture records print jobs instead of printing. The list printer index set here must
    // reach the job, with no printer dialog.
    testsupport::ReportCapture capture;
    merkunit::ListPrinterIndex = 1;
    window.PrintBtClick();
    ASSERT_EQ(capture.Jobs().size(), 1u);
    EXPECT_EQ(capture.LastJob().job.printerIndex, 1);
    EXPECT_FALSE(capture.LastJob().job.dialogShown);
    EXPECT_EQ(capture.LastJob().report.Texts(0), texts);
    // Reset inside the scope so later tests print to index 0 again.
    merkunit::ListPrinterIndex = 0;
  }
  // One file per day under the program directory, named after today's date in Hungarian format. A
  // second export on the same day reuses the name.
  const QString path = window.XlsBtnClick();
  EXPECT_EQ(path, platform::ProgramDir() + S("jelentes/irtgyogyszerek_") + merkunit::FormatDateHu(QDate::currentDate()) +
                      S(".csv"));
  EXPECT_EQ(opened_, QStringList{path});
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The header, dates as yyyy.MM.dd, dashed TAJ numbers, and the package count as the last column.
  EXPECT_EQ(file.readAll(), Csv({S("Dátum;Beteg neve;Szül.;TAJ;Db"), S("2024.01.10;Árvai Ödön;1950.03.04;111-111-110;2"),
                                 S("2024.02.01;Bakos Béla;1960.01.02;222-222-220;3"),
                                 S("2024.03.05;Árvai Ödön;1950.03.04;111-111-110;1")}));
  file.close();

  // The same day again, per patient: the file is replaced, the date cells stay empty.
  TIrtgylistaablakDlg perPatient(RunListing(Adat(), {S("abrodex"), S("2024.01.01"), S("2024.12.31"), true}));
  perPatient.FormShow();
  // Same path, so the morning's file is overwritten. The messages check below shows no overwrite
  // question was asked.
  EXPECT_EQ(perPatient.XlsBtnClick(), path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), Csv({S("Dátum;Beteg neve;Szül.;TAJ;Db"), S(";Árvai Ödön;1950.03.04;111-111-110;3"),
                                 S(";Bakos Béla;1960.01.02;222-222-220;3")}));
  file.close();
  EXPECT_TRUE(messages_.Messages().empty());

  // A file that cannot be written is said, and nothing is opened.
  QFile::remove(path);
  QDir(platform::ProgramDir() + S("jelentes")).removeRecursively();
  programDir_.Write(S("jelentes"), "not a folder");
  opened_.clear();
  EXPECT_TRUE(window.XlsBtnClick().isEmpty());
  EXPECT_TRUE(opened_.isEmpty());
  EXPECT_TRUE(messages_.Last().text.startsWith(kExportFailed));
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Error);
}

TEST_F(PracticeDrugList, QueryDialogRefusesAndOpensTheResultWindow) {
  using namespace irtgyszlista;
  TIrtgyszlistaDlg f;
  f.FormShow();
  // An empty name field is refused with a warning before any query runs.
  f.ListazBtClick();
  EXPECT_EQ(messages_.Last().text, kNoDrug);
  EXPECT_EQ(messages_.Last().caption, S("Figyelem"));
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);

  // A date that is no date stops the listing before the server sees it (had it listed, the
  // result window would have opened, and a window nobody answers fails the test).
  testsupport::Child<QLineEdit>(f, "GyszEdit")->setText(S("abrodex"));
  testsupport::Child<TMaskedDatum>(f, "Datum1")->SetText(S("2024.13.45"));
  // Cleared so that exactly one message can be counted.
  messages_.Clear();
  f.ListazBtClick();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, kBadDate);
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Error);
  EXPECT_TRUE(f.Datum1Exit(testsupport::Child<TMaskedDatum>(f, "Datum2")));  // an empty field is fine

  // The drug-list picker writes the chosen name into the field; cancelling leaves it.
  QString picked;
  // A zero timer fires inside the picker's modal loop. It picks row 0 of the drug page, remembers
  // the trimmed GYfullNEV and confirms.
  QTimer::singleShot(0, [&] {
    ASSERT_NE(GylistaDlg, nullptr);
    GylistaDlg->SetActivePage(gylista::pgDrugs);
    PickerGrid(GylistaDlg, gylista::pgDrugs)->SetCurrentRow(0);
    picked = PickerGrid(GylistaDlg, gylista::pgDrugs)->Model()->Value(0, S("GYfullNEV")).toString().trimmed();
    GylistaDlg->OKbtClick();
  });
  f.GylistaBtnClick();
  EXPECT_FALSE(picked.isEmpty());
  // The field takes at most the first 48 characters of the picked name.
  EXPECT_EQ(testsupport::Child<QLineEdit>(f, "GyszEdit")->text(), picked.left(48));
  // Cancelling leaves the field as it was.
  QTimer::singleShot(0, [] { GylistaDlg->reject(); });
  f.GylistaBtnClick();
  EXPECT_EQ(testsupport::Child<QLineEdit>(f, "GyszEdit")->text(), picked.left(48));
  testsupport::Child<QLineEdit>(f, "GyszEdit")->setText(S("abrodex"));

  // No Abrodex row is dated 2025 or later, so the listing reports kNoRows instead of opening a
  // window.
  testsupport::Child<TMaskedDatum>(f, "Datum1")->SetText(S("2025.01.01"));
  f.ListazBtClick();
  EXPECT_EQ(messages_.Last().text, kNoRows);

  // Rows found: the result window shows them with the counts.
  testsupport::Child<TMaskedDatum>(f, "Datum1")->SetText(S("2024.01.01"));
  testsupport::Child<TMaskedDatum>(f, "Datum2")->SetText(S("2024.12.31"));
  // Checked means per patient: 2 rows, 2 patients, 6 packages, and the date column hidden.
  testsupport::Child<QCheckBox>(f, "Betcsop")->setChecked(true);
  QString caption, condition, patients, packages;
  int rows = -1;
  bool dateShown = true;
  // Reads the result window while it is modal, then rejects it so ListazBtClick can return.
  QTimer::singleShot(0, [&] {
    ASSERT_NE(IrtgylistaablakDlg, nullptr);
    caption = IrtgylistaablakDlg->windowTitle();
    condition = testsupport::Child<QLabel>(IrtgylistaablakDlg, "FeltLabel")->text();
    patients = testsupport::Child<QLabel>(IrtgylistaablakDlg, "BetegNo")->text();
    packages = testsupport::Child<QLabel>(IrtgylistaablakDlg, "DobozNo")->text();
    rows = testsupport::Child<platform::ui::DataGrid>(IrtgylistaablakDlg, "SMDBGrid1")->Model()->RowCount();
    dateShown = !testsupport::Child<platform::ui::DataGrid>(IrtgylistaablakDlg, "SMDBGrid1")->isColumnHidden(0);
    IrtgylistaablakDlg->reject();
  });
  messages_.Clear();
  f.ListazBtClick();
  EXPECT_TRUE(messages_.Messages().empty());
  // The caption is the name followed by " rendelések " with a trailing space.
  EXPECT_EQ(caption, S("abrodex rendelések "));
  EXPECT_EQ(condition, S("Feltétel: abrodex,   2024.01.01 -- 2024.12.31"));
  EXPECT_EQ(patients, S("2"));
  EXPECT_EQ(packages, S("6"));
  EXPECT_EQ(rows, 2);
  EXPECT_FALSE(dateShown);
}

}  // namespace history_test
