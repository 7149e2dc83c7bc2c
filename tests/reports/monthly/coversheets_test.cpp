// The cover sheets: where each line stands, and how a listed file pages.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/records/fixedrecord.h"
#include "platform/report/lineprinter.h"
#include "platform/report/measure.h"
#include "reports/monthly/coversheets.h"
#include "support/text.h"

namespace coversheetstest {

using testsupport::S;

// An item's line number and x at the printer's pixels.
struct Placed {
  // Zero-based index into the report's pages, in the order Placement walks them.
  int page;
  // The item's top plus the text padding, in printer pixels, divided by one line height and
  // rounded, so it counts lines from the top of the page.
  int line;
  int x;
  QString text;
};

// Converts each item's rectangle plus the text padding to pixels at the line printer's resolution.
// Items are appended page by page, so the last entry always lies on the last page.
std::vector<Placed> Placement(const platform::report::PreparedReport& report) {
  using namespace platform::report;
  // A one-letter line gives the height that every placed line is divided by, so these positions
  // only hold while the sheets print in one line height.
  const int lineHeight = LinePrinter(S("m")).LineHeight();
  std::vector<Placed> placed;
  for (size_t p = 0; p < report.pages.size(); ++p)
    for (const Item& item : report.pages[p].items)
      placed.push_back({int(p), qRound(MmToPx(item.rect.top() + kTextPadV, LinePrinter::kDpi) / lineHeight),
                        qRound(MmToPx(item.rect.left() + kTextPadH, LinePrinter::kDpi)), item.text});
  return placed;
}

// Returns the nth (0-based) item whose text is exactly equal, or null when fewer match. nth is
// decremented only when the text matches, because && skips the decrement otherwise.
const Placed* Find(const std::vector<Placed>& placed, const QString& text, int nth = 0) {
  for (const Placed& p : placed)
    if (p.text == text && nth-- == 0) return &p;
  return nullptr;
}

// The names are padded to their field widths, so the expected lines keep those spaces. today fixes
// the printed date as 2024.04.02.
coversheets::Heading Heading() {
  coversheets::Heading h;
  h.period = reportmonth::MakePeriod(2024, 3);
  h.monthName = S("Március");
  h.practice.operatorCode = S("7654321");
  h.practice.operatorName = S("Minta Bt.").leftJustified(50);
  h.practice.operatorAddress = S("3530 Miskolc, Fő utca 1.");
  h.practice.serviceCode = S("1234");
  h.practice.doctorName = S("Dr. Példa Ödön").leftJustified(30);
  h.practice.doctorStamp = S("67890");
  h.today = QDate(2024, 4, 2);
  return h;
}

// Each listing line carries its own number, so the first or the last line can be found by its
// text.
QStringList Lines(int n) {
  QStringList lines;
  for (int i = 1; i <= n; ++i) lines << S("BK_1011 sor %1").arg(i);
  return lines;
}

TEST(CoverSheets, ItemisedSheetSignsAt590) {
  const auto placed = Placement(coversheets::PrepareTetjel(Heading(), S("N3051234.403")));
  struct Case {
    const char* text;
    int line, x;
  } cases[] = {
      {"KÍSÉRŐJEGYZÉK A 2024. Március HAVI TÉTELES BETEGFORGALMI JELENTÉSHEZ", 5, 90},
      {"Háziorvos neve:   Dr. Példa Ödön                      Azonosítója:  67890", 11, 90},
      {"Beküldött lemezek száma:    1", 14, 90},
      {"N3051234.403", 16, 105},
      {"Dátum:  2024.04.02", 22, 90},
      {"     működtető", 29, 590},
      {"     háziorvos", 29, 1790},
  };
  for (const Case& c : cases) {
    const Placed* p = Find(placed, S(c.text));
    ASSERT_NE(p, nullptr) << c.text;
    EXPECT_EQ(p->line, c.line) << c.text;
    EXPECT_EQ(p->x, c.x) << c.text;
  }
  // The dotted line that comes first is the operator's, standing in the same 590 column as
  // "működtető".
  EXPECT_EQ(Find(placed, S("............................."))->x, 590);
}

TEST(CoverSheets, ARegisterChangeListingPagesAfterLine50) {
  struct Case {
    int fileLines;
    int pages;
    int lastLine;    // of the file, on the last page... or -1 when the file ends on page 1
    int dateLine;    // on the last page
  } cases[] = {
      {28, 2, -1, 10},  // the page ends with the file; date and signatures alone on a second page
      {29, 2, 5, 11},
      {3, 1, 25, 31},
  };
  for (const Case& c : cases) {
    const auto placed =
        Placement(coversheets::PrepareValtjel(Heading(), S("B0051234.403"), S(""), 2, 1, Lines(c.fileLines)));
    EXPECT_EQ(placed.back().page + 1, c.pages) << c.fileLines;
    const Placed* last = Find(placed, S("BK_1011 sor %1").arg(c.fileLines));
    ASSERT_NE(last, nullptr);
    if (c.lastLine > 0) {
      EXPECT_EQ(last->page, c.pages - 1);
      EXPECT_EQ(last->line, c.lastLine) << c.fileLines;
    } else {
      EXPECT_EQ(last->page, 0);
      EXPECT_EQ(last->line, 50);
    }
    const Placed* date = Find(placed, S("Dátum:  2024.04.02"));
    EXPECT_EQ(date->page, c.pages - 1);
    EXPECT_EQ(date->line, c.dateLine) << c.fileLines;
    const Placed* operatorSigns = Find(placed, S("     működtető"));
    // On this sheet the signatures stand two lines below the date, and the operator signs at 790
    // rather than 590 as on the itemised sheet.
    EXPECT_EQ(operatorSigns->line, c.dateLine + 2);
    EXPECT_EQ(operatorSigns->x, 790);
    EXPECT_EQ(Find(placed, S("     háziorvos"))->x, 1790);
  }
  // Without an ambulant file of this session only its own name, then four blanks.
  const auto placed = Placement(coversheets::PrepareValtjel(Heading(), S("B0051234.403"), S(""), 2, 1, Lines(1)));
  // With an empty ambulant name, the file name is followed by four blanks where the second name
  // would stand.
  ASSERT_NE(Find(placed, S("Állománynevek:   B0051234.403    ")), nullptr);
  EXPECT_NE(Find(placed, S("Sorok száma:    3")), nullptr);
  EXPECT_EQ(Find(placed, S("Kijelentések száma:    1"))->line, 18);
  EXPECT_EQ(Find(placed, S("BK_1011 sor 1"))->line, 23);
}

TEST(CoverSheets, AmbulantSheetListsFromLine7) {
  // The listed file is read back from the disk in the files' code page.
  QTemporaryDir dir;
  records::RecordFile file;
  file.Add(records::FixedRecord(S("A_100F  ")).Stored(S("7654321")));
  file.Add(records::FixedRecord(S("A_1001  ")).Padded(S("Szabó Ödön Őrs Űrsula"), 30));
  const QString path = dir.filePath(S("A0051234.403"));
  ASSERT_TRUE(file.Write(path));
  // The file is written and then read back through FileLines, so the accented letters in the
  // expected line only match if they survive that round trip.
  const auto placed = Placement(coversheets::PrepareAmbjel(Heading(), S("A0051234.403"), coversheets::FileLines(path)));
  EXPECT_EQ(Find(placed, S("Állomány:  A0051234.403"))->line, 5);
  EXPECT_EQ(Find(placed, S("A_100F  7654321"))->line, 7);
  const Placed* accented = Find(placed, S("A_1001  ") + S("Szabó Ödön Őrs Űrsula").leftJustified(30));
  ASSERT_NE(accented, nullptr);
  EXPECT_EQ(accented->line, 8);
  EXPECT_EQ(Find(placed, S("Dátum:  2024.04.02"))->line, 14);
}

}  // namespace coversheetstest
