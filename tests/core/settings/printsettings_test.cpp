// The print settings dialog: the keys it writes and the loader reads back, the margin check,
// the referral test pages as prepared and printed, and the test fills other libraries use.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "core/settings/beallitprintdlg.h"
#include "core/settings/printsettings.h"
#include "core/settings/testprints.h"
#include "platform/inifile.h"
#include "platform/report/report.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/reportcapture.h"

using namespace platform::report;

namespace {

// Each test starts from default print settings and ends by restoring the settings that were active
// before it, so changes to the global state do not leak between tests.
class PrintSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The current state is saved, then replaced with a default TPrintSettings. This makes the
    // printer indexes -1 and the margins 0, the "before" values that later checks compare against.
    saved_ = printsettings::FromState();
    printsettings::ApplyToState({});
    merkunit::NewPrescriptionForm = false;
  }
  // The three test-print routines are unregistered because registering them enables their buttons
  // in any dialog shown later.
  void TearDown() override {
    printsettings::ApplyToState(saved_);
    for (const QString& key : {servicekeys::routine::TestPrintRecept, servicekeys::routine::TestPrintTPpapir,
                               servicekeys::routine::TestPrintTPKicsi})
      services::Unregister(key);
  }

  // The margins 1 to 10 are chosen so each stored key can be told apart. The last one, 999, is the
  // highest value the margin check allows.
  static void TypeNewValues(TBeallitPrintDlg& dlg) {
    testsupport::Child<QComboBox>(dlg, "RPrinterCombo")->setCurrentIndex(1);
    testsupport::Child<QComboBox>(dlg, "BPrinterCombo")->setCurrentIndex(-1);  // none chosen: the default printer
    testsupport::Child<QComboBox>(dlg, "LPrinterCombo")->setCurrentIndex(0);
    testsupport::Child<QCheckBox>(dlg, "KetTalcasCheck")->setChecked(true);
    const std::pair<QLineEdit*, const char*> margins[] = {
        {testsupport::Child<QLineEdit>(dlg, "RpMargoEdit"), "1"},
        {testsupport::Child<QLineEdit>(dlg, "RpTopMargoEdit"), "2"},
        {testsupport::Child<QLineEdit>(dlg, "BeutMargoEdit"), "3"},
        {testsupport::Child<QLineEdit>(dlg, "BeutTopMargoEdit"), "4"},
        {testsupport::Child<QLineEdit>(dlg, "NagyBeutMargoEdit"), "5"},
        {testsupport::Child<QLineEdit>(dlg, "NagyBeutTopMargoEdit"), "6"},
        {testsupport::Child<QLineEdit>(dlg, "TpMargoEdit"), "7"},
        {testsupport::Child<QLineEdit>(dlg, "TpTopMargoEdit"), "8"},
        {testsupport::Child<QLineEdit>(dlg, "TpKicsiMargoEdit"), "9"},
        {testsupport::Child<QLineEdit>(dlg, "TpKicsiTopMargoEdit"), "999"}};
    for (const auto& [edit, text] : margins) edit->setText(text);
    // The quarter referral's landscape box is left unchecked, so after loading, referralLandscape
    // is false while largeReferralLandscape is true.
    testsupport::Child<QCheckBox>(dlg, "RpFekvoCheck")->setChecked(true);
    testsupport::Child<QCheckBox>(dlg, "RpOrvosCheck")->setChecked(true);
    testsupport::Child<QCheckBox>(dlg, "NagyBeutFekvoCheck")->setChecked(true);
    // This radio button is read back as defaultReferralSize 1.
    testsupport::Child<QRadioButton>(dlg, "NagyMeretRadio")->setChecked(true);
  }

  testsupport::TempProgramDir dir_;
  testsupport::MessageScript messages_;
  // Captures print jobs instead of printing. The three printer names match the three entries of
  // the printer combos. A job with no printer chosen reports "Alap" as its printer name.
  testsupport::ReportCapture capture_{{"Lista", "Recept", "Beutalo"}, "Alap"};
  printsettings::TPrintSettings saved_;
};

