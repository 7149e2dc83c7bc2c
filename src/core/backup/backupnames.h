#pragma once
// What the backup and the restore derive from the connected practice database, and where the
// backup server is: both dialogs use exactly the same names and password.
#include <QString>
#include <functional>

#include "platform/ftp.h"

namespace backupnames {

struct TNames {
  QString db;           // the database name in lower case
  QString dumpFile;     // <db>.sql
  QString archive;      // <db>.zip
  QString scanArchive;  // scan<db>.zip
};

TNames Derive(const QString& databaseName);

// The archive password: the site's fixed prefix followed by the lower-case database name.
// Built when needed, never stored.
QString ArchivePassword(const QString& db);

// The archive's comment naming the practice that made it (its service code), and the code read
// back from such a comment: empty when the comment names none (an archive of an older program).
// The comment is the zip format's own field, so the archive stays what any unzip reads.
QString PracticeComment(const QString& practiceCode);
QString PracticeInComment(const QString& comment);

// The backup server and account from the site settings.
platform::ftp::Server BackupServer();

// Whether the machine has a network connection (a running interface other than loopback).
// Tests replace the probe; returns the previous one.
using InternetProbe = std::function<bool()>;
InternetProbe SetInternetProbe(InternetProbe probe);
bool InternetAvailable();

// The file in the backup folder of a chosen drive (merkunit::FolderOnDrive), never at its root.
QString OnDrive(const QString& driveRoot, const QString& fileName);

}  // namespace backupnames
