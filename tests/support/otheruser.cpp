/*
 * Changes and reads the owner of a path itself, a symbolic link included, through lchown and
 * lstat.
 */
#include "support/otheruser.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

bool GiveToAnotherUser(const QString& path) {
  // Without root this returns false before any lchown call.
  return ::geteuid() == 0 && ::lchown(QFile::encodeName(path).constData(), kAnotherUser, kAnotherUser) == 0;
}

long OwnerOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? long(st.st_uid) : -1;
}

}  // namespace testsupport
