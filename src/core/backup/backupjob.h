#pragma once
// The work of the backup, apart from its dialog: the dump packed into the password archive,
// the scan archive, the upload with its size check, and the date of the last backup.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "platform/ftp.h"

namespace backupjob {

// Where the work reports: the step's text and the gauge (position and maximum).
struct TFeedback {
  std::function<void(const QString& text)> step;
  std::function<void(qint64 position, qint64 maximum)> gauge;
};

// Dumps the database as the only member of archive (replaced), named as dumpFile's file name and
// encrypted with the password; the dump is taken in one consistent snapshot, packed as it is
// made and never stored in clear text (a dumpFile left by an earlier run is removed). The
// archive records the practice's code in its comment. Errors are thrown (platform::sql::SqlError,
// platform::zip::ZipError, std::runtime_error).
void WriteDatabaseArchive(const QSqlDatabase& db, const QString& dumpFile, const QString& archive,
                          const QString& password, const QString& practiceCode, const TFeedback& feedback = {});

// Packs every file directly in scanDir (no subfolders) into archive (replaced; with no file,
// no archive is left), recording the practice's code as the database archive does.
void WriteScanArchive(const QString& scanDir, const QString& archive, const QString& password,
                      const QString& practiceCode, const TFeedback& feedback = {});

// The name an upload travels under until it is checked and renamed to its own.
QString UploadName(const QString& name);

// Uploads the archive under a temporary name, compares the server's size of it with the local
// file's and only then renames it to the archive's bare name, so an upload broken off half-way
// leaves the previous copy on the server whole; true when the copy under its own name has the
// local size. Connection and server errors are thrown (platform::ftp::FtpError).
bool UploadArchive(const platform::ftp::Server& server, const QString& archive, const QString& what,
                   const TFeedback& feedback = {});

// praxadat.utolsomentes := day.
void RecordBackupDate(const QSqlDatabase& db, const QDate& day);

}  // namespace backupjob
