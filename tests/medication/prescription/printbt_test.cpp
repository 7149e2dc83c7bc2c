// The print button of the prescription form: copies with their supply days and redeem dates,
// what each copy prints and stores, the refusals that keep the form open, the store-only path,
// baths, and the entry added to the permanent medications.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextEdit>

#include "core/merkroutines.h"
#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "medication/gyogyunit.h"
#include "medication/medfixture.h"
#include "medication/prescription/rpnyomtatdlg.h"
#include "medication/prescription/rxcopies.h"
#include "medication/prescription/rxformreaders.h"
#include "medication/prescription/rxitem.h"
#include "medication/prescription/rxstore.h"
#include "medication/selection/bathquantities.h"
#include "medication/selection/gyogyvaldlg.h"
#include "patients/visit/openvisit.h"
#include "platform/programdir.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/reportcapture.h"
#include "support/visitcontext.h"
#include "support/workstation.h"
#include "support/database.h"

namespace printbt_test {

using testsupport::Child;

using platform::report::PreparedReport;

// The two products are one apart in OEP_FAB and fall on either side of the redeem-date rule:
// CopiesFollowSupplyDaysAndRedeemDates expects dates on kDear's copies and none on kCheap's.
const QString kCheap = QStringLiteral("219980001");   // full price 50000
const QString kDear = QStringLiteral("219980002");    // full price 50001
// Inserted with TIPUS 'T' and read through the formula query, so it is shown as ItemKind::Formula
// rather than as a drug.
const QString kFormula = QStringLiteral("229980001");
// The open visit's day: the first copy's redeem date and the printed "datum" equal it, and later
// copies count 30 days on from it (2024.03.31, 2024.04.30).
const QDate kVisitDay(2024, 3, 1);

// Looks only at page 0 and returns an empty string when no item has the name, so an absent field
// and an empty field compare alike.
QString TextAt(const PreparedReport& r, const char* name) {
  const platform::report::Item* item = r.FindName(0, QString::fromLatin1(name));
  return item ? item->text : QString();
}

// The first barcode item on page 0, or nullptr; medical aids, baths and head-only prints are
// expected to give nullptr.
const platform::report::Item* BarcodeOf(const PreparedReport& r) {
  for (const platform::report::Item* item : r.Items(0))
    if (item->kind == platform::report::ItemKind::Barcode) return item;
  return nullptr;
}

// Each test gets a fresh form over the suite's shared master data, with prints caught by capture_
// and message boxes recorded and answered by messages_ instead of being shown.
class PrintButton : public medtest::MedicationFixture {
 protected:
  // Runs once for the suite, so the three Gyinfo rows are shared by every test. They carry the
  // same oral 30-tablet package and the same signature, so supply days are worked out from the
  // package count and the dose fields typed by each test.
  static void SetUpTestSuite() {
    MedicationFixture::SetUpTestSuite();
    auto drug = [](const QString& ttt, const char* name, const char* tipus, const char* fab) {
      Exec(Torzs(),
           "INSERT INTO Gyinfo (OEP_TTT, TIPUS, GYNEV, KISZ, OEP_ATC, MDD_ID, NICHE_ID, KGY, EU100, EMELT, NORM_TIP, "
           "ADAGMOD, ADAG_MENNY, ADAG_EGYS, ADAGOLAS, OEP_FAB) VALUES (?, ?, ?, '30x', 'N02BE01', 'MX1', 0, 'I', 'N', "
           "'N', 'NOMIN', 'Oralis', 30, 'tabletta', 'Naponta 1 x 1 tabletta', ?)",
           {ttt, tipus, QString::fromUtf8(name), QString::fromLatin1(fab)});
    };
    drug(kCheap, "Olcsó 500 mg tabletta", "G", "50000");
    drug(kDear, "Drága 500 mg tabletta", "G", "50001");
    // The formula costs 100, far below the threshold the two drugs straddle.
    drug(kFormula, "Tesztpép tápszer", "T", "100");
  }

  // Resets the globals and rx_ fields that earlier tests may have changed, opens visit 3 on
  // kVisitDay, and empties recept, bno_ttt and allgyogy so every count a test makes comes from its
  // own clicks. The form is built last, from the filled rx_.
  void SetUp() override {
    CreateGyogyadat();
    using namespace gyogyunit;
    BlankPrescription = false;
    rx_.PatientHasEuCard = false;
    GpPrescriber = true;
    rx_.PatientKgyValid = true;
    rx_.RxPatientKgyNumber = QStringLiteral("123456789012");
    rx_.RxPatientName = QStringLiteral("Kovács Éva");
    rx_.RxPatientTaj = QStringLiteral("111111110");
    rx_.RxPatientBirthDate = QDate(1950, 3, 4);
    // 999 months counts as unlimited: CheckValidity stores no recommendation end for it, which
    // PermanentListEntry checks again.
    rx_.RecommendationValidityMonths = 999;
    // Saved here and restored in TearDown; 2024-02-15 is under a month before the visit, which the
    // barcode shows as data 0 months old.
    savedDataDate_ = DrugDataVersionDate;
    DrugDataVersionDate = QDate(2024, 2, 15);
    // Patient 4242 is the betegID the recept and allgyogy queries filter on.
    currentpatient::Set({.CurrentPatientId = 4242});
    merkunit::CurrentDoctorStamp = QStringLiteral("77777");
    merkunit::JournalVolume = QStringLiteral("A");
    merkunit::PrintTajBnoOnAllPrescriptions = false;
    merkunit::PrescriptionPrinterIndex = 1;
    // Serial 3 is stored as rsorszam=3; the journal number prints as "00301A003", one zero longer
    // than given here.
    visit_.emplace(testsupport::VisitValues{.date = kVisitDay, .serial = 3, .naploszam = QStringLiteral("0301A003")});
    Exec(Adat(), "DELETE FROM recept");
    Exec(Adat(), "DELETE FROM bno_ttt");
    Exec(Adat(), "DELETE FROM allgyogy");
    form_ = std::make_unique<TRpnyomtatDlg>(rx_);
  }
  // The form is dropped before the visit it was opened in. Bath quantities are cleared because
  // BathStoresOneRowPerTreatmentAndItsPlace sets them.
  void TearDown() override {
    form_.reset();
    visit_.reset();
    gyogyunit::DrugDataVersionDate = savedDataDate_;
    bathquantities::Set({});
  }

