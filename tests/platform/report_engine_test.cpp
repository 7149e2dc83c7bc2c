// The report engine on small layouts, one feature at a time.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <QApplication>
#include <QLabel>
#include <QPdfDocument>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "platform/codepage.h"
#include "platform/privatefile.h"
#include "platform/report/lineprinter.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "support/database.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"

using namespace platform::report;

namespace {

// Builds a one-page report named "teszt" whose page is called "Page1" from an XML string. The
// three pieces go in with a single multi-argument arg call, so a "%1" inside a band's text is not
// substituted again. The second argument to FromXml is the name that layout errors start with, as
// in "x.xml:3:" further down.
std::unique_ptr<Report> Layout(const QString& pageBody, const QString& pageAttrs = {},
                               const QString& reportAttrs = {}) {
  return Report::FromXml(QStringLiteral("<report name=\"teszt\" %1><page name=\"Page1\" %2>%3"
                                        "</page></report>")
                             .arg(reportAttrs, pageAttrs, pageBody),
                         QStringLiteral("teszt"));
}

// Share of dark pixels inside a rectangle (mm) of a page rendered at 150 dpi.
double Darkness(const PreparedReport& prepared, int page, const QRectF& mm) {
  // Renders the page at 150 dpi and turns millimetres into pixels with s ≈ 5.906 px/mm, rounding
  // each edge. For example, QRectF(2.5, 16.5, 1, 1) covers x 15..20 and y 97..102, which is 36
  // pixels. A pixel counts as dark when its gray value is below 128.
  const QImage image = RenderPageImage(prepared, page, 150);
  const double s = 150 / 25.4;
  int dark = 0, all = 0;
  for (int y = qRound(mm.top() * s); y < qRound(mm.bottom() * s); ++y)
    for (int x = qRound(mm.left() * s); x < qRound(mm.right() * s); ++x, ++all)
      if (qGray(image.pixel(x, y)) < 128) ++dark;
  // A rectangle that rounds to no pixels reads as 0, the same as a white one.
  return all ? double(dark) / all : 0;
}

}  // namespace

// Names are matched without regard to case ("NÉV" finds "Név") but not without regard to accents.
// An unknown name prints nothing, and a date prints as yyyy.MM.dd.
TEST(ReportEngine, VariablesIgnoreCaseAndAccentsAndUnknownNamesPrintEmpty) {
  auto report = Layout(
      "<band kind=\"title\" height=\"20\">"
      "<text name=\"t\" left=\"0\" top=\"0\" width=\"190\" height=\"5\">[Dátum]|[NÉV]|[sürgős]|"
      "[datum]|[nincs]</text>"
      "<text name=\"lit\" left=\"0\" top=\"6\" width=\"190\" height=\"5\" expressions=\"false\">"
      "[dátum]</text></band>");
  report->SetVariable("dátum", QDate(2024, 1, 2));
  report->SetVariable("Név", "Kiss Ödön");
  report->SetVariable("SÜRGŐS", "Sürgős\rorvosszakmai okból");
  const PreparedReport prepared = report->Prepare();
  const Item* t = prepared.FindName(0, "t");
  ASSERT_NE(t, nullptr);
  // "datum" without the accent is a different name; a carriage return breaks the line.
  EXPECT_EQ(t->text, "2024.01.02|Kiss Ödön|Sürgős\norvosszakmai okból||");
  // The carriage return in the "sürgős" value is what splits the text into two lines.
  EXPECT_EQ(t->lines.size(), 2);
  // With expressions="false" the brackets are printed as literal text and not looked up.
  EXPECT_EQ(prepared.FindName(0, "lit")->text, "[dátum]");
}

// The page margins are 10, so the title band starts at 10 mm. A stretching memo pushes down only
// the objects whose designed top lies below its designed bottom (6). Objects beside it stay where
// they are. A stretch="band" box takes the band's grown height, and the next band starts after the
// grown band.
TEST(ReportEngine, GrowingMemoPushesWhatLiesBelowDownAndTheNextBandFollows) {
  auto report = Layout(
      "<band kind=\"title\" height=\"12\">"
      "<text name=\"label\" left=\"0\" top=\"0\" width=\"30\" height=\"5\">Panasz:</text>"
      "<text name=\"memo\" left=\"30\" top=\"0\" width=\"60\" height=\"6\" size=\"9\" "
      "stretch=\"true\">"
      "[panasz]</text>"
      "<line name=\"rule\" left=\"0\" top=\"7\" width=\"190\" height=\"0\"/>"
      "<text name=\"below\" left=\"0\" top=\"8\" width=\"30\" height=\"4\">Státusz:</text>"
      "<rect name=\"box\" left=\"100\" top=\"0\" width=\"20\" height=\"5\" stretch=\"band\"/>"
      "</band>"
      "<band kind=\"summary\" height=\"5\">"
      "<text name=\"next\" left=\"0\" top=\"0\" width=\"50\" height=\"5\">vége</text></band>",
      "margins=\"10\"");
  report->SetVariable("panasz", "Egy\rKettő\rHárom\rNégy");
  PreparedReport prepared = report->Prepare();
  const Item* memo = prepared.FindName(0, "memo");
  ASSERT_EQ(memo->lines.size(), 4);
  // Four lines at size 9 need more than the designed 6 mm. The assertions below measure every
  // shift against this growth.
  const double grown = memo->rect.height() - 6;
  EXPECT_GT(grown, 5);
  EXPECT_NEAR(prepared.FindName(0, "label")->rect.top(), 10, 1e-6);  // beside it: stays
  // The rule's top is band top 10 plus designed top 7, which gives 17, plus the growth.
  EXPECT_NEAR(prepared.FindName(0, "rule")->rect.top(), 17 + grown, 1e-6);
  EXPECT_NEAR(prepared.FindName(0, "below")->rect.top(), 18 + grown, 1e-6);
  // The summary band follows the title band, which ends at 10 + 12 = 22 before growth.
  EXPECT_NEAR(prepared.FindName(0, "next")->rect.top(), 22 + grown, 1e-6);
  EXPECT_NEAR(prepared.FindName(0, "box")->rect.height(), 12 + grown, 1e-6);

  // A short text keeps the designed height and positions.
  report->SetVariable("panasz", "fejfájás");
  // The same Report is prepared again. Each Prepare starts from the designed layout, so the
  // earlier growth does not carry over.
  prepared = report->Prepare();
  EXPECT_NEAR(prepared.FindName(0, "memo")->rect.height(), 6, 1e-6);
  EXPECT_NEAR(prepared.FindName(0, "next")->rect.top(), 22, 1e-6);
}

