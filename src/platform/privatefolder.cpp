#include "platform/privatefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {
namespace {

bool IsFolder(const QByteArray& path) {
  struct stat st {};
  return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Empties the folder open at fd; every entry is looked at without following links, and a
// folder inside is opened with O_NOFOLLOW, so a folder swapped for a link meanwhile is refused.
bool EmptyAt(int fd) {
  const int listing = ::dup(fd);
  if (listing < 0) return false;
  DIR* dir = ::fdopendir(listing);
  if (!dir) {
    ::close(listing);
    return false;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  bool ok = true;
  for (const std::string& name : names) {
    struct stat st {};
    if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      ok = false;
      continue;
    }
    if (!S_ISDIR(st.st_mode)) {
      ok = ::unlinkat(fd, name.c_str(), 0) == 0 && ok;
      continue;
    }
    const int inner = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0) {
      ok = false;
      continue;
    }
    ok = EmptyAt(inner) && ok;
    ::close(inner);
    ok = ::unlinkat(fd, name.c_str(), AT_REMOVEDIR) == 0 && ok;
  }
  return ok;
}

}  // namespace

bool MakePrivateFolder(const QString& path, Existing existing) {
  if (path.isEmpty()) return false;
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  // Each missing level is made 0700 by mkdir itself, never open for a moment.
  const QStringList parts = absolute.split(u'/');
  QString sofar;
  for (const QString& part : parts) {
    if (part.isEmpty() && sofar.isEmpty()) {
      sofar = QStringLiteral("/");
      continue;
    }
    sofar = sofar.endsWith(u'/') ? sofar + part : sofar + u'/' + part;
    const QByteArray encoded = QFile::encodeName(sofar);
    if (IsFolder(encoded)) continue;
    if (::mkdir(encoded.constData(), 0700) != 0 && !(errno == EEXIST && IsFolder(encoded))) return false;
  }
  if (existing == Existing::Restrict) {
    struct stat st {};
    const QByteArray encoded = QFile::encodeName(absolute);
    if (::lstat(encoded.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if ((st.st_mode & 077) != 0 && st.st_uid == ::getuid() && ::chmod(encoded.constData(), 0700) != 0) return false;
  }
  return true;
}

bool IsSymbolicLink(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool EmptyFolder(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = EmptyAt(fd);
  ::close(fd);
  return ok;
}

}  // namespace platform::files
