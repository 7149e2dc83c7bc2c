// The data module's four printouts and the blank consent form: their prepared pages, the
// printer they go to, and a PDF of each.
#include <gtest/gtest.h>

#include <QPdfDocument>
#include <QSpinBox>
#include <QTemporaryDir>

#include "core/printouts/adatkeznyilatkdlg.h"
#include "core/printouts/adatokprintouts.h"
#include "core/merkunit.h"
#include "platform/report/measure.h"
#include "platform/report/output.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"

using namespace platform::report;

namespace {

// Each test may change the globals ListPrinterIndex and CurrentDoctorName, so SetUp keeps their
// values and TearDown puts them back; without this a printer index or doctor name set in one test
// would carry into the next.
class CorePrintouts : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPrinter_ = merkunit::ListPrinterIndex;
    savedDoctor_ = merkunit::CurrentDoctorName;
  }
  void TearDown() override {
    merkunit::ListPrinterIndex = savedPrinter_;
    merkunit::CurrentDoctorName = savedDoctor_;
  }

  testsupport::MessageScript script_;
  // The capture is given three printer names and a default, and the tests show how an index maps
  // onto them: 0 gives "Lista", 1 gives "Recept" and -1 gives "Alap", the default used when the
  // index is negative.
  testsupport::ReportCapture capture_{{"Lista", "Recept", "Beutalo"}, "Alap"};

 private:
  int savedPrinter_ = 0;
  QString savedDoctor_;
};

// Counts the items on one page whose text equals the given text exactly; each match adds the
// bool's value of 1, so partial matches count nothing.
int Count(const PreparedReport& report, int page, const QString& text) {
  int n = 0;
  for (const Item* item : report.Items(page)) n += item->text == text;
  return n;
}

// Every object stays inside the page's margins and no fixed text is cut off by its box.
void ExpectFitsPage(const PreparedReport& report, double margin) {
  // The allowed area is the page shrunk by the margin on each side; for an A4 page of 210 by 297
  // with margin 20 this is x from 20 to 190 and y from 20 to 277.
  for (int p = 0; p < static_cast<int>(report.pages.size()); ++p) {
    const QRectF area = QRectF(QPointF(), report.pages[p].Size()).adjusted(margin, margin,
                                                                           -margin, -margin);
    for (const Item* item : report.Items(p)) {
      // The 0.01 widening lets an item whose edge lies on the margin pass despite floating-point
      // rounding in the layout.
      const QRectF inside = area.adjusted(-0.01, -0.01, 0.01, 0.01);
      EXPECT_TRUE(inside.contains(item->rect.topLeft()) &&
                  inside.contains(item->rect.bottomRight()))
          << report.name.toStdString() << " " << item->name.toStdString();
      if (item->kind == ItemKind::Rich) {
        // Rich text is measured again at the box's own width; a box shorter than that height would
        // clip its last lines.
        EXPECT_LE(RichHeight(item->html, item->font, item->rect.width()), item->rect.height())
            << report.name.toStdString() << " page " << p + 1;
      }
      if (item->kind == ItemKind::Text) {
        // Plain text must fit its wrapped lines times the line height, with half a unit of slack;
        // for example, 3 lines of 5.0 need a box of at least 14.5.
        EXPECT_LE(item->lines.size() * item->lineHeight, item->rect.height() + 0.5)
            << report.name.toStdString() << " " << item->text.toStdString();
      }
    }
  }
}


TEST_F(CorePrintouts, LayoutsLoadFromTheCompiledInResources) {
  for (const char* name : {"frxOltasMegtagadas", "frxOjoterossz", "frxLyssaUtmutato",
                           "frxLyssaGyanu", "frxAdatkezel_nyilatkozat"}) {
    auto report = adatokprintouts::LoadLayout(name);
    EXPECT_EQ(report->name, name);
    EXPECT_FALSE(report->pages.empty()) << name;
  }
  // A name with no layout among the resources throws rather than returning an empty report.
  EXPECT_THROW(adatokprintouts::LoadLayout("frxNincs"), std::runtime_error);
}