// Objects, bands and pages are looked up by name without regard to case ("MEMSURG", "page1").
// Changes made to them through the Report take effect at the next Prepare.
TEST(ReportEngine, NamedObjectsAreHiddenUnderlinedTickedFromCode) {
  auto report = Layout(
      "<band kind=\"title\" name=\"Cim\" height=\"30\">"
      "<text name=\"memSurg\" left=\"0\" top=\"0\" width=\"50\" height=\"5\">Sürgős</text>"
      "<text name=\"opt1\" left=\"0\" top=\"6\" width=\"30\" height=\"5\">fiú</text>"
      "<text name=\"opt2\" left=\"40\" top=\"6\" width=\"30\" height=\"5\">leány</text>"
      "<checkbox name=\"CheckBox1\" left=\"0\" top=\"14\" width=\"6\" height=\"6\"/>"
      "<checkbox name=\"CheckBox2\" left=\"20\" top=\"14\" width=\"6\" height=\"6\"/>"
      "</band>",
      "margins=\"0\"");
  report->GetObject("MEMSURG").visible = false;
  report->GetObject("opt2").SetUnderline(true);
  report->GetObject("CheckBox1").checked = true;
  EXPECT_EQ(report->FindObject("nincsilyen"), nullptr);
  // FindObject answers nullptr for an unknown name, while GetObject throws.
  EXPECT_THROW(report->GetObject("nincsilyen"), std::runtime_error);

  const PreparedReport prepared = report->Prepare();
  // A hidden object leaves no item at all, not even its text.
  EXPECT_EQ(prepared.FindName(0, "memSurg"), nullptr);
  EXPECT_EQ(prepared.FindText("Sürgős"), nullptr);
  EXPECT_FALSE(prepared.FindName(0, "opt1")->font.underline());
  EXPECT_TRUE(prepared.FindName(0, "opt2")->font.underline());
  EXPECT_TRUE(prepared.FindName(0, "CheckBox1")->checked);
  EXPECT_FALSE(prepared.FindName(0, "CheckBox2")->checked);
  // The ticked box carries a cross through its middle; the empty one is white inside.
  EXPECT_GT(Darkness(prepared, 0, QRectF(2.5, 16.5, 1, 1)), 0.15);
  EXPECT_EQ(Darkness(prepared, 0, QRectF(22.5, 16.5, 1, 1)), 0);

  // Hiding the only band leaves the page in place with no items. Hiding the page removes it from
  // the result.
  report->GetBand("Cim").visible = false;
  EXPECT_TRUE(report->Prepare().pages.front().items.empty());
  report->GetPage("page1").visible = false;
  EXPECT_TRUE(report->Prepare().pages.empty());
}

// 43 is odd, so Code 128 set C can pair only 42 of the digits. The existing comment's module count
// comes to 11 + 231 + 11 + 11 + 11 + 13 = 288.
TEST(ReportEngine, Code128OfFortyThreeDigitsHasNoTextAndPrintsBars) {
  auto report = Layout(
      "<band kind=\"title\" height=\"20\">"
      "<barcode name=\"BarCode1\" left=\"23\" top=\"4\" width=\"60\" height=\"8\" "
      "type=\"code128\" text=\"[vonalkod]\"/></band>",
      "margins=\"0\"");
  const QString digits = "1234567890123456789012345678901234567890123";
  ASSERT_EQ(digits.size(), 43);
  report->SetVariable("vonalkod", digits);
  PreparedReport prepared = report->Prepare();
  const Item* bar = prepared.FindName(0, "BarCode1");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->text, digits);
  EXPECT_FALSE(bar->showText);
  ASSERT_EQ(bar->modules.size(), 1);
  const QString& m = bar->modules.front();
  // Start code, 21 digit pairs in set C, one digit by way of a shift, check symbol, stop.
  EXPECT_EQ(m.size(), 11 + 21 * 11 + 11 + 11 + 11 + 13);
  // The first 11 modules may be either of two patterns, so the engine is free to begin in either
  // set. The failure message prints what it actually used.
  EXPECT_TRUE(m.startsWith("11010011100") || m.startsWith("11010010000")) << m.left(11).toStdString();
  EXPECT_TRUE(m.endsWith("1100011101011"));
  // Bars are black, nothing printed under them.
  EXPECT_GT(Darkness(prepared, 0, QRectF(23, 4, 60, 8)), 0.25);
  EXPECT_EQ(Darkness(prepared, 0, QRectF(23, 12.2, 60, 3)), 0);

  report->SetVariable("vonalkod", "");
  // A barcode whose text comes out empty produces no item, and it does not throw.
  EXPECT_EQ(report->Prepare().FindName(0, "BarCode1"), nullptr);  // empty text: no barcode
  // EncodeBarcode rejects letters for ean13 and rejects an unknown symbology, both by throwing.
  EXPECT_THROW(EncodeBarcode("ean13", "abc"), std::runtime_error);
  EXPECT_THROW(EncodeBarcode("nincs", "1"), std::runtime_error);
}