TEST_F(PrintSettingsTest, SavedSettingsAreWrittenInOrderAndLoadedBack) {
  // The file spells the section "printing" and already holds ujvenyre=0 and kikeropld=3. The
  // dialog is expected to overwrite the first, keep the second, and append its own keys after
  // both.
  dir_.Write("Localsets.ini", "[printing]\r\nujvenyre=0\r\nkikeropld=3\r\n[Other]\r\nskin=Fusion\r\n");
  TBeallitPrintDlg dlg;
  ASSERT_TRUE(dlg.FormShow());
  EXPECT_EQ(testsupport::Child<QComboBox>(dlg, "RPrinterCombo")->count(), 3);
  // No printer is preselected because the default state has index -1.
  EXPECT_EQ(testsupport::Child<QComboBox>(dlg, "RPrinterCombo")->currentIndex(), -1);
  TypeNewValues(dlg);
  ASSERT_TRUE(dlg.OKBtnClick());
  EXPECT_TRUE(messages_.Messages().empty());

  platform::IniFile ini(merkunit::LocalSettingsPath());
  EXPECT_EQ(ini.ReadSection("Printers"), QStringList({"rprinter", "bprinter", "lprinter", "rp_2talcas"}));
  EXPECT_EQ(ini.ReadSection("Printing"),
            QStringList({"ujvenyre", "kikeropld", "rpmargo", "rptopmargo", "rpfekvenyom", "rporvosfej", "beutmargo",
                         "beuttopmargo", "bfekve", "nagybeutmargo", "nagybeuttopmargo", "nagybfekve",
                         "defaultbmeret", "tpmargo", "tptopmargo", "tpkicsimargo", "tpkicsitopmargo"}));
  EXPECT_EQ(ini.ReadString("Printing", "ujvenyre"), "1");
  EXPECT_EQ(ini.ReadString("Printing", "kikeropld"), "3");
  // A referral printer left unchosen is stored as -1.
  EXPECT_EQ(ini.ReadString("Printers", "bprinter"), "-1");

  // The state is reset before loading, so every value checked below must come from the file.
  printsettings::ApplyToState({});
  merkunit::NewPrescriptionForm = false;
  merkunit::LoadLocalSettings();
  const printsettings::TPrintSettings s = printsettings::FromState();
  EXPECT_EQ(s.prescriptionPrinter, 1);
  EXPECT_EQ(s.referralPrinter, -1);
  EXPECT_EQ(s.listPrinter, 0);
  EXPECT_TRUE(s.twoTrays);
  EXPECT_EQ((std::vector<int>{s.prescriptionLeft, s.prescriptionTop, s.referralLeft, s.referralTop,
                              s.largeReferralLeft, s.largeReferralTop, s.sickPayLeft, s.sickPayTop,
                              s.sickPaySmallLeft, s.sickPaySmallTop}),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 999}));
  EXPECT_TRUE(s.prescriptionLandscape);
  EXPECT_TRUE(s.doctorHeader);
  EXPECT_FALSE(s.referralLandscape);
  EXPECT_TRUE(s.largeReferralLandscape);
  EXPECT_EQ(s.defaultReferralSize, 1);
  // ujvenyre was written as 1, so the loader sets NewPrescriptionForm, which SetUp had cleared.
  EXPECT_TRUE(merkunit::NewPrescriptionForm);

  // Shown again as stored.
  TBeallitPrintDlg again;
  ASSERT_TRUE(again.FormShow());
  EXPECT_EQ(testsupport::Child<QComboBox>(again, "RPrinterCombo")->currentIndex(), 1);
  // The stored -1 is shown again as no selection, not as the first printer.
  EXPECT_EQ(testsupport::Child<QComboBox>(again, "BPrinterCombo")->currentIndex(), -1);
  EXPECT_EQ(testsupport::Child<QLineEdit>(again, "TpKicsiTopMargoEdit")->text(), "999");
  EXPECT_TRUE(testsupport::Child<QRadioButton>(again, "NagyMeretRadio")->isChecked());
}

// No Localsets.ini exists. OK still succeeds with one warning, the file is not created, and the
// globals take the typed values.
TEST_F(PrintSettingsTest, WithoutTheSettingsFileTheProgramStillTakesTheValues) {
  TBeallitPrintDlg dlg;
  ASSERT_TRUE(dlg.FormShow());
  TypeNewValues(dlg);
  ASSERT_TRUE(dlg.OKBtnClick());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, "Nem találom a beállításokhoz szükséges fájlt (Localsets.ini)!");
  EXPECT_EQ(messages_.Last().caption, "Hiba!");
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  EXPECT_FALSE(QFileInfo::exists(merkunit::LocalSettingsPath()));
  EXPECT_EQ(merkunit::SickPaySmallMarginTop, 999);
  EXPECT_EQ(merkunit::PrescriptionPrinterIndex, 1);
}

