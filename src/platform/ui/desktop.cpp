#include "platform/ui/desktop.h"

#include <QDesktopServices>

namespace platform::desktop {

bool Open(const QUrl& url) { return OpenUrl ? OpenUrl(url) : QDesktopServices::openUrl(url); }

bool OpenFile(const QString& path) { return Open(QUrl::fromLocalFile(path)); }

}  // namespace platform::desktop