TEST_F(CorePrintouts, RefusalCarriesTheDoctorOnTheThirdLineAndTheDate) {
  const PreparedReport report = adatokprintouts::PrepareOltasMegtagadas("Dr. Kovács Anna");
  ASSERT_EQ(report.pages.size(), 1u);
  EXPECT_EQ(report.pages[0].Size(), QSizeF(210, 297));
  const Item* title = report.FindName(0, "Cim");
  EXPECT_EQ(title->text, "NYILATKOZAT");
  EXPECT_TRUE(title->font.bold());
  EXPECT_EQ(report.FindName(0, "Alcim")->text, "veszettség elleni védőoltás megtagadásáról");

  // The name stands on the dotted blank of the third line, after "kijelentem, hogy".
  const Item* doctor = report.FindName(0, "Orvosneve");
  const Item* line3 = report.FindName(0, "Sor3");
  EXPECT_EQ(doctor->text, "Dr. Kovács Anna");
  // The name's top must lie within one unit of the third line's top, and its left edge must start
  // at or past that line's right edge, so it fills the blank after the printed words.
  EXPECT_NEAR(doctor->rect.top(), line3->rect.top(), 1);
  EXPECT_GE(doctor->rect.left(), line3->rect.right());
  EXPECT_GT(report.FindName(0, "Sor3")->rect.top(), report.FindName(0, "Sor2")->rect.top());
  EXPECT_GT(report.FindName(0, "Sor2")->rect.top(), report.FindName(0, "Sor1")->rect.top());
  // The expected date is built from today's date in the same yyyy.MM.dd form, so the check does
  // not depend on which day it runs.
  EXPECT_EQ(report.FindName(0, "Datum")->text,
            "Dátum: " + QDate::currentDate().toString("yyyy.MM.dd"));
  EXPECT_EQ(report.FindName(0, "Alairas")->text, "Nyilatkozatot tevő aláírása");
  ExpectFitsPage(report, 20);

  // An empty doctor name leaves the blank empty rather than failing.
  EXPECT_EQ(adatokprintouts::PrepareOltasMegtagadas("").FindName(0, "Orvosneve")->text, "");
}

TEST_F(CorePrintouts, DirectPrintoutsGoToTheListPrinterWithoutDialog) {
  script_.SetCtrlHeld(true);  // never asks, even with Ctrl held
  merkunit::CurrentDoctorName = "Dr. Szabó Éva";
  merkunit::ListPrinterIndex = 1;
  // Even with Ctrl held no dialog appears; index 1 sends the job to "Recept" and the logged-in
  // doctor's name fills the blank.
  ASSERT_TRUE(adatokprintouts::PrintOltasMegtagadas());
  EXPECT_EQ(capture_.LastJob().job.printerName, "Recept");
  EXPECT_FALSE(capture_.LastJob().job.dialogShown);
  EXPECT_EQ(capture_.LastJob().report.FindName(0, "Orvosneve")->text, "Dr. Szabó Éva");

  merkunit::CurrentDoctorName.clear();  // nobody logged in: the blank stays empty
  merkunit::ListPrinterIndex = -1;
  // With index -1 the job falls back to the default printer "Alap".
  ASSERT_TRUE(adatokprintouts::PrintOltasMegtagadas());
  EXPECT_EQ(capture_.LastJob().job.printerName, "Alap");
  EXPECT_EQ(capture_.LastJob().report.FindName(0, "Orvosneve")->text, "");

  ASSERT_TRUE(adatokprintouts::PrintOjoterossz());
  const auto& job = capture_.LastJob();
  EXPECT_EQ(job.job.printerName, "Alap");
  EXPECT_EQ(job.job.copies, 1);
  EXPECT_EQ(job.report.name, "frxOjoterossz");
  EXPECT_NE(job.report.FindText("ÉRTESÍTÉS"), nullptr);
  EXPECT_EQ(capture_.DialogsShown(), 0);
  ExpectFitsPage(job.report, 20);
}

