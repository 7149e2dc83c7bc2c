#pragma once
// A program of the test program's own folder run as a child on a private X server (xserver.h),
// for what only Qt's X platform shows: real key and mouse events from xdotool, the keyboard's
// focus, a clipboard shared by two programs. The child tells the test where it is in lines on
// stdout and ends when its stdin closes; it may end otherwise (a crash), which the test reads as
// how it ended. The test program itself stays on the offscreen platform.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "support/xserver.h"

namespace testsupport {

class XChild {
 public:
  XChild(const XServer& x, const QString& program, const QStringList& args);
  ~XChild();
  XChild(const XChild&) = delete;
  XChild& operator=(const XChild&) = delete;

  // Its next line, or how it ended before it said one, or that it said none in time.
  std::string NextLine();
  // What xdotool gives the window that has the keyboard (keys, a click), then its next line.
  std::string Press(const QStringList& xdotool);
  // Sends it a line on its stdin; false once it has gone.
  bool Tell(const QByteArray& line);
  // Closes its stdin and says how it ended: "exited 0", "crashed by signal 11 (...)", ...
  std::string Finish();

 private:
  std::string Ended();

  const XServer& x_;
  QProcess process_;
};

// One X server for the cases of a suite; a machine without Xvfb or xdotool skips them, saying
// why.
class OnX : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartX(false); }
  // A suite that needs a window manager on its server starts it from its own SetUpTestSuite.
  static void StartX(bool windowManager);
  static void TearDownTestSuite();
  void SetUp() override;

  // The program with the arguments, once it said `first`; none, the test failed, when it did
  // not come so far.
  static std::unique_ptr<XChild> Started(const QString& program, const QStringList& args, const std::string& first);
  static const XServer& X() { return *x_; }

 private:
  static inline std::unique_ptr<XServer> x_;
  static inline QString why_;
};

}  // namespace testsupport
