/*
 * Replaces the drug master-data tables with a package from the site's download server. RunUpdate
 * takes a server-side named lock and checks the version again. It then downloads and extracts the
 * package, checks the SQL dump and hands it to LoadDump. LoadDump restores the dump into a
 * separate staging database, then swaps the tables in with one RENAME TABLE. The View callbacks
 * show text and progress, and a guard hides them on every exit. Errors become a log line and a
 * message, and RunUpdate returns false.
 */
#include "medication/update/drugupdate.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlQuery>
#include <stdexcept>

#include "core/adatok.h"
#include "core/logger.h"
#include "medication/update/drugpackage.h"
#include "medication/update/dumpcheck.h"
#include "platform/busy.h"
#include "platform/net/http.h"
#include "platform/programdir.h"
#include "platform/settings.h"
#include "platform/sql/sql.h"
#include "platform/sqldump/restore.h"
#include "platform/ui/messages.h"

namespace drugupdate {
namespace {

const QString kStagingConnection = QStringLiteral("DrugUpdateStaging");

// A database name goes into a statement only quoted, and only when it is a plain name.
QString QuotedDatabase(const QString& name) {
  // Only letters, digits and underscores pass, so a name with a hyphen or a backtick throws before
  // any statement is built, and the quoting cannot be closed early.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
  if (!plain.match(name).hasMatch())
    throw std::runtime_error(("Érvénytelen adatbázisnév: " + name).toStdString());
  return u'`' + name + u'`';
}

QString TorzsDatabase() {
  // The configured target database comes first; an empty setting falls back to the open
  // connection's database name.
  QString name = adatok->Target(Tadatok::TorzsConnection).database;
  if (name.isEmpty()) name = adatok->Torzs().databaseName();
  return name;
}

void DropStaging(const QString& staging) {
  // The staging connection is closed before the drop. Failures are only logged, because this also
  // runs inside a catch that rethrows, and a new error must not replace that one.
  platform::sql::Close(kStagingConnection);
  try {
    platform::sql::Exec(adatok->Torzs(), QStringLiteral("DROP DATABASE IF EXISTS ") + QuotedDatabase(staging));
  } catch (const std::exception& e) {
    ulogger::LogLine(ulogger::Error, QStringLiteral("Gyógyszerfrissítés: az átmeneti adatbázis nem törölhető: ") +
                                         QString::fromUtf8(e.what()));
  }
}

// Hides the panel whatever way the update ends.
struct PanelGuard {
  const View& view;
  ~PanelGuard() {
    if (view.setVisible) view.setVisible(false);
  }
};

void Text(const View& view, const QString& text) {
  if (view.setText) view.setText(text);
  platform::KeepAlive();
}

void Percent(const View& view, int percent) {
  if (view.setPercent) view.setPercent(percent);
}

// Holds the server's update lock for its lifetime. It waits in short steps so that the window
// stays alive; the server frees the lock by itself should this workstation die.
class UpdateLock {
 public:
  UpdateLock(const QSqlDatabase& torzs, const View& view) : torzs_(torzs), name_(UpdateLockName(TorzsDatabase())) {
    // An immediate try comes first, so the waiting text appears only when another workstation
    // holds the lock.
    if (Take(0)) return;
    Text(view, kWaitingForOther);
    Percent(view, -1);
    QElapsedTimer waited;
    waited.start();
    // Each GET_LOCK waits at most half a second, and KeepAlive between tries keeps the window
    // alive; after kLockWaitSeconds the update gives up with an error.
    while (!Take(0.5)) {
      if (waited.elapsed() > qint64(kLockWaitSeconds) * 1000)
        throw std::runtime_error(
            "Egy másik munkaállomás gyógyszerfrissítése nem fejeződött be; próbálja meg később újra.");
      platform::KeepAlive();
    }
  }
  ~UpdateLock() {
    try {
      // The lock is released on the same connection that took it, since MySQL named locks belong
      // to the session. Errors are logged, not thrown, because this is a destructor and may run
      // during unwinding.
      platform::sql::Scalar(torzs_, QStringLiteral("SELECT RELEASE_LOCK(?)"), {name_});
    } catch (const std::exception& e) {
      // The lock goes with the connection at the latest.
      ulogger::LogLine(ulogger::Error, QStringLiteral("Gyógyszerfrissítés: a zár nem oldható fel: ") +
                                           QString::fromUtf8(e.what()));
    }
  }
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;

