/*
 * Drives an outside burn program through QProcess behind the Burner interface, and checks a
 * mounted disc against the staged folder. CommandBurner takes its command from the CdBurnCommand
 * site setting, or else runs xorriso on the configured device. Start launches the program,
 * Finished polls it without blocking, and Stop kills it. One process-wide slot holds the current
 * burner; it is created on first use, SetBurner swaps it and CurrentBurner dereferences it.
 * DiscHolds compares every file's relative path and size.
 */
#include "reports/monthly/cdburner.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>

#include "platform/settings.h"

namespace cdburner {

namespace {

// The files below a folder by their path relative to it, with their sizes.
QMap<QString, qint64> FilesIn(const QString& folder) {
  QMap<QString, qint64> files;
  const QDir root(folder);
  // Hidden and system files are included too, and relative paths make a staged folder and a disc
  // root comparable whatever their mount points.
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    files.insert(root.relativeFilePath(it.filePath()), it.fileInfo().size());
  }
  return files;
}

class CommandBurner : public Burner {
 public:
  bool Available() override { return !Program().isEmpty(); }

  bool Start(const QString& folder) override {
    QStringList args = Arguments(folder);
    // The first word is the program. When no command is configured and xorriso is not found, the
    // list is empty and Start fails before any process exists.
    const QString program = args.isEmpty() ? QString() : args.takeFirst();
    if (program.isEmpty()) return false;
    // A fresh process replaces any earlier one, which the unique_ptr then destroys.
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->start(program, args);
    return process_->waitForStarted();
  }

  std::optional<bool> Finished() override {
    // Never started counts as failed rather than running, so a caller polling after a failed Start
    // does not wait forever.
    if (!process_) return false;
    if (process_->state() != QProcess::NotRunning) return std::nullopt;
    // A crash or any nonzero exit code counts as failure.
    return process_->exitStatus() == QProcess::NormalExit && process_->exitCode() == 0;
  }

  void Stop() override {
    if (!process_ || process_->state() == QProcess::NotRunning) return;
    process_->kill();
    // Waits at most three seconds for the killed process to end.
    process_->waitForFinished(3000);
  }

  void OpenTray() override {
    const QString eject = QStandardPaths::findExecutable(QStringLiteral("eject"));
    // Detached, so the tray opens without blocking. Nothing happens when `eject` is not installed.
    if (!eject.isEmpty()) QProcess::startDetached(eject, {Device()});
  }

 private:
  static QString Device() { return platform::SiteSetting(QStringLiteral("CdBurnDevice"), QStringLiteral("/dev/sr0")); }

  static QString Configured() { return platform::SiteSetting(QStringLiteral("CdBurnCommand")).trimmed(); }

  static QString Program() {
    const QString configured = Configured();
    if (!configured.isEmpty()) {
      const QString program = QProcess::splitCommand(configured).value(0);
      // A configured program counts when it is found on PATH or is itself an executable path;
      // otherwise Available reports false even though a command is set.
      return QStandardPaths::findExecutable(program).isEmpty() && !QFileInfo(program).isExecutable() ? QString()
                                                                                                        : program;
    }
    return QStandardPaths::findExecutable(QStringLiteral("xorriso"));
  }

  // The command's words, the folder given as one word whatever it holds.
  static QStringList Arguments(const QString& folder) {
    const QString configured = Configured();
    if (!configured.isEmpty()) {
      QStringList words = QProcess::splitCommand(configured);
      // Substitution happens after splitting, so a folder with spaces stays one word: "burn --dir
      // %1" with "/tmp/a b" gives ["burn", "--dir", "/tmp/a b"].
      for (QString& w : words) w.replace(QStringLiteral("%1"), folder);
      return words;
    }
    const QString xorriso = QStandardPaths::findExecutable(QStringLiteral("xorriso"));
    if (xorriso.isEmpty()) return {};
    return {xorriso, QStringLiteral("-outdev"), Device(), QStringLiteral("-blank"), QStringLiteral("as_needed"),
            QStringLiteral("-map"), folder, QStringLiteral("/"), QStringLiteral("-commit")};
  }

  std::unique_ptr<QProcess> process_;
};

std::unique_ptr<Burner>& Slot() {
  // A function-local static, created on the first call and shared by every later one.
  static std::unique_ptr<Burner> burner = std::make_unique<CommandBurner>();
  return burner;
}

}  // namespace

std::unique_ptr<Burner> SetBurner(std::unique_ptr<Burner> burner) {
  // After the swap the slot holds the new burner, and `burner` holds the old one, which is
  // returned.
  std::swap(Slot(), burner);
  return burner;
}

// Dereferences the slot, so it must not have been set to null by SetBurner.
Burner& CurrentBurner() { return *Slot(); }

bool DiscHolds(const QString& folder, const QStringList& discRoots) {
  const QMap<QString, qint64> staged = FilesIn(folder);
  for (const QString& root : discRoots)
    if (QDir(root).exists() && FilesIn(root) == staged) return true;
  return false;
}

}  // namespace cdburner
