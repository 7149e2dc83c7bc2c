#pragma once
// The program's text log: one file per practice operator in the program folder, emptied at
// every start and appended to line by line. It serves diagnosis only; nothing reads it back,
// so every failure to write is swallowed.
#include <QDateTime>
#include <QString>

namespace ulogger {

enum LogLevel { Debug = 0, Info = 1, Error = 2 };

// Program folder + "LOG-" + operator name + "-halvenor.log"; characters a file name cannot
// hold are replaced, so an odd operator name still gets its log.
QString LogFilePath(const QString& operatorName);
// The name with \ / : * ? " < > | and control characters replaced by "_".
QString SafeFileName(const QString& name);

// Remembers the path, empties or creates the file and writes the header ("Halvenor logger",
// "Ver.:" + program version, an empty line).
void OpenLog(const QString& path);
// Appends "[yyyy.mm.dd HH:NN:SS]-[LEVEL]::text"; levels 0 DEBUG, 1 INFO, 2 ERROR, any other an
// empty level. Lost when OpenLog has not run.
void LogLine(int level, const QString& text);
void LogLine(int level, const QString& text, const QDateTime& when);

// The remembered path (empty before OpenLog).
QString LogPath();

}  // namespace ulogger
