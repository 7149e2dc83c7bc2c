#include "support/watchdog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cxxabi.h>
#include <typeinfo>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/ui/inputquery.h"
#include "platform/ui/messages.h"
#include "support/database.h"

namespace testsupport {
namespace {

// What the hang guard reports; written by the main thread, read by the guard's thread.
struct Running {
  std::mutex mutex;
  std::string test;
  std::string modal;  // the modal window last seen open, if any
  std::chrono::steady_clock::time_point since;
  bool active = false;
};

Running& Current() {
  static Running r;
  return r;
}

std::string Describe(const QWidget* w) {
  // The form's own class, also when it has no meta-object of its own.
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(*w).name(), nullptr, nullptr, &status);
  std::string d = status == 0 && name ? name : w->metaObject()->className();
  std::free(name);
  if (!w->objectName().isEmpty()) d += " " + w->objectName().toStdString();
  if (!w->windowTitle().isEmpty()) d += " \"" + w->windowTitle().toStdString() + "\"";
  return d;
}

// Stands in for the message boxes and pickers while no script is alive: a box the test did
// not expect would otherwise wait for a click that never comes.
class UnscriptedMessages : public platform::ui::Backend {
 public:
  platform::ui::Answer Show(const platform::ui::Message& m) override {
    ADD_FAILURE() << "a message box the test did not script: \"" << m.caption.toStdString() << "\": "
                  << m.text.toStdString();
    return m.defaultAnswer;
  }
  QStringList PickFiles(const platform::ui::FileRequest& r) override {
    ADD_FAILURE() << "a file picker the test did not script: " << r.caption.toStdString();
    return {};
  }
  bool IsCtrlHeld() override { return false; }
};

// Closes a modal window that a modal loop (exec) keeps open while nothing the test scheduled
// answers it. Test code that shows a modal window and works it without a loop of its own is
// left alone; so is a window that is answered within the grace.
class ModalWatchdog : public QObject {
 public:
  explicit ModalWatchdog(int graceMs) : grace_(graceMs) {
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start();
  }
  void TestStarted() {
    seen_ = nullptr;
    closedInThisTest_ = false;
  }

 private:
  void Tick() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || QThread::currentThread()->loopLevel() == 0) {
      seen_ = nullptr;
      return;
    }
    if (w != seen_) {
      seen_ = w;
      since_.start();
      std::lock_guard lock(Current().mutex);
      Current().modal = Describe(w);
      return;
    }
    // Once one window was left unanswered the test is broken: a loop that keeps opening
    // windows is drained quickly.
    if (since_.elapsed() < (closedInThisTest_ ? 200 : grace_)) return;
    ADD_FAILURE() << "a modal window that the test did not answer stayed open for " << since_.elapsed()
                  << " ms and was closed: " << Describe(w);
    seen_ = nullptr;
    closedInThisTest_ = true;
    if (auto* dialog = qobject_cast<QDialog*>(w))
      dialog->reject();
    else
      w->close();
  }

  QTimer timer_;
  QPointer<QWidget> seen_;
  QElapsedTimer since_;
  int grace_;
  bool closedInThisTest_ = false;
};

class Listener : public ::testing::EmptyTestEventListener {
 public:
  explicit Listener(ModalWatchdog* modal) : modal_(modal) {}
  void OnTestStart(const ::testing::TestInfo& info) override {
    modal_->TestStarted();
    std::lock_guard lock(Current().mutex);
    Current().test = std::string(info.test_suite_name()) + "." + info.name();
    Current().modal.clear();
    Current().since = std::chrono::steady_clock::now();
    Current().active = true;
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::lock_guard lock(Current().mutex);
    Current().active = false;
  }

 private:
  ModalWatchdog* modal_;
};

// Ends a process whose test runs far longer than any test should: whatever it waits for, the
// line below names the test, which a killed process would not.
void StartHangGuard(int seconds) {
  std::thread([seconds] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      std::lock_guard lock(Current().mutex);
      if (!Current().active || std::chrono::steady_clock::now() - Current().since < std::chrono::seconds(seconds))
        continue;
      std::fprintf(stderr, "\n%s still runs after %d s: stopped as hanging%s%s\n", Current().test.c_str(), seconds,
                   Current().modal.empty() ? "" : "; the last modal window seen open: ", Current().modal.c_str());
      std::fflush(stderr);
      KillOwnServer();
      std::_Exit(3);
    }
  }).detach();
}

int EnvInt(const char* name, int fallback) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok ? v : fallback;
}

}  // namespace

void InstallWatchdogs() {
  platform::ui::SetBackend(std::make_unique<UnscriptedMessages>());
  platform::ui::inputquery::SetBackend([](const platform::ui::inputquery::Request& r, QString&) {
    ADD_FAILURE() << "an input box the test did not script: \"" << r.caption.toStdString() << "\": "
                  << r.prompt.toStdString();
    return false;
  });
  auto* modal = new ModalWatchdog(EnvInt("HALVENOR_TEST_MODAL_GRACE_MS", 3000));
  ::testing::UnitTest::GetInstance()->listeners().Append(new Listener(modal));
  if (const int seconds = EnvInt("HALVENOR_TEST_HANG_SECONDS", 100); seconds > 0) StartHangGuard(seconds);
}

}  // namespace testsupport