TEST(ReportEngine, DataBandBreaksIntoPagesWithHeaderRepeatedAndFooterFromPageTwo) {
  auto report = Layout(
      "<band kind=\"title\" height=\"20\"><text left=\"0\" top=\"0\" width=\"190\" height=\"8\">"
      "Lista</text></band>"
      "<band kind=\"header\" height=\"6\" reprint=\"true\"><text name=\"fej\" left=\"0\" top=\"0\" "
      "width=\"50\" height=\"6\">Név</text></band>"
      "<band kind=\"data\" dataset=\"sorok\" height=\"5\"><text left=\"0\" top=\"0\" width=\"50\" "
      "height=\"5\">[NEV]</text><text left=\"60\" top=\"0\" width=\"20\" height=\"5\">[Line#]"
      "</text></band>"
      "<band kind=\"summary\" height=\"5\"><text left=\"0\" top=\"0\" width=\"50\" height=\"5\">"
      "Összesen: [db]</text></band>"
      "<band kind=\"pageFooter\" height=\"10\" printOnFirstPage=\"false\">"
      "<text name=\"lap\" left=\"0\" top=\"0\" width=\"50\" height=\"5\">[Page#]/[TotalPages#]"
      "</text></band>",
      "margins=\"10\"");
  // The column is declared as "nev" but the band reads it as [NEV], so field names are matched
  // without regard to case too.
  auto rows = std::make_shared<TableDataset>(QStringList{"nev"});
  for (int i = 1; i <= 120; ++i) rows->AddRow({QStringLiteral("Beteg %1").arg(i)});
  report->SetDataset("sorok", rows);
  report->SetVariable("db", 120);
  const PreparedReport prepared = report->Prepare();

  // Page 1: 277 mm less title and header leave 251 mm, 50 rows. Later pages: less footer and
  // header, 261 mm, 52 rows. 50 + 52 + 18 rows.
  ASSERT_EQ(prepared.pages.size(), 3u);
  // printOnFirstPage="false" keeps the footer off page 1. [TotalPages#] still counts that page.
  EXPECT_EQ(prepared.FindName(0, "lap"), nullptr);
  EXPECT_EQ(prepared.FindName(1, "lap")->text, "2/3");
  EXPECT_EQ(prepared.FindName(2, "lap")->text, "3/3");
  // The footer sits at page bottom minus margin minus footer: 297 - 10 - 10 = 277.
  EXPECT_NEAR(prepared.FindName(2, "lap")->rect.top(), 277, 1e-6);
  EXPECT_NE(prepared.FindText("Beteg 50", 0), nullptr);
  EXPECT_EQ(prepared.FindText("Beteg 51", 0), nullptr);
  const Item* first2 = prepared.FindText("Beteg 51", 1);
  ASSERT_NE(first2, nullptr);
  // 10 mm margin plus the reprinted 6 mm header gives 16. No title on page 2.
  EXPECT_NEAR(first2->rect.top(), 16, 1e-6);  // under the repeated header
  EXPECT_NEAR(prepared.FindName(1, "fej")->rect.top(), 10, 1e-6);
  EXPECT_NE(prepared.FindText("Beteg 102", 1), nullptr);
  EXPECT_NE(prepared.FindText("Beteg 103", 2), nullptr);
  EXPECT_TRUE(prepared.Texts(2).contains("Összesen: 120"));
  // [Line#] runs on across pages rather than restarting, so the last row on page 3 prints 120.
  EXPECT_TRUE(prepared.Texts(2).contains("120"));  // [Line#]
}

// The column titles stand directly above the rows: below the title on the page the title
// prints on, below the page header on every later page; a page without a title keeps them at the
// top from the first page on. A title that leaves no room for them below it sends them to the next
// page, whose top carries them once, above its rows.
TEST(ReportEngine, ColumnHeaderFollowsTheTitleOnItsPageAndHeadsTheLaterPages) {
  // The bands are the same for all three cases. %1 takes either nothing or a title band placed
  // between the page header and the column header.
  const QString bands = QStringLiteral(
      "<band kind=\"pageHeader\" height=\"8\"><text name=\"fejlec\" left=\"0\" top=\"0\" width=\"50\" "
      "height=\"5\">Fejléc</text></band>"
      "%1"
      "<band kind=\"columnHeader\" height=\"6\"><text name=\"oszlop\" left=\"0\" top=\"0\" width=\"50\" "
      "height=\"5\">Név</text></band>"
      "<band kind=\"data\" dataset=\"sorok\" height=\"5\"><text left=\"0\" top=\"0\" width=\"50\" "
      "height=\"5\">[NEV]</text></band>"
      "<band kind=\"pageFooter\" height=\"10\"><text left=\"0\" top=\"0\" width=\"50\" height=\"5\">"
      "[Page#]</text></band>");
  // A single dataset is shared by all three reports. Each Prepare must read it from the first row
  // again, or the printedRows comparison at the end would fail.
  auto rows = std::make_shared<TableDataset>(QStringList{"nev"});
  QStringList allRows;
  for (int i = 1; i <= 80; ++i) {
    allRows << QStringLiteral("Beteg %1").arg(i);
    rows->AddRow({allRows.back()});
  }
  struct Case {
    const char* name;
    QString title;
    // For each page, the column header's top, the rows following it directly below; none: the
    // page has neither.
    std::vector<std::optional<double>> columnHeaderTops;
  };
  // Builds a title band of the given height whose 8 mm text "cim" sits at its top.
  const auto title = [](int height) {
    return QStringLiteral("<band kind=\"title\" height=\"%1\"><text name=\"cim\" left=\"0\" top=\"0\" "
                          "width=\"190\" height=\"8\">Lista</text></band>")
        .arg(height);
  };
  // A4, margins 10, the page footer's 10: the flow ends at 277. Page header 10..18; a title of
  // 20 at 18..38, column header 38..44, rows from 44; a title of 255 ends at 273, where the column
  // header's 6 no longer fits.
  const Case cases[] = {{"with a title", title(20), {38, 18}},
                        {"without a title", QString(), {18, 18}},
                        {"with a title that fills its page", title(255), {std::nullopt, 18, 18}}};
  // Row counts at 5 mm each: a title of 20 leaves 44..277 for 46 rows, then 24..277 on page 2 for
  // the other 34. Without a title, page 1 holds 50 and page 2 holds 30. With a title of 255, page
  // 1 has no rows, page 2 has 50 and page 3 has 30.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto report = Layout(bands.arg(c.title), "margins=\"10\"");
    report->SetDataset("sorok", rows);
    const PreparedReport prepared = report->Prepare();
    ASSERT_EQ(prepared.pages.size(), c.columnHeaderTops.size());
    QStringList printedRows;
    for (int page = 0; page < static_cast<int>(prepared.pages.size()); ++page) {
      SCOPED_TRACE(page);
      // The page header prints on every page at the top margin, whether or not a title follows it.
      EXPECT_NEAR(prepared.FindName(page, "fejlec")->rect.top(), 10, 1e-6);
      const Item* cim = prepared.FindName(page, "cim");  // once, on the first page
      if (page == 0 && !c.title.isEmpty()) {
        ASSERT_NE(cim, nullptr);
        EXPECT_NEAR(cim->rect.top(), 18, 1e-6);
      } else {
        EXPECT_EQ(cim, nullptr);
      }
      const std::optional<double> top = c.columnHeaderTops[static_cast<std::size_t>(page)];
      const QStringList texts = prepared.Texts(page);
      // Exactly one "Név" per page that has rows means the column header is never doubled on a
      // page. A page with no rows has none.
      EXPECT_EQ(texts.count(QStringLiteral("Név")), top ? 1 : 0);
      // No item reads only "Beteg", so this lookup relies on FindText matching more than an exact
      // text. The test takes the item found to be the page's first row.
      const Item* firstRow = prepared.FindText("Beteg", page);
      if (top) {
        ASSERT_NE(prepared.FindName(page, "oszlop"), nullptr);
        EXPECT_NEAR(prepared.FindName(page, "oszlop")->rect.top(), *top, 1e-6);
        ASSERT_NE(firstRow, nullptr);
        EXPECT_NEAR(firstRow->rect.top(), *top + 6, 1e-6);
      } else {
        EXPECT_EQ(firstRow, nullptr);
      }
      // Collects the row texts in the page's order, and the pages in turn, for the final order
      // check.
      for (const QString& text : texts)
        if (text.startsWith(QStringLiteral("Beteg"))) printedRows << text;
    }
    // Every row once, in order: each page goes on where the one before ended.
    EXPECT_EQ(printedRows, allRows);
  }
}

