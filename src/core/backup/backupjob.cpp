/*
 * Does the backup's file and server work with no widgets involved, reporting through the optional
 * callbacks of a TFeedback; each Step also calls platform::KeepAlive. The database archive is
 * built by streaming the dump straight into an encrypted zip member. The scan archive packs a
 * folder's files. The upload goes under a temporary name, is checked by size and is then renamed.
 * The last-backup date is written with a single UPDATE.
 */
#include "core/backup/backupjob.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/backup/backupnames.h"
#include "core/routines/system.h"
#include "platform/busy.h"
#include "platform/sql/sql.h"
#include "platform/sqldump/dump.h"
#include "platform/ziparchive.h"

namespace backupjob {
namespace {

void Step(const TFeedback& f, const QString& text) {
  if (f.step) f.step(text);
  platform::KeepAlive();
}

void Gauge(const TFeedback& f, qint64 position, qint64 maximum) {
  if (f.gauge) f.gauge(position, maximum);
}

// Removes the file when it goes out of scope, whatever happened.
struct RemoveOnExit {
  QString path;
  ~RemoveOnExit() { QFile::remove(path); }
};

}  // namespace

void WriteDatabaseArchive(const QSqlDatabase& db, const QString& dumpFile, const QString& archive,
                          const QString& password, const QString& practiceCode, const TFeedback& feedback) {
  // The dump goes straight into the archive; a clear-text copy left by an older program goes.
  RemoveOnExit dropDump{dumpFile};
  // RemoveOnExit covers every exit path, including a throw; this earlier removal clears the file
  // before the dump starts.
  QFile::remove(dumpFile);
  Step(feedback, QStringLiteral("Adatok kigyűjtése"));
  Gauge(feedback, 0, 100);
  const int objects = platform::sqldump::DumpObjectCount(db);
  // The gauge shows 0 of 100 while objects are counted. It then switches to the object count, so
  // the dump's per-object callback moves it, for example to 12 of 40.
  Gauge(feedback, 0, objects);
  platform::sqldump::DumpProgress progress;
  progress.object = [&](int number, int count) {
    Gauge(feedback, number, count);
    platform::KeepAlive();
  };
  platform::zip::CreateEncryptedStream(archive, QFileInfo(dumpFile).fileName(), password,
                                       [&](const platform::zip::ChunkSink& sink) {
                                         // Adapts the dump's writer interface to the zip stream's
                                         // chunk sink, so each block the dump produces goes
                                         // straight into the encrypted member without a temporary
                                         // file.
                                         struct Sink : platform::sqldump::DumpSink {
                                           const platform::zip::ChunkSink& to;
                                           explicit Sink(const platform::zip::ChunkSink& s) : to(s) {}
                                           void Write(const char* data, qint64 size) override { to(data, size); }
                                         } dumpSink(sink);
                                         platform::sqldump::DumpDatabase(db, dumpSink, progress);
                                         Step(feedback, QStringLiteral("Adatmentés elkészítése"));
                                       },
                                       backupnames::PracticeComment(practiceCode));
  Gauge(feedback, 100, 100);
  platform::KeepAlive();
}

void WriteScanArchive(const QString& scanDir, const QString& archive, const QString& password,
                      const QString& practiceCode, const TFeedback& feedback) {
  Step(feedback, QStringLiteral("Szkennelt leletek kigyűjtése"));
  const QDir dir(scanDir);
  const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  QStringList files;
  Gauge(feedback, 0, names.size());
  for (const QString& name : names) {
    files << dir.filePath(name);
    Gauge(feedback, files.size(), names.size());
  }
  Step(feedback, QStringLiteral("Adatmentés elkészítése (szkennelt leletek)"));
  Gauge(feedback, 0, 100);
  if (files.isEmpty()) {
    // Nothing to keep: no archive stands for an empty folder.
    QFile::remove(archive);
    return;
  }
  // The zip routine reports percent, which is passed on as a position out of 100.
  platform::zip::CreateEncrypted(archive, files, password, [&](int percent) { Gauge(feedback, percent, 100); },
                                 backupnames::PracticeComment(practiceCode));
}

QString UploadName(const QString& name) { return name + QStringLiteral(".feltoltes"); }

bool UploadArchive(const platform::ftp::Server& server, const QString& archive, const QString& what,
                   const TFeedback& feedback) {
  Step(feedback, QStringLiteral("Kapcsolódás az internetes tárhelyhez..."));
  Gauge(feedback, 0, 100);
  const QString name = QFileInfo(archive).fileName();
  const QString temp = UploadName(name);
  const qint64 local = merkunit::FileSizeOf(archive);
  Step(feedback, what + QStringLiteral(" feltöltése az internetes tárhelyre"));
  // Progress is passed on only when the transfer knows a total; with a zero total the gauge stays
  // as it was.
  platform::ftp::Upload(server, archive, temp, [&](qint64 done, qint64 total) {
    if (total > 0) Gauge(feedback, done, total);
  });
  Step(feedback, QStringLiteral("Feltöltött fájl ellenőrzése"));
  const qint64 uploaded = platform::ftp::RemoteSize(server, temp);
  // A negative size from the server counts as a failed check, the same as a size that differs from
  // the local file.
  if (uploaded < 0 || uploaded != local) {
    // Yesterday's copy stays; the broken one is not left to be taken for a backup.
    platform::ftp::Remove(server, temp);
    return false;
  }
  // The rename comes only after the check. The size is read again under the final name, so a copy
  // that did not end up there with the local size returns false.
  platform::ftp::Rename(server, temp, name);
  const qint64 remote = platform::ftp::RemoteSize(server, name);
  return remote >= 0 && remote == local;
}

void RecordBackupDate(const QSqlDatabase& db, const QDate& day) {
  // The UPDATE has no WHERE clause, so every row of praxadat gets the date.
  platform::sql::Exec(db, QStringLiteral("UPDATE praxadat SET utolsomentes = ?"), {day});
}

}  // namespace backupjob
