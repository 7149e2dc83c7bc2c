#pragma once
// dbname.ini beside the installer: the databases to create, those to drop on uninstall and the
// dump files, one per line under the heads "[dbToCreate]", "[dbToDelete]" and "[dumpFiles]".
// Lines are taken as written (no trimming); the heads are matched exactly.
#include <QString>
#include <QStringList>

namespace kestrane {

inline const QString kCreateHead = QStringLiteral("[dbToCreate]");
inline const QString kDeleteHead = QStringLiteral("[dbToDelete]");
inline const QString kDumpHead = QStringLiteral("[dumpFiles]");

struct DbNameLists {
  QStringList create;  // n-th dump goes into the n-th of these
  QStringList drop;
  QStringList dumps;
};

// The file's lines in the ANSI code page, without their CR LF, LF or CR ends.
// Throws std::runtime_error when it cannot be read.
QStringList ReadTextLines(const QString& path);

// How many lines are exactly one of the three heads.
int CountSectionHeads(const QStringList& lines);

// The first line is taken as the create head without looking at it; the create list runs up to
// "[dbToDelete]", the drop list up to "[dumpFiles]", the dump list to the end. A line of the
// first two lists counts only when another line follows it. Throws std::runtime_error for a
// list of more than kMaxListEntries entries.
DbNameLists ParseDbNameLines(const QStringList& lines);

}  // namespace kestrane
