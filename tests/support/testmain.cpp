// Entry of every test executable: Qt offscreen, the hu_HU locale, the test MariaDB (started or
// taken on first use, see database.h), and the guards that make a broken product fail a test
// instead of hanging it (watchdog.h).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "platform/ui/application.h"
#include "support/database.h"
#include "support/watchdog.h"

namespace {
class ServerEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { testsupport::ShutdownServer(); }
};
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", "hu_HU.UTF-8");
  qputenv("LANG", "hu_HU.UTF-8");
  qputenv("HALVENOR_PROGRAM_DIR", "");
  // The test server's root account has no password.
  qputenv("HALVENOR_LOCALDBPASSWORD", "");
  platform::ui::Application app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
  ::testing::InitGoogleMock(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new ServerEnvironment);
  testsupport::InstallWatchdogs();
  const int failed = RUN_ALL_TESTS();
  // Under CTest a whole suite is one entry: a case that skipped itself marks the entry skipped
  // (its own exit code), unless another case failed.
  const int skipCode = qEnvironmentVariableIntValue("HALVENOR_TEST_SKIP_EXIT_CODE");
  if (failed == 0 && skipCode > 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0)
    return skipCode;
  return failed;
}
