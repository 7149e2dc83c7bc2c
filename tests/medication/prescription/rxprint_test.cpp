// The prescription blank and its back as prepared pages: what each box prints at its place for a
// drug, a formula, a medical aid and a magistral recipe, when the TAJ, the BNO and the extra
// barcode go out, the page set-up from the print settings, the form's two print members on the
// prescription printer, the log line and the print settings dialog's test page.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QTextEdit>

#include "core/logger.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "core/settings/printsettings.h"
#include "medication/gyogyunit.h"
#include "medication/prescription/prescriptionservices.h"
#include "medication/prescription/rpnyomtatdlg.h"
#include "medication/prescription/rxprint.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/reportcapture.h"

namespace rxprint_test {

using testsupport::Child;

using platform::report::ItemKind;
using platform::report::PreparedReport;

// Looks up a box by name on the first page and returns its text. When no box has that name it
// returns an empty string, so an expectation of "" holds both for an empty box and for an absent
// one.
QString TextAt(const PreparedReport& r, const char* name) {
  const platform::report::Item* item = r.FindName(0, QString::fromLatin1(name));
  return item ? item->text : QString();
}

// Returns the first barcode item on the first page, or null; the tests read a null result as no
// barcode printed.
const platform::report::Item* Barcode(const PreparedReport& r) {
  for (const platform::report::Item* item : r.Items(0))
    if (item->kind == ItemKind::Barcode) return item;
  return nullptr;
}

// Fixture holding a fully filled supported drug prescription. The print switches it sets are
// globals, so each test starts from these values; only the drug data date is put back afterwards.
class RxPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace gyogyunit;
    using namespace merkunit;
    // Every global is set here rather than taken over from the previous test, since tests in this
    // file change them and do not restore them.
    BlankPrescription = false;
    rx_.PatientHasEuCard = false;
    PrintTajBnoOnAllPrescriptions = false;
    PrintDoctorHeader = true;
    PrescriptionLandscape = PrescriptionTwoTrays = false;
    // These margins are added to every box offset in the expectations. For example, a box at 11
    // mm, 14.5 mm on the blank is expected at 16, 21.5.
    PrescriptionMarginLeft = 5;
    PrescriptionMarginTop = 7;
    // With this index the form test below expects the printer to be named "Recept".
    PrescriptionPrinterIndex = 1;
    CurrentDoctorName = QStringLiteral("Dr. Minta Mária");
    OperatorName = QStringLiteral("Minta Praxis Bt.");
    OperatorAddress = QStringLiteral("1011 Budapest, Fő utca 2.");
    OperatorPhone = QStringLiteral("1-234-5678");
    AntszRegNo = QStringLiteral("R-123");
    ProviderCode = QStringLiteral("123456789");
    rx_.RxPatientName = QStringLiteral("Kovács Éva");
    rx_.RxPatientAddress = QStringLiteral("1011 Budapest, Fő utca 1.");
    rx_.RxPatientBirthDateText = QStringLiteral("1950.03.04");
    rx_.RxPatientTaj = QStringLiteral("123456789");
    // The item fields and the card texts start empty; the tests that need the card texts fill them
    // in themselves.
    ClearRxItemFields(rx_);
    rx_.RxKgyText.clear();
    rx_.RxKgyValidityText.clear();
    rx_.RxDateText = QStringLiteral("2024.03.01");
    rx_.RxBno = QStringLiteral("J0690");
    rx_.RxJournalNumber = QStringLiteral("003012A001");
    rx_.RxTickNorm = QStringLiteral("X");
    rx_.RxSuppliedText = QStringLiteral("Ellátva: 60 napra");
    rx_.EntitlementNumber = 1;
    rx_.RxItemKind = itemkind::ItemKind::Drug;
    rx_.RxItemSupported = true;
    // Product code and quantity feed the barcode: they appear in kDrugBarcode as 211111111
    // followed by 002.
    rx_.RxBarcodeProductCode = QStringLiteral("211111111");
    rx_.RxBarcodeQuantity = 2;
    // The drug data date is global and one test empties it, so it is saved here and restored in
    // TearDown.
    saved_ = DrugDataVersionDate;
    DrugDataVersionDate = QDate(2024, 1, 10);
  }
  void TearDown() override { gyogyunit::DrugDataVersionDate = saved_; }

  // Builds the options the print takes. The item HTML is what box Rich1 shows, with its markup
  // gone.
  static rxprint::ReceptForm Form(bool fullPrice = false, bool headOnly = false) {
    return {.fullPrice = fullPrice, .headOnly = headOnly, .itemHtml = QStringLiteral("<p>Tesztol 10 mg tabletta</p>")};
  }

  gyogyunit::Prescription rx_;
  QDate saved_;
  testsupport::TempProgramDir programDir_;
  testsupport::MessageScript messages_;
};

