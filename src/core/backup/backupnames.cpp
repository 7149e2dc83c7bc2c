/*
 * Derives every file name and the archive password from the practice database's name. It writes
 * the practice code into the archive comment and reads it back, and builds the backup server's
 * account from the site settings. The network check goes through a replaceable probe held in a
 * function-local static; when none is set, it inspects the machine's interfaces.
 */
#include "core/backup/backupnames.h"

#include <QDir>
#include <QNetworkInterface>

#include "core/routines/system.h"
#include "platform/settings.h"

namespace backupnames {
namespace {
InternetProbe& Probe() {
  static InternetProbe probe;
  return probe;
}
}  // namespace

TNames Derive(const QString& databaseName) {
  TNames n;
  // For example, "Prax01" gives prax01, prax01.sql, prax01.zip and scanprax01.zip.
  n.db = databaseName.toLower();
  n.dumpFile = n.db + QStringLiteral(".sql");
  n.archive = n.db + QStringLiteral(".zip");
  n.scanArchive = QStringLiteral("scan") + n.db + QStringLiteral(".zip");
  return n;
}

QString ArchivePassword(const QString& db) {
  return platform::SiteSetting(QStringLiteral("BackupZipPrefix")) + db.toLower();
}

namespace {
const QString kPracticeMark = QStringLiteral("Halvenor adatmentés; praxis: ");
}

QString PracticeComment(const QString& practiceCode) { return kPracticeMark + practiceCode.trimmed(); }

QString PracticeInComment(const QString& comment) {
  const qsizetype at = comment.indexOf(kPracticeMark);
  if (at < 0) return {};
  // Takes the text after the mark up to the first line break, trimmed: a mark followed by " AB12
  // \nmore" gives "AB12".
  return comment.mid(at + kPracticeMark.size()).section(u'\n', 0, 0).trimmed();
}

platform::ftp::Server BackupServer() {
  platform::ftp::Server s;
  s.host = platform::SiteSetting(QStringLiteral("BackupFtpHost"));
  s.port = platform::SiteSettingInt(QStringLiteral("BackupFtpPort"), 21);
  s.user = platform::SiteSetting(QStringLiteral("BackupFtpUser"));
  s.password = platform::SiteSetting(QStringLiteral("BackupFtpPassword"));
  return s;
}

InternetProbe SetInternetProbe(InternetProbe probe) {
  // The old probe is moved out before the new one is stored, so a caller can put it back later.
  InternetProbe previous = std::move(Probe());
  Probe() = std::move(probe);
  return previous;
}

bool InternetAvailable() {
  if (Probe()) return Probe()();
  for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
    const auto flags = i.flags();
    if (flags.testFlag(QNetworkInterface::IsLoopBack) || !flags.testFlag(QNetworkInterface::IsUp) ||
        !flags.testFlag(QNetworkInterface::IsRunning))
      continue;
    if (!i.addressEntries().isEmpty()) return true;
  }
  return false;
}

QString OnDrive(const QString& driveRoot, const QString& fileName) {
  return QDir(merkunit::FolderOnDrive(driveRoot)).filePath(fileName);
}

}  // namespace backupnames
