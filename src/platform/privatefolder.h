#pragma once
// Folders that hold health data (the report folder, the CD staging folder, the scan folder,
// export and restore folders): made readable by the program's user only, like their files, so
// that other users of the machine cannot even list the patients' names in the file names; and
// emptied without ever following a symbolic link out of them.
#include <QString>

namespace platform::files {

// What becomes of the folder itself when it already exists.
enum class Existing {
  Keep,      // a folder the user chose (a drive, a shared scan folder): left as it is
  Restrict,  // the program's own folder, perhaps made open by an older version: made private
};

// Makes the folder and every missing folder above it, each one private (0700) from the start.
// False when it could not, or when the path names something that is not a folder.
bool MakePrivateFolder(const QString& path, Existing existing = Existing::Keep);

// Whether the path itself is a symbolic link (to a folder or anything else, or dangling).
bool IsSymbolicLink(const QString& path);

// Removes everything inside the folder, never following a symbolic link: a link inside is
// removed as a link, a folder inside emptied and removed. False when the folder is itself a
// link or no folder, or when something inside could not be removed.
bool EmptyFolder(const QString& path);

}  // namespace platform::files