  // Reads the master row through the formula or the drug query, shows the form and types diagnosis
  // K2100, the value stored rows and learned pairs are checked against. A code missing from Gyinfo
  // fails the EXPECT but the test goes on with an empty row.
  TRpnyomtatDlg& ShowDrug(const QString& ttt, itemkind::ItemKind kind = itemkind::ItemKind::Drug) {
    rx_.RxItemKind = kind;
    item_.CurrentDrugRow =
        rxform::ReadMasterRow(kind == itemkind::ItemKind::Formula ? Tgyogyadat::Query::qTapszer
                                                                  : Tgyogyadat::Query::qGyogy,
                              ttt);
    EXPECT_FALSE(item_.CurrentDrugRow.isEmpty());
    EXPECT_TRUE(form_->FormShow(item_));
    Child<QComboBox>(form_, "BnoEdit")->setEditText(QStringLiteral("K2100"));
    return *form_;
  }
  // Shows the form without reading a master row; used for baths, whose treatments come from
  // bathquantities.
  TRpnyomtatDlg& ShowKind(itemkind::ItemKind kind) {
    rx_.RxItemKind = kind;
    EXPECT_TRUE(form_->FormShow(item_));
    return *form_;
  }
  // Counts always run on the practice database (Adat), where recept, bno_ttt, allgyogy and magi
  // live.
  static int Count(const char* sql, const QVariantList& values = {}) { return Scalar(Adat(), sql, values).toInt(); }

  QDate savedDataDate_;
  // The temporary program directory that fhely.txt is written into during the bath test.
  testsupport::TempProgramDir programDir_;
  testsupport::MessageScript messages_;
  testsupport::ReportCapture capture_;
  gyogyunit::Prescription rx_;
  rxitem::StartItem item_;
  std::unique_ptr<TRpnyomtatDlg> form_;
  // Optional so SetUp can open a fresh visit and TearDown can close it before the next test.
  std::optional<testsupport::OpenVisitContext> visit_;
};

TEST_F(PrintButton, CopiesFollowSupplyDaysAndRedeemDates) {
  struct Case {
    const char* label;
    QString ttt;
    const char* packages;
    QStringList supplied;  // per printed copy
  };
  // With 1 package of 30 at 1 x 1, each copy covers 30 days, so the redeem dates step 0, 30 and 60
  // days from 2024-03-01. With 2 packages the supply is 60 days, and a third copy is only printed
  // under 45 days, so the second copy's date lands on day 60 (2024.04.30). kCheap prints no date.
  const Case cases[] = {
      {"50001, 30 days", kDear, "1",
       {"Kiváltható: 2024.03.01", "Kiváltható: 2024.03.31", "Kiváltható: 2024.04.30"}},
      {"50001, 60 days: no third copy", kDear, "2",
       {"Ellátva: 60 napra     Kiváltható: 2024.03.01", "Ellátva: 60 napra     Kiváltható: 2024.04.30"}},
      {"50000: no redeem dates", kCheap, "1", {"", "", ""}},
  };
  // recept is emptied per case so the row count below is that case's own; bno_ttt is not, so
  // learned counts add up over the cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Exec(Adat(), "DELETE FROM recept");
    // capture_ keeps jobs across the loop, so this case's pages are the ones after this index.
    const std::size_t before = capture_.Jobs().size();
    TRpnyomtatDlg& f = ShowDrug(c.ttt);
    Child<QLineEdit>(f, "NoEdit")->setText(QString::fromLatin1(c.packages));
    Child<QLineEdit>(f, "HanyszorEdit")->setText("1");
    Child<QLineEdit>(f, "MennyiEdit")->setText("1");
    Child<QSpinBox>(f, "PeldanyEdit")->setValue(3);
    // Set to Rejected first so Accepted afterwards can only come from the click closing the form.
    f.setResult(QDialog::Rejected);
    f.PrintBtClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // One print job per printed copy: 3, 2 and 3 for the three cases.
    ASSERT_EQ(capture_.Jobs().size() - before, static_cast<std::size_t>(c.supplied.size()));
    for (int i = 0; i < c.supplied.size(); ++i) {
      const PreparedReport& page = capture_.Jobs()[before + i].report;
      EXPECT_EQ(TextAt(page, "ellatva").trimmed(), c.supplied[i]) << "copy " << i + 1;
      EXPECT_EQ(TextAt(page, "naplo"), "00301A003");
      EXPECT_EQ(TextAt(page, "datum"), "2024.03.01");
      EXPECT_EQ(TextAt(page, "norm"), "X");
    }
    // One recept row per printed copy.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM recept WHERE betegID=4242 AND rpdatum='2024-03-01' AND naplokotet='A' "
                    "AND rsorszam=3 AND gyfs_jel='G' AND ttt=? AND gyszmenny=? AND rporvos='77777' AND jogcim='ALT' "
                    "AND gy_bno='K2100'",
                    {c.ttt, QString::fromLatin1(c.packages).toInt()}),
              c.supplied.size());
  }
  // Every stored copy taught the pair once.
  EXPECT_EQ(Count("SELECT gyakorisag FROM bno_ttt WHERE ttt=? AND bno='K2100'", {kDear}), 5);
  // The pair counts add up across the loop: kDear's 3 + 2 stored copies give 5, kCheap's single
  // case gives 3.
  EXPECT_EQ(Count("SELECT gyakorisag FROM bno_ttt WHERE ttt=? AND bno='K2100'", {kCheap}), 3);
  // A successful print marks the open visit as having a prescription written;
  // RefusalsKeepTheFormOpenAndWriteNothing expects it to stay false.
  EXPECT_TRUE(openvisit::Current().prescriptionWritten);
}

