/*
 * Runs a caller's writer for a list export between user messages. An empty list is refused before
 * anything is written, the writer runs under a busy cursor, and success or failure is reported
 * with the file's absolute native path.
 */
#include "core/exports/csvexport.h"

#include <QDir>
#include <QFileInfo>

#include "platform/busy.h"
#include "platform/privatefile.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"

namespace csvexport {

QString Shown(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

bool Export(qsizetype rows, const QString& path, const std::function<bool(const QString&)>& write, Open open) {
  if (rows <= 0) {
    platform::ui::ShowInfo(QString::fromUtf8(kNothingToExport), QString::fromUtf8(kNothingCaption));
    return false;
  }
  bool written = false;
  {
    // The busy cursor's scope ends before any message box opens, so the user reads the message
    // with the normal cursor.
    platform::BusyCursor busy;
    written = write(path);
  }
  if (!written) {
    platform::ui::ShowError(platform::files::NotWrittenText(QString::fromUtf8(kExportFailed) + Shown(path), path),
                            QStringLiteral("Hiba!"));
    return false;
  }
  if (open == Open::WithDesktop) platform::desktop::OpenFile(path);
  platform::ui::ShowInfo(QString::fromUtf8(kExported) + Shown(path), QString::fromUtf8(kExportedCaption));
  return true;
}

}  // namespace csvexport
