// The paste keys of a multi-line field under Qt's X platform, on a private X server, the keys
// coming from xdotool as from a keyboard, and the middle button's paste of the selection. With
// nothing on the clipboard (or the selection) Qt 6.4 ends the program
// (platform/ui/pasteguard.h), and the program's application keeps it going; a text another
// program holds is pasted as before. The field runs in a program of its own
// (pastefield/main.cpp): it must run on the X platform, with Qt's application or the program's,
// and may end, while this test program runs offscreen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>
#include <QProcess>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "support/xserver.h"

namespace {

using ::testing::StartsWith;

// Each step takes a fraction of a second; a busy two-core machine may take many times that.
constexpr int kAnswerMs = 30000;

// Told in UTF-8, as the failures print it.
const std::string kText = "Fejfájás, láz: 38,5 °C";

// What a field answers after a paste key: the text it holds then.
std::string Holds(const std::string& text) { return "holds \"" + text + "\""; }

// A pastefield process on the test's X server, asked to end (its stdin closed) when it goes.
class Pastefield {
 public:
  Pastefield(const testsupport::XServer& x, const QStringList& args) : x_(x) {
    process_.setProcessEnvironment(x.Environment());
    process_.start(QCoreApplication::applicationDirPath() + "/pastefield", args);
  }
  ~Pastefield() { Finish(); }
  Pastefield(const Pastefield&) = delete;
  Pastefield& operator=(const Pastefield&) = delete;

  // Its next line (a field's "pasted" told as Holds), or how it ended before it said one.
  std::string NextLine() {
    const QDeadlineTimer deadline(kAnswerMs);
    while (!process_.canReadLine() && process_.state() != QProcess::NotRunning && !deadline.hasExpired())
      process_.waitForReadyRead(int(deadline.remainingTime()));
    if (!process_.canReadLine())
      return process_.state() == QProcess::NotRunning ? Ended()
                                                      : "no answer within " + std::to_string(kAnswerMs / 1000) + " s";
    const QByteArray line = process_.readLine().chopped(1);
    if (line.startsWith("pasted ")) return Holds(QByteArray::fromPercentEncoding(line.mid(7)).toStdString());
    return line.toStdString();
  }

  // What xdotool gives the window that has the keyboard (keys, a click), and what the field
  // answered.
  std::string Press(const QStringList& xdotool) {
    if (process_.state() == QProcess::NotRunning) return "gone before the keys: " + Ended();
    QString why;
    if (!x_.Xdotool(xdotool, &why)) return why.toStdString();
    return NextLine();
  }

  // Closes its stdin and says how it ended.
  std::string Finish() {
    if (process_.state() != QProcess::NotRunning) {
      process_.closeWriteChannel();
      if (!process_.waitForFinished(kAnswerMs)) {
        process_.kill();
        process_.waitForFinished();
        return "still running " + std::to_string(kAnswerMs / 1000) + " s after its stdin closed";
      }
    }
    return Ended();
  }

 private:
  std::string Ended() {
    if (process_.error() == QProcess::FailedToStart) return "did not start: " + process_.errorString().toStdString();
    const int code = process_.exitCode();
    if (process_.exitStatus() == QProcess::NormalExit)
      return "exited " + std::to_string(code) + (code ? ": " + process_.readAllStandardError().trimmed().toStdString() : "");
    // After a crash QProcess gives the signal as the exit code.
    const bool crash = code == SIGSEGV || code == SIGBUS || code == SIGABRT || code == SIGILL || code == SIGFPE;
    return std::string(crash ? "crashed" : "killed") + " by signal " + std::to_string(code) + " (" + strsignal(code) + ")";
  }

