// The window the user works in when no window is active: just after a box closes, or while a
// window just shown waits for the platform to activate it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <functional>

#include "platform/ui/workwindow.h"
#include "support/realboxes.h"

namespace workwindow_test {

// With no window active, the work window is the latest one that was active and is still shown.
// A modal window shuts the others off: shown and not yet active, it is the work window, not one
// behind it. The offscreen platform activates a window once the events of its showing are
// handled, so the dialog is asked about before that; the other steps leave no window active.
TEST(WorkWindow, WithNoWindowActiveIsTheLatestOneStillShownAndNotShutOffByAModalWindow) {
  QWidget a;
  QWidget b;
  QDialog modal;
  modal.setWindowModality(Qt::ApplicationModal);
  a.setObjectName("A");
  b.setObjectName("B");
  modal.setObjectName("the modal dialog");
  ASSERT_TRUE(testsupport::ShowActive(&a));
  ASSERT_TRUE(testsupport::ShowActive(&b));
  const struct {
    const char* step;
    std::function<void()> act;
    QWidget* work;
  } steps[] = {
      {"A, then B was active", [] { QApplication::setActiveWindow(nullptr); }, &b},
      {"B hidden",
       [&b] {
         b.hide();
         testsupport::ProcessPosted();
       },
       &a},
      {"a modal dialog shown, not yet active", [&modal] { modal.show(); }, &modal},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.act();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    const QWidget* work = platform::ui::WorkWindow();
    EXPECT_EQ(work ? work->objectName().toStdString() : "no window", s.work->objectName().toStdString());
  }
}

}  // namespace workwindow_test