// The dataset is registered as "LAB" with a column "CSOPORT", and the layout names them "lab" and
// "csoport", so both lookups ignore case. A group breaks whenever the condition field's value
// changes from one row to the next.
TEST(ReportEngine, GroupHeadersFootersAndTheirTotalsFollowTheConditionField) {
  auto report = Layout(
      "<band kind=\"groupHeader\" condition=\"csoport\" height=\"5\"><text left=\"0\" top=\"0\" "
      "width=\"50\" height=\"5\">== [csoport]</text></band>"
      "<band kind=\"data\" dataset=\"lab\" height=\"5\"><text left=\"10\" top=\"0\" width=\"50\" "
      "height=\"5\">[vizsgalat]</text></band>"
      "<band kind=\"groupFooter\" height=\"5\"><text left=\"0\" top=\"0\" width=\"90\" "
      "height=\"5\">-- [csoport] [COUNT()] [SUM(km)]</text></band>"
      "<band kind=\"footer\" height=\"5\"><text left=\"0\" top=\"0\" width=\"50\" height=\"5\">"
      "vége [count()]</text></band>"
      "<band kind=\"summary\" height=\"5\"><text left=\"0\" top=\"0\" width=\"90\" height=\"5\">"
      "Összesen: [SUM(lab.KM)] [MIN(km)]-[MAX(km)] [AVG(km)]</text></band>");
  auto lab = std::make_shared<TableDataset>(QStringList{"CSOPORT", "Vizsgalat", "km"});
  lab->AddRow({"Vérkép", "Hgb", 12});
  lab->AddRow({"Vérkép", "Fvs", 3.5});
  lab->AddRow({"Vizelet", "pH", QVariant()});
  lab->AddRow({"Vizelet", "Fehérje", 4.5});
  report->SetDataset("LAB", lab);
  // The null km still counts as a row, so Vizelet's COUNT is 2, but SUM skips it. AVG is 20 over
  // the three non-null values, 6.666…, printed to 15 significant digits. Whole totals print
  // without decimals (20).
  EXPECT_EQ(report->Prepare().Texts(0),
            QStringList({"== Vérkép", "Hgb", "Fvs", "-- Vérkép 2 15.5", "== Vizelet", "pH",
                         "Fehérje", "-- Vizelet 2 4.5", "vége 4", "Összesen: 20 3.5-12 6.66666666666667"}));

  // Replacing the dataset under "lab" takes effect at the next Prepare. This one has columns but
  // no rows.
  report->SetDataset("lab", std::make_shared<TableDataset>(QStringList{"csoport", "km"}));
  // No rows: no header, footer or groups; the summary's total is 0.
  EXPECT_EQ(report->Prepare().Texts(0), QStringList{"Összesen: 0 - "});
}

// Page size, margins, orientation and paper source come from the page element and can be changed
// on the Page before a later Prepare.
TEST(ReportEngine, PagesOfUserSizeMarginsAndOrientationSetAtPrintTime) {
  auto report = Layout(
      "<band kind=\"title\" height=\"10\"><text name=\"t\" left=\"5\" top=\"2\" width=\"50\" "
      "height=\"5\">[Page#]</text></band>",
      "width=\"195\" height=\"207\" margins=\"10\" paperSource=\"270\"");
  PreparedReport prepared = report->Prepare();
  EXPECT_EQ(prepared.pages[0].Size(), QSizeF(195, 207));
  EXPECT_EQ(prepared.pages[0].paperSource, 270);
  // Designed position (5, 2) plus the 10 mm margins gives (15, 12).
  EXPECT_EQ(prepared.FindName(0, "t")->rect.topLeft(), QPointF(15, 12));

  Page& page = report->GetPage("Page1");
  page.SetPaper(210, 247);
  page.SetMargins(0, 0, 0, 0);
  page.landscape = true;
  // PrepareAppend adds pages to an existing result. Page numbering continues from it, so this page
  // prints "2".
  report->PrepareAppend(prepared);  // a second page added at run time
  ASSERT_EQ(prepared.pages.size(), 2u);
  // landscape swaps the 210 × 247 paper to 247 × 210. With zero margins the object sits at its
  // designed (5, 2).
  EXPECT_EQ(prepared.pages[1].Size(), QSizeF(247, 210));
  EXPECT_EQ(prepared.FindName(1, "t")->rect.topLeft(), QPointF(5, 2));
  EXPECT_EQ(prepared.FindName(1, "t")->text, "2");
}