TEST_F(PrintButton, DrugBlankCarriesItemBlockAndBarcode) {
  TRpnyomtatDlg& f = ShowDrug(kDear);
  Child<QLineEdit>(f, "NoEdit")->setText("2");
  Child<QLineEdit>(f, "HanyszorEdit")->setText("2");
  // Typed with a decimal comma, which DoseAmount accepts as 0.5.
  Child<QLineEdit>(f, "MennyiEdit")->setText("0,5");
  f.PrintBtClick();
  ASSERT_EQ(capture_.Jobs().size(), 1u);
  const PreparedReport& page = capture_.LastJob().report;
  const platform::report::Item* rich = page.FindName(0, QStringLiteral("Rich1"));
  ASSERT_NE(rich, nullptr);
  // The product code is above 150000000, so the package count prints in Roman-Latin words. The
  // dose line joins the typed 2 x 0,5 with the unit and the signature from Gyinfo.
  EXPECT_EQ(rich->text.split(u'\n', Qt::SkipEmptyParts),
            QStringList({"Drága 500 mg tabletta 30x", "Scat. orig. No. " + gyogyunit::FormatRomanLatinQuantity(2),
                         "DS: 2 x 0,5 tabletta Naponta 1 x 1 tabletta"}));
  // 30 x 2 / (2 x 0.5) = 60 days.
  EXPECT_EQ(TextAt(page, "ellatva"), "Ellátva: 60 napra");
  EXPECT_EQ(TextAt(page, "taj"), "111111110");
  EXPECT_EQ(TextAt(page, "bno"), "K2100");
  const platform::report::Item* bar = BarcodeOf(page);
  // The layout puts the product at offset 19, followed by a three-digit package count ("002"
  // here).
  ASSERT_NE(bar, nullptr);
  // Day 61, TAJ, "K" = 75, entitlement 1, product, 2 packages, no recommendation, fixed code,
  // data 0 months old, substitutable.
  EXPECT_EQ(bar->text, "061" "111111110" "752100" "1" + kDear + "002" "0000000" "006" "0" "2");
  // The stored name is GYNEV with KISZ appended, the same as the first line of the item block.
  EXPECT_EQ(Scalar(Adat(), "SELECT gysznev FROM recept").toString(), "Drága 500 mg tabletta 30x");
}

