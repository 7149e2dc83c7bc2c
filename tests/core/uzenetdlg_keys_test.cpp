// The wait note on Qt's X platform, where a window may take the keyboard as it shows: the note
// must leave it with the window the user works in, or what he types during the wait goes
// nowhere. The offscreen platform makes every shown window active and cannot show this. The
// window and the note run in a program of their own (waitkeys/main.cpp) on a private X server.
#include <gtest/gtest.h>

#include "support/xchild.h"

namespace uzenetdlg_keys_test {

// A desktop's window manager gives the keyboard to a window as it comes up, unless the window
// asks it not to; without one, no window would take it.
class WaitNoteOnX : public testsupport::OnX {
 protected:
  static void SetUpTestSuite() { StartX(true); }
};

TEST_F(WaitNoteOnX, LeavesTheKeyboardWithTheWindowTheUserWorksIn) {
  const auto program = Started(QStringLiteral("waitkeys"), {}, "ready");
  ASSERT_TRUE(program);
  ASSERT_TRUE(program->Tell("wait"));
  ASSERT_EQ(program->NextLine(), "waiting");
  EXPECT_EQ(program->Press({"key", "x"}), "typed in WorkWindow; active WorkWindow; focus Field; field \"x\"");
  EXPECT_EQ(program->Finish(), "exited 0");
}

}  // namespace uzenetdlg_keys_test
