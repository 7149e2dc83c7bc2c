#pragma once
// Delivering a statutory file to the medium the practice hands over: the copy lands in the
// drive's folder (merkunit::FolderOnDrive), replacing a file of the same name. Every report
// dialog with a drive picker copies through here, so a failed copy is caught the same way.
#include <QString>

namespace records {

// Copies the file into the drive's folder, made when missing; false when the source cannot be
// read or the copy failed (the target then holds no partial file).
bool CopyToDrive(const QString& path, const QString& driveRoot);
// The copy's path on the drive, for the message that names it.
QString DriveTarget(const QString& path, const QString& driveRoot);

}  // namespace records
