#pragma once
// Handing a file or address to the desktop: the PDF or spreadsheet a list was saved into, a
// finding's document, a mail address, a web page. Tests set OpenUrl so nothing is launched.
#include <QString>
#include <QUrl>
#include <functional>

namespace platform::desktop {

// When set, it receives every address in place of the desktop's handler.
inline std::function<bool(const QUrl&)> OpenUrl;

// False when nothing could be started for it.
bool Open(const QUrl& url);
bool OpenFile(const QString& path);

}  // namespace platform::desktop
