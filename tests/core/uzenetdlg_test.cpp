#include <gtest/gtest.h>

#include <QDialog>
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

// The note stays on top of everything: while the work has a window of its own up (a box, a
// question, a form), the note steps aside, and it comes back once they are all gone, closed or
// deleted. Popup lists and other notes leave it where it is; after the wait nothing brings it back.
TEST(WaitWindow, StepsAsideWhileAWindowOfTheWorkIsUp) {
  QWidget owner;
  uzenetdlg::Create(&owner);
  QDialog before;
  before.show();  // up before the wait: the window the user works in
  ASSERT_TRUE(uzenetdlg::ShowWait(QStringLiteral("Ellenőrzés folyamatban...")));
  EXPECT_TRUE(UzenetDlg->isVisible());

  QWidget popup(nullptr, Qt::Popup);
  popup.show();
  EXPECT_TRUE(UzenetDlg->isVisible()) << "a popup list";
  popup.hide();

  QDialog box;
  auto second = std::make_unique<QDialog>();
  box.show();
  EXPECT_FALSE(UzenetDlg->isVisible()) << "a box";
  second->show();
  box.hide();
  EXPECT_FALSE(UzenetDlg->isVisible()) << "one window of the work still up";
  second.reset();  // deleted while shown
  EXPECT_TRUE(UzenetDlg->isVisible()) << "back while the work goes on";
  EXPECT_EQ(testsupport::Child<QLabel>(UzenetDlg, "UzenetLabel")->text(), "Ellenőrzés folyamatban...");

  box.show();
  uzenetdlg::HideWait();
  EXPECT_FALSE(UzenetDlg->isVisible());
  box.hide();
  EXPECT_FALSE(UzenetDlg->isVisible()) << "the wait is over";
  EXPECT_TRUE(before.isVisible());
}

// A check over several patients waits again and again: every wait steps aside as the first did.
// A new text the work gives while its box is up waits for the box, and shows once it is gone.
TEST(WaitWindow, EveryWaitStepsAsideAndANewTextWaitsForTheBox) {
  QWidget owner;
  uzenetdlg::Create(&owner);
  ASSERT_TRUE(uzenetdlg::ShowWait(QStringLiteral("Jogviszony ellenőrzés folyamatban...")));
  uzenetdlg::HideWait();
  ASSERT_TRUE(uzenetdlg::ShowWait(QStringLiteral("Jogviszony ellenőrzés folyamatban...")));
  EXPECT_TRUE(UzenetDlg->isVisible());

  QDialog box;
  box.show();
  EXPECT_FALSE(UzenetDlg->isVisible()) << "a box in the second wait";
  uzenetdlg::ShowWait(QStringLiteral("Jogviszony ellenőrzés: 2. beteg..."));
  EXPECT_FALSE(UzenetDlg->isVisible()) << "a new text while the box is up";
  box.hide();
  EXPECT_TRUE(UzenetDlg->isVisible()) << "back once the box is gone";
  EXPECT_EQ(testsupport::Child<QLabel>(UzenetDlg, "UzenetLabel")->text(), "Jogviszony ellenőrzés: 2. beteg...");
  uzenetdlg::HideWait();
}

}  // namespace uzenetdlg_test
