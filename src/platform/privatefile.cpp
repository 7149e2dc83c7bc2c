#include "platform/privatefile.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "platform/privatefolder.h"

#include <unistd.h>

namespace platform::files {

PrivateFile::PrivateFile(const QString& target) : target_(target) {
  const QFileInfo info(target);
  // QTemporaryFile creates its file with mode 0600 and never opens an existing one.
  temp_.setFileTemplate(info.absoluteDir().filePath(u'.' + info.fileName() + QStringLiteral(".XXXXXX") +
                                                     QLatin1String(kTempSuffix)));
  temp_.setAutoRemove(true);
}

PrivateFile::~PrivateFile() { Cancel(); }

bool PrivateFile::Open() {
  const QString folder = QFileInfo(target_).absolutePath();
  if (IsProgramFolderOfHealthData(folder) && !MakePrivateFolder(folder, Existing::Restrict)) return false;
  if (!temp_.open()) return false;
  // Made private again in case the temporary file engine ever stops doing so.
  return temp_.setPermissions(kPrivate);
}

bool PrivateFile::Write(const char* data, qint64 size) {
  return temp_.isOpen() && temp_.write(data, size) == size;
}

QString PrivateFile::TempPath() const { return temp_.fileName(); }

bool PrivateFile::Finish(bool replace) {
  if (!temp_.isOpen() || committed_) return false;
  if (!temp_.flush() || ::fsync(temp_.handle()) != 0) {
    Cancel();
    return false;
  }
  const QByteArray from = QFile::encodeName(temp_.fileName());
  const QByteArray to = QFile::encodeName(target_);
  // rename(2) replaces the target in one step (QFile::rename would refuse an existing one);
  // link(2) refuses an existing target in one step.
  const bool moved = replace ? std::rename(from.constData(), to.constData()) == 0
                             : ::link(from.constData(), to.constData()) == 0;
  if (!moved) {
    Cancel();
    return false;
  }
  if (!replace) QFile::remove(temp_.fileName());
  committed_ = true;
  temp_.setAutoRemove(false);
  temp_.close();
  return true;
}

bool PrivateFile::Commit() { return Finish(true); }

bool PrivateFile::CommitNew() { return Finish(false); }

void PrivateFile::Cancel() {
  if (committed_) return;
  const QString path = temp_.fileName();
  temp_.close();
  // A library may have replaced the file under the same name; remove whatever is there.
  if (!path.isEmpty()) QFile::remove(path);
}

bool WriteWhole(const QString& path, const QByteArray& bytes) {
  if (!MakePrivateFolder(QFileInfo(path).absolutePath())) return false;
  PrivateFile file(path);
  return file.Open() && file.Write(bytes) && file.Commit();
}

QString NotWrittenText(const QString& failure, const QString& path) {
  const QString folder = QFileInfo(path).absolutePath();
  // Open tried to make the folder private already; what stopped it is only read here.
  const QString refusal = IsProgramFolderOfHealthData(folder) ? RefusalOf(folder) : QString();
  return refusal.isEmpty() ? failure : failure + QStringLiteral("\r\r") + refusal;
}

void RemoveLeftovers(const QString& folder) {
  const QDir dir(folder);
  const QStringList names = dir.entryList({QStringLiteral(".*.??????") + QLatin1String(kTempSuffix)},
                                          QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) QFile::remove(dir.filePath(name));
}

bool IsPrivate(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return false;
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  return (info.permissions() & others) == 0;
}

}  // namespace platform::files