TEST_F(PrintButton, FormulaMedicalAidAndMagistralBlanks) {
  // A formula: the barcode carries its product code.
  TRpnyomtatDlg& f = ShowDrug(kFormula, itemkind::ItemKind::Formula);
  f.PrintBtClick();
  ASSERT_EQ(capture_.Jobs().size(), 1u);
  // Held by value so it can be pointed at later jobs in this test.
  PreparedReport page = capture_.LastJob().report;
  EXPECT_TRUE(page.FindText(QStringLiteral("DS: Tápszer")));
  ASSERT_NE(BarcodeOf(page), nullptr);
  // Same layout as a drug, carrying the formula's own code and a quantity of 001.
  EXPECT_EQ(BarcodeOf(page)->text, "061" "111111110" "752100" "1" + kFormula + "001" "0000000" "006" "0" "2");

  // A medical aid: no barcode; the declaration goes on the back when asked for.
  rx_.RxItemKind = itemkind::ItemKind::MedicalAid;
  // A medical aid comes from the qGyse query and goes into GyseRow rather than CurrentDrugRow.
  item_.GyseRow = rxform::ReadMasterRow(Tgyogyadat::Query::qGyse, "310000004");
  ASSERT_FALSE(item_.GyseRow.isEmpty());
  ASSERT_TRUE(f.FormShow(item_));
  Child<QComboBox>(f, "BnoEdit")->setEditText("H9190");
  // Answers the next question with yes, so the declaration prints as its own job after the aid's
  // page.
  messages_.Yes();
  f.PrintBtClick();
  // Job 0 is the formula, job 1 the aid, job 2 the declaration.
  ASSERT_EQ(capture_.Jobs().size(), 3u);
  page = capture_.Jobs()[1].report;
  EXPECT_EQ(BarcodeOf(page), nullptr);
  EXPECT_EQ(TextAt(page, "bno"), "H9190");
  EXPECT_TRUE(page.FindText(QStringLiteral("Hallókészülék elem minta 4")));
  // A medical aid's heading is "No." with the quantity in words, as HeadingText(3, ...) gives "No.
  // I (unam)".
  EXPECT_TRUE(page.FindText(QStringLiteral("No. I")));
  EXPECT_EQ(messages_.Last().caption, "Nyilatkozat nyomtatása");
  EXPECT_TRUE(capture_.Jobs()[2].report.FindText(QStringLiteral("Nyilatkozom, hogy")));
  // Aids are stored with gyfs_jel 'S', drugs with 'G'.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM recept WHERE gyfs_jel='S' AND ttt='310000004' AND jogcim='ALT'"), 1);

  // A magistral recipe: its lines, a barcode with product 000000000 and quantity 0, no learning.
  Exec(Adat(), "INSERT INTO magi (MAGINEVE, SIGNATURA, BNO, ANYAG1, ANYAG1DIM, ANYAG1MENY) "
               "VALUES ('Kenőcs minta', 'Naponta kétszer', 'L2090', 'Acidum salicylicum', 'g', '2')");
  // The newest magi row is the one just inserted.
  item_.MagiRow = rxform::ReadMagiRow(Scalar(Adat(), "SELECT MAX(ID) FROM magi").toInt());
  rx_.RxItemKind = itemkind::ItemKind::Magistral;
  ASSERT_TRUE(f.FormShow(item_));
  // Taken before printing so the check after it shows that a magistral item teaches no pair.
  const int learned = Count("SELECT COUNT(*) FROM bno_ttt");
  f.PrintBtClick();
  ASSERT_EQ(capture_.Jobs().size(), 4u);
  page = capture_.LastJob().report;
  EXPECT_TRUE(page.FindText(QStringLiteral("Acidum salicylicum")));
  EXPECT_TRUE(page.FindText(QStringLiteral("DS: Naponta kétszer")));
  ASSERT_NE(BarcodeOf(page), nullptr);
  // Offset 19 is the product field, followed by the quantity, so twelve zeros mean product
  // 000000000 and quantity 000.
  EXPECT_EQ(BarcodeOf(page)->text.mid(19, 12), "000000000000");
  // A magistral row is stored under ttt 'maginev' with its recipe name and a quantity of 1.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM recept WHERE ttt='maginev' AND gysznev='Kenőcs minta' AND gyszmenny=1"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM bno_ttt"), learned);
}

TEST_F(PrintButton, RefusalsKeepTheFormOpenAndWriteNothing) {
  struct Case {
    const char* label;
    // Changes the freshly shown form just before the click so that exactly one check fails.
    std::function<void(TRpnyomtatDlg&)> spoil;
    QString message;
  };
  const Case cases[] = {
      {"no entitlement box",
       [](TRpnyomtatDlg& f) { f.SetBoxState(rxform::Boxes{}); },
       rpnyomtatdlg::kNoEntitlement},
      {"empty count", [](TRpnyomtatDlg& f) { Child<QLineEdit>(f, "NoEdit")->clear(); }, rpnyomtatdlg::kBadQuantity},
      {"count no number", [](TRpnyomtatDlg& f) { Child<QLineEdit>(f, "NoEdit")->setText("x1"); }, rpnyomtatdlg::kBadQuantity},
      {"recommendation date no date", [](TRpnyomtatDlg& f) { Child<QLineEdit>(f, "JavkelteEdit")->setText("2024.13.45"); },
       QStringLiteral("Érvénytelen dátum!")},
      {"no prescribing right",
       [](TRpnyomtatDlg& f) {
         // Set inside the case, after the loop has set it back to true, so only this case runs
         // without the GP right; SetUp restores it for the next test.
         gyogyunit::GpPrescriber = false;
         Child<QCheckBox>(f, "EurendCheck")->setEnabled(true);
         Child<QCheckBox>(f, "EurendCheck")->setChecked(true);
         // Calls the box handler directly, as a click would, so the form takes the newly ticked
         // EU-rendelet box.
         f.BoxMouseUp(rxform::bEurend);
       },
       QStringLiteral("Nem írhatja fel ezt a gyógyszert ilyen támogatással!")},
  };
  // A previous item left its entitlement behind.
  rx_.RxEntitlementCode = QStringLiteral("001");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TRpnyomtatDlg& f = ShowDrug(kCheap);
    gyogyunit::GpPrescriber = true;
    c.spoil(f);
    // Cleared so Last() is this case's refusal and not one left by FormShow or an earlier case.
    messages_.Clear();
    f.setResult(QDialog::Rejected);
    f.PrintBtClick();
    // Still Rejected: the refusal left the form open.
    EXPECT_EQ(f.result(), QDialog::Rejected);
    ASSERT_FALSE(messages_.Messages().empty());
    EXPECT_EQ(messages_.Last().text, c.message);
    EXPECT_TRUE(capture_.Jobs().empty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM recept"), 0);
  }
  EXPECT_EQ(rx_.RxEntitlementCode, "001");
  EXPECT_FALSE(openvisit::Current().prescriptionWritten);
}

