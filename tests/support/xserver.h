#pragma once
// A private X server (Xvfb) for tests that need Qt's X platform itself: real key events, a
// clipboard shared by two programs. Only programs given its cookie reach it (it listens on a
// local socket only). It stops when the object goes, and with the test program if that ends
// first.
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

class XServer {
 public:
  XServer() = default;
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // Starts it; false with the reason, in one line, where this machine has none or it does not
  // start.
  bool Start(QString* why);
  // The environment of a program run under it: its display and cookie, Qt's X platform.
  QProcessEnvironment Environment() const;
  // Starts a window manager on it (openbox), for what a desktop decides: as most do, it gives
  // the keyboard to a window as it comes up, unless the window asks it not to. False with the
  // reason, in one line, where this machine has none or it does not start.
  bool StartWindowManager(QString* why);
  // Runs xdotool under it (`xdotool key ctrl+v` sends the keys as a keyboard does, to the window
  // that has the keyboard); false with what went wrong.
  bool Xdotool(const QStringList& args, QString* why) const;

 private:
  QTemporaryDir dir_;
  QProcess process_;
  QProcess windowManager_;
  QString display_;
};

// Waits until the process has a whole line to read; false once it has ended without one, or the
// deadline has passed.
bool WaitForLine(QProcess& process, const QDeadlineTimer& deadline);

// Whether xdotool is installed (scripts/deps installs it and openbox).
bool HasXdotool();

}  // namespace testsupport