// The worked barcode of the drug above, with this TAJ.
const QString kDrugBarcode = QStringLiteral("061123456789740690121111111100200000000061" "2");

TEST_F(RxPrint, DrugPrintsEveryBoxAtItsPlaceAndAReadableBarcode) {
  const PreparedReport r = rxprint::PrepareRecept(rx_, Form());
  ASSERT_EQ(r.pages.size(), 1u);
  EXPECT_EQ(r.pages[0].paper, QSizeF(210, 297));
  EXPECT_FALSE(r.pages[0].landscape);
  // Printed from the printable origin: left margin 5 mm, top margin 7 mm.
  struct Box { const char* name; double left, top; const char* text; };
  // Offsets are relative to the printable origin and the loop adds the margins. For example, "taj"
  // at 8, 70 is expected at 13, 77.
  const Box boxes[] = {
      {"orvos", 11, 14.5, "Dr. Minta Mária"},
      {"praxis", 11, 18.4, "Minta Praxis Bt."},
      {"praxiscim", 11, 22.4, "1011 Budapest, Fő utca 2."},
      {"tel", 11, 26.3, "Tel: 1-234-5678"},
      {"eng", 11, 30.4, "ÁNTSZ eng. sz.:R-123"},
      {"kod", 11, 34, "Azonosító: 123456789"},
      {"szuldatum", 85, 40, "1950.03.04"},
      {"nev", 9, 43, "Kovács Éva"},
      {"cim", 9, 49, "1011 Budapest, Fő utca 1."},
      {"taj", 8, 70, "123456789"},
      {"bno", 45, 70, "J0690"},
      {"datum", 68, 70, "2024.03.01"},
      {"norm", 16, 78, "X"},
      {"naplo", 82, 87, "003012A001"},
      {"ellatva", 9, 155, "Ellátva: 60 napra"},
  };
  for (const Box& b : boxes) {
    // Names the box in any failure from this pass of the loop.
    SCOPED_TRACE(b.name);
    const platform::report::Item* item = r.FindName(0, QString::fromLatin1(b.name));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text, QString::fromUtf8(b.text));
    EXPECT_NEAR(item->rect.left(), 5 + b.left, 0.01);
    EXPECT_NEAR(item->rect.top(), 7 + b.top, 0.01);
  }
  // These boxes have nothing to print for a supported drug with no recommendation and no card.
  for (const char* empty : {"egyedi", "HM", "kgy", "uzemi", "kiemelt", "emelt", "teljes", "nemhely", "javdat",
                            "javpecset", "kgyerv", "szoveg"})
    EXPECT_EQ(TextAt(r, empty), "") << empty;
  const platform::report::Item* rich = r.FindName(0, QStringLiteral("Rich1"));
  ASSERT_NE(rich, nullptr);
  EXPECT_EQ(rich->text.trimmed(), "Tesztol 10 mg tabletta");
  // Rich1 lies 8 mm across and 96 mm down from the origin, which gives 13 and 103 after the
  // margins.
  EXPECT_NEAR(rich->rect.left(), 13, 0.01);
  EXPECT_NEAR(rich->rect.top(), 103, 0.01);

  const platform::report::Item* bar = Barcode(r);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->text, kDrugBarcode);
  // 28, 201 is 23, 194 from the origin plus the 5 and 7 mm margins.
  EXPECT_NEAR(bar->rect.left(), 28, 0.01);
  EXPECT_NEAR(bar->rect.top(), 201, 0.01);
  // Every module at least a quarter millimetre wide, the whole barcode on the blank.
  EXPECT_GE(bar->rect.width() / bar->modules.front().size(), 0.25);
  // The right edge must stay under 200 mm on the 210 mm wide sheet.
  EXPECT_LT(bar->rect.right(), 200);
  // A successful print leaves no message behind.
  EXPECT_TRUE(messages_.Messages().empty());
}

