/*
 * Works out the program folder, which always ends in '/'. A folder set by SetProgramDir wins, then
 * HALVENOR_PROGRAM_DIR, then the executable's folder when an application object exists, and
 * otherwise the working directory. Only the set folder is stored.
 */
#include "platform/programdir.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {
namespace {
QString& Store() {
  static QString dir;
  return dir;
}
QString WithSlash(QString d) {
  d = QDir::cleanPath(QDir(d).absolutePath());
  if (!d.endsWith('/')) d += '/';
  return d;
}
}  // namespace

QString ProgramDir() {
  if (!Store().isEmpty()) return Store();
  QString env = qEnvironmentVariable("HALVENOR_PROGRAM_DIR");
  if (!env.isEmpty()) return WithSlash(env);
  if (QCoreApplication::instance()) return WithSlash(QCoreApplication::applicationDirPath());
  return WithSlash(QDir::currentPath());
}

QString ProgramFile(const QString& name) { return ProgramDir() + name; }

void SetProgramDir(const QString& dir) { Store() = dir.isEmpty() ? QString() : WithSlash(dir); }

}  // namespace platform