// Empty, whitespace-only, partly numeric and negative texts are refused both when saving and when
// trying a referral page.
TEST_F(PrintSettingsTest, AMarginThatIsNoNumberChangesNothingAndPrintsNothing) {
  const QByteArray file = "[Printing]\r\nrpmargo=4\r\n";
  dir_.Write("Localsets.ini", file);
  for (const char* text : {"", " ", "1a", "-1"}) {
    SCOPED_TRACE(text);
    messages_.Clear();
    TBeallitPrintDlg dlg;
    ASSERT_TRUE(dlg.FormShow());
    TypeNewValues(dlg);
    testsupport::Child<QLineEdit>(dlg, "NagyBeutTopMargoEdit")->setText(text);  // a field late in the order
    EXPECT_FALSE(dlg.OKBtnClick());
    EXPECT_FALSE(dlg.NagyBeutProbaBtnClick());
    // One message from OKBtnClick and one from NagyBeutProbaBtnClick.
    ASSERT_EQ(messages_.Messages().size(), 2u);
    EXPECT_EQ(messages_.Last().text, "A margó 0 és 999 közötti egész szám lehet (milliméterben)!");
    EXPECT_EQ(messages_.Last().caption, "Hiba!");
    EXPECT_EQ(merkunit::PrescriptionPrinterIndex, -1);  // as before the dialog
    EXPECT_EQ(merkunit::PrescriptionMarginLeft, 0);
    EXPECT_EQ(merkunit::LargeReferralMarginLeft, 0);
    // The file is byte-equal to what was written, and no job reached the printer capture.
    EXPECT_EQ(dir_.Read("Localsets.ini"), file);
    EXPECT_TRUE(capture_.Jobs().empty());
  }
}

// Every text of a prepared page stands whole in its box.
void ExpectTextsWhole(const PreparedReport& report) {
  for (const Item* item : report.Items(0))
    if (item->kind == ItemKind::Text) {
      EXPECT_LE(item->lines.size() * item->lineHeight, item->rect.height() + 0.5) << item->text.toStdString();
    }
}

