// The printed referral, lab request and certificate: the prepared pages of each layout, and the
// dialog's two print buttons inside an open visit (the print-only question, what is stored, the
// printer, the margins of each size, a serial that is no number).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <memory>

#include "certificates/certfixture.h"
#include "certificates/referral/beutalodlg.h"
#include "certificates/referral/referralprintout.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/visitcontext.h"

namespace referralprintout_test {

using platform::report::PreparedReport;
using referralprintout::Size;
using referralrules::DocumentKind;
using testsupport::Child;
using testsupport::S;

// Looks the name up through FindName with 0 and throws logic_error naming the item when it is
// absent, so a missing item fails the test with a readable message instead of dereferencing null.
const platform::report::Item& Item(const PreparedReport& r, const char* name) {
  const platform::report::Item* item = r.FindName(0, QString::fromLatin1(name));
  if (!item) throw std::logic_error(std::string("no printed item ") + name);
  return *item;
}
// Used where an item may be left off a layout, such as the practice lines or the tick box on a
// certificate, so its absence can be checked without throwing.
bool Printed(const PreparedReport& r, const char* name) { return r.FindName(0, QString::fromLatin1(name)) != nullptr; }

// The printed lines of a text that are not empty.
QStringList Lines(const PreparedReport& r, const char* name) {
  // An absent item yields an empty list rather than an exception, so a test can expect no lines
  // for Bno, Szoveg2 or Surgos.
  if (!Printed(r, name)) return {};
  QStringList lines = Item(r, name).lines;
  // Empty strings are dropped so the counts and comparisons below see only the filled lines of a
  // text item.
  lines.removeAll(QString());
  return lines;
}

// The top left corner of what the page prints: the margins, as every form starts at its corner.
QPointF Corner(const PreparedReport& r) {
  // The start value only has to exceed every item's left and top edge; the loop then keeps the
  // smallest left and smallest top over all items, so with margins 7 and 9 the result is (7, 9).
  QPointF corner(1000, 1000);
  for (const platform::report::Item* item : r.Items(0))
    corner = QPointF(std::min(corner.x(), item->rect.left()), std::min(corner.y(), item->rect.top()));
  return corner;
}

// Gives "Vizsgálat 1" up to "Vizsgálat count" in order; a count of 0 gives an empty list, which
// the referral test relies on.
QStringList TestNames(int count) {
  QStringList names;
  for (int i = 1; i <= count; ++i) names << QStringLiteral("Vizsgálat %1").arg(i);
  return names;
}

// A complete lab request that the tests copy and then change field by field; only the size and the
// number of tests vary.
referralprintout::Letter LabRequest(Size size, int tests) {
  referralprintout::Letter l;
  l.kind = DocumentKind::LabRequest;
  l.size = size;
  l.patient = {S("Kovács Éva"), "1961.04.09", "123 456 788", S("1011 Budapest, Fő utca 1."), S("Szabó Ilona")};
  l.date = QDate(2024, 3, 5);
  l.journalNumber = "0305A003";
  l.addressee = S("Központi Labor");
  l.institutionCode = "010125000";
  l.tests = TestNames(tests);
  l.bnoCode = "E1190";
  l.bnoName = S("Nem-inzulin-dependens diabetes");
  return l;
}

// The small form holds 15 tests in the left column and the large one 25, and any test past that
// limit moves to the right column. For example, 16 tests on the small form give 15 on the left,
// ending with "Vizsgálat 15", and one on the right.
TEST(ReferralPrintout, TestsFillTheLeftColumnUpToTheLimitOfTheSize) {
  struct Case {
    Size size;
    int tests;
    const char* layout;
    int left;
    int right;
  };
  for (const Case& c : {Case{Size::Small, 16, "frxBeutKicsi", 15, 1}, Case{Size::Small, 15, "frxBeutKicsi", 15, 0},
                        Case{Size::Large, 25, "frxBeutNagy", 25, 0}, Case{Size::Large, 26, "frxBeutNagy", 25, 1}}) {
    SCOPED_TRACE(c.tests);
    const PreparedReport r = referralprintout::PrepareBeutalo(LabRequest(c.size, c.tests), {});
    EXPECT_EQ(r.name, c.layout);
    // Every case, including the overflowing ones, must still fit on a single page.
    ASSERT_EQ(r.pages.size(), 1u);
    const QStringList left = Lines(r, "Szoveg"), right = Lines(r, "Szoveg2");
    ASSERT_EQ(left.size(), c.left);
    EXPECT_EQ(left.first(), S("Vizsgálat 1"));
    EXPECT_EQ(left.last(), S("Vizsgálat %1").arg(c.left));
    EXPECT_EQ(right.size(), c.right);
    if (c.right) {
      // The right column continues the numbering where the left one stops, for example with
      // "Vizsgálat 26" for 26 tests on the large form.
      EXPECT_EQ(right.first(), S("Vizsgálat %1").arg(c.left + 1));
    }
  }
}

TEST(ReferralPrintout, TheUrgencyTextsOfEachKind) {
  // The three fields appear in this order in the urgency 1 text: after the journal label, before
  // "napja", and after "TP. BNO:".
  const openvisit::SickPayCase sickPay{"27", "12", "J0190"};
  struct Case {
    DocumentKind kind;
    int urgency;
    const char* text;
  };
  for (const Case& c : {
           // Urgency 0 gives an empty text, and 2 gives the same single line for both kinds.
           // Urgency 1 gives two parts joined by \r, and only the label before "27" differs
           // between a referral and a lab request.
           Case{DocumentKind::Referral, 0, ""},
           Case{DocumentKind::Referral, 1,
                "Sürgős keresőképtelenség miatt\rTP. napló: 27  K.képtelen: 12 napja  TP. BNO: J0190"},
           Case{DocumentKind::Referral, 2, "Sürgős orvosszakmai okból"},
           Case{DocumentKind::LabRequest, 0, ""},
           Case{DocumentKind::LabRequest, 1,
                "Sürgős keresőképtelenség miatt\rTáppénzes napló: 27  K.képtelen: 12 napja  TP. BNO: J0190"},
           Case{DocumentKind::LabRequest, 2, "Sürgős orvosszakmai okból"},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(referralprintout::UrgencyText(c.kind, c.urgency, sickPay), S(c.text));
  }
  // The form prints it in two lines above the addressee.
  referralprintout::Letter l = LabRequest(Size::Small, 1);
  l.urgency = 1;
  l.sickPay = sickPay;
  // With urgency 1 the \r in the text splits into the two printed lines of Surgos.
  const PreparedReport r = referralprintout::PrepareBeutalo(l, {});
  EXPECT_EQ(Lines(r, "Surgos"),
            QStringList({S("Sürgős keresőképtelenség miatt"), S("Táppénzes napló: 27  K.képtelen: 12 napja  TP. BNO: J0190")}));
  // The addressee's top edge must be at or below the bottom of the urgency text.
  EXPECT_GE(Item(r, "Megszolitas").rect.top(), Item(r, "Surgos").rect.bottom());
}

TEST(ReferralPrintout, EveryVariableOfTheReferralAndTheCertificate) {
  referralprintout::Letter l = LabRequest(Size::Large, 0);
  l.kind = DocumentKind::Referral;
  l.tests.clear();
  l.letter = S("Kérem betegem felvételét.\nDg: I10H0");
  l.addressee = S("Városi Kórház Belgyógyászat");
  l.institutionCode = "010110100";
  l.territorial = false;
  l.practice = {S("Dr. Minta Praxis Bt."), S("1011 Budapest, Fő utca 2."), "06-1-234-5678", "12345678"};
  const PreparedReport r = referralprintout::PrepareBeutalo(l, {});
  EXPECT_EQ(Item(r, "Praxisnev").text, S("Dr. Minta Praxis Bt."));
  EXPECT_EQ(Item(r, "Praxiscim").text, S("1011 Budapest, Fő utca 2.  Tel.: 06-1-234-5678"));
  EXPECT_EQ(Item(r, "Antsz").text, "12345678");
  EXPECT_EQ(Item(r, "Neve").text, S("Kovács Éva"));
  EXPECT_EQ(Item(r, "Anyja").text, S("Szabó Ilona"));
  EXPECT_EQ(Item(r, "TajText").text, "123 456 788");
  // The letter's journal number "0305A003" prints with a leading 0 after the label.
  EXPECT_EQ(Item(r, "Naplo").text, S("Naplósz.: 00305A003"));
  EXPECT_EQ(Item(r, "Megszolitas").text, S("T. Városi Kórház Belgyógyászat (010110100)"));
  EXPECT_EQ(Item(r, "Datum").text, "2024.03.05");
  // The \n in the letter text breaks it into two printed lines.
  EXPECT_EQ(Lines(r, "Szoveg"), QStringList({S("Kérem betegem felvételét."), "Dg: I10H0"}));
  // No diagnosis line, no second column, no urgency; the box as the dialog's tick says.
  EXPECT_EQ(Lines(r, "Bno"), QStringList());
  EXPECT_EQ(Lines(r, "Szoveg2"), QStringList());
  EXPECT_EQ(Lines(r, "Surgos"), QStringList());
  ASSERT_TRUE(Printed(r, "CheckTEK"));
  // The box is still printed but stays unticked because territorial is false. The lab request
  // below leaves territorial unset, and its box prints ticked.
  EXPECT_FALSE(Item(r, "CheckTEK").checked);
  EXPECT_EQ(Item(r, "TEKtxt").text, S("területi ellátási kötelezettség"));

  // A lab request names its diagnosis; the small form has no practice lines.
  const PreparedReport lab = referralprintout::PrepareBeutalo(LabRequest(Size::Small, 2), {});
  EXPECT_EQ(Item(lab, "Bno").text, S("BNO: E1190 Nem-inzulin-dependens diabetes"));
  EXPECT_TRUE(Item(lab, "CheckTEK").checked);
  EXPECT_FALSE(Printed(lab, "Praxisnev"));

  // A certificate is built from the size, the patient, the date and the text. Small selects
  // frxIgazolas and Large selects frxIgnagy.
  const referralprintout::Certificate c{Size::Small, l.patient, QDate(2024, 3, 6), S("Nevezett iskolába járhat.")};
  const PreparedReport cert = referralprintout::PrepareIgazolas(c, {});
  EXPECT_EQ(cert.name, "frxIgazolas");
  EXPECT_EQ(cert.FindText(S("Orvosi Igazolás"))->name, "Cim");
  EXPECT_EQ(Item(cert, "Szoveg").text, S("Nevezett iskolába járhat."));
  EXPECT_EQ(Item(cert, "Datum").text, "2024.03.06");
  EXPECT_EQ(Item(cert, "Lakcim").text, S("1011 Budapest, Fő utca 1."));
  // None of these items appears on the certificate layout.
  for (const char* absent : {"Naplo", "Anyja", "Antsz", "CheckTEK"}) EXPECT_FALSE(Printed(cert, absent)) << absent;
  EXPECT_EQ(referralprintout::PrepareIgazolas({Size::Large, l.patient, c.date, c.text}, {}).name, "frxIgnagy");
}

// ---- The dialog's print buttons --------------------------------------------------------------

class ReferralPrinting : public certtest::CertificateFixture {
 protected:
  // Opens a visit on 2024-03-05 with serial 3, journal number "1234" and rendelId 77. The margins
  // and orientation differ between the two sizes, 7/9 portrait for small and 17/19 landscape for
  // large, so each test can tell which set a print used.
  void SetUp() override {
    CertificateFixture::SetUp();
    AddCurrentPatient();
    visit_ = std::make_unique<testsupport::OpenVisitContext>(testsupport::VisitValues{
        .date = QDate(2024, 3, 5), .serial = 3, .naploszam = "1234", .rendelId = 77});
    merkunit::JournalVolume = "A";
    merkunit::ReferralPrinterIndex = 2;
    merkunit::ReferralMarginLeft = 7;
    merkunit::ReferralMarginTop = 9;
    merkunit::ReferralLandscape = false;
    merkunit::LargeReferralMarginLeft = 17;
    merkunit::LargeReferralMarginTop = 19;
    merkunit::LargeReferralLandscape = true;
    form_ = std::make_unique<TBeutaloDlg>();
    form_->FormShow();
    form_->show();
  }
  // The form is destroyed before the visit context, and the shared globals are put back to zero
  // and false so later tests start from defaults.
  void TearDown() override {
    form_.reset();
    visit_.reset();
    merkunit::ReferralPrinterIndex = 0;
    merkunit::ReferralMarginLeft = merkunit::ReferralMarginTop = 0;
    merkunit::LargeReferralMarginLeft = merkunit::LargeReferralMarginTop = 0;
    merkunit::LargeReferralLandscape = false;
    CertificateFixture::TearDown();
  }
  template <class W>
  W* W_(const char* name) {
    return Child<W>(form_, QString::fromLatin1(name));
  }
  // Fills the referral page; the letter text, code and addressee are what the printed Megszolitas
  // and Szoveg show.
  void FillReferral() {
    W_<QLineEdit>("IntkodEditBeut")->setText("010110100");
    W_<QLineEdit>("CelEdit")->setText(S("Városi Kórház"));
    W_<QComboBox>("BnoEditBeut")->setEditText("I10H0");
    W_<QComboBox>("EszkozComboBeut")->setCurrentIndex(2);
    W_<QPlainTextEdit>("BeutMemo")->setPlainText(S("Kérem betegem felvételét."));
  }
  void TickLab(std::initializer_list<int> ids) {
    platform::ui::GridModel* m = W_<platform::ui::DataGrid>("LaborGrid")->Model();
    // Each id is located in the idLab column, and that row's first cell is ticked through the
    // check-state role.
    for (int id : ids) m->setData(m->index(m->Find("idLab", id), 0), Qt::Checked, Qt::CheckStateRole);
  }
  // Counts stored referrals, lab requests and certificates alike.
  int Stored() { return Rows("SELECT COUNT(*) FROM beutalo").first().toInt(); }

  std::unique_ptr<testsupport::OpenVisitContext> visit_;
  testsupport::MessageScript messages_;
  testsupport::ReportCapture capture_;
  std::unique_ptr<TBeutaloDlg> form_;
};

TEST_F(ReferralPrinting, PrintOnlyAsksFirstAndStoresNothing) {
  FillReferral();
  messages_.No();
  // Answering No to the print-only question makes PrintBtClick return false with nothing sent to
  // the printer.
  EXPECT_FALSE(form_->PrintBtClick(true));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text,
            S("Mentés nélkül a beutalás nem tárolódik a rendelési lapon és nem jelenik meg a statisztikákban sem.\r"
              " Biztos, hogy nem szeretné mindezt elmenteni?"));
  EXPECT_EQ(messages_.Last().caption, S("Nyomtatás mentés nélkül?"));
  EXPECT_TRUE(capture_.Jobs().empty());

  messages_.Yes();
  messages_.SetCtrlHeld(true);
  // With Yes and Ctrl held, the job goes to printer index 2 and the printer dialog is shown once.
  EXPECT_TRUE(form_->PrintBtClick(true));
  ASSERT_EQ(capture_.Jobs().size(), 1u);
  const testsupport::ReportCapture::Printed& job = capture_.LastJob();
  EXPECT_EQ(job.job.printerIndex, 2);
  EXPECT_EQ(capture_.DialogsShown(), 1);  // Ctrl held: the printer dialog
  EXPECT_EQ(job.report.name, "frxBeutKicsi");
  // The printed number matches the visit's date 0305, JournalVolume "A" and serial 3, not the
  // naploszam "1234".
  EXPECT_EQ(Item(job.report, "Naplo").text, S("Naplósz.: 00305A003"));
  EXPECT_EQ(Item(job.report, "Megszolitas").text, S("T. Városi Kórház (010110100)"));
  // Printing without saving leaves no row, and the visit is not marked as having a referral.
  EXPECT_EQ(Stored(), 0);
  EXPECT_FALSE(openvisit::Current().referralMade);

  messages_.Yes();
  messages_.SetCtrlHeld(false);
  EXPECT_TRUE(form_->PrintBtClick(true));
  // Without Ctrl the dialog count stays at 1, so only a held Ctrl opens the printer dialog.
  EXPECT_EQ(capture_.DialogsShown(), 1);
}

TEST_F(ReferralPrinting, SaveAndPrintStoresThenPrintsTheLabRequestWithoutAsking) {
  W_<QTabWidget>("PageControl1")->setCurrentIndex(1);
  W_<QComboBox>("MeretLab")->setCurrentIndex(1);
  W_<QLineEdit>("IntkodEditLabor")->setText("010125000");
  W_<QComboBox>("BnoEditLabor")->setEditText("X9999");
  W_<QComboBox>("EszkozComboLabor")->setCurrentIndex(3);
  TickLab({16, 2, 12});
  messages_.Clear();  // the code was looked up as it was typed
  // The save-and-print button on the lab page passes without the print-only question, which would
  // otherwise appear among the messages.
  ASSERT_TRUE(form_->MentPrintBtnClick(true));
  // SZOVEG holds the ticked ids in ascending order, "2,12,16", regardless of the ticking order
  // {16, 2, 12}. The lab page stores tipus 1, just as the certificate page stores 2.
  EXPECT_EQ(Rows("SELECT SZOVEG, tipus FROM beutalo"), QStringList({"2,12,16|1"}));
  EXPECT_TRUE(openvisit::Current().referralMade);
  // The unknown code was said once, and prints "-" as its name.
  EXPECT_EQ(messages_.Texts(), QStringList({S("Hibás BNO kód!")}));
  ASSERT_EQ(capture_.Jobs().size(), 1u);
  const PreparedReport& r = capture_.LastJob().report;
  EXPECT_EQ(r.name, "frxBeutNagy");
  // The printed test names follow the same order as the stored ids 2, 12, 16.
  EXPECT_EQ(Lines(r, "Szoveg"), QStringList({S("Kálium"), S("Vércukor"), "TSH"}));
  EXPECT_EQ(Item(r, "Bno").text, "BNO: X9999 -");
}

TEST_F(ReferralPrinting, EachSizeTakesItsOwnMarginsAndOrientation) {
  struct Case {
    int page;
    const char* size;
    int index;
    const char* layout;
    QPointF margins;
    bool landscape;
  };
  // Both size combos share the same two margin settings: index 0 takes the small values and
  // portrait, and index 1 takes the large values and landscape.
  for (const Case& c : {Case{0, "Meretvalaszto", 0, "frxBeutKicsi", {7, 9}, false},
                        Case{0, "Meretvalaszto", 1, "frxBeutNagy", {17, 19}, true},
                        Case{2, "MeretvalasztoIg", 0, "frxIgazolas", {7, 9}, false},
                        Case{2, "MeretvalasztoIg", 1, "frxIgnagy", {17, 19}, true}}) {
    SCOPED_TRACE(c.layout);
    // The pages are filled again on each pass, and the print-only button answered Yes stores
    // nothing, so Stored is still 0 after all four prints.
    FillReferral();
    W_<QTabWidget>("PageControl1")->setCurrentIndex(c.page);
    W_<QComboBox>(c.size)->setCurrentIndex(c.index);
    messages_.Yes();
    ASSERT_TRUE(form_->PrintBtClick(true));
    const PreparedReport& r = capture_.LastJob().report;
    EXPECT_EQ(r.name, c.layout);
    EXPECT_EQ(r.pages[0].landscape, c.landscape);
    // The corner must equal the configured margins exactly, since each layout starts its items at
    // its own corner.
    EXPECT_EQ(Corner(r), c.margins);
  }
  EXPECT_EQ(Stored(), 0);
}

TEST_F(ReferralPrinting, ASerialThatIsNoNumberIsRefusedAndNothingIsPrintedOrStored) {
  // "3a" is not a number, so both buttons below must refuse before anything is printed or stored.
  visit_->Edit().serialText = "3a";
  FillReferral();
  messages_.Yes();
  EXPECT_FALSE(form_->PrintBtClick(true));
  EXPECT_EQ(messages_.Last().text, S("A vizit sorszáma nem szám, a beutalót nem lehet kinyomtatni!"));
  EXPECT_FALSE(form_->MentPrintBtnClick(true));
  EXPECT_EQ(messages_.Last().text, S("A vizit sorszáma nem szám, a beutalót nem lehet kinyomtatni!"));
  EXPECT_TRUE(capture_.Jobs().empty());
  EXPECT_EQ(Stored(), 0);
  EXPECT_FALSE(openvisit::Current().referralMade);
  // A certificate prints no journal number, so its serial does not matter.
  W_<QTabWidget>("PageControl1")->setCurrentIndex(2);
  // The certificate is both stored and printed, giving one row and one job.
  EXPECT_TRUE(form_->MentPrintBtnClick(true));
  EXPECT_EQ(capture_.Jobs().size(), 1u);
  EXPECT_EQ(Stored(), 1);
}

}  // namespace referralprintout_test
