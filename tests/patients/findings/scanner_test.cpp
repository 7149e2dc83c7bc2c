#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "patients/findings/findingsfixture.h"
#include "patients/findings/scanner.h"

namespace scannertest {

// SANE's "test" backend as the only scanner; the test skips when this machine's SANE cannot
// offer it.
class SaneTestBackend : public ::testing::Test {
 protected:
  void SetUp() override { findingstest::UseSaneTestBackend(); }
};

TEST_F(SaneTestBackend, AcquiresOnePageFromTheTestScanner) {
  std::unique_ptr<scanner::Scanner> device = scanner::MakeSaneScanner(100);
  const auto sources = device->Available() ? device->Sources() : std::vector<scanner::Source>{};
  if (sources.empty()) GTEST_SKIP() << "SANE's test backend is not usable here (libsane or its test backend missing)";
  EXPECT_TRUE(sources[0].name.startsWith("test")) << sources[0].name.toStdString();
  QString error;
  const QImage page = device->Acquire(sources[0].name, &error);
  ASSERT_FALSE(page.isNull()) << error.toStdString();
  // The test backend scans 80 x 100 mm by default: at 100 dpi about 315 x 394 pixels.
  EXPECT_NEAR(page.width(), 315, 3);
  EXPECT_NEAR(page.height(), 394, 3);
  EXPECT_EQ(page.pixel(page.width() / 2, page.height() / 2) & 0xFFFFFF, 0u);  // its solid black picture
  QString missing;
  EXPECT_TRUE(device->Acquire("test:nincs-ilyen", &missing).isNull());
  EXPECT_FALSE(missing.isEmpty());
}

TEST(ScannerChoice, OneSourceIsTakenWithoutAskingAndNoneCannotBeChosen) {
  int asked = 0;
  scanner::SetSourceChooser([&](const std::vector<scanner::Source>&) { return ++asked, 1; });
  EXPECT_EQ(scanner::ChooseSource({}), -1);
  EXPECT_EQ(scanner::ChooseSource({{"a", "A"}}), 0);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(scanner::ChooseSource({{"a", "A"}, {"b", "B"}}), 1);
  EXPECT_EQ(asked, 1);
  scanner::SetSourceChooser({});
}

}  // namespace scannertest
