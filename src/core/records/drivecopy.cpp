/*
 * Copies a statutory report into the chosen drive's folder under its own file name. The file is
 * read whole and written through WriteWhole.
 */
#include "core/records/drivecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/records/fixedrecord.h"
#include "core/routines/system.h"

namespace records {

QString DriveTarget(const QString& path, const QString& driveRoot) {
  return QDir(merkunit::FolderOnDrive(driveRoot)).filePath(QFileInfo(path).fileName());
}

bool CopyToDrive(const QString& path, const QString& driveRoot) {
  const QString target = merkunit::FileOnDrive(driveRoot, QFileInfo(path).fileName());
  // An empty target stops the copy before the source is even opened.
  if (target.isEmpty()) return false;
  QFile source(path);
  if (!source.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = source.readAll();
  // A read error after a successful open fails the copy, so no truncated file is written.
  if (source.error() != QFileDevice::NoError) return false;
  return WriteWhole(target, bytes);
}

}  // namespace records
