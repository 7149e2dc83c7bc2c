#pragma once
// The drug master-data update: the version text and the zipped dump published on the vendor's
// download server (site setting DownloadServer), the dump read through, loaded into a staging
// database and swapped with the drug tables of Torzsek in one step, so that a failed load
// leaves the installed drug data as it was.
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "core/mainwindow/progresspanel.h"

namespace drugupdate {

// Where the update shows its progress (the main window's panel).
using View = progresspanel::Panel;

inline const QString kVersionPath = QStringLiteral("gyogyszer/gyverzio.txt");
inline const QString kPackagePath = QStringLiteral("gyogyszer/gyogyszertorzs.zip");

inline const QString kDownloading = QStringLiteral("Kérem várjon! Gyógyszerfrissítés letöltése...");
inline const QString kExtracting = QStringLiteral("Kérem várjon! Gyógyszerfrissítés folyamatban ...");
inline const QString kLoading = QStringLiteral("Kérem várjon! Gyógyszerfrissítés folyamatban...");
inline const QString kErrorHeading = QStringLiteral("Gyógyszerfrissítési hiba!");
inline const QString kCheckFailed = QStringLiteral("A gyógyszertörzs frissítése most nem ellenőrizhető.");
inline const QString kOldDataKept = QStringLiteral("A korábbi gyógyszertörzs változatlanul használható.");
inline const QString kWaitingForOther =
    QStringLiteral("Kérem várjon! Egy másik munkaállomás éppen frissíti a gyógyszertörzset...");

// One update at a time on a server: the staging database and the swap belong to the server, not
// to a workstation. The lock is the server's named lock, held by the Torzs connection.
QString UpdateLockName(const QString& torzsDatabase);
// How long a workstation waits for another one's update before it gives up.
inline constexpr int kLockWaitSeconds = 30 * 60;

// The most a download may bring: the version text is one line; the package is the zipped
// drug master data, some tens of megabytes.
inline constexpr qint64 kVersionMaxBytes = 64 * 1024;
inline constexpr qint64 kPackageMaxBytes = 256LL * 1024 * 1024;

// The download server's address of a published file.
QString ServerAddress(const QString& path);

// The installed version: KIHIRD of the version row ("" when none).
QString InstalledVersion(const QSqlDatabase& torzs);
// The published version text, as it is. Throws std::runtime_error when it cannot be fetched.
QString PublishedVersion();
// True when the published text equals the installed one exactly.
bool VersionIsCurrent(const QSqlDatabase& torzs);
// Whether a download server is set (DownloadServer not blank).
bool HasDownloadServer();
// The check the main window runs at start-up: as VersionIsCurrent, but a server or database that
// cannot be asked is said in a warning and counts as current, so the start goes on. Without a
// download server nothing is asked: one line in the log, no warning.
bool CheckVersionAtStartup();

// Takes the update lock (waiting for another workstation's update, the panel saying so), asks
// for the published version again and, when it is still not the installed one, downloads,
// checks and loads the package. Returns true when the drug tables hold the published version
// (replaced here or by the workstation waited for); otherwise the reason has been shown
// ("Gyógyszerfrissítési hiba!" and the error) and the installed drug data is untouched.
bool RunUpdate(const View& view);

// Loads a checked dump into a staging database beside Torzsek and swaps its drug tables in.
// Throws (platform::sql::SqlError, std::runtime_error) with Torzsek untouched when the load fails.
void LoadDump(const QString& dumpFile, const QSet<QString>& tables, const std::function<void(int)>& percent);

}  // namespace drugupdate