TEST(ReportEngine, SmallPageTwoUpJoinsCopiesOntoOneA4Sheet) {
  auto report = Layout(
      "<band kind=\"title\" height=\"10\"><text left=\"0\" top=\"0\" width=\"50\" height=\"5\">"
      "Ambuláns lap</text></band>",
      "width=\"105\" height=\"148.5\" margins=\"5\"", "copies=\"2\"");
  // copies="2" comes from the report element and is what Impose is given here.
  PreparedReport single = report->Prepare();
  EXPECT_EQ(Impose(single, 2).size(), 2u);  // normal mode: a sheet per page and copy

  report->GetPage("Page1").landscape = true;
  // In landscape the small page is 148.5 × 105, and Join stacks copies on an A4 sheet one page
  // height apart. That is why the second copy is at y = 105.
  report->printMode = PrintMode::Join;
  const PreparedReport joined = report->Prepare();
  const std::vector<Sheet> sheets = Impose(joined, 2);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].size, QSizeF(210, 297));
  ASSERT_EQ(sheets[0].placements.size(), 2u);
  EXPECT_EQ(sheets[0].placements[1].offset, QPointF(0, 105));
  // A sheet holds two copies, so three copies need two sheets.
  EXPECT_EQ(Impose(joined, 3).size(), 2u);  // a third copy needs a second sheet

  // ReportCapture and MessageScript are set up before Print so that the job and any message are
  // recorded rather than sent.
  testsupport::ReportCapture capture;
  testsupport::MessageScript script;
  // The job still carries the two copies while they are printed on a single joined sheet.
  ASSERT_TRUE(Print(joined, PrintOptions{}));
  EXPECT_EQ(capture.LastJob().job.copies, 2);
  EXPECT_EQ(capture.LastJob().Sheets(), 1);
}

TEST(ReportEngine, PrinterByIndexDefaultAndDialogOnlyWhileCtrlHeld) {
  auto report = Layout("<band kind=\"title\" height=\"10\"/>");
  const PreparedReport prepared = report->Prepare();
  // The capture offers two printers and names a separate default for the tests below.
  testsupport::ReportCapture capture({"Lista", "Recept"}, "Alapértelmezett");
  testsupport::MessageScript script;

  struct Case { int index; QString printer; } cases[] = {
      {1, "Recept"}, {0, "Lista"}, {-1, "Alapértelmezett"}, {7, "Alapértelmezett"}};
  // A valid index picks that printer. -1 and an index past the end (7) both fall back to the
  // default. With Ctrl not held, no dialog is shown.
  for (const Case& c : cases) {
    ASSERT_TRUE(Print(prepared, PrintOptions{c.index}));
    EXPECT_EQ(capture.LastJob().job.printerName, c.printer) << c.index;
    EXPECT_FALSE(capture.LastJob().job.dialogShown);
  }
  // With Ctrl held, the dialog opens and the printer chosen in it (index 1, "Recept") overrides
  // printerIndex 0. The third option field gives three sheets.
  script.SetCtrlHeld(true);
  capture.AcceptDialog(1);
  ASSERT_TRUE(Print(prepared, PrintOptions{0, PrinterDialog::WhenCtrlHeld, 3}));
  EXPECT_TRUE(capture.LastJob().job.dialogShown);
  EXPECT_EQ(capture.LastJob().job.printerName, "Recept");
  EXPECT_EQ(capture.LastJob().Sheets(), 3);
  // PrinterDialog::Never keeps the dialog shut even though Ctrl is still held.
  ASSERT_TRUE(Print(prepared, PrintOptions{0, PrinterDialog::Never}));
  EXPECT_FALSE(capture.LastJob().job.dialogShown);

  // Ctrl is still held, so the default dialog setting opens the dialog, which is the second dialog
  // shown. Cancelling it makes Print answer false and records no job.
  capture.CancelDialog();
  const std::size_t before = capture.Jobs().size();
  EXPECT_FALSE(Print(prepared, PrintOptions{0}));
  EXPECT_EQ(capture.Jobs().size(), before);
  EXPECT_EQ(capture.DialogsShown(), 2);
  EXPECT_TRUE(script.Messages().empty());  // a cancel is the user's own choice

  // A printer that refuses the job: said in Hungarian (the caller's words when it has them),
  // nothing printed, nothing reported as printed.
  capture.AcceptDialog();
  capture.FailPrinting();
  struct Failure {
    PrintOptions options;
    QStringList said;
  } failures[] = {
      {PrintOptions{0, PrinterDialog::Never}, {QString::fromUtf8(kPrintFailed)}},
      {PrintOptions{.printerIndex = 1, .dialog = PrinterDialog::Always, .failureText = "A receptet nem sikerült kinyomtatni!"},
       {"A receptet nem sikerült kinyomtatni!"}},
      {PrintOptions{.printerIndex = 1, .callerSaysFailure = true}, {}},
  };
  // Each case starts from an empty script, so its messages are its own. callerSaysFailure leaves
  // the message to the caller, so nothing is shown.
  for (const Failure& f : failures) {
    script.Clear();
    EXPECT_FALSE(Print(prepared, f.options));
    EXPECT_EQ(script.Texts(), f.said);
    if (!f.said.isEmpty()) {
      EXPECT_EQ(script.Last().caption, "Hiba!");
    }
  }
  // None of the failed jobs is recorded, so the count is the same as before the cancel.
  EXPECT_EQ(capture.Jobs().size(), before);

  // PreviewRequest{false, 1} asks for no print button. The capture records the request instead of
  // opening a window.
  Preview(prepared, PreviewRequest{false, 1});
  ASSERT_EQ(capture.Previews().size(), 1u);
  EXPECT_FALSE(capture.Previews()[0].request.printButton);
  // PrinterNames lists the printers only, not the separate default name.
  EXPECT_EQ(PrinterNames(), QStringList({"Lista", "Recept"}));
}

