#pragma once
// How a list is saved as a spreadsheet file: nothing is written for an empty list, and the user
// is always told where the file went (its full path) or that it could not be made, since a
// desktop without a program for CSV files opens nothing.
#include <QString>
#include <functional>

namespace csvexport {

inline const char* const kExported = "A fájl elkészült, megtalálja itt:\r";
inline const char* const kExportedCaption = "Excel export kész";
inline const char* const kExportFailed = "A fájlt nem sikerült létrehozni:\r";
inline const char* const kNothingToExport = "A lista üres, nincs mit exportálni; fájl nem készült.";
inline const char* const kNothingCaption = "Excel export";

enum class Open { No, WithDesktop };

// The path as the user reads it: absolute, with the system's separators.
QString Shown(const QString& path);

// Writes the list of `rows` rows into `path` through `write` (true when written), then says
// where it is, or says why there is no file; with Open::WithDesktop it also hands the file to
// the desktop's program for it. True when the file was written.
bool Export(qsizetype rows, const QString& path, const std::function<bool(const QString&)>& write,
            Open open = Open::No);

}  // namespace csvexport
