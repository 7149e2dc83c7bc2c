#pragma once
// The work of the restore, apart from its dialog: the dump streamed out of the archive into a
// scratch database (its clear text never reaches the disk) and swapped in only when it loaded
// whole, stayed inside the scratch database and holds the practice's core tables; the scan
// archive; the download with its size check; the leftovers of a restore that was killed.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <exception>
#include <stdexcept>

#include "core/backup/backupjob.h"
#include "platform/ftp.h"

class QIODevice;

namespace restorejob {

using backupjob::TFeedback;

// A restore refused or given up, said for the user (Hungarian). The practice database is as it
// was unless the text says otherwise.
class RestoreError : public std::runtime_error {
 public:
  explicit RestoreError(const QString& text, bool unchanged = true)
      : std::runtime_error(text.toStdString()), unchanged_(unchanged) {}
  QString Text() const { return QString::fromUtf8(what()); }
  bool Unchanged() const { return unchanged_; }

 private:
  bool unchanged_;
};

// Tables every practice database holds; a backup without them is not a practice's backup.
const QStringList& CoreTables();

// How long the swap waits for a table another workstation holds before it gives up (seconds).
inline constexpr int kLockWaitSeconds = 5;

// Replaces the tables, rows, views and triggers of the database db is connected to with those
// of the dump read from `dump`. The dump is loaded into a scratch database first, each statement
// read before it runs (a dump that would reach another database is refused there); the practice
// database is touched only when it loaded whole and holds the core tables. Then the practice's
// triggers and views are dropped, its tables exchanged in one RENAME TABLE and the backup's
// triggers and views made, every step undone when a later one fails; tables another workstation
// holds are found before the load and waited for at most lockWaitSeconds. The previous tables
// are dropped only once the new ones are checked in place. Any failure is thrown (RestoreError,
// platform::sql::SqlError, platform::sqldump::RefusedStatement, std::runtime_error) with the
// practice database as it was.
void LoadDump(const QSqlDatabase& db, QIODevice& dump, const TFeedback& feedback = {},
              int lockWaitSeconds = kLockWaitSeconds);

// The database part of a restore: the member dumpName of the archive streamed into LoadDump.
// An archive that cannot be opened or read whole throws platform::zip::ZipError; a backup of
// another practice (by the code the archive records) throws RestoreError before anything runs.
void RestoreDatabase(const QSqlDatabase& db, const QString& archive, const QString& dumpName,
                     const QString& password, const QString& practiceCode, const TFeedback& feedback = {});

// Refuses (RestoreError) an archive that records another practice's code than practiceCode;
// an archive that records none (made by an older program), or a practice without a code, passes.
void CheckArchivePractice(const QString& archive, const QString& practiceCode);

// What the user is told about a failed load: that nothing changed, and why.
QString FailureText(std::exception_ptr error);

// Extracts every file of the scan archive into scanDir (no folders, replacing); refuses a scan
// archive of another practice as CheckArchivePractice does.
void ExtractScans(const QString& archive, const QString& scanDir, const QString& password,
                  const QString& practiceCode, const TFeedback& feedback = {});

// The backup's time on the server; invalid when the server has no such file.
QDateTime RemoteArchiveTime(const platform::ftp::Server& server, const QString& name);
// Downloads name into localFile; true when the downloaded size equals the server's.
bool DownloadArchive(const platform::ftp::Server& server, const QString& name, const QString& localFile,
                     const QString& what, const TFeedback& feedback = {});

// The name of the scratch database for a practice database, and of the one that holds the
// previous tables during the exchange.
QString ScratchName(const QString& db);
QString PreviousName(const QString& db);

// Clears what a restore killed half-way left behind: the scratch database, the previous tables
// once the practice database holds its core tables, a clear-text dump an older program left in
// programDir and temporary files there. Does nothing while another workstation restores.
void ClearLeftovers(const QSqlDatabase& db, const QString& programDir, const QString& dumpFile);

}  // namespace restorejob
