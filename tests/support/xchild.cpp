/*
 * Runs a program from the test program's folder as a child under the suite's X server and talks to
 * it in lines: Press sends xdotool input and reads the reply, Tell writes to its stdin, and Finish
 * closes stdin and reports how it ended. OnX keeps one XServer per suite in static members; SetUp
 * skips a case when that server did not start, and Started keeps a child only once its first line
 * is the expected one.
 */
#include "support/xchild.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <csignal>
#include <cstring>

namespace testsupport {

namespace {
// Each step takes a fraction of a second; a busy two-core machine may take many times that.
constexpr int kAnswerMs = 30000;
}  // namespace

XChild::XChild(const XServer& x, const QString& program, const QStringList& args) : x_(x) {
  process_.setProcessEnvironment(x.Environment());
  process_.start(QCoreApplication::applicationDirPath() + '/' + program, args);
}

XChild::~XChild() { Finish(); }

std::string XChild::NextLine() {
  if (!WaitForLine(process_, QDeadlineTimer(kAnswerMs)))
    return process_.state() == QProcess::NotRunning ? Ended()
                                                    : "no answer within " + std::to_string(kAnswerMs / 1000) + " s";
  // WaitForLine returned true, so the line ends in a newline, which chopped(1) drops.
  return process_.readLine().chopped(1).toStdString();
}

std::string XChild::Press(const QStringList& xdotool) {
  if (process_.state() == QProcess::NotRunning) return "gone before the keys: " + Ended();
  QString why;
  if (!x_.Xdotool(xdotool, &why)) return why.toStdString();
  return NextLine();
}

bool XChild::Tell(const QByteArray& line) {
  return process_.state() == QProcess::Running && process_.write(line + '\n') == line.size() + 1 &&
         process_.waitForBytesWritten(kAnswerMs);
}

std::string XChild::Finish() {
  if (process_.state() != QProcess::NotRunning) {
    // A closed stdin is the child's signal to end; one still running 30 s later is killed.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(kAnswerMs)) {
      process_.kill();
      process_.waitForFinished();
      return "still running " + std::to_string(kAnswerMs / 1000) + " s after its stdin closed";
    }
  }
  return Ended();
}

std::string XChild::Ended() {
  if (process_.error() == QProcess::FailedToStart) return "did not start: " + process_.errorString().toStdString();
  const int code = process_.exitCode();
  if (process_.exitStatus() == QProcess::NormalExit)
    return "exited " + std::to_string(code) + (code ? ": " + process_.readAllStandardError().trimmed().toStdString() : "");
  // After a crash QProcess gives the signal as the exit code.
  const bool crash = code == SIGSEGV || code == SIGBUS || code == SIGABRT || code == SIGILL || code == SIGFPE;
  return std::string(crash ? "crashed" : "killed") + " by signal " + std::to_string(code) + " (" + strsignal(code) + ")";
}

void OnX::StartX(bool windowManager) {
  why_.clear();
  if (!HasXdotool()) {
    why_ = QStringLiteral("xdotool is not installed (scripts/deps installs it)");
    return;
  }
  x_ = std::make_unique<XServer>();
  // A failed start leaves x_ empty, so each SetUp skips with why_ as the reason.
  if (!x_->Start(&why_) || (windowManager && !x_->StartWindowManager(&why_))) x_.reset();
}

void OnX::TearDownTestSuite() { x_.reset(); }

void OnX::SetUp() {
  if (!x_) GTEST_SKIP() << "No X server for this test: " << why_.toStdString();
}

std::unique_ptr<XChild> OnX::Started(const QString& program, const QStringList& args, const std::string& first) {
  auto child = std::make_unique<XChild>(*x_, program, args);
  const std::string line = child->NextLine();
  if (line == first) return child;
  ADD_FAILURE() << program.toStdString() << ' ' << args.join(' ').toStdString() << ": " << line;
  return nullptr;
}

}  // namespace testsupport