// Previews carry the list printer index into the request instead of printing, so no job is
// recorded.
TEST_F(CorePrintouts, RabiesGuidesOpenInThePreview) {
  merkunit::ListPrinterIndex = 2;
  adatokprintouts::PreviewLyssaUtmutato();
  adatokprintouts::PreviewLyssaGyanu();
  ASSERT_EQ(capture_.Previews().size(), 2u);
  EXPECT_TRUE(capture_.Jobs().empty());

  const auto& guide = capture_.Previews()[0];
  EXPECT_EQ(guide.report.name, "frxLyssaUtmutato");
  EXPECT_EQ(guide.report.pages.size(), 1u);
  EXPECT_TRUE(guide.request.printButton);
  EXPECT_EQ(guide.request.printerIndex, 2);
  EXPECT_EQ(guide.request.printDialog, PrinterDialog::Never);
  EXPECT_NE(guide.report.FindText("Megfigyelhető kutya"), nullptr);
  ExpectFitsPage(guide.report, 15);

  const auto& suspicion = capture_.Previews()[1];
  EXPECT_EQ(suspicion.report.name, "frxLyssaGyanu");
  ASSERT_EQ(suspicion.report.pages.size(), 3u);
  // The second argument limits the search to one page: each of the three pages is checked for its
  // own heading.
  EXPECT_NE(suspicion.report.FindText("Sebellátás", 0), nullptr);
  EXPECT_NE(suspicion.report.FindText("Jegyzőkönyv", 1), nullptr);
  EXPECT_NE(suspicion.report.FindText("Oltási rend", 2), nullptr);
  ExpectFitsPage(suspicion.report, 15);
}

// The A4 sheet holds two copies of one declaration, so every fixed text must occur exactly twice
// on page 0.
TEST_F(CorePrintouts, ConsentFormHoldsTwoBlankDeclarationsOnOneA4Sheet) {
  const PreparedReport report = adatkeznyilatkdlg::PrepareAdatkezelNyilatkozat();
  ASSERT_EQ(report.pages.size(), 1u);
  EXPECT_EQ(report.pages[0].Size(), QSizeF(210, 297));
  ExpectFitsPage(report, 10);

  const QString allow =
      "Nyilatkozom, hogy a tájékoztazást megértettem és a fenti adatkezelést engedélyezem.";
  const QString forbid =
      "Nyilatkozom, hogy a tájékoztazást megértettem és a fenti adatkezelést megtiltom.";
  for (const QString& text : {QString("NYILATKOZAT"), QString("Páciens neve:"),
                              QString("TAJ száma:"), allow, forbid, QString("Dátum: "),
                              QString("aláírás")})
    EXPECT_EQ(Count(report, 0, text), 2) << text.toStdString();

  // The second declaration repeats the first one half a sheet lower, below the parting line.
  std::vector<const Item*> titles, boxes;
  for (const Item* item : report.Items(0)) {
    if (item->text == "NYILATKOZAT") titles.push_back(item);
    if (item->kind == ItemKind::CheckBox) boxes.push_back(item);
  }
  ASSERT_EQ(titles.size(), 2u);
  // The second title sits 138.5 below the first, and the parting line is at 148.5, exactly half of
  // the 297 page height, with one title on each side of it.
  EXPECT_NEAR(titles[1]->rect.top() - titles[0]->rect.top(), 138.5, 1e-6);
  const Item* parting = report.FindName(0, "Elvalaszto");
  ASSERT_NE(parting, nullptr);
  EXPECT_NEAR(parting->rect.top(), 148.5, 1e-6);
  EXPECT_LT(titles[0]->rect.top(), 148.5);
  EXPECT_GT(titles[1]->rect.top(), 148.5);

  // Four check boxes are expected on the sheet; all are printed empty and in cross style, to be
  // marked by hand.
  ASSERT_EQ(boxes.size(), 4u);
  for (const Item* box : boxes) {
    EXPECT_FALSE(box->checked);
    EXPECT_TRUE(box->crossStyle);
  }
  // The information text names the act and the date it took effect.
  const Item* info = report.FindName(0, "Tajekoztatas");
  EXPECT_TRUE(info->text.contains("1997. évi XLVII. törvény 2011. április 1-jétől"));
  EXPECT_EQ(info->text.count('\n'), 2);  // three paragraphs
}