// The title band's text becomes a row of its own. Data cells are joined by ";" in CSV and by
// spaces in text, and both are encoded in Windows-1250 with CRLF line ends.
TEST(ReportEngine, CsvAndTextExportBytes) {
  auto report = Layout(
      "<band kind=\"title\" height=\"10\"><text left=\"0\" top=\"0\" width=\"100\" height=\"5\">"
      "Beteglista</text></band>"
      "<band kind=\"data\" dataset=\"b\" height=\"5\">"
      "<text left=\"0\" top=\"0\" width=\"50\" height=\"5\">[nev]</text>"
      "<text left=\"60\" top=\"0\" width=\"25\" height=\"5\">[szul]</text>"
      "<text left=\"90\" top=\"0\" width=\"80\" height=\"5\" stretch=\"true\" frame=\"all\">"
      "[cim]</text></band>");
  auto rows = std::make_shared<TableDataset>(QStringList{"nev", "szul", "cim"});
  rows->AddRow({"Kovács Ödön", QDate(1950, 1, 2), "Győr; Fő út 1."});
  rows->AddRow({"Szűts \"Ili\"", QDate(2001, 12, 31), "Pécs\r\nKossuth tér 2."});
  rows->AddRow({"Üres Cím", QVariant(), QString()});
  report->SetDataset("b", rows);
  const PreparedReport prepared = report->Prepare();

  // A cell holding ";" or '"' is quoted, with inner quotes doubled. The address's CRLF is dropped
  // in CSV ("PécsKossuth") but starts a new line in the text export. Empty cells keep their
  // separators in CSV, while the text export ends the line after the last non-empty cell.
  EXPECT_EQ(CsvBytes(prepared),
            platform::ToCp1250("Beteglista\r\n"
                               "Kovács Ödön;1950.01.02;\"Győr; Fő út 1.\"\r\n"
                               "\"Szűts \"\"Ili\"\"\";2001.12.31;PécsKossuth tér 2.\r\n"
                               "Üres Cím;;\r\n"));
  // The two ő are in "Győr" and "Fő". Ö and ű encode to other bytes.
  EXPECT_EQ(CsvBytes(prepared).count('\xF5'), 2);  // ő in Windows-1250
  EXPECT_EQ(TextBytes(prepared),
            platform::ToCp1250("Beteglista\r\n"
                               "Kovács Ödön 1950.01.02 Győr; Fő út 1.\r\n"
                               "Szűts \"Ili\" 2001.12.31 Pécs\r\n"
                               "Kossuth tér 2.\r\n"
                               "Üres Cím\r\n"));

  QTemporaryDir dir;
  const QString path = dir.filePath("lista.csv");
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // The old file is 5000 bytes, far longer than the export. Comparing the whole file below shows
  // that none of its tail survives.
  old.write(QByteArray(5000, 'x'));
  old.close();
  ASSERT_TRUE(ExportCsv(prepared, path));  // replaces the older, longer file
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), CsvBytes(prepared));
  EXPECT_TRUE(platform::files::IsPrivate(path));
}

// A cell a spreadsheet would read as a formula is written as text: a leading apostrophe, also
// when a tab or CR before the formula is dropped; the same characters later in a cell are text.
TEST(ReportEngine, CsvCellsThatLookLikeFormulasAreWrittenAsText) {
  // Each row puts a different formula start in each column. The cases are a leading =, +, - and @,
  // the same after a leading tab or CR, and = or - inside a cell.
  auto report = Layout(
      "<band kind=\"data\" dataset=\"b\" height=\"5\">"
      "<text left=\"0\" top=\"0\" width=\"50\" height=\"5\">[nev]</text>"
      "<text left=\"60\" top=\"0\" width=\"50\" height=\"5\">[megj]</text></band>");
  auto rows = std::make_shared<TableDataset>(QStringList{"nev", "megj"});
  rows->AddRow({"=HYPERLINK(\"http://x\";\"katt\")", "+36 30 123 4567"});
  rows->AddRow({"-2+3", "@SUM(A1)"});
  rows->AddRow({"\t=1+1", "\r=cmd|' /C calc'!A0"});
  rows->AddRow({"Kiss =1", "a-b"});
  report->SetDataset("b", rows);
  // The first cell needs quoting for its quotes and ";", and its apostrophe goes inside the
  // quotes. "Kiss =1" and "a-b" stay as they are because the characters are not at the start.
  EXPECT_EQ(CsvBytes(report->Prepare()),
            platform::ToCp1250("\"'=HYPERLINK(\"\"http://x\"\";\"\"katt\"\")\";'+36 30 123 4567\r\n"
                               "'-2+3;'@SUM(A1)\r\n"
                               "'=1+1;'=cmd|' /C calc'!A0\r\n"
                               "Kiss =1;a-b\r\n"));
}

// The rich object's HTML comes from CDATA. Its <br/> and paragraph breaks become "\n" in the
// item's plain text, and [megj] inside it is replaced as well.
TEST(ReportEngine, RichTextKeepsUnderlineAndBreaksAndGrows) {
  auto report = Layout(
      "<band kind=\"title\" height=\"10\"><rich name=\"Rich1\" left=\"0\" top=\"0\" "
      "width=\"100\" height=\"5\" stretch=\"true\"><![CDATA[<p>Algopyrin tabletta<br/>"
      "<u>20 db</u><br/>naponta 3x1</p><p>[megj]</p>]]></rich>"
      "<text name=\"alatta\" left=\"0\" top=\"6\" width=\"50\" height=\"4\">[név]</text></band>");
  report->SetVariable("név", "X");
  // The value holds markup characters and a CR. They must come out as literal "<b>&" and a line
  // break.
  report->SetVariable("megj", "<b>&\rmásodik");
  const PreparedReport prepared = report->Prepare();
  const Item* rich = prepared.FindName(0, "Rich1");
  ASSERT_NE(rich, nullptr);
  EXPECT_EQ(rich->text, "Algopyrin tabletta\n20 db\nnaponta 3x1\n<b>&\nmásodik");
  // Five lines do not fit the designed 5 mm. The object grows beyond the band's 10 mm and pushes
  // "alatta" below its bottom, within 0.01 mm.
  EXPECT_GT(rich->rect.height(), 10);
  EXPECT_GT(prepared.FindName(0, "alatta")->rect.top(), rich->rect.bottom() - 0.01);
  QTextDocument doc;
  doc.setHtml(rich->html);
  EXPECT_NE(prepared.FindText("<b>&", 0), nullptr);  // values are text, not markup
  // The underline from <u> survives into the item's HTML, as Qt's own text document reads it back.
  QTextCursor cursor = doc.find("20 db");
  ASSERT_FALSE(cursor.isNull());
  EXPECT_TRUE(cursor.charFormat().fontUnderline());
}