// A print that stores without printing, a head-only print and a blank print, run on one form with
// the recept rows adding up.
TEST_F(PrintButton, StoreOnlyHeadOnlyAndBlank) {
  // Stored without printing: the dosage line from the dose fields.
  TRpnyomtatDlg& f = ShowDrug(kCheap);
  Child<QCheckBox>(f, "NyomtatCheckBox")->setChecked(false);
  Child<QLineEdit>(f, "HanyszorEdit")->setText("3");
  Child<QLineEdit>(f, "MennyiEdit")->setText("1");
  f.PrintBtClick();
  EXPECT_TRUE(capture_.Jobs().empty());
  // With printing off, the dose line is still built from the dose fields and the signature and
  // left in rx_.
  EXPECT_EQ(rx_.RxItemText, "DS: 3 x 1 tabletta Naponta 1 x 1 tabletta");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM recept WHERE ttt=?", {kCheap}), 1);

  // Head only: the store switch goes off, only the patient head and the TAJ print.
  ShowDrug(kCheap);
  Child<QCheckBox>(f, "FejelCheckBox")->setChecked(true);
  // The handler is called directly after setChecked; it switches storing off for the head-only
  // print.
  f.FejelCheckBoxClick();
  f.PrintBtClick();
  ASSERT_EQ(capture_.Jobs().size(), 1u);
  PreparedReport page = capture_.LastJob().report;
  EXPECT_EQ(TextAt(page, "nev"), "Kovács Éva");
  EXPECT_EQ(TextAt(page, "taj"), "111111110");
  EXPECT_EQ(TextAt(page, "bno"), "");
  EXPECT_EQ(TextAt(page, "norm"), "");
  EXPECT_EQ(BarcodeOf(page), nullptr);
  EXPECT_FALSE(page.FindText(QStringLiteral("Olcsó")));
  // Still the one row from the store-only click: a head-only print stores nothing.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM recept"), 1);

  // A blank prescription: no ticks, no date, no journal number, nothing stored.
  gyogyunit::BlankPrescription = true;
  ShowDrug(kCheap);
  // Two copies take the job count from 1 to 3.
  Child<QSpinBox>(f, "PeldanyEdit")->setValue(2);
  f.PrintBtClick();
  ASSERT_EQ(capture_.Jobs().size(), 3u);
  page = capture_.LastJob().report;
  for (const char* empty : {"norm", "datum", "naplo", "nev", "taj"}) EXPECT_EQ(TextAt(page, empty), "") << empty;
  EXPECT_TRUE(page.FindText(QStringLiteral("Olcsó")));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM recept"), 1);
  // Reset here too, although SetUp also sets it false for the next test.
  gyogyunit::BlankPrescription = false;
}