TEST_F(CorePrintouts, ConsentFormCopiesAreSheetsOnTheListPrinter) {
  merkunit::ListPrinterIndex = 0;
  TAdatkezNyilatkDlg dialog;
  auto* copies = testsupport::Child<QSpinBox>(dialog, "PeldanyEdit");
  EXPECT_EQ(dialog.windowTitle(), "Adatkezelési nyilatkozat nyomtatása");
  EXPECT_EQ(copies->value(), 1);
  // The spin box clamps its value: 0 becomes 1 and 100 becomes 99, so the range is 1 to 99.
  copies->setValue(0);
  EXPECT_EQ(copies->value(), 1);
  copies->setValue(100);
  EXPECT_EQ(copies->value(), 99);

  copies->setValue(3);
  // Printing accepts the dialog and sends three copies to index 0, which is "Lista", without a
  // printer dialog.
  dialog.PrintBtClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const auto& job = capture_.LastJob();
  EXPECT_EQ(job.job.printerName, "Lista");
  EXPECT_EQ(job.job.copies, 3);
  EXPECT_FALSE(job.job.dialogShown);
  EXPECT_EQ(job.Sheets(), 3);  // three sheets, six declarations
  // Each sheet holds two declarations, so 3 sheets times 2 titles gives 6.
  EXPECT_EQ(job.Sheets() * Count(job.report, 0, "NYILATKOZAT"), 6);

  // With Ctrl held the printer dialog comes first; cancelling it prints nothing.
  script_.SetCtrlHeld(true);
  // The capture is set to cancel the next printer dialog; the call returns false, one dialog was
  // shown, and the job list still holds only the earlier job.
  capture_.CancelDialog();
  EXPECT_FALSE(adatkeznyilatkdlg::PrintAdatkezelNyilatkozat(1));
  EXPECT_EQ(capture_.DialogsShown(), 1);
  EXPECT_EQ(capture_.Jobs().size(), 1u);
}

TEST_F(CorePrintouts, EachPrintoutRendersToPdf) {
  // HALVENOR_REPORT_PDF_DIR keeps the files for a look (pdftoppm -png file.pdf out).
  QTemporaryDir temp;
  const QString keep = qEnvironmentVariable("HALVENOR_REPORT_PDF_DIR");
  // Without the variable the files go to a temporary directory that is removed when the test ends.
  const QString dir = keep.isEmpty() ? temp.path() : keep;
  struct Case { QString file; PreparedReport report; int pages; QString text; } cases[] = {
      {"frxOltasMegtagadas.pdf", adatokprintouts::PrepareOltasMegtagadas("Dr. Kovács Anna"), 1,
       "Dr. Kovács Anna"},
      {"frxOjoterossz.pdf", adatokprintouts::PrepareOjoterossz(), 1, "jogviszonnyal"},
      {"frxLyssaUtmutato.pdf", adatokprintouts::PrepareLyssaUtmutato(), 1, "immunglobulin"},
      {"frxLyssaGyanu.pdf", adatokprintouts::PrepareLyssaGyanu(), 3, "Sebellátás"},
      {"frxAdatkezel_nyilatkozat.pdf", adatkeznyilatkdlg::PrepareAdatkezelNyilatkozat(), 1,
       "Páciens neve:"}};
  for (const Case& c : cases) {
    const QString path = dir + "/" + c.file;
    ASSERT_TRUE(ExportPdf(c.report, path)) << path.toStdString();
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None) << path.toStdString();
    EXPECT_EQ(pdf.pageCount(), c.pages) << c.file.toStdString();
    // Only the first page's text is searched, so each case's text must appear on page 0 of its
    // PDF.
    EXPECT_TRUE(pdf.getAllText(0).text().contains(c.text)) << c.file.toStdString();
  }
}

}  // namespace
