#pragma once
// The program folder: settings, the log, reports and scans live here. It is the executable's
// folder unless set (tests and the demo point it elsewhere, so nothing lands beside a binary).
#include <QString>

namespace platform {

// The folder with a trailing '/'.
QString ProgramDir();
// Path of a file in the program folder.
QString ProgramFile(const QString& name);
// Sets the folder; an empty value falls back to HALVENOR_PROGRAM_DIR, then the executable's.
void SetProgramDir(const QString& dir);

}  // namespace platform
