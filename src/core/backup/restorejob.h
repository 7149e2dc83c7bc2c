#pragma once
// The work of the restore, apart from its dialog: the dump taken out of the archive, loaded
// into a scratch database and swapped in only when it loaded whole; the scan archive; the
// download with its size check.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include "core/backup/backupjob.h"
#include "platform/ftp.h"

namespace restorejob {

using backupjob::TFeedback;

// Takes only the member dumpName out of the archive into dumpFile (replaced once read whole).
// Throws platform::zip::ZipError for a missing, corrupt or wrongly encrypted archive.
void ExtractDump(const QString& archive, const QString& dumpName, const QString& dumpFile,
                 const QString& password, const TFeedback& feedback = {});

// Replaces the tables, rows, views and triggers of the database db is connected to with
// those of the dump. The dump is loaded into a scratch database first; the practice database
// is touched only after that succeeded, and then its tables are exchanged in one RENAME TABLE.
// Any failure leaves the practice database as it was and is thrown.
void LoadDump(const QSqlDatabase& db, const QString& dumpFile, const TFeedback& feedback = {});

// Extracts every file of the scan archive into scanDir (no folders, replacing).
void ExtractScans(const QString& archive, const QString& scanDir, const QString& password,
                  const TFeedback& feedback = {});

// The backup's time on the server; invalid when the server has no such file.
QDateTime RemoteArchiveTime(const platform::ftp::Server& server, const QString& name);
// Downloads name into localFile; true when the downloaded size equals the server's.
bool DownloadArchive(const platform::ftp::Server& server, const QString& name, const QString& localFile,
                     const QString& what, const TFeedback& feedback = {});

// The name of the scratch database for a practice database.
QString ScratchName(const QString& db);

}  // namespace restorejob
