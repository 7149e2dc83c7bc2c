#pragma once
// A statutory file handed over on a drive: the report written into the jelentes folder is copied
// into the chosen drive's folder for the insurer (the full-TAJ report, the weekly sick-pay report).
#include <QString>

namespace records {

// Copies the file into the drive's folder (merkunit::FolderOnDrive, made when missing), replacing
// a file of the same name; false when the copy failed (the target then holds no partial file).
bool CopyToDrive(const QString& path, const QString& driveRoot);
// The copy's path on the drive.
QString DriveTarget(const QString& path, const QString& driveRoot);

}  // namespace records
