/*
 * Checks the multi-page TIFF viewer through the reports it prepares. A fixture writes small
 * two-colour pages into a temporary folder, ReportCapture catches the preview that ShowTiff opens,
 * and PrepareTiff and TiffFirstPageBitmap are called directly. The tests cover page count and
 * order, the first page's size and orientation, and the TiffError naming the path when a file
 * cannot be opened.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "patients/findings/findingsfixture.h"
#include "patients/findings/tiffviewer.h"
#include "platform/report/prepared.h"
#include "support/reportcapture.h"

namespace tiffviewertest {

using platform::report::ItemKind;

// Keeps only the picture items of one page, in the order Items gives them; each TIFF page is
// expected to produce exactly one.
std::vector<const platform::report::Item*> Pictures(const platform::report::PreparedReport& r, int page) {
  std::vector<const platform::report::Item*> pictures;
  for (const auto* item : r.Items(page))
    if (item->kind == ItemKind::Picture) pictures.push_back(item);
  return pictures;
}

TEST(TiffViewer, ThreePagesPreviewAsThreePagesInOrder) {
  QTemporaryDir dir;
  const QString path = dir.filePath("lelet.tif");
  ASSERT_TRUE(findingstest::WriteTiff(path, {findingstest::TwoColourPage(40, 30), findingstest::TwoColourPage(50, 30),
                                             findingstest::TwoColourPage(60, 30)}));
  testsupport::ReportCapture capture;
  TTiffViewer::ShowTiff(path);
  ASSERT_EQ(capture.Previews().size(), 1u);
  const auto& report = capture.Previews()[0].report;
  ASSERT_EQ(report.pages.size(), 3u);
  for (int page = 0; page < 3; ++page) {
    const auto pictures = Pictures(report, page);
    ASSERT_EQ(pictures.size(), 1u) << page;
    EXPECT_EQ(pictures[0]->image.width(), 40 + 10 * page);  // page 1 first
  }
}

TEST(TiffViewer, OnePageAddsNoPageAndTheThumbnailStandsUpright) {
  QTemporaryDir dir;
  const QString path = dir.filePath("egy.tif");
  ASSERT_TRUE(findingstest::WriteTiff(path, {findingstest::TwoColourPage(24, 16)}));
  EXPECT_EQ(tiffviewer::PrepareTiff(path).pages.size(), 1u);
  const QImage first = tiffviewer::TiffFirstPageBitmap(path);
  ASSERT_EQ(first.size(), QSize(24, 16));
  // Row 2 lies in the top half and row 13 in the bottom half of the 16 rows, so a thumbnail turned
  // upside down would swap the two colours.
  EXPECT_EQ(first.pixel(5, 2) & 0xFFFFFF, 0xFF0000u);   // the red half on top, still red
  EXPECT_EQ(first.pixel(5, 13) & 0xFFFFFF, 0x0000FFu);
}

TEST(TiffViewer, AFileThatCannotBeOpenedNamesItself) {
  QTemporaryDir dir;
  const QString path = dir.filePath("nincs.tif");
  try {
    tiffviewer::TiffFirstPageBitmap(path);
    FAIL() << "opened a missing file";
  } catch (const tiffviewer::TiffError& e) {
    EXPECT_EQ(e.Message(), "Fájl megnyitása sikertelen: '" + path + "'");
  }
  EXPECT_THROW(TTiffViewer::ShowTiff(path), tiffviewer::TiffError);
}

}  // namespace tiffviewertest
