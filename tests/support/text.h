#pragma once
// Test sources are UTF-8: S("Rögzít") is the QString of the text as written.
#include <QString>

namespace testsupport {
inline QString S(const char* utf8) { return QString::fromUtf8(utf8); }
}  // namespace testsupport
