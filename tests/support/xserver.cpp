#include "support/xserver.h"

#include <QByteArray>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <csignal>
#include <sys/prctl.h>

namespace testsupport {

namespace {

// Xvfb starts in well under a second; a busy two-core machine may take many times that.
constexpr int kStartMs = 30000;

QString XdotoolPath() { return QStandardPaths::findExecutable(QStringLiteral("xdotool")); }

// An authority file of one MIT-MAGIC-COOKIE-1 entry that fits any address and display number,
// as the display's number is known only once the server runs.
QByteArray CookieFile() {
  QByteArray cookie(16, '\0');
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(cookie.data()), cookie.size() / 4);
  QByteArray file;
  QDataStream out(&file, QIODevice::WriteOnly);  // big-endian, as the format is
  out << quint16(0xFFFF);                        // FamilyWild
  for (const QByteArray& field : {QByteArray(), QByteArray(), QByteArray("MIT-MAGIC-COOKIE-1"), cookie}) {
    out << quint16(field.size());
    out.writeRawData(field.constData(), int(field.size()));
  }
  return file;
}

// The line that says why a program failed: the last one it wrote, or for the X server the one
// after its "Fatal server error:", without its "(EE)" marks.
QString Reason(const QByteArray& output) {
  QString text = QString::fromLocal8Bit(output);
  const QString fatal = QStringLiteral("Fatal server error:");
  const qsizetype at = text.indexOf(fatal);
  if (at >= 0) text = text.mid(at + fatal.size());
  QStringList lines = text.remove(QStringLiteral("(EE)")).split('\n', Qt::SkipEmptyParts);
  for (QString& line : lines) line = line.trimmed();
  lines.removeAll(QString());
  if (lines.isEmpty()) return QStringLiteral("(no message)");
  return at >= 0 ? lines.first() : lines.last();
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Asks the program to end, and ends it when it does not within a few seconds.
void Stop(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished(5000);
  }
}

}  // namespace

bool XServer::Start(QString* why) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (exe.isEmpty()) {
    *why = QStringLiteral("Xvfb is not installed (scripts/deps installs it)");
    return false;
  }
  QFile cookie(dir_.filePath(QStringLiteral("Xauthority")));
  if (!dir_.isValid() || !cookie.open(QIODevice::WriteOnly) || cookie.write(CookieFile()) < 0 || !cookie.flush()) {
    *why = QStringLiteral("no temporary folder for the X server's cookie");
    return false;
  }
  // Its messages go to a file, which nothing has to keep reading while it runs.
  const QString log = dir_.filePath(QStringLiteral("Xvfb.log"));
  process_.setStandardErrorFile(log);
  // Gone with the test program, also when that is killed.
  process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  // It takes the first free display and writes its number to fd 1 once it accepts clients.
  process_.start(exe, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"), QStringLiteral("-auth"), cookie.fileName(), QStringLiteral("-noreset"),
                       QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("640x480x24")});
  bool ok = false;
  const int number = WaitForLine(process_, QDeadlineTimer(kStartMs)) ? process_.readLine().trimmed().toInt(&ok) : -1;
  if (!ok) {
    *why = process_.state() == QProcess::NotRunning
               ? QStringLiteral("Xvfb does not start here: ") + Reason(ReadAll(log))
               : QStringLiteral("Xvfb gave no display within %1 s").arg(kStartMs / 1000);
    return false;
  }
  display_ = QStringLiteral(":%1").arg(number);
  return true;
}

bool XServer::StartWindowManager(QString* why) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("openbox"));
  if (exe.isEmpty()) {
    *why = QStringLiteral("openbox is not installed (scripts/deps installs it)");
    return false;
  }
  // Its own settings as it ships them, not a user's; its messages go to a file.
  QProcessEnvironment env = Environment();
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
    env.insert(QString::fromLatin1(name), dir_.path());
  windowManager_.setProcessEnvironment(env);
  const QString log = dir_.filePath(QStringLiteral("openbox.log"));
  windowManager_.setStandardErrorFile(log);
  windowManager_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  // It runs the start-up command once it manages the screen.
  windowManager_.start(exe, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("echo ready")});
  // The start-up command's line, after any of its own.
  const QDeadlineTimer deadline(kStartMs);
  while (WaitForLine(windowManager_, deadline))
    if (windowManager_.readLine().trimmed() == "ready") return true;
  *why = windowManager_.state() == QProcess::NotRunning
             ? QStringLiteral("openbox does not start here: ") + Reason(ReadAll(log))
             : QStringLiteral("openbox was not ready within %1 s").arg(kStartMs / 1000);
  return false;
}

XServer::~XServer() {
  Stop(windowManager_);
  Stop(process_);
}

QProcessEnvironment XServer::Environment() const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display_);
  env.insert(QStringLiteral("XAUTHORITY"), dir_.filePath(QStringLiteral("Xauthority")));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());  // Qt asks for one, private to the user
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  return env;
}

bool XServer::Xdotool(const QStringList& args, QString* why) const {
  QProcess p;
  p.setProcessEnvironment(Environment());
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(XdotoolPath(), args);
  if (!p.waitForFinished(kStartMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    *why = QStringLiteral("xdotool %1 failed: %2").arg(args.join(' '), Reason(p.readAll()));
    return false;
  }
  return true;
}

bool WaitForLine(QProcess& process, const QDeadlineTimer& deadline) {
  while (!process.canReadLine() && process.state() != QProcess::NotRunning && !deadline.hasExpired())
    process.waitForReadyRead(int(deadline.remainingTime()));
  return process.canReadLine();
}

bool HasXdotool() { return !XdotoolPath().isEmpty(); }

}  // namespace testsupport