TEST_F(PrintSettingsTest, ReferralTestPagesCarryTheSampleValuesAtTheTypedMargins) {
  dir_.Write("Localsets.ini", "[Printing]\r\nbeutmargo=4\r\n");
  const QByteArray file = dir_.Read("Localsets.ini");
  // A stored top margin, used to show that trying the quarter page with top 23 does not change it.
  merkunit::ReferralMarginTop = 6;
  struct Case {
    bool quarter;
    int left, top;
    bool landscape;
    int szovegLines;
  };
  const QString today = merkunit::FormatDateHu(QDate::currentDate());
  // The quarter page is tried portrait at 17/23, and the free text wraps into two lines. The half
  // page is tried landscape at 5/8, and the text wraps into three.
  for (const Case& c : {Case{true, 17, 23, false, 2}, Case{false, 5, 8, true, 3}}) {
    SCOPED_TRACE(c.quarter ? "quarter" : "half");
    TBeallitPrintDlg dlg;
    ASSERT_TRUE(dlg.FormShow());
    // Index 2 is the third captured printer, "Beutalo".
    testsupport::Child<QComboBox>(dlg, "BPrinterCombo")->setCurrentIndex(2);
    (c.quarter ? testsupport::Child<QLineEdit>(dlg, "BeutMargoEdit")
               : testsupport::Child<QLineEdit>(dlg, "NagyBeutMargoEdit"))
        ->setText(QString::number(c.left));
    (c.quarter ? testsupport::Child<QLineEdit>(dlg, "BeutTopMargoEdit")
               : testsupport::Child<QLineEdit>(dlg, "NagyBeutTopMargoEdit"))
        ->setText(QString::number(c.top));
    (c.quarter ? testsupport::Child<QCheckBox>(dlg, "BeutFekvoCheck")
               : testsupport::Child<QCheckBox>(dlg, "NagyBeutFekvoCheck"))
        ->setChecked(c.landscape);
    const std::size_t before = capture_.Jobs().size();
    (c.quarter ? testsupport::Child<QPushButton>(dlg, "BeutProbaBtn")
               : testsupport::Child<QPushButton>(dlg, "NagyBeutProbaBtn"))
        ->click();
    // Each click must produce exactly one new job.
    ASSERT_EQ(capture_.Jobs().size(), before + 1);
    const auto& job = capture_.LastJob();
    EXPECT_EQ(job.job.printerName, "Beutalo");
    // The test page prints straight away, without a print dialog, as a single copy.
    EXPECT_FALSE(job.job.dialogShown);
    EXPECT_EQ(job.job.copies, 1);
    const PreparedReport& r = job.report;
    EXPECT_EQ(r.name, c.quarter ? "frxBeutaloNegyed" : "frxBeutaloNagy");
    ASSERT_EQ(r.pages.size(), 1u);
    // The paper stays 210 by 297. Landscape is a separate page flag and does not swap the paper
    // size.
    EXPECT_EQ(r.pages[0].paper, QSizeF(210, 297));
    EXPECT_EQ(r.pages[0].landscape, c.landscape);

    // Each sample value in its box, counted from the typed margins.
    const double labelWidth = c.quarter ? 24 : 30;
    struct At {
      const char* name;
      QString text;
      double left, top;
    };
    // Offsets from the typed margins. For example, the quarter page's Neve is expected at left 17
    // + 24 = 41 and top 23 + 14 = 37, and the half page's Szuldatum at left 5 + 155 = 160 and top
    // 8 + 14 = 22.
    const At expected[] = {
        {"Neve", "Beteg Neve", labelWidth, 14},
        {"Anyja", "Beteg Anyja", labelWidth, 20},
        {"Lakcim", "Beteg lakcíme", labelWidth, 26},
        {"Szuldatum", "1999.01.01", c.quarter ? 24.0 : 155.0, c.quarter ? 32.0 : 14.0},
        {"TajErtek", "123 456 789", c.quarter ? 59.0 : 155.0, c.quarter ? 32.0 : 20.0},
        {"Antsz", "100091234", c.quarter ? 24.0 : 155.0, c.quarter ? 8.0 : 26.0},
        {"Megszolitas", "T. valamilyen szakrendelés", 0, 43},
        {"Koszonettel", "Köszönettel", 0, 90},
        {"Datum", today, 0, 102},
        {"Naplo", "Naplósz.: 005011001", 0, 108},
        {"memSurg", "Sürgős", c.quarter ? 65.0 : 160.0, 7},
    };
    for (const At& a : expected) {
      const Item* item = r.FindName(0, a.name);
      ASSERT_NE(item, nullptr) << a.name;
      EXPECT_EQ(item->text, a.text) << a.name;
      EXPECT_NEAR(item->rect.left(), c.left + a.left, 0.01) << a.name;
      EXPECT_NEAR(item->rect.top(), c.top + a.top, 0.01) << a.name;
    }
    // The free text must wrap into the line count set for the case, with the same first and last
    // line on both page sizes.
    const Item* szoveg = r.FindName(0, "Szoveg");
    ASSERT_NE(szoveg, nullptr);
    EXPECT_EQ(szoveg->lines.size(), c.szovegLines);
    EXPECT_EQ(szoveg->lines.first(), "Kérem betegem szíves szakvizsgálatát.");
    EXPECT_EQ(szoveg->lines.last(), "Jelen panaszok, th, stb.");
    // The fixed labels are searched for by text anywhere on the page, not by item name.
    for (const char* fixed : {"Orvosi Beutalás - Javaslat - Igazolás", "Név:", "Anyja neve:", "Lakcím:", "Szül.:",
                              "Taj:", "Beutaló kódja:", "pH.", "aláírás"})
      EXPECT_NE(r.FindText(fixed, 0), nullptr) << fixed;
    ExpectTextsWhole(r);
  }
  // Only the tried left margins reach the program; the file and the top margin stay.
  EXPECT_EQ(merkunit::ReferralMarginLeft, 17);
  EXPECT_EQ(merkunit::LargeReferralMarginLeft, 5);
  EXPECT_EQ(merkunit::ReferralMarginTop, 6);
  EXPECT_EQ(dir_.Read("Localsets.ini"), file);

  // No referral printer chosen: the default printer.
  TBeallitPrintDlg dlg;
  ASSERT_TRUE(dlg.FormShow());
  // A fresh dialog has no referral printer chosen. The trial still prints, with printer index -1,
  // on the printer the capture reports as "Alap".
  ASSERT_TRUE(dlg.BeutProbaBtnClick());
  EXPECT_EQ(capture_.LastJob().job.printerIndex, -1);
  EXPECT_EQ(capture_.LastJob().job.printerName, "Alap");
}

