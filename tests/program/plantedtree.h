#pragma once
// Small source trees written into a temporary folder, for the source-tree checks' planted cases.
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "architecturecheck.h"

namespace planted {

using Files = std::map<QString, QString>;  // path below the root -> text

// Writes the files below root (folders made as needed); a failure fails the running test.
void Write(const QString& root, const Files& files);

// The breaches' "file:line" places, each once, sorted.
QStringList Places(const std::vector<architecture::Breach>& breaches);

}  // namespace planted
