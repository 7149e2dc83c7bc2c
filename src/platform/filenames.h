#pragma once
// Names of the files the program writes or deletes: always bare names inside their folder. A
// name made from data (a patient's identifier, a name stored in a row) must never climb out of
// the folder ("../x", "/x", "C:x") or name something the folder does not hold.
#include <QString>

namespace platform {

// True when name is one file name: not empty, not "." or "..", without a folder separator
// ('/' or '\'), a drive (':') or a control character.
bool IsBareFileName(const QString& name);

// Text from data made into a part of a file name: separators, a drive's colon, the characters
// file systems refuse (* ? " < > |) and control characters become '_', and a leading dot too,
// so the result joined to a bare prefix is a bare name.
QString FileNamePart(const QString& text);

}  // namespace platform