TEST_F(PrintSettingsTest, BlanksOfOtherLibrariesAreTriedThroughTheirRoutines) {
  TBeallitPrintDlg dlg;
  ASSERT_TRUE(dlg.FormShow());
  // With no routine registered, the three blank-test buttons are disabled. The referral button
  // stays enabled and carries its own tips.
  EXPECT_FALSE(testsupport::Child<QPushButton>(dlg, "RpProbaBtn")->isEnabled());
  EXPECT_FALSE(testsupport::Child<QPushButton>(dlg, "TpProbaBtn")->isEnabled());
  EXPECT_FALSE(testsupport::Child<QPushButton>(dlg, "TpKicsiProbaBtn")->isEnabled());
  EXPECT_TRUE(testsupport::Child<QPushButton>(dlg, "BeutProbaBtn")->isEnabled());
  EXPECT_EQ(testsupport::Child<QPushButton>(dlg, "BeutProbaBtn")->toolTip(), "Tesztnyomtatás");
  EXPECT_EQ(testsupport::Child<QPushButton>(dlg, "BeutProbaBtn")->statusTip(),
            "Tesztnyomtatás a jelenlegi beállításokkal");

  QStringList ran;
  // Registers a callback that takes the settings under a routine key. A dialog shown afterwards
  // enables the matching button.
  services::RegisterWith<printsettings::TPrintSettings>(servicekeys::routine::TestPrintRecept,
                                                        [&](const printsettings::TPrintSettings& values) {
                                                          // The bool argument is formatted as 1 or 0, so the
                                                          // expected text is "recept 1 1".
                                                          ran << QString("recept %1 %2").arg(values.prescriptionLeft).arg(values.twoTrays);
                                                        });
  services::RegisterWith<printsettings::TPrintSettings>(servicekeys::routine::TestPrintTPKicsi,
                                                        [&](const printsettings::TPrintSettings& values) {
                                                          ran << QString("kicsi %1").arg(values.sickPaySmallTop);
                                                        });
  // A new dialog is needed because the buttons are enabled from the routines registered when
  // FormShow runs.
  TBeallitPrintDlg withRoutines;
  ASSERT_TRUE(withRoutines.FormShow());
  EXPECT_TRUE(testsupport::Child<QPushButton>(withRoutines, "RpProbaBtn")->isEnabled());
  // Nothing is registered for the full-size sick-pay blank, so its button stays disabled.
  EXPECT_FALSE(testsupport::Child<QPushButton>(withRoutines, "TpProbaBtn")->isEnabled());
  EXPECT_TRUE(testsupport::Child<QPushButton>(withRoutines, "TpKicsiProbaBtn")->isEnabled());
  TypeNewValues(withRoutines);
  testsupport::Child<QPushButton>(withRoutines, "RpProbaBtn")->click();
  testsupport::Child<QPushButton>(withRoutines, "TpKicsiProbaBtn")->click();
  // The callbacks receive the values typed in the fields: left margin 1, two trays, and top margin
  // 999.
  EXPECT_EQ(ran, QStringList({"recept 1 1", "kicsi 999"}));
  // Trying stores nothing.
  EXPECT_EQ(merkunit::PrescriptionMarginLeft, 0);
}

// A stand-in for the real blanks: every variable and object the fills reach.
const char* const kBlankLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="frxProba" font="Arial" size="9">
  <page name="RpPage" paper="A4" margins="3 0 10 10">
    <band kind="title" name="T1" height="120">
      <text name="Orvos" left="0" top="0" width="90" height="5">[orvos]|[tel]|[kod]</text>
      <text name="Nev" left="0" top="6" width="90" height="5">[név]|[szüldátum]|[taj]|[bno]|[kgyig]</text>
      <text name="Datum" left="0" top="12" width="90" height="5">[dátum]|[kgyérv]|[javpecsét]|[napló]</text>
      <text name="Jelek" left="0" top="18" width="90" height="5">[norm][HM][kgy][üzemi][emelt][kiemelt][teljes][nemhely]-[egyedi]|[ellátva]</text>
      <rich name="Rich1" left="0" top="30" width="90" height="30"></rich>
      <barcode name="BarCode1" left="0" top="70" width="90" height="12" type="code128"/>
    </band>
  </page>
  <page name="Page1" paper="A4" margins="10">
    <band kind="title" name="T2" height="40">
      <text name="Nagy" left="0" top="0" width="190" height="5">[betegnev]|[G9]|[I4]|[T1]|[nszbetu]|[pecsetszam]</text>
      <text name="Kicsi" left="0" top="6" width="190" height="5">[S1][S2][S3][S4]|[kkbaltolev]|[kkjobbignap]|[gyhelyhojobb]|[kornapbal]</text>
    </band>
  </page>
