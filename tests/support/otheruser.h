#pragma once
// A file or folder that another account of the machine owns, as one another user made.
#include <QString>

namespace testsupport {

// The account such files are given to: nobody.
inline constexpr unsigned kAnotherUser = 65534;

// Gives path itself (a link is not followed) to kAnotherUser; false when this process may not,
// which only the superuser may.
bool GiveToAnotherUser(const QString& path);

// The owner of path itself, -1 when it cannot be read.
long OwnerOf(const QString& path);

}  // namespace testsupport