TEST_F(PrintButton, BathStoresOneRowPerTreatmentAndItsPlace) {
  // The first bath treatment in the master data; the next id is also given a quantity below, but
  // 0.
  const int first = Scalar(Torzs(), "SELECT MIN(ID) FROM Gyogyfurdo").toInt();
  // Only the treatment with a non-zero quantity prints and is stored, giving the single recept row
  // below.
  bathquantities::Set({{first, 5}, {first + 1, 0}});
  TRpnyomtatDlg& f = ShowKind(itemkind::ItemKind::Bath);
  // No diagnosis is typed; the stored row carries U9990.
  Child<QComboBox>(f, "BnoEdit")->setEditText(QString());
  Child<QLineEdit>(f, "EgyebEdit")->setText("Hévízi gyógyfürdő");
  f.PrintBtClick();
  ASSERT_EQ(capture_.Jobs().size(), 1u);
  const PreparedReport& page = capture_.LastJob().report;
  EXPECT_TRUE(page.FindText(QStringLiteral("5x Gyógyvizes gyógymedence (minta)")));
  EXPECT_EQ(BarcodeOf(page), nullptr);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM recept WHERE gyfs_jel='F' AND ttt='810000001' AND gyszmenny=5 "
                  "AND gy_bno='U9990'"),
            1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM recept"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM bno_ttt"), 0);
  // The typed place is written to fhely.txt under the temporary program directory.
  QFile place(platform::ProgramFile(QStringLiteral("fhely.txt")));
  ASSERT_TRUE(place.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(place.readAll()).trimmed(), "Hévízi gyógyfürdő");
  // Added to the permanent list, a bath has no quantity: refused with the failure message.
  messages_.Clear();
  // Adding a bath to the permanent list is refused with the failure text, and allgyogy stays
  // empty.
  f.Venyiraskor_Allgyogyba();
  EXPECT_EQ(messages_.Texts(), QStringList({rxstore::kAddFailedText}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM allgyogy"), 0);
}

TEST_F(PrintButton, PermanentListEntry) {
  TRpnyomtatDlg& f = ShowDrug(kDear);
  // With this box ticked, the print button also adds the item to the permanent list.
  Child<QCheckBox>(f, "chkAllandoba")->setChecked(true);
  Child<QCheckBox>(f, "NyomtatCheckBox")->setChecked(false);
  Child<QLineEdit>(f, "HanyszorEdit")->setText("2");
  Child<QLineEdit>(f, "MennyiEdit")->setText("1,5");
  f.PrintBtClick();
  EXPECT_EQ(messages_.Texts(), QStringList({rxstore::kAddedText}));
  // The row takes the typed doses (1,5 stored as 1.5), FAJTA 1, the card form 'Ált' of the general
  // entitlement, and GYNEV with KISZ appended.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM allgyogy WHERE betegID=4242 AND FAJTA=1 AND TTT=? AND hanyszor=2 AND "
                  "mennyi=1.5 AND MENNY=1 AND JOGCIM='Ált' AND adagegyseg='tabletta' AND BNO='K2100' AND "
                  "HANYHAVI=1 AND GYNEV='Drága 500 mg tabletta 30x'",
                  {kDear}),
            1);
  // The same product again: not added twice, not a word.
  messages_.Clear();
  ShowDrug(kDear);
  Child<QCheckBox>(f, "chkAllandoba")->setChecked(true);
  Child<QCheckBox>(f, "NyomtatCheckBox")->setChecked(false);
  // The product is already on the list, so it is skipped and no message is shown.
  f.PrintBtClick();
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM allgyogy"), 1);

  // A magistral recipe goes on the list every time.
  Exec(Adat(), "INSERT INTO magi (MAGINEVE, SIGNATURA, BNO) VALUES ('Oldat minta', 'Külsőleg', 'L2090')");
  item_.MagiRow = rxform::ReadMagiRow(Scalar(Adat(), "SELECT MAX(ID) FROM magi").toInt());
  rx_.RxItemKind = itemkind::ItemKind::Magistral;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(f.FormShow(item_));
    f.Venyiraskor_Allgyogyba();
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM allgyogy WHERE TTT='maginev' AND FAJTA=4 AND GYNEV='Oldat minta'"), 2);

  // A recommendation valid for 6 months; 999 leaves the end unset.
  struct Case { int months; const char* javdat; };
  // From 2020-01-31, 6 months end on 2020-07-31, keeping the day; 999 stores no end. JAVKELT is
  // stored in both cases.
  for (const Case c : {Case{6, "2020-07-31"}, Case{999, nullptr}}) {
    // Emptied per case so the scalar reads below see only this case's row.
    Exec(Adat(), "DELETE FROM allgyogy");
    rx_.RecommendationValidityMonths = c.months;
    ShowDrug(kCheap);
    Child<QLineEdit>(f, "JavkelteEdit")->setText("2020.01.31");
    Child<QLineEdit>(f, "JavpecsetEdit")->setText("12345");
    f.Venyiraskor_Allgyogyba();
    const QVariant javdat = Scalar(Adat(), "SELECT JAVDAT FROM allgyogy");
    if (c.javdat) { EXPECT_EQ(javdat.toDate(), QDate::fromString(c.javdat, Qt::ISODate)); }
    else { EXPECT_TRUE(javdat.isNull()); }
    EXPECT_EQ(Scalar(Adat(), "SELECT JAVKELT FROM allgyogy").toDate(), QDate(2020, 1, 31));
  }
}

TEST_F(PrintButton, APermanentEntryTheDatabaseRefusesSaysWhichFieldAndCharacter) {
  TRpnyomtatDlg& f = ShowDrug(kDear);
  // The € in the signature is the character the refusal message is expected to quote, together
  // with the SIGNAT column.
  Child<QComboBox>(f, "SignatEdit")->setEditText(QStringLiteral("Naponta 1 x 1, 5 €-s adag"));
  f.Venyiraskor_Allgyogyba();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  const platform::ui::Message& shown = messages_.Last();
  EXPECT_TRUE(shown.text.startsWith(rxstore::kAddFailedText)) << shown.text.toStdString();
  EXPECT_TRUE(shown.text.contains(QStringLiteral("„SIGNAT”"))) << shown.text.toStdString();
  EXPECT_TRUE(shown.text.contains(QStringLiteral("„€”"))) << shown.text.toStdString();
  EXPECT_EQ(shown.caption, "Hiba");
  EXPECT_EQ(shown.icon, platform::ui::Icon::Warning);
  // The failed insert leaves no row behind.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM allgyogy"), 0);
}