</report>
)";

TEST_F(PrintSettingsTest, TestFillsOfThePrescriptionAndSickPayBlanks) {
  merkunit::CurrentDoctorName = "Dr. Minta Mária";
  merkunit::OperatorPhone = "555";
  merkunit::ProviderCode = "1234567";
  printsettings::TPrintSettings s;
  s.prescriptionLeft = 12;
  s.prescriptionTop = 4;
  s.sickPayLeft = 21;
  s.sickPaySmallTop = 9;
  // All four combinations of two trays and doctor header are checked.
  for (const bool twoTrays : {false, true}) {
    for (const bool header : {false, true}) {
      s.twoTrays = twoTrays;
      s.doctorHeader = header;
      // A fresh report is built in each pass so the fill is applied to it only once.
      auto report = Report::FromXml(kBlankLayout);
      testprints::FillPrescriptionTest(*report, s);
      // The second page is hidden so the prepared report holds only the prescription page.
      report->GetPage("Page1").visible = false;
      const PreparedReport r = report->Prepare();
      ASSERT_EQ(r.pages.size(), 1u);
      // With two trays the prescription paper is 247 high instead of 297.
      EXPECT_EQ(r.pages[0].paper, QSizeF(210, twoTrays ? 247 : 297));
      EXPECT_NEAR(r.FindName(0, "Nev")->rect.left(), 12, 0.01);
      // The fill replaces the layout's page margins with the settings. The left edge is 12 + item
      // left 0 = 12, and the top is 4 + item top 6 = 10.
      EXPECT_NEAR(r.FindName(0, "Nev")->rect.top(), 4 + 6, 0.01);
      // Without the doctor header, the three doctor variables fill empty and only the separators
      // remain.
      EXPECT_EQ(r.FindName(0, "Orvos")->text, header ? "Dr. Minta Mária|Tel: 555|Azonosító: 1234567" : "||");
    }
  }
  // The last loop pass left twoTrays and doctorHeader true in s. Here both pages stay visible, and
  // only page 0 is checked.
  auto report = Report::FromXml(kBlankLayout);
  testprints::FillPrescriptionTest(*report, s);
  const PreparedReport r = report->Prepare();
  EXPECT_EQ(r.FindName(0, "Nev")->text, "Beteg Neve|1999.01.01|123 456 789|U9990|123456789");
  EXPECT_EQ(r.FindName(0, "Datum")->text,
            merkunit::FormatDateHu(QDate::currentDate()) + "|2010.01.01|12345|012121001 ");
  // The eight flag variables each fill as X, and the egyedi variable stays empty.
  EXPECT_EQ(r.FindName(0, "Jelek")->text, "XXXXXXXX-|Ellátva: ");
  EXPECT_EQ(r.FindName(0, "BarCode1")->text, "0123456789012345678901234567890123456789123");
  EXPECT_EQ(r.FindName(0, "Rich1")->text,
            "Gyógyszer neve gyógyszer neve gyógyszer neve gyógyszer neve 10x\nScat. orig. No I (unum)\n\nsignatura");
  // The rich text keeps its formatting: its HTML must contain underline.
  EXPECT_TRUE(r.FindName(0, "Rich1")->html.contains("underline"));

  auto sickPay = Report::FromXml(kBlankLayout);
  // Only the sick-pay page is prepared, so it is page 0 in every check below.
  sickPay->GetPage("RpPage").visible = false;
  testprints::FillSickPayLargeTest(*sickPay, s);
  PreparedReport large = sickPay->Prepare();
  EXPECT_EQ(large.FindName(0, "Nagy")->text, "betegnév|9|4|1|Háromszázhatvanöt|12345");
  // The item's left edge equals the large sick-pay left margin 21, because the item's own left is
  // 0.
  EXPECT_NEAR(large.FindName(0, "Nagy")->rect.left(), 21, 0.01);
  // The small fill runs on the same report after the large one, and the report is prepared again.
  // The Kicsi top must be 9 + 6 = 15.
  testprints::FillSickPaySmallTest(*sickPay, s);
  const PreparedReport small = sickPay->Prepare();
  EXPECT_EQ(small.FindName(0, "Kicsi")->text, "1982|1992|19|04|18");
  EXPECT_NEAR(small.FindName(0, "Kicsi")->rect.top(), 9 + 6, 0.01);
}

}  // namespace
