// The CD window with a fake burner: written, failed, missing, a disc holding other files, a
// burner that hangs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>

#include "core/merkunit.h"
#include "core/routines/system.h"
#include "reports/monthly/fakeburner.h"
#include "platform/privatefile.h"
#include "reports/monthly/frmcdirasprogress.h"
#include "reports/monthly/monthlyrun.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/text.h"

namespace cdirastest {

using testsupport::S;

// Every test gets two staged files, a folder for the disc and two drive roots. The fake burner is
// installed for the test and the previous burner is restored after it.
class CdWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both staged files have content, so a disc only matches if copies of the same files reach it.
    ASSERT_TRUE(platform::files::WriteWhole(QDir(staging_.path()).filePath(S("N3051234.403")), "B_300F  \r\n"));
    ASSERT_TRUE(platform::files::WriteWhole(QDir(staging_.path()).filePath(S("B0051234.403")), "BK_100FA\r\n"));
    burner_.state->disc = disc_.path();
    // The written files appear only under the second root, so a written result shows that the
    // window looks past the first, empty drive.
    merkunit::CdDriveRoots = {otherDrive_.path(), disc_.path()};  // the disc is in the second drive
  }
  // CdDriveRoots is global, and clearing it keeps the deleted temporary folders out of later
  // tests.
  void TearDown() override { merkunit::CdDriveRoots.clear(); }
  QTemporaryDir staging_, disc_, otherDrive_;
  reportstest::FakeBurnerScope burner_;
  testsupport::MessageScript messages_;
};

TEST_F(CdWindow, ADiscHoldingTheStagedFilesIsWritten) {
  burner_.state->runningChecks = 1;  // still running at the first check
  TfrmCdirasProgress form(staging_.path());
  ASSERT_TRUE(form.FormShow());
  form.show();
  auto* bar = testsupport::Child<QProgressBar>(form, "ProgressBar1");
  // The bar moves one step per tick, and the burner is only asked at positions 0 and 5, so every
  // fifth tick.
  form.Timer1Timer();  // position 0: checked, still running
  EXPECT_EQ(bar->value(), 1);
  for (int i = 0; i < 4; ++i) form.Timer1Timer();  // 1 to 4: no check
  EXPECT_EQ(bar->value(), 5);
  EXPECT_TRUE(messages_.Messages().empty());
  // At this check the fake copies the staged files to the disc and reports success. The window
  // then sets the bar to 100 and opens the tray once.
  form.Timer1Timer();  // position 5: the burner ended
  EXPECT_TRUE(form.Written());
  EXPECT_EQ(bar->value(), 100);
  EXPECT_EQ(messages_.Last().text, S(kCdWritten));
  EXPECT_EQ(messages_.Last().caption, S("Kész"));
  EXPECT_EQ(burner_.state->burnedFolder, staging_.path());
  EXPECT_EQ(burner_.state->trayOpened, 1);
}

TEST_F(CdWindow, AFailedBurnerOrADiscWithOtherFilesIsNotWritten) {
  struct Case {
    const char* what;
    bool succeeds, copies, extraFile;
  } cases[] = {
      {"the burner failed", false, true, false},
      {"nothing reached the disc", true, false, false},
      {"the disc holds another file too", true, true, true},
  };
  for (const Case& c : cases) {
    // Files copied by the previous case are removed, so each case sees only what it puts on the
    // disc itself.
    for (const QString& f : QDir(disc_.path()).entryList(QDir::Files)) QFile::remove(QDir(disc_.path()).filePath(f));
    if (c.extraFile) {
      ASSERT_TRUE(platform::files::WriteWhole(QDir(disc_.path()).filePath(S("regi.txt")), "x"));
    }
    burner_.state->succeeds = c.succeeds;
    burner_.state->copies = c.copies;
    messages_.Clear();
    TfrmCdirasProgress form(staging_.path());
    ASSERT_TRUE(form.FormShow());
    form.show();
    // runningChecks is 0, so the first check at position 0 already ends the burn.
    form.Timer1Timer();
    EXPECT_FALSE(form.Written()) << c.what;
    EXPECT_EQ(messages_.Last().text, S(kCdFailed)) << c.what;
    EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  }
}

TEST_F(CdWindow, AHangingBurnerIsStoppedAndTheBarStartsAgain) {
  burner_.state->hangs = true;
  TfrmCdirasProgress form(staging_.path());
  ASSERT_TRUE(form.FormShow());
  form.show();
  auto* bar = testsupport::Child<QProgressBar>(form, "ProgressBar1");
  // A burner that never finishes raises no message on its own; only the stop button ends it.
  for (int i = 0; i < 100; ++i) form.Timer1Timer();
  EXPECT_EQ(bar->value(), 100);
  form.Timer1Timer();  // from 100 it starts again at 1
  EXPECT_EQ(bar->value(), 2);
  EXPECT_TRUE(messages_.Messages().empty());
  // Once stopped, the fake's Finished returns false, so the window reports failure and nothing
  // counts as written.
  form.LeallitBtnClick();
  EXPECT_TRUE(burner_.state->stopped);
  EXPECT_FALSE(form.Written());
  EXPECT_EQ(messages_.Last().text, S(kCdFailed));
}

TEST_F(CdWindow, AMissingBurnerSaysSoAndLeavesTheFilesStaged) {
  burner_.state->available = false;
  // Without a burner nothing is started and both staged files stay where they are.
  EXPECT_FALSE(ShowfrmCdirasProgress(staging_.path()));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, S("Nincs telepítve a CD író funkció!"));
  EXPECT_EQ(messages_.Last().caption, S("Hiba"));
  EXPECT_TRUE(burner_.state->burnedFolder.isEmpty());
  EXPECT_EQ(QDir(staging_.path()).entryList(QDir::Files).size(), 2);
}

TEST(CdDisc, AnEmptyFolderMatchesAnEmptyDiscOnly) {
  QTemporaryDir folder, disc;
  EXPECT_TRUE(cdburner::DiscHolds(folder.path(), {disc.path()}));
  // With no drive root there is no disc, so even an empty folder is not held.
  EXPECT_FALSE(cdburner::DiscHolds(folder.path(), {}));  // no CD drive
  ASSERT_TRUE(platform::files::WriteWhole(QDir(folder.path()).filePath(S("a")), "12"));
  // The same name with a different size does not count as held.
  ASSERT_TRUE(platform::files::WriteWhole(QDir(disc.path()).filePath(S("a")), "1"));  // another size
  EXPECT_FALSE(cdburner::DiscHolds(folder.path(), {disc.path()}));
}

}  // namespace cdirastest