TEST_F(PrintButton, EuCardPatientAndALongName) {
  // 60 characters, longer than the 50 kept in the prescription record.
  const QString longName = QString(60, u'N');
  Exec(Torzs(),
       "INSERT INTO Gyinfo (OEP_TTT, TIPUS, GYNEV, KISZ, OEP_ATC, MDD_ID, NICHE_ID, KGY, EU100, EMELT, NORM_TIP, "
       "ADAGMOD, ADAG_MENNY, ADAG_EGYS, OEP_FAB) VALUES ('219980009', 'G', ?, '10x', 'N02BE01', 'MX9', 0, 'N', 'N', "
       "'N', 'NOMIN', 'Oralis', 30, 'tabletta', 100)",
       {longName});
  // Upserts the patient so the EU card's number comes from this TAJ whether or not the row
  // existed.
  Exec(Adat(), "INSERT INTO beteg (betegID, NEV, TAJ) VALUES (4242, 'Hans Muster', '987654321') "
               "ON DUPLICATE KEY UPDATE TAJ='987654321'");
  rx_.PatientHasEuCard = true;
  // The citizenship code comes before the number in the "kgyig" field: "AT 987654321".
  rx_.RxPatientCitizenship = QStringLiteral("AT");
  TRpnyomtatDlg& f = ShowDrug(QStringLiteral("219980009"));
  Child<QSpinBox>(f, "PeldanyEdit")->setValue(2);
  Child<QCheckBox>(f, "chkAllandoba")->setChecked(true);
  f.PrintBtClick();
  ASSERT_EQ(capture_.Jobs().size(), 2u);
  for (const auto& job : capture_.Jobs()) {
    // For an EU card patient the TAJ field stays empty and the barcode's TAJ field (offset 3, 9
    // characters) is zeros.
    EXPECT_EQ(TextAt(job.report, "kgyig"), "AT 987654321");
    EXPECT_EQ(TextAt(job.report, "kgyerv"), "EUCARD");
    EXPECT_EQ(TextAt(job.report, "taj"), "");
    ASSERT_NE(BarcodeOf(job.report), nullptr);
    EXPECT_EQ(BarcodeOf(job.report)->text.mid(3, 9), "000000000");
  }
  // Cut to 50 in the prescription record, whole on the permanent list.
  EXPECT_EQ(Scalar(Adat(), "SELECT MAX(gysznev) FROM recept").toString(), longName.left(50));
  EXPECT_EQ(Scalar(Adat(), "SELECT GYNEV FROM allgyogy").toString(), longName + " 10x");
  // Reset for the rest of this test; SetUp sets it false again anyway.
  rx_.PatientHasEuCard = false;
}