// One row per combination of kind, support, the full-price and head-only options and the global
// TAJ/BNO switch, followed by the TAJ, BNO and barcode that are expected.
TEST_F(RxPrint, KindsAndSwitchesDecideTajBnoAndBarcode) {
  struct Case {
    itemkind::ItemKind kind;
    bool supported, fullPrice, headOnly, tajBnoOnAll;
    const char* taj;
    const char* bno;
    bool barcode;
  };
  // Read from the rows: full price drops the TAJ, the BNO and the barcode unless the global switch
  // is on. Head only keeps the TAJ and drops the BNO and the barcode. A medical aid and a bath
  // keep the TAJ and the BNO without a barcode. A magistral recipe gets a barcode even when
  // unsupported.
  const Case cases[] = {
      {itemkind::ItemKind::Formula, true, false, false, false, "123456789", "J0690", true},
      {itemkind::ItemKind::RawMaterial, true, false, false, false, "123456789", "J0690", true},
      {itemkind::ItemKind::Drug, false, false, false, false, "", "", false},              // "NT" support type
      {itemkind::ItemKind::Drug, true, true, false, false, "", "", false},                // full price
      {itemkind::ItemKind::Drug, true, true, false, true, "123456789", "J0690", true},  // full price, TAJ, BNO
      {itemkind::ItemKind::Drug, true, false, true, false, "123456789", "", false},       // head only
      {itemkind::ItemKind::MedicalAid, false, false, false, false, "123456789", "J0690", false},
      {itemkind::ItemKind::Bath, false, false, false, false, "123456789", "J0690", false},
      {itemkind::ItemKind::Magistral, false, false, false, false, "123456789", "J0690", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(itemkind::LogName(c.kind)) + (c.fullPrice ? " full price" : "") +
                 (c.headOnly ? " head only" : "") + (c.tajBnoOnAll ? " all" : ""));
    rx_.RxItemKind = c.kind;
    rx_.RxItemSupported = c.supported;
    merkunit::PrintTajBnoOnAllPrescriptions = c.tajBnoOnAll;
    // Set again on every pass because PrepareRecept rewrites them for a magistral recipe, as the
    // checks after the loop show.
    rx_.RxBarcodeProductCode = QStringLiteral("211111111");
    rx_.RxBarcodeQuantity = 2;
    const PreparedReport r = rxprint::PrepareRecept(rx_, Form(c.fullPrice, c.headOnly));
    EXPECT_EQ(TextAt(r, "taj"), QString::fromLatin1(c.taj));
    EXPECT_EQ(TextAt(r, "bno"), QString::fromLatin1(c.bno));
    EXPECT_EQ(Barcode(r) != nullptr, c.barcode);
  }
  // The magistral recipe's barcode carries product "000000000" and quantity 0.
  rx_.RxItemKind = itemkind::ItemKind::Magistral;
  const PreparedReport magi = rxprint::PrepareRecept(rx_, Form());
  ASSERT_NE(Barcode(magi), nullptr);
  // The string is split to line up with kDrugBarcode: product 000000000 where the drug had
  // 211111111, and quantity 000 where it had 002; every other digit matches.
  EXPECT_EQ(Barcode(magi)->text, QStringLiteral("061123456789740690" "1" "000000000" "000" "0000000" "006" "1" "2"));
  // PrepareRecept writes these back into the prescription itself, not only into the printed text.
  EXPECT_EQ(rx_.RxBarcodeProductCode, "000000000");
  EXPECT_EQ(rx_.RxBarcodeQuantity, 0);
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(RxPrint, BlankEuCardRecommendationAndHeaderVariants) {
  // A blank prescription: no patient, no barcode.
  gyogyunit::BlankPrescription = true;
  // The header is switched off as well, so the doctor and practice boxes are expected empty too.
  merkunit::PrintDoctorHeader = false;
  PreparedReport r = rxprint::PrepareRecept(rx_, Form());
  for (const char* empty : {"nev", "cim", "szuldatum", "taj", "orvos", "praxis", "praxiscim", "tel", "eng", "kod"})
    EXPECT_EQ(TextAt(r, empty), "") << empty;
  EXPECT_EQ(Barcode(r), nullptr);
  // Switched back at once, since the rest of this test needs a patient and a barcode.
  gyogyunit::BlankPrescription = false;

  // An EU-card patient: the card field, "EUCARD", and zeros for the TAJ in the barcode.
  rx_.PatientHasEuCard = true;
  // With the TAJ empty, the barcode's TAJ digits fall back to zeros.
  rx_.RxPatientTaj.clear();
  rx_.RxKgyText = QStringLiteral("AT 123456789");
  rx_.RxKgyValidityText = QStringLiteral("EUCARD");
  r = rxprint::PrepareRecept(rx_, Form());
  EXPECT_EQ(TextAt(r, "kgyig"), "AT 123456789");
  EXPECT_EQ(TextAt(r, "kgyerv"), "EUCARD");
  EXPECT_EQ(TextAt(r, "taj"), "");
  ASSERT_NE(Barcode(r), nullptr);
  // Equal to kDrugBarcode, with 000000000 in place of 123456789.
  EXPECT_EQ(Barcode(r)->text, QStringLiteral("0610000000007406901211111111002000000000612"));
  rx_.PatientHasEuCard = false;

  // A recommendation: its date and stamp print and reach the barcode.
  rx_.RxRecommendationDateText = QStringLiteral("2023.12.15");
  rx_.RxRecommendationStamp = QStringLiteral("12345");
  r = rxprint::PrepareRecept(rx_, Form());
  EXPECT_EQ(TextAt(r, "javdat"), "2023.12.15");
  EXPECT_EQ(TextAt(r, "javpecset"), "12345");
  // Preparing parses the date text into RxRecommendationDate as a side effect.
  EXPECT_EQ(rx_.RxRecommendationDate, QDate(2023, 12, 15));
  ASSERT_NE(Barcode(r), nullptr);
  // The seven characters from index 31 are all zeros in kDrugBarcode; here they hold the stamp
  // 12345 and then 02.
  EXPECT_EQ(Barcode(r)->text.mid(31, 7), "1234502");

  // A recommendation date that is no date stops before anything is prepared.
  rx_.RxRecommendationDateText = QStringLiteral("2023.13.45");
  // Month 13 makes the conversion throw. No message is shown, so the exception is left to the
  // caller.
  EXPECT_THROW(rxprint::PrepareRecept(rx_, Form()), merkunit::EConvertError);
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(RxPrint, BarcodeErrorPrintsTheBlankWithoutIt) {
  // With an empty date the barcode cannot be built. The blank still prints with its TAJ, and
  // exactly one message is raised.
  gyogyunit::DrugDataVersionDate = QDate();  // never read
  const PreparedReport r = rxprint::PrepareRecept(rx_, Form());
  EXPECT_EQ(Barcode(r), nullptr);
  EXPECT_EQ(TextAt(r, "taj"), "123456789");
  EXPECT_EQ(messages_.Texts(), QStringList({"A gyógyszer adatbázis túl régi!"}));
}

TEST_F(RxPrint, PageFollowsTheSettingsAndTheBackGoesBelowTheBlank) {
  // Both switches are read when the page is prepared: two trays give a 247 mm tall page, and
  // landscape turns it.
  merkunit::PrescriptionTwoTrays = true;
  merkunit::PrescriptionLandscape = true;
  PreparedReport r = rxprint::PrepareRecept(rx_, Form());
  EXPECT_EQ(r.pages[0].paper, QSizeF(210, 247));
  EXPECT_TRUE(r.pages[0].landscape);

  merkunit::PrescriptionTwoTrays = false;
  merkunit::PrescriptionLandscape = false;
  // The back of the blank takes no prescription, but it uses the same margins as the front.
  r = rxprint::PrepareRpBack();
  ASSERT_EQ(r.pages.size(), 1u);
  EXPECT_EQ(r.pages[0].paper, QSizeF(210, 297));
  const platform::report::Item* text = r.FindName(0, QStringLiteral("nyilatkozat"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, gyogyunit::MedicalAidDeclarationText);
  EXPECT_NEAR(text->rect.left(), 5 + 6, 0.01);
  // The declaration sits 6 mm across and 170 + 4 mm down from the origin, plus the 5 and 7 mm
  // margins.
  EXPECT_NEAR(text->rect.top(), 7 + 170 + 4, 0.01);
}

TEST_F(RxPrint, LogLineNamesTheBnoButNeitherTajNorBarcode) {
  // The log goes to a file in the temporary program directory so that the test can read it back.
  ulogger::OpenLog(programDir_.Path() + QStringLiteral("LOG-teszt-halvenor.log"));
  rxprint::PrepareRecept(rx_, Form());
  QFile log(ulogger::LogPath());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  // The log is in the workstation's code page: only its ASCII parts are compared.
  const QString text = QString::fromLatin1(log.readAll());
  // The BNO is logged and so is the barcode's length, 43 digits. The TAJ and the barcode digits
  // themselves are not logged.
  EXPECT_TRUE(text.contains(QStringLiteral("[DEBUG]::BNO: J0690 vonalk"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("d: 43 jegy"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("123456789")));
  EXPECT_FALSE(text.contains(kDrugBarcode));
}

TEST_F(RxPrint, FormMembersPrintOnThePrescriptionPrinterWithoutADialog) {
  testsupport::ReportCapture capture;
  // The form works on rx_, so fields set on rx_ after construction still reach the print.
  TRpnyomtatDlg form(rx_);
  rx_.RxHeadingText = QStringLiteral("Scat. orig. No. II (duo)");
  rx_.RxItemText = QStringLiteral("DS: 1 x 1 tabletta naponta");
  Child<QTextEdit>(form, "Rpmemo")->append(QStringLiteral("Tesztol 10 mg tabletta"));
  // Kinyomtat prints straight to the prescription printer: one job, no dialog and no preview.
  ASSERT_TRUE(form.Kinyomtat());
  ASSERT_EQ(capture.Jobs().size(), 1u);
  const auto& job = capture.LastJob();
  EXPECT_EQ(job.job.printerName, "Recept");
  EXPECT_FALSE(job.job.dialogShown);
  EXPECT_EQ(capture.Previews().size(), 0u);
  const platform::report::Item* rich = job.report.FindName(0, QStringLiteral("Rich1"));
  ASSERT_NE(rich, nullptr);
  // Rich1 holds the memo text first, then the heading and then the item text, each on its own
  // line.
  const QStringList lines = rich->text.split(u'\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines, QStringList({"Tesztol 10 mg tabletta", "Scat. orig. No. II (duo)", "DS: 1 x 1 tabletta naponta"}));
  EXPECT_TRUE(rich->html.contains(QStringLiteral("underline")));
  ASSERT_NE(Barcode(job.report), nullptr);

  // The declaration goes to the same printer as a second job.
  ASSERT_TRUE(form.GyseNyilatkozatPrint());
  ASSERT_EQ(capture.Jobs().size(), 2u);
  EXPECT_EQ(capture.LastJob().job.printerName, "Recept");
  EXPECT_TRUE(capture.LastJob().report.FindText(QStringLiteral("Nyilatkozom, hogy")));
}

TEST_F(RxPrint, SettingsDialogTestPageUsesTheRealBlank) {
  testsupport::ReportCapture capture;
  // Registers the prescription services so that the routine key below finds the test print.
  RegisterPrescriptionServices();
  // Here the values passed, not the globals, decide the printer and the margins.
  printsettings::TPrintSettings values;
  values.prescriptionPrinter = 2;
  values.prescriptionLeft = 4;
  values.prescriptionTop = 9;
  ASSERT_TRUE(services::RunWith(servicekeys::routine::TestPrintRecept, values));
  ASSERT_EQ(capture.Jobs().size(), 1u);
  const PreparedReport& r = capture.LastJob().report;
  // Printer index 2 in these values gives "Beutalo", where the fixture's index 1 gives "Recept".
  EXPECT_EQ(capture.LastJob().job.printerName, "Beutalo");
  // The test page fills the blank with placeholder patient data.
  EXPECT_EQ(TextAt(r, "nev"), "Beteg Neve");
  const platform::report::Item* taj = r.FindName(0, QStringLiteral("taj"));
  ASSERT_NE(taj, nullptr);
  // "taj" at 8, 70, shifted by the dialog's 4 and 9 mm rather than the fixture's 5 and 7.
  EXPECT_NEAR(taj->rect.left(), 4 + 8, 0.01);
  EXPECT_NEAR(taj->rect.top(), 9 + 70, 0.01);
  ASSERT_NE(Barcode(r), nullptr);
  EXPECT_GE(Barcode(r)->rect.width() / Barcode(r)->modules.front().size(), 0.25);
}

}  // namespace rxprint_test