  const testsupport::XServer& x_;
  QProcess process_;
};

// One X server for the cases of a suite; a machine without one skips them.
class OnX : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    why_.clear();
    if (!testsupport::HasXdotool()) {
      why_ = QStringLiteral("xdotool is not installed (scripts/deps installs it)");
      return;
    }
    x_ = std::make_unique<testsupport::XServer>();
    if (!x_->Start(&why_)) x_.reset();
  }
  static void TearDownTestSuite() { x_.reset(); }
  void SetUp() override {
    if (!x_) GTEST_SKIP() << "No X server for this test: " << why_.toStdString();
  }

  // A field of the kind ("plain", "rich") under the application ("program", "qt"), which
  // has the keyboard; none, the test failed, when it did not come so far.
  static std::unique_ptr<Pastefield> ReadyField(const char* application, const char* kind) {
    return Started({"field", application, kind}, "ready");
  }
  // Another program holding kText on the clipboard or the selection while it lives; none, the
  // test failed, when it could not.
  static std::unique_ptr<Pastefield> Holding(const char* clipboard) {
    return Started({"own", clipboard, QString::fromStdString(kText)}, "owning");
  }

 private:
  static std::unique_ptr<Pastefield> Started(const QStringList& args, const std::string& first) {
    auto child = std::make_unique<Pastefield>(*x_, args);
    const std::string line = child->NextLine();
    if (line == first) return child;
    ADD_FAILURE() << "pastefield " << args.join(' ').toStdString() << ": " << line;
    return nullptr;
  }

  static inline std::unique_ptr<testsupport::XServer> x_;
  static inline QString why_;
};

// The keys and the click that paste, as xdotool gives them (keys by its names, the middle
// button over the field that has the keyboard), and where each reads the text.
struct PasteKey {
  const char* keys;
  QStringList xdotool;
  std::string_view reads;
};
const PasteKey kPasteKeys[] = {
    {"ctrl+v", {"key", "ctrl+v"}, "clipboard"},
    {"shift+Insert", {"key", "shift+Insert"}, "clipboard"},
    {"ctrl+shift+Insert", {"key", "ctrl+shift+Insert"}, "selection"},
    {"middle button", {"getwindowfocus", "mousemove", "--window", "%1", "40", "40", "click", "2"}, "selection"}};
const char* const kFields[] = {"plain", "rich"};
std::string FieldName(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

// In a field of each kind.
class EmptyClipboard : public OnX, public ::testing::WithParamInterface<const char*> {};

// Qt's fault itself, and the proof that these keys reach it: should a later Qt paste nothing
// here, this fails, and the guard can go.
TEST_P(EmptyClipboard, EveryPasteKeyEndsAFieldUnderQtsOwnApplication) {
  for (const PasteKey& key : kPasteKeys) {
    SCOPED_TRACE(key.keys);
    const auto field = ReadyField("qt", GetParam());
    ASSERT_TRUE(field);
    EXPECT_THAT(field->Press(key.xdotool), StartsWith("crashed")) << "Qt no longer ends the program";
  }
}

TEST_P(EmptyClipboard, EveryPasteKeyPastesNothingUnderTheProgramsApplication) {
  const auto field = ReadyField("program", GetParam());
  ASSERT_TRUE(field);
  for (const PasteKey& key : kPasteKeys) EXPECT_EQ(field->Press(key.xdotool), Holds("")) << key.keys;
  EXPECT_EQ(field->Finish(), "exited 0");
}

INSTANTIATE_TEST_SUITE_P(PasteKeys, EmptyClipboard, ::testing::ValuesIn(kFields), FieldName);

// Under the program's application, in a field of each kind: each key pastes what its clipboard
// holds, and nothing while only the other one holds a text.
class AnotherProgramsText : public OnX, public ::testing::WithParamInterface<const char*> {};

TEST_P(AnotherProgramsText, IsPastedByTheKeysThatReadWhereItIs) {
  for (const std::string_view held : {"clipboard", "selection"}) {
    SCOPED_TRACE(held);
    const auto owner = Holding(held.data());
    ASSERT_TRUE(owner);
    const auto field = ReadyField("program", GetParam());
    ASSERT_TRUE(field);
    for (const PasteKey& key : kPasteKeys)
      EXPECT_EQ(field->Press(key.xdotool), Holds(key.reads == held ? kText : "")) << key.keys;
    EXPECT_EQ(field->Finish(), "exited 0");
  }
}

INSTANTIATE_TEST_SUITE_P(PasteKeys, AnotherProgramsText, ::testing::ValuesIn(kFields), FieldName);

}  // namespace