TEST(ReportEngine, PicturesFromTiffPagesAndImages) {
  QTemporaryDir dir;
  const QString path = dir.filePath("scan.tif");
  {
    // Writes a two-page RGB TIFF of 4 × 2 pixels, 8 bits per sample, one scanline at a time.
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    ASSERT_NE(tif, nullptr);
    for (int page = 0; page < 2; ++page) {
      TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 4);
      TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 2);
      TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
      TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
      TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
      TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
      const unsigned char value = page == 0 ? 255 : 0;
      for (int row = 0; row < 2; ++row) {
        unsigned char line[12];
        // Each 12-byte scanline is 4 pixels × 3 samples. Red is always 255, and green and blue are
        // 255 on page 0 and 0 on page 1.
        for (int i = 0; i < 12; ++i) line[i] = i % 3 == 0 ? 255 : value;  // page 1 white, page 2 red
        TIFFWriteScanline(tif, line, row, 0);
      }
      TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
  }
  EXPECT_EQ(TiffPageCount(path), 2);
  // Page indexes start at 0, so 1 is the red second page.
  const QImage second = ReadTiffPage(path, 1);
  ASSERT_EQ(second.size(), QSize(4, 2));
  EXPECT_EQ(second.pixel(0, 0), qRgb(255, 0, 0));
  // An index past the last page gives a null image rather than an error.
  EXPECT_TRUE(ReadTiffPage(path, 5).isNull());

  auto report = Layout(
      "<band kind=\"title\" height=\"100\"><picture name=\"Picture1\" align=\"client\"/>"
      "</band>", "margins=\"10\"");
  // The picture is set from code after loading. align="client" makes it fill its band.
  report->GetObject("Picture1").picture = second;
  const PreparedReport prepared = report->Prepare();
  const Item* picture = prepared.FindName(0, "Picture1");
  // 210 - 2 × 10 = 190 wide, and the band's 100 tall, from the margin.
  EXPECT_EQ(picture->rect, QRectF(10, 10, 190, 100));
  // Kept in proportion (2:1) and centred: red in the middle, white above it.
  const QImage page = RenderPageImage(prepared, 0, 50);
  const double s = 50 / 25.4;
  // The 2:1 image in a 190 × 100 box scales to 190 × 95 and sits at 12.5..107.5 mm. So (105, 60)
  // is red and (105, 11) is above it, on white.
  EXPECT_EQ(page.pixel(qRound(105 * s), qRound(60 * s)), qRgb(255, 0, 0));
  EXPECT_EQ(page.pixel(qRound(105 * s), qRound(11 * s)), qRgb(255, 255, 255));
}

TEST(ReportEngine, LinePrinterPlacesLinesAtAFixedResolution) {
  LinePrinter printer("Kísérőjegyzék");
  // LineHeight is in printer pixels at 300 dpi. Text takes a line number and an x in pixels.
  const int h = printer.LineHeight();
  QFont font("Arial");
  font.setPointSizeF(10);
  // A 1 × 1 image set to 300 dpi serves as the paint device, so these font metrics match those at
  // the printer's resolution.
  QImage device(1, 1, QImage::Format_RGB32);
  device.setDotsPerMeterX(qRound(300 / 0.0254));
  device.setDotsPerMeterY(qRound(300 / 0.0254));
  EXPECT_EQ(h, qCeil(QFontMetricsF(font, &device).height()) + 2);
  printer.Text(5, 90, "KÍSÉRŐJEGYZÉK");
  printer.NewPage();
  printer.Text(50, 1790, "háziorvos");
  const PreparedReport& result = printer.Result();
  ASSERT_EQ(result.pages.size(), 2u);
  const Item* first = result.FindText("KÍSÉRŐJEGYZÉK", 0);
  ASSERT_NE(first, nullptr);
  // The text's top left corner, undoing the engine's inner padding, at pixel (90, 5h).
  EXPECT_NEAR(first->rect.left() + 0.5, 90 * 25.4 / 300, 1e-6);
  EXPECT_NEAR(first->rect.top() + 0.2, 5 * h * 25.4 / 300, 1e-6);
  // After NewPage, text goes to the second page. 1790 px at 300 dpi is about 151.6 mm.
  EXPECT_NEAR(result.FindText("háziorvos", 1)->rect.left() + 0.5, 1790 * 25.4 / 300, 1e-6);
}

TEST(ReportEngine, PdfHasEveryPageAndLayoutErrorsNameTheLine) {
  // rows="80" repeats the data band 80 times without a dataset. Under a 10 mm title, about 53 rows
  // fit on page 1, so page 2 is needed.
  auto report = Layout(
      "<band kind=\"title\" height=\"10\"><text left=\"0\" top=\"0\" width=\"100\" height=\"8\" "
      "size=\"16\" style=\"bold\">Árvíztűrő tükörfúrógép</text></band>"
      "<band kind=\"data\" rows=\"80\" height=\"5\"><text left=\"0\" top=\"0\" width=\"30\" "
      "height=\"5\">[Line#]</text></band>");
  const PreparedReport prepared = report->Prepare();
  ASSERT_EQ(prepared.pages.size(), 2u);
  QTemporaryDir dir;
  const QString path = dir.filePath("lista.pdf");
  ASSERT_TRUE(ExportPdf(prepared, path));
  EXPECT_TRUE(platform::files::IsPrivate(path));
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
  EXPECT_EQ(pdf.pageCount(), 2);
  EXPECT_TRUE(pdf.getAllText(0).text().contains("Árvíztűrő tükörfúrógép"));
  // An A4 width of 210 mm is about 595.3 PDF points.
  EXPECT_NEAR(pdf.pagePointSize(0).width(), 210 / 25.4 * 72, 1);

  try {
    Report::FromXml("<report name=\"x\">\n<page>\n<band kind=\"fejlec\"/></page></report>",
                    "x.xml");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "x.xml:3: unknown band kind 'fejlec'");
  }
  // A resource path that does not exist makes Load throw.
  EXPECT_THROW(Report::Load(":/nincs/ilyen.xml"), std::runtime_error);
}

