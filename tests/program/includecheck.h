#pragma once
// Each file includes what it uses: a scan of src/, tests/, installer/, tools/ and bench/ that
// names, by file and line, a use of a name that the file neither declares itself nor reaches
// through its own includes. The ordinary build hides such a use, as a unity batch neighbour or
// the precompiled Qt headers bring the missing declaration along.
#include <QString>
#include <vector>

#include "architecturecheck.h"

namespace includes {

enum class Kind {
  ProjectName,  // ns::Name of a namespace the project declares
  QtClass,      // a Qt class, QFoo or QFoo::...
};

// The breaches of one kind in the tree under root, in file and line order; qtHeaders is Qt's
// include folder (the one holding QtCore/, QtWidgets/, ...).
std::vector<architecture::Breach> Check(const QString& root, const QString& qtHeaders, Kind kind);

}  // namespace includes
