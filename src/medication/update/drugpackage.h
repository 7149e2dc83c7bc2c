#pragma once
// The downloaded drug master-data package: a zip archive extracted into the program's
// "gyogyszer" folder. A member whose name would land outside that folder refuses the whole
// package before anything is written.
#include <QString>
#include <QStringList>
#include <stdexcept>

#include "platform/ziparchive.h"

namespace drugpackage {

// A package that cannot be used (unreadable, or a member that would leave the folder).
class PackageError : public std::runtime_error {
 public:
  explicit PackageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

inline const QString kFolder = QStringLiteral("gyogyszer");
inline const QString kPackageName = QStringLiteral("gyogyszertorzs.zip");
inline const QString kDumpName = QStringLiteral("gyogyszertorzs.sql");

// True when a member's name stays inside the folder it is extracted into: relative, without
// ".." steps or a drive.
bool SafeMemberName(const QString& name);


// What the package may unpack to: the drug dump is some hundred megabytes of SQL text, which
// shrinks some tenfold.
inline constexpr platform::zip::UnpackLimits kLimits{512LL << 20, 512LL << 20, 100};

// PackageError, having written nothing, when the archive cannot be read or a member is unsafe
// or declared over kLimits; a member that grows past its declared size or the limits while it
// is read stops there, and is not left behind.
QStringList Extract(const QString& zipFile, const QString& folder);

}  // namespace drugpackage
