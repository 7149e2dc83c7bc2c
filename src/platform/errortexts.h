#pragma once
// The network, archive and file libraries speak English ("Couldn't resolve host name"). A user
// is told what went wrong in Hungarian; the library's own words go to the program's log only,
// where they help whoever looks into the failure.
#include <QFileDevice>
#include <QString>
#include <functional>

namespace platform::errors {

// Receives the library's own text of each failure told in Hungarian; the program sets it to
// its log once the log is open. Unset, the text is dropped.
inline std::function<void(const QString&)> LogDetail;

// The failure of a transfer (a libcurl result code), in Hungarian.
QString Network(int curlCode, const QString& libraryText);
// The failure of an archive operation (a libzip error code), in Hungarian.
QString Zip(int zipErrorCode, const QString& libraryText);
// The failure of a file operation, in Hungarian.
QString File(QFileDevice::FileError error, const QString& libraryText);

}  // namespace platform::errors