 private:
  // True when the lock was taken within `seconds`.
  bool Take(double seconds) {
    const QVariant got = platform::sql::Scalar(torzs_, QStringLiteral("SELECT GET_LOCK(?, ?)"), {name_, seconds});
    if (got.isNull()) throw std::runtime_error("A gyógyszerfrissítés zárolása nem sikerült.");
    // GET_LOCK gives 1 when the lock is taken, 0 on timeout and NULL on an error, and that error
    // throws instead of waiting on.
    return got.toInt() == 1;
  }

  QSqlDatabase torzs_;
  QString name_;
};

}  // namespace

QString UpdateLockName(const QString& torzsDatabase) {
  // The server compares lock names as they are; database names ignore case here.
  return QStringLiteral("halvenor.gyogyszerfrissites.") + torzsDatabase.toLower();
}

QString ServerAddress(const QString& path) {
  QString server = platform::SiteSetting(QStringLiteral("DownloadServer"));
  // A slash is added only when one is missing, so the setting with or without it joins to the same
  // address.
  if (!server.endsWith(u'/')) server += u'/';
  return server + path;
}

QString InstalledVersion(const QSqlDatabase& torzs) {
  return platform::sql::Scalar(torzs, QStringLiteral("SELECT kihird FROM gyverzio")).toString();
}

QString PublishedVersion() {
  const platform::http::Response r =
      platform::http::Get(ServerAddress(kVersionPath), {}, platform::http::kDefaultTimeoutSeconds, kVersionMaxBytes);
  if (!r.ok)
    throw std::runtime_error(
        ("A gyógyszertörzs verziója nem kérdezhető le a letöltő szerverről (" + r.error + ").").toStdString());
  return QString::fromUtf8(r.body);
}

bool VersionIsCurrent(const QSqlDatabase& torzs) {
  const QString published = PublishedVersion();
  // The body is compared with kihird exactly, so any difference, a trailing line break included,
  // counts as a new version.
  return published == InstalledVersion(torzs);
}

bool HasDownloadServer() { return !platform::SiteSetting(QStringLiteral("DownloadServer")).trimmed().isEmpty(); }

bool CheckVersionAtStartup() {
  // A practice without an update server would otherwise be warned at every start.
  if (!HasDownloadServer()) {
    ulogger::LogLine(ulogger::Info,
                     QStringLiteral("Gyógyszertörzs: nincs letöltő szerver beállítva, a frissítés nem ellenőrizhető."));
    // True means no warning is due. This returns false only when both versions were read and
    // differ; a failed check warns here and still returns true.
    return true;
  }
  try {
    return VersionIsCurrent(adatok->Torzs());
  } catch (const platform::sql::SqlError& e) {
    platform::ui::ShowWarning(kCheckFailed + u'\r' + e.Message(), QStringLiteral("Figyelem"));
  } catch (const std::exception& e) {
    platform::ui::ShowWarning(kCheckFailed + u'\r' + QString::fromUtf8(e.what()), QStringLiteral("Figyelem"));
  }
  return true;
}

void LoadDump(const QString& dumpFile, const QSet<QString>& tables, const std::function<void(int)>& percent) {
  const QString torzsDb = TorzsDatabase();
  // The staging database is named after the live one, and both names pass QuotedDatabase before
  // any statement runs. A staging database left by an earlier failed run is dropped first.
  const QString staging = torzsDb + QStringLiteral("_gyfrissit");
  const QString torzsQ = QuotedDatabase(torzsDb);
  const QString stagingQ = QuotedDatabase(staging);
  const QSqlDatabase torzs = adatok->Torzs();
  platform::sql::Exec(torzs, QStringLiteral("DROP DATABASE IF EXISTS ") + stagingQ);
  platform::sql::Exec(torzs, QStringLiteral("CREATE DATABASE ") + stagingQ +
                                 QStringLiteral(" CHARACTER SET latin2 COLLATE latin2_hungarian_ci"));
  try {
    const TConnectionTarget target = adatok->Target(Tadatok::TorzsConnection);
    platform::sql::ConnectionParams params;
    params.host = target.server;
    params.port = target.port;
    params.user = target.user;
    params.password = target.password;
    params.database = staging;
    {
      // The scope ends this handle before the named connection is closed below.
      QSqlDatabase db = platform::sql::Open(kStagingConnection, params);
      // The dump was read statement by statement; the server must never find a second one
      // inside what the check took for one.
      platform::sqldump::SetMultiStatements(db, false);
      platform::Progress progress([&percent](int p) {
        if (percent) percent(p);
      });
      platform::sqldump::RestoreFile(db, dumpFile, &progress);
    }
    platform::sql::Close(kStagingConnection);

    // What the load produced: drug tables only, the version row among them.
    QStringList loaded;
    {
      QSqlQuery q = platform::sql::Exec(
          torzs, QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema=?"), {staging});
      while (q.next()) {
        // Every table the restore created must map to a known drug table that the dump check
        // allowed; anything else aborts before the live tables are touched.
        const QString table = dumpcheck::DrugTable(q.value(0).toString());
        if (table.isEmpty() || !tables.contains(table))
          throw std::runtime_error(("Nem várt tábla a betöltés után: " + q.value(0).toString()).toStdString());
        loaded << table;
      }
    }
    // Gyverzio must hold a row, or the installed version could not be read after the swap.
    if (!loaded.contains(QStringLiteral("Gyinfo")) || !loaded.contains(QStringLiteral("Gyverzio")) ||
        platform::sql::Scalar(torzs, QStringLiteral("SELECT COUNT(*) FROM ") + stagingQ + QStringLiteral(".`Gyverzio`"))
                .toInt() == 0)
      throw std::runtime_error("A letöltött gyógyszertörzs hiányos: nincs benne verzió.");

    // One RENAME moves every old table aside and every new one in, all or nothing.
    QSet<QString> existing;
    {
      QSqlQuery q = platform::sql::Exec(
          torzs, QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema=?"), {torzsDb});
      while (q.next()) existing.insert(q.value(0).toString().toLower());
    }
    QStringList renames;
    for (const QString& table : dumpcheck::DrugTables()) {
      if (!loaded.contains(table)) continue;
      const QString name = u'`' + table + u'`';
      // For each loaded table, the old table (if there is one) moves into staging as its name plus
      // _regi, and the new table then takes its place, all in the same statement. Gyinfo, for
      // example, gives live.Gyinfo TO staging.Gyinfo_regi, then staging.Gyinfo TO live.Gyinfo.
      // Drug tables the dump lacked stay as they are.
      if (existing.contains(table.toLower()))
        renames << torzsQ + u'.' + name + QStringLiteral(" TO ") + stagingQ + QStringLiteral(".`") + table +
                       QStringLiteral("_regi`");
      renames << stagingQ + u'.' + name + QStringLiteral(" TO ") + torzsQ + u'.' + name;
    }
    platform::sql::Exec(torzs, QStringLiteral("RENAME TABLE ") + renames.join(QStringLiteral(", ")));
  } catch (...) {
    // On any failure the staging database, with whatever was loaded into it, is dropped and the
    // error goes on; before the RENAME, the live tables are untouched.
    DropStaging(staging);
    throw;
  }
  // The old tables went with the staging database.
  DropStaging(staging);
}

bool RunUpdate(const View& view) {
  platform::KeepAlive();
  const QString folder = platform::ProgramFile(drugpackage::kFolder);
  QDir().mkpath(folder);
  // The guard is built before the panel is shown, so every return and every exception hides the
  // panel.
  PanelGuard guard{view};
  if (view.setVisible) view.setVisible(true);
  try {
    // The lock lives until the end of the try block, so it is released, even on an exception,
    // before any error message is shown.
    const UpdateLock lock(adatok->Torzs(), view);
    // Another workstation may have loaded this very version while this one waited.
    if (VersionIsCurrent(adatok->Torzs())) {
      ulogger::LogLine(ulogger::Info, QStringLiteral("Gyógyszertörzs: a közzétett változat már be van töltve."));
      return true;
    }
    Percent(view, 0);
    Text(view, kDownloading);
    const platform::http::Response r =
        platform::http::Get(ServerAddress(kPackagePath), [&view](qint64 received, qint64 total) {
          // Before the first byte the size is not known yet; without a size the bar only moves.
          Percent(view, total > 0 ? static_cast<int>(received * 100 / total) : received > 0 ? -1 : 0);
        }, platform::http::kDefaultTimeoutSeconds, kPackageMaxBytes);
    if (!r.ok)
      throw std::runtime_error(("A gyógyszertörzs csomag nem tölthető le (" + r.error + ").").toStdString());
    const QString zipFile = QDir(folder).filePath(drugpackage::kPackageName);
    {
      QSaveFile out(zipFile);
      // The package is written whole through QSaveFile; a short write or a failed commit leaves no
      // partial zip.
      if (!out.open(QIODevice::WriteOnly) || out.write(r.body) != r.body.size() || !out.commit())
        throw std::runtime_error(("A fájl nem írható: " + zipFile).toStdString());
    }
    Text(view, kExtracting);
    // A dump left by an earlier update must never pass for this package's.
    const QString dumpFile = QDir(folder).filePath(drugpackage::kDumpName);
    QFile::remove(dumpFile);
    drugpackage::Extract(zipFile, folder);
    // Because the old dump was removed, this file exists only if this package's extraction
    // produced it.
    if (!QFile::exists(dumpFile))
      throw drugpackage::PackageError(QStringLiteral("A letöltött csomagból hiányzik: ") + drugpackage::kDumpName);

    Percent(view, 0);
    Text(view, kLoading);
    // The dump is checked before the database is touched; the tables the check lists become the
    // only set that LoadDump accepts.
    const dumpcheck::Result check = dumpcheck::CheckDumpFile(dumpFile);
    if (!check.ok)
      throw drugpackage::PackageError(
          QStringLiteral("A letöltött csomag nem csak gyógyszertörzs-adatokat tartalmaz, ezért nem töltöttem be: ") +
          check.problem);
    LoadDump(dumpFile, check.tables, [&view](int p) { Percent(view, p); });
  } catch (const platform::sql::SqlError& e) {
    // SqlError is reported by its own Message(). Both handlers log the error, tell the user the
    // old data was kept, and return false.
    ulogger::LogLine(ulogger::Error, QStringLiteral("Gyógyszerfrissítés: ") + e.Message());
    platform::ui::ShowInfo(kErrorHeading + u'\r' + e.Message() + u'\r' + kOldDataKept, QStringLiteral("Hiba"));
    return false;
  } catch (const std::exception& e) {
    const QString text = QString::fromUtf8(e.what());
    ulogger::LogLine(ulogger::Error, QStringLiteral("Gyógyszerfrissítés: ") + text);
    platform::ui::ShowInfo(kErrorHeading + u'\r' + text + u'\r' + kOldDataKept, QStringLiteral("Hiba"));
    return false;
  }
  ulogger::LogLine(ulogger::Info, QStringLiteral("Gyógyszertörzs frissítve."));
  return true;
}

}  // namespace drugupdate