// Two workstations prescribing the same product for the same diagnosis at once: the second
// one's count waits for the first one's row and adds to it, whether the pair is new or known.
TEST_F(PrintButton, ConcurrentPrescriptionsCountEveryLearnedPair) {
  // The first workstation gets its own named connection so its transaction can hold rows while the
  // second connection waits.
  QSqlDatabase first = testsupport::Connect("bnottt_ws1", testsupport::kPracticeDb);
  // I10H0 starts as a known pair at 4, J0190 as a new one.
  Exec(Adat(), "INSERT INTO bno_ttt (ttt, bno, gyakorisag) VALUES (?, 'I10H0', 4)", {kDear});
  for (const char* bno : {"I10H0", "J0190"}) {
    // COALESCE gives 0 for the pair not yet stored, so the sum check below works for both.
    const int before = Count("SELECT COALESCE(MAX(gyakorisag), 0) FROM bno_ttt WHERE ttt=? AND bno=?", {kDear, bno});
    {
      // The first workstation's LearnPair runs inside this open transaction, so its row stays
      // locked until the commit.
      platform::sql::Transaction tx(first);
      rxstore::LearnPair(first, kDear, QString::fromLatin1(bno));
      // Runs the same LearnPair on a second connection in the background, where it has to wait for
      // the first workstation's lock.
      testsupport::OtherWorkstation<bool> second("bnottt_ws2", testsupport::kPracticeDb, [&](const QSqlDatabase& db) {
        rxstore::LearnPair(db, kDear, QString::fromLatin1(bno));
        return true;
      });
      // Passes only once the second workstation is stuck waiting, so the commit really happens
      // while it waits.
      ASSERT_TRUE(second.WaitUntilBlocked()) << bno;
      tx.Commit();
      EXPECT_TRUE(second.Result());
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM bno_ttt WHERE ttt=? AND bno=?", {kDear, bno}), 1) << bno;
    // Both learnings count: I10H0 goes from 4 to 6, J0190 from 0 to 2, with a single row either
    // way.
    EXPECT_EQ(Count("SELECT gyakorisag FROM bno_ttt WHERE ttt=? AND bno=?", {kDear, bno}), before + 2) << bno;
  }
}

TEST(RxCopies, NumbersHeadingAndCardText) {
  // Both the decimal comma and the decimal point are read; an empty field or a word gives no
  // value.
  EXPECT_EQ(rxcopies::DoseAmount("1,5"), 1.5);
  EXPECT_EQ(rxcopies::DoseAmount("0.5"), 0.5);
  EXPECT_EQ(rxcopies::DoseAmount(""), std::nullopt);
  EXPECT_EQ(rxcopies::DoseAmount("fél"), std::nullopt);
  // Surrounding spaces are trimmed, but a fraction is not a whole number.
  EXPECT_EQ(rxcopies::WholeNumber(" 12 "), 12);
  EXPECT_EQ(rxcopies::WholeNumber("1,5"), std::nullopt);
  // A raw material measured in grams prints its unit and plain digits; counted in "No." it prints
  // the Roman-Latin words.
  EXPECT_EQ(rxcopies::Heading(itemkind::ItemKind::RawMaterial, "g", 100, "Vaselinum album"), "g 100");
  EXPECT_EQ(rxcopies::Heading(itemkind::ItemKind::RawMaterial, "No.", 2, "Oxygenium medicinale"),
            "No. " + gyogyunit::FormatRomanLatinQuantity(2));
  EXPECT_EQ(rxcopies::Heading(itemkind::ItemKind::Magistral, "No.", 2, ""), "");
  // Each digit is followed by two spaces and the text is padded with 9 trailing spaces.
  EXPECT_EQ(rxcopies::KgyCardText("123456789"), "1  2  3  4  5  6  7  8  9" + QString(9, u' '));
  // Zero doses a day, or a non-oral form (false), gives 0 days.
  EXPECT_EQ(rxcopies::SupplyDays(true, 30, 1, 0, 1), 0);
  EXPECT_EQ(rxcopies::SupplyDays(false, 30, 1, 1, 1), 0);
  // 28 doses at 3 a day is 9.33 days, truncated to 9.
  EXPECT_EQ(rxcopies::SupplyDays(true, 28, 1, 3, 1), 9);
  EXPECT_EQ(rxcopies::SupplyDays(true, 20, 1, 3, 1), 6);  // 6.67 days: a day not covered is not counted
  // Each stored copy appends the item again.
  QString therapy = "Pihenés. ";
  for (int copy = 1; copy <= 3; ++copy) therapy = rxcopies::TherapyText(therapy, " Olcsó 500 mg ", "DS: 1 x 1");
  EXPECT_EQ(therapy, "Pihenés. Olcsó 500 mg DS: 1 x 1, Olcsó 500 mg DS: 1 x 1, Olcsó 500 mg DS: 1 x 1,");
}

// The one sequence the form and the permanent batch issue an item's copies in.
TEST(RxCopies, IssuingPrintsStoresAndStopsInOneOrder) {
  struct Case {
    const char* what;
    int copies;
    int days;
    bool print;
    int failingPrint;   // 0: every copy prints
    int refusedCopy;    // prepare says no for this copy; 0: none
    const char* steps;  // what ran, in order
    rxcopies::Issued issued;
  };
  // Steps: p prepare, P print, a after print, s store, t therapy line, L permanent list. Issued
  // holds the printed and stored counts and whether a print failed. At 45 days the third copy is
  // prepared but not printed. A failed print stops everything, including the list, while a refused
  // prepare still adds to the list.
  const Case cases[] = {
      {"two copies", 2, 30, true, 0, 0, "p1 P1 a1 s1 t1 p2 P2 a2 s2 t2 L", {2, 2, false}},
      {"a long supply leaves the third copy out", 3, 45, true, 0, 0, "p1 P1 a1 s1 t1 p2 P2 a2 s2 t2 p3 L", {2, 2, false}},
      {"a refused print stores nothing more and skips the list", 3, 0, true, 2, 0, "p1 P1 a1 s1 t1 p2 P2",
       {1, 1, true}},
      {"stored only", 2, 0, false, 0, 0, "p1 s1 t1 p2 s2 t2 L", {0, 2, false}},
      {"a copy its caller cannot fill ends the copies", 3, 0, true, 0, 2, "p1 P1 a1 s1 t1 p2 L", {1, 1, false}},
  };
  for (const Case& c : cases) {
    QStringList steps;
    int copy = 0;
    rxcopies::Issue issue;
    issue.copies = c.copies;
    issue.days = c.days;
    issue.print = c.print;
    // Records the copy number in the shared variable that the other callbacks tag their steps
    // with.
    issue.prepare = [&](int n) {
      copy = n;
      steps << QStringLiteral("p%1").arg(n);
      return n != c.refusedCopy;
    };
    issue.printCopy = [&] {
      steps << QStringLiteral("P%1").arg(copy);
      return copy != c.failingPrint;
    };
    issue.afterPrint = [&] { steps << QStringLiteral("a%1").arg(copy); };
    issue.storeCopy = [&] { steps << QStringLiteral("s%1").arg(copy); };
    issue.appendTherapy = [&] { steps << QStringLiteral("t%1").arg(copy); };
    issue.addToPermanentList = [&] { steps << QStringLiteral("L"); };
    // The single call runs the whole sequence through the callbacks set above.
    const rxcopies::Issued issued = rxcopies::IssuePrescription(issue);
    EXPECT_EQ(steps.join(u' '), QString::fromLatin1(c.steps)) << c.what;
    EXPECT_EQ(issued, c.issued) << c.what;
  }
  // Not storing: printed copies leave no row and no therapy line.
  QStringList steps;
  rxcopies::Issue printOnly;
  printOnly.copies = 2;
  // Storing off: the two copies print but no store or therapy callback runs, giving {2, 0, false}.
  printOnly.store = false;
  printOnly.printCopy = [&] { steps << QStringLiteral("P"); return true; };
  printOnly.storeCopy = [&] { steps << QStringLiteral("s"); };
  printOnly.appendTherapy = [&] { steps << QStringLiteral("t"); };
  EXPECT_EQ(rxcopies::IssuePrescription(printOnly), (rxcopies::Issued{2, 0, false}));
  EXPECT_EQ(steps, QStringList({"P", "P"}));
}

}  // namespace printbt_test
