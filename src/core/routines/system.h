#pragma once
// Files, drives and other programs: the program version, file sizes, drive lists, starting
// programs and waiting with the event loop running.
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;

namespace merkunit {

// The program version as major.minor.release (the application version); empty when unset.
QString GetFileVersionText();
// Size of the first file matching the path (wildcards * and ? allowed in the name); 0 if none.
qint64 FileSizeOf(const QString& path);
// The folder of the system's own programs (the shell and the core tools), no trailing slash.
QString GetSystemDirectoryText();

// Drives. A drive combo's items carry the drive's root folder in Qt::UserRole (a text such as
// "C" without it stands for "C:/"). FillDriveCombo lists the mounted volumes, after the backup
// folder when BackupDrive names a folder rather than a drive.
enum class DriveKind { Local, Removable, CdRom, Network };
void FillDriveCombo(QComboBox* combo);
QString DriveRoot(const QComboBox* combo, int index);
// How a root is classified; tests replace it. Returns the previous probe.
using DriveKindProbe = std::function<DriveKind(const QString& root)>;
DriveKindProbe SetDriveKindProbe(DriveKindProbe probe);
DriveKind DriveKindOf(const QString& root);
// Classification from a mount's file-system type and device.
DriveKind DriveKindFromMount(const QString& fileSystemType, const QString& device);
// Deletes the CD-ROM and network drives and selects the first remaining one.
void RemoveCdAndNetworkDrives(QComboBox* combo);
// Where files meant for a chosen drive (backups, the full-TAJ report) go: never into a drive's
// root. A drive gets kMediumFolder on it, inside the user's home when the home lies on that
// drive (nobody but root may write the system disk's root); a folder listed as a drive (the
// configured backup folder) is used as it is. The rule alone takes the drive's mount root and
// the home folder.
inline constexpr const char* kMediumFolder = "HalvenorMentes";
QString FolderOnDrive(const QString& driveRoot);
QString FolderOnDrive(const QString& driveRoot, const QString& mountRoot, const QString& home);
// The file of that name in FolderOnDrive(driveRoot), the folder made (owner only) when missing;
// empty when it cannot be made.
QString FileOnDrive(const QString& driveRoot, const QString& fileName);
// CdDriveLetters := the first letters of the CD-ROM items, CdDriveRoots := their roots.
void CollectCdDriveLetters(QComboBox* combo);

// Starts the command line in its own process group; "Nem sikerült futtatni: " + the command
// line ("Hiba!") when it cannot start. wait blocks until it ends (the GUI too).
void RunProgram(const QString& commandLine, bool wait);
// Starts program + " " + parameters without a window, in the program's folder; false when it
// cannot start; otherwise keeps events flowing (10 ms steps) until it ends and returns true.
bool RunAndWait(const QString& programPath, const QString& parameters);
// Keeps events flowing for that many milliseconds (monotonic clock, so no wrap-around).
void WaitMs(int milliseconds);

}  // namespace merkunit
