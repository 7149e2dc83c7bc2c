/*
 * Checks and builds file names that stay inside their folder: IsBareFileName rejects separators,
 * drives and control characters, and FileNamePart replaces those and the characters file systems
 * refuse with '_'.
 */
#include "platform/filenames.h"

namespace platform {

namespace {
bool Refused(QChar c) {
  static const QString kRefused = QStringLiteral("/\\:*?\"<>|");
  return c.unicode() < 0x20 || c.unicode() == 0x7F || kRefused.contains(c);
}
}  // namespace

bool IsBareFileName(const QString& name) {
  if (name.isEmpty() || name == u"." || name == u"..") return false;
  for (QChar c : name)
    if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  return true;
}

QString FileNamePart(const QString& text) {
  QString part = text;
  for (QChar& c : part)
    if (Refused(c)) c = u'_';
  // Example: "../a:b" becomes ".._a_b" in the loop, then "_._a_b".
  if (part.startsWith(u'.')) part[0] = u'_';
  return part;
}

}  // namespace platform
