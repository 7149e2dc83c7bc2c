/*
 * Writes the program's diagnostic log. OpenLog cleans the file-name part of the given path, keeps
 * the result in a function-local static, and empties the file with a header. LogLine then appends
 * time-stamped lines to that stored path. Every write reopens the file, converts the text to
 * Windows-1250 with platform::ToCp1250, and reports failure only through Write's result, which the
 * callers ignore.
 */
#include "core/logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "core/merkroutines.h"
#include "platform/codepage.h"
#include "platform/programdir.h"

namespace ulogger {
namespace {

// A function-local static is built on first use, so the stored path does not depend on static
// initialisation order.
QString& StoredPath() {
  static QString path;
  return path;
}

// The workstation's time separator (":" on Hungarian settings).
QChar TimeSeparator() {
  // Takes the first character of the long time format that is neither a letter nor a space. For
  // "HH:mm:ss" that is ':', and for "H.mm.ss" it is '.'. A format without such a character falls
  // back to ':'.
  const QString format = QLocale::system().timeFormat(QLocale::LongFormat);
  for (QChar c : format)
    if (!c.isLetter() && c != u' ') return c;
  return u':';
}

bool Write(const QString& path, QIODevice::OpenMode mode, const QString& text) {
  // An empty path means OpenLog has not run or got an empty path, so the text is dropped.
  if (path.isEmpty()) return false;
  QFile f(path);
  if (!f.open(mode)) return false;
  const QByteArray bytes = platform::ToCp1250(text);
  // Success means every converted byte was written; a short write counts as failure.
  return f.write(bytes) == bytes.size();
}

}  // namespace

QString SafeFileName(const QString& name) {
  QString out = name;
  for (QChar& c : out) {
    // Control characters below 32 and the nine characters in the literal become '_', so "Dr/Kiss"
    // gives "Dr_Kiss".
    if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) c = u'_';
  }
  return out;
}

QString LogFilePath(const QString& operatorName) {
  return platform::ProgramFile(QStringLiteral("LOG-") + SafeFileName(operatorName) + QStringLiteral("-halvenor.log"));
}

QString LogPath() { return StoredPath(); }

void OpenLog(const QString& path) {
  // Whatever the caller built, the file name itself must be a valid one.
  const QFileInfo fi(path);
  // Only the file name is cleaned; the directory part is kept as given. An empty path stores an
  // empty path, which silences every later LogLine.
  StoredPath() = path.isEmpty() ? QString() : fi.dir().filePath(SafeFileName(fi.fileName()));
  Write(StoredPath(), QIODevice::WriteOnly | QIODevice::Truncate,
        QStringLiteral("Halvenor logger\r\nVer.:") + merkunit::GetFileVersionText() + QStringLiteral("\r\n\r\n"));
}

void LogLine(int level, const QString& text) { LogLine(level, text, QDateTime::currentDateTime()); }

void LogLine(int level, const QString& text, const QDateTime& when) {
  static const char* const names[] = {"DEBUG", "INFO", "ERROR"};
  // A level outside 0..2 gets an empty name, so the line reads "[stamp]-[]::text".
  const QString levelName = level >= 0 && level <= 2 ? QString::fromLatin1(names[level]) : QString();
  const QChar sep = TimeSeparator();
  // Only the time part uses the locale separator; the date always uses dots.
  const QString stamp = when.toString(QStringLiteral("yyyy.MM.dd HH")) + sep + when.toString(QStringLiteral("mm")) +
                        sep + when.toString(QStringLiteral("ss"));
  Write(StoredPath(), QIODevice::WriteOnly | QIODevice::Append,
        u'[' + stamp + QStringLiteral("]-[") + levelName + QStringLiteral("]::") + text + QStringLiteral("\r\n"));
}

}  // namespace ulogger
