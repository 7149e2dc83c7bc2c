/*
 * Tests the ambulant-sheet printing code: the vital-signs text helper, PrepareAmblap for each of
 * the three layouts, and AmblapNyomtatas, which asks through a dialog before printing. The print
 * tests use a database fixture whose SetUp fills the merkunit practice name, address and printer
 * indices that the sheet and the printer choice read. Dialog answers are queued with
 * QTimer::singleShot before the blocking call, so they run inside the dialog's event loop.
 * ReportCapture and MessageScript record print jobs and messages in place of real output.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "patients/patientfixture.h"
#include "patients/visit/amblap.h"
#include "patients/visit/amblapdlg.h"
#include "platform/report/output.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"

using namespace patienttest;
using testsupport::Child;
using platform::report::PreparedReport;

namespace amblaptest {

// A visit with every field filled, so the A4 test can check each named item; other tests clear
// fields on a copy to cover the empty cases.
amblap::Visit SampleVisit() {
  amblap::Visit v;
  v.date = QDate(2024, 3, 5);
  v.arrival = QTime(9, 7);
  v.panasz = QStringLiteral("Két napja lázas");
  v.statusz = QStringLiteral("Garat belövellt");
  v.terapia = QStringLiteral("Algopyrin 3x1");
  v.megjegyzes = QStringLiteral("Sürgős");
  v.rrsyst = QStringLiteral("130");
  v.rrdiast = QStringLiteral("85");
  v.pulzus = QStringLiteral("72");
  v.diagnoses = {QStringLiteral("Heveny garatgyulladás"), QStringLiteral("Láz")};
  return v;
}

// The address here is already postal code and street joined, the same value AddAmbulant stores in
// two columns.
const amblap::Patient kPatient{QStringLiteral("Őri Ürsula"), QStringLiteral("1980.05.06"), QStringLiteral("123456788"),
                               QStringLiteral("7622 Pécs, Rákóczi út 5.")};

QString Text(const PreparedReport& r, const char* name) {
  const auto* item = r.FindName(0, QString::fromLatin1(name));
  return item ? item->text : QStringLiteral("<none>");
}

// Each present part ends with a space, so an all-empty input gives an empty string; the last case
// shows that a systolic value alone still yields the RR part with an empty diastolic slot.
TEST(AmblapTest, VitalSignsStandBeforeTheStatus) {
  struct Case {
    const char *syst, *diast, *pulse, *expected;
  } cases[] = {
      {"", "", "", ""},
      {"130", "85", "", "RR: 130/85 Hgmm "},
      {"", "", "72", "Pulzus: 72/min "},
      {"130", "85", "72", "RR: 130/85 Hgmm Pulzus: 72/min "},
      {"130", "", "", "RR: 130/ Hgmm "},
  };
  // The expected text is streamed as the failure message to tell the cases apart.
  for (const Case& c : cases)
    EXPECT_EQ(amblap::VitalSignsText(c.syst, c.diast, c.pulse), QString::fromLatin1(c.expected)) << c.expected;
}

class AmblapPrintTest : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    merkunit::OperatorName = QStringLiteral("Dr. Példa Praxis Bt.");
    merkunit::OperatorAddress = QStringLiteral("1011 Budapest, Fő utca 2.");
    // PrinterIndex returns 2 for the referral-size layout and 0 for every other layout, including
    // -1.
    merkunit::ListPrinterIndex = 0;
    merkunit::ReferralPrinterIndex = 2;
  }
  void TearDown() override {
    currentpatient::Set({});
    DatabaseFixture::TearDown();
  }
  // Answers the question from the event loop: a layout (-1 none) and Igen, or Nem; counts it.
  void Answer(bool yes, int layout = -1) {
    // Must be queued before AmblapNyomtatas is called: the lambda only runs once the modal dialog
    // spins its event loop.
    QTimer::singleShot(0, [this, yes, layout] {
      ASSERT_NE(AmblapDlg, nullptr);
      ++asked_;
      EXPECT_EQ(AmblapDlg->windowTitle(), "Nyomtatás");
      EXPECT_EQ(Child<QLabel>(AmblapDlg, "Label1")->text(), "Nyomtassunk ambuláns lapot?");
      EXPECT_EQ(AmblapDlg->ItemIndex(), -1);  // nothing preselected
      // Indexed by the layout constants, so this order must follow kA4, kReferralSize, kTwoOnA4.
      const char* const radios[] = {"A4Radio", "BeutaloRadio", "KetRadio"};
      if (layout >= 0) Child<QRadioButton>(AmblapDlg, radios[layout])->setChecked(true);
      Child<QPushButton>(AmblapDlg, yes ? "IgenBtn" : "NemBtn")->click();
    });
  }
  // Stores the postal code and street in separate columns and makes the new patient current, which
  // AmblapNyomtatas requires before it asks.
  int AddAmbulant() {
    Patient p{QStringLiteral("Őri Ürsula"), {1980, 5, 6}, QStringLiteral("123456788"), QStringLiteral("A")};
    p.irszam = QStringLiteral("7622");
    p.cim = QStringLiteral("Pécs, Rákóczi út 5.");
    const int id = int(AddPatient(Db(), p));
    testsupport::MakePatientCurrent(Db(), id);
    return id;
  }
  // Counts the dialogs that were shown, whether answered by Answer or by a hand-written handler.
  int asked_ = 0;
};

TEST_F(AmblapPrintTest, A4PageCarriesEveryFieldAndTheDeclaration) {
  const PreparedReport r = amblap::PrepareAmblap(SampleVisit(), kPatient, amblap::kA4);
  ASSERT_EQ(r.pages.size(), 1u);
  EXPECT_EQ(r.pages[0].templateName, "Page1");
  EXPECT_EQ(r.pages[0].Size(), QSizeF(210, 297));
  // A single page with two copies; the capture tests count these copies as two separate sheets.
  EXPECT_EQ(r.copies, 2);
  EXPECT_EQ(r.printMode, platform::report::PrintMode::Normal);
  EXPECT_EQ(Text(r, "PraxisNev"), "Dr. Példa Praxis Bt.");
  EXPECT_EQ(Text(r, "PraxisCim"), "1011 Budapest, Fő utca 2.");
  EXPECT_EQ(Text(r, "Nev"), "Őri Ürsula");
  EXPECT_EQ(Text(r, "Lakcim"), "7622 Pécs, Rákóczi út 5.");
  EXPECT_EQ(Text(r, "Szuldatum"), "1980.05.06");
  EXPECT_EQ(Text(r, "Taj"), "123456788");
  // Date and arrival time share one field, separated by three spaces.
  EXPECT_EQ(Text(r, "Datumido"), "2024.03.05   09:07");
  EXPECT_EQ(Text(r, "Panasz"), "Két napja lázas");
  // The status field is the vital-signs text followed directly by the examination status.
  EXPECT_EQ(Text(r, "Statusz"), "RR: 130/85 Hgmm Pulzus: 72/min Garat belövellt");
  EXPECT_EQ(Text(r, "Dg"), "Heveny garatgyulladás\nLáz");
  // Diagnoses are joined with newlines and also kept as separate lines on the item.
  EXPECT_EQ(r.FindName(0, "Dg")->lines, QStringList({"Heveny garatgyulladás", "Láz"}));
  EXPECT_EQ(Text(r, "Terapia"), "Algopyrin 3x1");
  EXPECT_EQ(Text(r, "Megjegyzes"), "Sürgős");
  const QString all = r.Texts(0).join(u'\n');
  for (const char* t : {"Ambuláns lap", "Beteg neve:", "Lakcím:", "Szül. dátum:", "TAJ:", "Dátum:", "Panasz:",
                        "Státusz:", "Diagnózis:", "Terápia:", "Megjegyzés:", "2006. évi XCVIII. törvény",
                        "Egy példányt átvettem:", "beteg", "orvos", "P.H."})
    EXPECT_TRUE(all.contains(QString::fromUtf8(t))) << t;
  // The title band, then the visit, then the declaration; everything on the one A4 page.
  EXPECT_LT(r.FindName(0, "Taj")->rect.top(), r.FindName(0, "Datumido")->rect.top());
  EXPECT_LT(r.FindName(0, "Megjegyzes")->rect.bottom(), r.FindText("2006. évi")->rect.top());
  int dotted = 0;
  for (const auto* item : r.Items(0))
    if (item->kind == platform::report::ItemKind::Line && item->lineStyle == Qt::DotLine) ++dotted;
  EXPECT_EQ(dotted, 6);  // four for other drugs, two for the signatures
}

// With rrsyst cleared but rrdiast still "85", the status starts with the pulse only, so the RR
// part depends on the systolic value.
TEST_F(AmblapPrintTest, ReferralSizeAndTwoUpLayoutsUseTheSmallPage) {
  amblap::Visit v = SampleVisit();
  v.diagnoses.clear();
  v.rrsyst.clear();
  const PreparedReport small = amblap::PrepareAmblap(v, kPatient, amblap::kReferralSize);
  ASSERT_EQ(small.pages.size(), 1u);
  EXPECT_EQ(small.pages[0].templateName, "Page2");
  EXPECT_EQ(small.pages[0].Size(), QSizeF(105, 148.5));
  EXPECT_EQ(small.printMode, platform::report::PrintMode::Normal);
  EXPECT_EQ(Text(small, "Nev2"), "Őri Ürsula");
  EXPECT_EQ(Text(small, "Statusz2"), "Pulzus: 72/min Garat belövellt");
  EXPECT_EQ(Text(small, "Dg2"), "");  // no diagnoses: an empty field
  EXPECT_TRUE(small.Texts(0).join(u'\n').contains("Egy példányt átvettem:"));
  EXPECT_EQ(small.FindText("2006. évi"), nullptr);  // no declaration on the small page
  EXPECT_EQ(amblap::PrinterIndex(amblap::kReferralSize), 2);

  const PreparedReport twoUp = amblap::PrepareAmblap(v, kPatient, amblap::kTwoOnA4);
  ASSERT_EQ(twoUp.pages.size(), 1u);
  EXPECT_EQ(twoUp.pages[0].templateName, "Page2");
  EXPECT_TRUE(twoUp.pages[0].landscape);
  // The same small page turned landscape, half of an A4 sheet: 148.5 by 105 mm.
  EXPECT_EQ(twoUp.pages[0].Size(), QSizeF(148.5, 105));
  EXPECT_EQ(twoUp.printMode, platform::report::PrintMode::Join);
  // Every item must fit inside the 105 mm landscape height, or it would spill onto the second
  // copy.
  for (const auto* item : twoUp.Items(0)) EXPECT_LE(item->rect.bottom(), 105.0) << item->text.toStdString();
  // The two copies share one A4 sheet, one below the other.
  const auto sheets = platform::report::Impose(twoUp, twoUp.copies);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].size, QSizeF(210, 297));
  ASSERT_EQ(sheets[0].placements.size(), 2u);
  EXPECT_EQ(sheets[0].placements[1].offset, QPointF(0, 105));
  EXPECT_EQ(amblap::PrinterIndex(amblap::kTwoOnA4), 0);
  EXPECT_EQ(amblap::PrinterIndex(-1), 0);
}

// The sheet count is 2 for the single-page layouts, where each copy is its own sheet, and 1 for
// the two-up layout.
TEST_F(AmblapPrintTest, TheAnswerDecidesPaperAndPrinter) {
  AddAmbulant();
  testsupport::ReportCapture capture;
  struct Case {
    int layout;
    const char* page;
    const char* printer;
    int sheets;
  } cases[] = {
      {-1, "Page1", "Lista", 2},  // Igen without a layout: the A4 page
      {amblap::kA4, "Page1", "Lista", 2},
      {amblap::kReferralSize, "Page2", "Beutalo", 2},
      {amblap::kTwoOnA4, "Page2", "Lista", 1},
  };
  for (const Case& c : cases) {
    Answer(true, c.layout);
    EXPECT_TRUE(amblap::AmblapNyomtatas(SampleVisit(), ShowAmblapDlg)) << c.layout;
    const auto& job = capture.LastJob();
    EXPECT_EQ(job.report.pages[0].templateName, c.page) << c.layout;
    EXPECT_EQ(job.job.printerName, c.printer) << c.layout;
    EXPECT_EQ(job.job.copies, 2) << c.layout;
    // The answer already picked the layout, so printing goes straight to the chosen printer
    // without a print dialog.
    EXPECT_FALSE(job.job.dialogShown) << c.layout;
    EXPECT_EQ(job.Sheets(), c.sheets) << c.layout;
  }
  EXPECT_EQ(capture.Jobs().size(), 4u);
}

// When printing fails, no job is recorded, exactly one message with the shared print-failed text
// is shown, and the call returns false.
TEST_F(AmblapPrintTest, AFailingPrinterIsSaidAndTheSheetDoesNotCountAsPrinted) {
  AddAmbulant();
  testsupport::ReportCapture capture;
  testsupport::MessageScript script;
  capture.FailPrinting();
  Answer(true, amblap::kA4);
  EXPECT_FALSE(amblap::AmblapNyomtatas(SampleVisit(), ShowAmblapDlg));
  EXPECT_TRUE(capture.Jobs().empty());
  EXPECT_EQ(script.Texts(), QStringList{QString::fromUtf8(platform::report::kPrintFailed)});
}

// Covers three ways of declining: the Nem button, Escape, and closing the window; each must return
// false and print nothing.
TEST_F(AmblapPrintTest, NoOrClosingTheQuestionPrintsNothingAndOnlyAmbulantPatientsAreAsked) {
  AddAmbulant();
  testsupport::ReportCapture capture;
  Answer(false, amblap::kA4);
  EXPECT_FALSE(amblap::AmblapNyomtatas(SampleVisit(), ShowAmblapDlg));
  // Counted by hand because Answer is not used; Escape is sent straight to the dialog.
  QTimer::singleShot(0, [this] {
    ++asked_;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(AmblapDlg, &escape);
  });
  EXPECT_FALSE(amblap::AmblapNyomtatas(SampleVisit(), ShowAmblapDlg));
  QTimer::singleShot(0, [this] {
    ++asked_;
    AmblapDlg->close();
  });
  EXPECT_FALSE(amblap::AmblapNyomtatas(SampleVisit(), ShowAmblapDlg));
  EXPECT_EQ(asked_, 3);
  EXPECT_TRUE(capture.Jobs().empty());

  // A registered patient: no question at all (a dialog would be counted and closed).
  testsupport::MakePatientCurrent(
      Db(), int(AddPatient(Db(), {QStringLiteral("Bent Béla"), {1970, 1, 2}, QStringLiteral("111111110")})));
  // A repeating zero-interval timer, not a single shot, so it would catch a dialog whenever one
  // opened and reject it, raising asked_.
  QTimer guard;
  QObject::connect(&guard, &QTimer::timeout, [this] {
    if (AmblapDlg) {
      ++asked_;
      AmblapDlg->reject();
    }
  });
  guard.start(0);
  EXPECT_FALSE(amblap::AmblapNyomtatas(SampleVisit(), ShowAmblapDlg));
  // Lets the guard fire once more after the call returns; asked_ staying at 3 shows no dialog
  // appeared.
  QApplication::processEvents();
  EXPECT_EQ(asked_, 3);
  EXPECT_TRUE(capture.Jobs().empty());
}

// The row is changed behind the current-patient cache, which still holds the old address.
TEST_F(AmblapPrintTest, TheSheetPrintsTheAddressAsStoredNowAlsoRightAfterAnEdit) {
  const int id = AddAmbulant();
  // The ambulant data were edited during the visit; the current-patient values still hold the old address.
  platform::sql::Exec(Db(), "UPDATE beteg SET Irszam='6720', CIM=' Szeged, Kárász u. 9. ', NEV='Őri Ürsula Éva' WHERE betegID=?",
                      {id});
  EXPECT_EQ(currentpatient::Get().CurrentPatientAddress, "7622 Pécs, Rákóczi út 5.");
  testsupport::ReportCapture capture;
  Answer(true, amblap::kA4);
  ASSERT_TRUE(amblap::AmblapNyomtatas(SampleVisit(), ShowAmblapDlg));
  const PreparedReport& printed = capture.LastJob().report;
  // The stored address ' Szeged, Kárász u. 9. ' is trimmed and joined after the postal code with
  // one space.
  EXPECT_EQ(Text(printed, "Lakcim"), "6720 Szeged, Kárász u. 9.");
  EXPECT_EQ(Text(printed, "Nev"), "Őri Ürsula Éva");
  EXPECT_EQ(Text(printed, "Taj"), "123456788");
  EXPECT_EQ(Text(printed, "Szuldatum"), "1980.05.06");
  // Without a stored row the current-patient values are printed.
  const amblap::Patient fallback = amblap::CurrentPatient(Db(), id + 1000);
  EXPECT_EQ(fallback.address, "7622 Pécs, Rákóczi út 5.");
  EXPECT_EQ(fallback.name, "Őri Ürsula");
}

}  // namespace amblaptest
