#pragma once
// Folders that hold health data (the report folder, the CD staging folder, the scan folder,
// export and restore folders): made readable by the program's user only, like their files, so
// that other users of the machine cannot even list the patients' names in the file names; and
// emptied without ever following a symbolic link out of them. The program's own folders are
// written only while they are private: one another user owns, or one that is a symbolic link,
// could be read or filled by someone else before the files leave the machine.
#include <QString>

namespace platform::files {

// What becomes of the folder itself when it already exists.
enum class Existing {
  Keep,      // a folder the user chose (a drive, a shared scan folder): left as it is
  Restrict,  // the program's own folder, perhaps made open by an older version: made private
};

// Makes the folder and every missing folder above it, each one private (0700) from the start.
// False when it could not, or when the path names something that is not a folder. With
// Existing::Restrict also false when the folder itself cannot be made private: it is a symbolic
// link, another user owns it, or its modes are still not 0700 after the change (a folder of the
// user's own that is open to others, or shut to its owner, is set to 0700). The folders
// above it are the user's choice and are not looked at.
bool MakePrivateFolder(const QString& path, Existing existing = Existing::Keep);

// Whether the folder is one of the program folder's own folders of health data: "jelentes"
// (statutory files, lists, notices) and "CDre" (a disc's staging). PrivateFile writes into one
// only after MakePrivateFolder(folder, Existing::Restrict) succeeded.
bool IsProgramFolderOfHealthData(const QString& folder);

// What the user is told about a folder of health data that cannot be made private: it names the
// folder, why, and that nothing is written there.
QString NotPrivateText(const QString& folder);

// What the user is told when something that is no folder (a file) stands where the folder should.
QString NotAFolderText(const QString& folder);

// NotPrivateText when the folder, as it is now, is one a program's own folder must not be: a
// symbolic link, or a folder another user owns or whose modes are not 0700; NotAFolderText when
// something else (a file) stands in its place. Empty otherwise (private, or missing). Looks only;
// changes nothing.
QString RefusalOf(const QString& folder);

// Makes a folder of the program's own private (made when missing, tightened when found open).
// Empty when it is private now, or when it could not be made at all (the write that needs it
// says so); NotPrivateText when it is there but cannot be made private, NotAFolderText when a
// file stands in its place.
QString MakeOwnFolderPrivate(const QString& folder);

// Removes everything inside the folder, never following a symbolic link: a link inside is
// removed as a link, a folder inside emptied and removed. False when the folder is itself a
// link or no folder, or when something inside could not be removed.
bool EmptyFolder(const QString& path);

}  // namespace platform::files
