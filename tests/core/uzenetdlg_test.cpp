#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>
#include <memory>

#include "core/uzenetdlg.h"
#include "support/child.h"

namespace uzenetdlg_test {

// The wait window belongs to the main window and goes with it; a check that runs later must
// find no window rather than the freed one.
TEST(WaitWindow, ShowsItsTextUntilHiddenAndIsNotReachedOnceItsOwnerIsGone) {
  auto owner = std::make_unique<QWidget>();
  uzenetdlg::Create(owner.get());
  ASSERT_TRUE(uzenetdlg::ShowWait(QStringLiteral("Jogviszony ellenőrzés folyamatban...")));
  EXPECT_TRUE(UzenetDlg->isVisible());
  EXPECT_EQ(testsupport::Child<QLabel>(UzenetDlg, "UzenetLabel")->text(), "Jogviszony ellenőrzés folyamatban...");
  uzenetdlg::HideWait();
  EXPECT_FALSE(UzenetDlg->isVisible());

  owner.reset();
  ASSERT_EQ(UzenetDlg, nullptr);
  EXPECT_FALSE(uzenetdlg::ShowWait(QStringLiteral("Jogviszony ellenőrzés folyamatban...")));
}

}  // namespace uzenetdlg_test
