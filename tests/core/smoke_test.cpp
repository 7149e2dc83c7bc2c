/*
 * Checks that the test harness points the program folder at a temporary directory that holds a
 * halvenor.conf file.
 */
#include <gtest/gtest.h>

#include "platform/programdir.h"
#include "support/programdir.h"

TEST(CoreHarness, ProgramFolderIsATemporaryOne) {
  testsupport::TempProgramDir dir;
  EXPECT_EQ(platform::ProgramDir(), dir.Path());
  EXPECT_TRUE(QFile::exists(dir.File("halvenor.conf")));
}
