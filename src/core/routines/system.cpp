/*
 * Handles operating-system tasks for the forms: the version text and file sizes, including
 * wildcard names. It also classifies mounted volumes as local, CD or network, fills and prunes a
 * drive combo box, and locates the program's folder on a drive. Finally it starts external
 * programs and waits without blocking events. DriveKindOf asks a replaceable probe first (set with
 * SetDriveKindProbe), so the combo helpers can run without real volumes. Those helpers read each
 * item's root from the user data that FillDriveCombo stores.
 */
#include "core/routines/system.h"

#include <QTimer>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>
#include <QThread>
#include <QVersionNumber>
#include <algorithm>

#include "core/merkunit.h"
#include "platform/privatefolder.h"
#include "platform/ui/messages.h"

namespace merkunit {

QString GetFileVersionText() {
  const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
  if (v.isNull()) return QString();
  return QStringLiteral("%1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}

qint64 FileSizeOf(const QString& path) {
  const QFileInfo fi(path);
  const QString name = fi.fileName();
  // A wildcard in the file name lists the folder with that pattern, sorted by name, and uses the
  // first match. A directory as the first match counts as 0.
  if (name.contains(u'*') || name.contains(u'?')) {
    const QFileInfoList matches =
        QDir(fi.path()).entryInfoList({name}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                      QDir::Name);
    if (matches.isEmpty()) return 0;
    return matches.first().isFile() ? matches.first().size() : 0;
  }
  // Missing paths and directories both give 0.
  return fi.isFile() ? fi.size() : 0;
}

QString GetSystemDirectoryText() { return QStringLiteral("/usr/bin"); }

namespace {
DriveKindProbe& Probe() {
  // A function-local static, created on first use and shared by SetDriveKindProbe and DriveKindOf.
  static DriveKindProbe probe;
  return probe;
}
}  // namespace

DriveKindProbe SetDriveKindProbe(DriveKindProbe probe) {
  // The old probe is moved out before the new one is stored, so the caller can put it back later.
  // An empty probe brings back the QStorageInfo path.
  DriveKindProbe previous = std::move(Probe());
  Probe() = std::move(probe);
  return previous;
}

DriveKind DriveKindFromMount(const QString& fileSystemType, const QString& device) {
  const QString type = fileSystemType.toLower();
  // Optical media are recognised by file system type or device name before the network list is
  // consulted.
  if (type == u"iso9660" || type == u"udf" || device.startsWith(QStringLiteral("/dev/sr")) ||
      device.startsWith(QStringLiteral("/dev/cdrom")))
    return DriveKind::CdRom;
  static const QStringList network{"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "davfs",
                                   "fuse.davfs", "9p", "afs", "ncpfs", "glusterfs", "fuse.glusterfs", "ceph", "fuse.rclone"};
  if (network.contains(type)) return DriveKind::Network;
  return DriveKind::Local;
}

DriveKind DriveKindOf(const QString& root) {
  if (Probe()) return Probe()(root);
  const QStorageInfo info(root);
  // A root that QStorageInfo cannot resolve counts as local, so it stays in the combo.
  if (!info.isValid()) return DriveKind::Local;
  return DriveKindFromMount(QString::fromLatin1(info.fileSystemType()), QString::fromLocal8Bit(info.device()));
}

QString DriveRoot(const QComboBox* combo, int index) {
  const QString root = combo->itemData(index, Qt::UserRole).toString();
  if (!root.isEmpty()) return root;
  const QString text = combo->itemText(index);
  // An item without a stored root falls back to its first character as a drive letter: "D [x]"
  // gives "D:/".
  return text.isEmpty() ? QString() : text.left(1) + QStringLiteral(":/");
}

void FillDriveCombo(QComboBox* combo) {
  combo->clear();
  QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
  std::sort(volumes.begin(), volumes.end(),
            [](const QStorageInfo& a, const QStorageInfo& b) { return a.rootPath() < b.rootPath(); });
  for (const QStorageInfo& v : volumes) {
    if (!v.isValid()) continue;
    QString text = v.rootPath();
    if (!v.name().isEmpty()) text += QStringLiteral(" [") + v.name() + u']';
    combo->addItem(text, v.rootPath());
  }
  // A configured backup folder comes first, so that it is the default choice.
  const QFileInfo folder(BackupDrive);
  // The folder is inserted only when it is absolute, exists and is not already listed.
  if (folder.isAbsolute() && folder.isDir() && combo->findData(folder.absoluteFilePath()) < 0)
    combo->insertItem(0, folder.absoluteFilePath() + QStringLiteral(" [mentési mappa]"), folder.absoluteFilePath());
}

QString FolderOnDrive(const QString& driveRoot, const QString& mountRoot, const QString& home) {
  const QString root = QDir::cleanPath(driveRoot);
  if (root.isEmpty()) return QString();
  // A root that is not itself the mount root names a folder and is used as it is.
  if (root != QDir::cleanPath(mountRoot)) return root;  // a folder, not a drive
  const QString cleanHome = QDir::cleanPath(home);
  const bool homeOnDrive =
      !cleanHome.isEmpty() && (root == u'/' ? cleanHome.startsWith(u'/') : cleanHome.startsWith(root + u'/'));
  // On the volume that holds the home folder, kMediumFolder goes inside the home folder rather
  // than at the mount root. Drive "/" with home "/home/u" gives "/home/u/" followed by
  // kMediumFolder.
  return QDir(homeOnDrive ? cleanHome : root).filePath(QString::fromLatin1(kMediumFolder));
}

QString FolderOnDrive(const QString& driveRoot) {
  if (driveRoot.isEmpty()) return QString();
  const QStorageInfo volume(driveRoot);
  const QString home = QDir::homePath();
  // The home counts as on the drive only when it lies on the same volume, not on one mounted below.
  const bool homeHere = volume.isValid() && QStorageInfo(home).rootPath() == volume.rootPath();
  return FolderOnDrive(driveRoot, volume.isValid() ? volume.rootPath() : driveRoot, homeHere ? home : QString());
}

QString FileOnDrive(const QString& driveRoot, const QString& fileName) {
  // The drive root must exist as a folder. The program folder is created when missing, and any
  // failure gives an empty path.
  if (driveRoot.isEmpty() || !QFileInfo(driveRoot).isDir()) return QString();  // not mounted
  const QString folder = FolderOnDrive(driveRoot);
  if (folder.isEmpty()) return QString();
  if (!QFileInfo(folder).isDir()) {
    if (!platform::files::MakePrivateFolder(folder)) return QString();
  }
  return QDir(folder).filePath(fileName);
}

void RemoveCdAndNetworkDrives(QComboBox* combo) {
  // Each removal restarts the scan from the top, because removeItem shifts later indexes. The loop
  // ends after a pass that removes nothing.
  for (bool removed = true; removed;) {
    removed = false;
    for (int i = 0; i < combo->count(); ++i) {
      const DriveKind kind = DriveKindOf(DriveRoot(combo, i));
      if (kind == DriveKind::CdRom || kind == DriveKind::Network) {
        combo->removeItem(i);
        removed = true;
        break;
      }
    }
  }
  combo->update();
  if (combo->count() > 0) combo->setCurrentIndex(0);
}

void CollectCdDriveLetters(QComboBox* combo) {
  // Both global lists are rebuilt on every call. CdDriveLetters takes the first character of each
  // CD item's text, and CdDriveRoots takes its root.
  CdDriveLetters.clear();
  CdDriveRoots.clear();
  for (int i = 0; i < combo->count(); ++i) {
    const QString root = DriveRoot(combo, i);
    if (DriveKindOf(root) != DriveKind::CdRom) continue;
    const QString text = combo->itemText(i);
    if (!text.isEmpty()) CdDriveLetters += text.at(0);
    CdDriveRoots << root;
  }
}

namespace {

// The program and its arguments; a command line that names an existing file is that file
// alone, so a path with blanks needs no quotes.
QStringList SplitCommandLine(const QString& commandLine) {
  if (QFileInfo(commandLine).isFile()) return {commandLine};
  return QProcess::splitCommand(commandLine);
}

}  // namespace

void RunProgram(const QString& commandLine, bool wait) {
  QStringList args = SplitCommandLine(commandLine);
  bool started = false;
  if (!args.isEmpty()) {
    const QString program = args.takeFirst();
    if (wait) {
      QProcess p;
      p.start(program, args);
      // A timeout of -1 means no limit. The thread blocks without processing events until the
      // program exits.
      started = p.waitForStarted(-1);
      if (started) p.waitForFinished(-1);
    } else {
      started = QProcess::startDetached(program, args);
    }
  }
  // An empty command line also reaches this error, because nothing was started.
  if (!started) platform::ui::ShowError(QStringLiteral("Nem sikerült futtatni: ") + commandLine, QStringLiteral("Hiba!"));
}

bool RunAndWait(const QString& programPath, const QString& parameters) {
  QProcess p;
  // The program runs in its own folder with both output streams discarded.
  p.setWorkingDirectory(QFileInfo(programPath).absolutePath());
  p.setStandardOutputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  p.start(programPath, QProcess::splitCommand(parameters));
  if (!p.waitForStarted(-1)) return false;
  // Waits in 10 ms slices and processes events between them, so the interface keeps repainting.
  // Only the start is checked; the exit code is not.
  while (p.state() != QProcess::NotRunning) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    p.waitForFinished(10);
  }
  return true;
}

void WaitMs(int milliseconds) {
  if (milliseconds <= 0) return;
  // Without an application object there is no event loop to run, so the thread just sleeps.
  if (!QCoreApplication::instance()) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
    return;
  }
  // A local event loop, quit by a precise single-shot timer, waits while still delivering every
  // event, user input included, to the whole program.
  QEventLoop loop;
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace merkunit