TEST(ReportEngine, QueryRowsFeedADataBand) {
  testsupport::FreshDatabase("reporttest", "practice");
  QSqlDatabase db = testsupport::Connect("reporttest", "reporttest");
  QSqlQuery query(db);
  // The query returns upper-case column names and a NULL date in the second row.
  ASSERT_TRUE(query.exec("SELECT 'Őri Győző' AS NEV, DATE('1960-03-04') AS SZULDATUM "
                         "UNION ALL SELECT 'Ács Űrsula', NULL"));
  auto rows = TableDataset::FromQuery(query);
  ASSERT_EQ(rows->RowCount(), 2);
  auto report = Layout(
      "<band kind=\"data\" dataset=\"qBeteg\" height=\"5\"><text left=\"0\" top=\"0\" "
      "width=\"50\" height=\"5\">[nev] ([qBeteg.\"szuldatum\"])</text></band>");
  report->SetDataset("qBeteg", rows);
  // Dates from the database print as yyyy.MM.dd, like dates set in code.
  EXPECT_EQ(report->Prepare().Texts(0), QStringList({"Őri Győző (1960.03.04)", "Ács Űrsula ()"}));
}

TEST(ReportEngine, DefaultPreviewWindowShowsAndCloses) {
  auto report = Layout("<band kind=\"data\" rows=\"70\" height=\"5\"><text left=\"0\" "
                       "top=\"0\" width=\"30\" height=\"5\">[Line#]</text></band>");
  const PreparedReport prepared = report->Prepare();
  int pagesShown = -1;
  // The zero-delay timer fires once Preview's modal window is running. It inspects the window and
  // then closes it, which lets Preview return.
  QTimer::singleShot(0, [&] {
    QWidget* window = QApplication::activeModalWidget();
    ASSERT_NE(window, nullptr);
    // The default window shows one QLabel per page, so the label count is the page count.
    pagesShown = window->findChildren<QLabel*>().size();
    QStringList buttons;
    for (QPushButton* button : window->findChildren<QPushButton*>()) buttons << button->text();
    EXPECT_FALSE(buttons.contains("Nyomtatás"));
    window->close();
  });
  // Without a capture this opens the real window. PreviewRequest{false} leaves out the "Nyomtatás"
  // button.
  Preview(prepared, PreviewRequest{false});
  EXPECT_EQ(pagesShown, 2);
}

TEST(ReportEngine, PreviewAndPrintJobCarryThePrintoutsTitleNeverTheLayoutsName) {
  struct Case {
    QString title, preview, job;
  } cases[] = {
      {"Oltási értesítő", "Oltási értesítő", "Oltasi ertesito"},
      {"Jegyzőkönyv lyssa-fertőzésre gyanús sérülésről", "Jegyzőkönyv lyssa-fertőzésre gyanús sérülésről",
       "Jegyzokonyv lyssa-fertozesre gyanus serulesrol"},
      {"ŐSZI ÁPOLÁS: 5/2", "ŐSZI ÁPOLÁS: 5/2", "OSZI APOLAS 5 2"},
      {"", "Nyomtatási kép", "Nyomtatasi kep"},
  };
  for (const Case& c : cases) {
    testsupport::ReportCapture capture;
    auto report = Layout("<band kind=\"title\" height=\"10\"/>", {},
                         c.title.isEmpty() ? QString() : QStringLiteral("title=\"%1\"").arg(c.title));
    const PreparedReport prepared = report->Prepare();
    EXPECT_EQ(PreviewTitle(prepared), c.preview);
    ASSERT_TRUE(Print(prepared, PrintOptions{-1, PrinterDialog::Never}));
    EXPECT_EQ(capture.LastJob().job.title, c.job) << c.title.toStdString();
  }
  // The preview window itself (no capture: the system's window).
  auto report = Layout("<band kind=\"title\" height=\"10\"/>", {}, QStringLiteral("title=\"Oltási értesítő\""));
  const PreparedReport prepared = report->Prepare();
  QString caption;
  // As above, the timer reads the modal window's caption and closes it so that Preview returns.
  QTimer::singleShot(0, [&] {
    QWidget* window = QApplication::activeModalWidget();
    ASSERT_NE(window, nullptr);
    caption = window->windowTitle();
    window->close();
  });
  Preview(prepared, PreviewRequest{false});
  EXPECT_EQ(caption, QStringLiteral("Oltási értesítő"));
}

TEST(ReportEngine, JustifiedTextFillsEveryLineButAParagraphsLast) {
  // The <br/> makes two paragraphs. Only a line that ended by wrapping is stretched to the full 60
  // mm width.
  auto report = Layout(
      "<band kind=\"title\" height=\"40\"><text name=\"j\" left=\"0\" top=\"0\" width=\"60\" "
      "height=\"40\" align=\"justify\">Az egészségügyi adatok kezelésének célja az egészség "
      "megőrzésének előmozdítása és a gyógykezelés eredményessége.<br/>Tiltakozhat.</text>"
      "</band>",
      "margins=\"0\"");
  const PreparedReport prepared = report->Prepare();
  const Item* text = prepared.FindName(0, "j");
  ASSERT_GE(text->lines.size(), 4);
  // wrapped has one flag per line. A line is true when it broke inside a paragraph, and false at a
  // paragraph's end.
  ASSERT_EQ(text->wrapped.size(), text->lines.size());
  EXPECT_TRUE(text->wrapped.front());
  EXPECT_FALSE(text->wrapped[text->lines.size() - 2]);  // end of the first paragraph
  EXPECT_FALSE(text->wrapped.back());
  // The first line reaches the right edge; the short last line does not.
  const double lh = text->lineHeight;
  // The strip at 57..59.5 mm holds the first line's right edge, which justification fills with
  // ink. The 0.2 offset is the engine's top padding.
  EXPECT_GT(Darkness(prepared, 0, QRectF(57, 0.2, 2.5, lh)), 0.02);
  // "Tiltakozhat." is left aligned and short, so nothing reaches 40..59 mm on the last line.
  EXPECT_EQ(Darkness(prepared, 0, QRectF(40, 0.2 + lh * (text->lines.size() - 1), 19, lh)), 0);
}
