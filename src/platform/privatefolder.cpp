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

#include "platform/programdir.h"

namespace platform::files {
namespace {

// The names of the program folder's own folders of health data.
constexpr const char* kOwnFolders[] = {"jelentes", "CDre"};

constexpr const char* kNotAFolder = "A(z) %1 nem mappa, ezért a program nem ír bele.";

constexpr const char* kNotPrivate =
    "A(z) %1 mappa nem tehető csak az Ön számára olvashatóvá (más felhasználó tulajdona, szimbolikus "
    "hivatkozás, vagy a jogosultságai nem módosíthatók), ezért a program nem ír bele.";

QString CleanAbsolutePath(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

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
  const QString absolute = CleanAbsolutePath(path);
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
  if (existing == Existing::Keep) return true;
  // The folder itself, never what a link names: a link, or a folder another user owns, could be
  // read or refilled by someone else whatever its modes say now.
  const QByteArray encoded = QFile::encodeName(absolute);
  struct stat st {};
  const auto ownFolder = [&] {
    return ::lstat(encoded.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
  };
  if (!ownFolder()) return false;
  // Private is 0700 exactly: a folder of the user's own that shuts out the user too (0000, 0500)
  // would pass for private and take no file; the owner can always set it.
  if ((st.st_mode & 0777) == 0700) return true;
  // A file system without owners' modes may take the change without keeping it.
  return ::chmod(encoded.constData(), 0700) == 0 && ownFolder() && (st.st_mode & 0777) == 0700;
}

bool IsProgramFolderOfHealthData(const QString& folder) {
  const QString absolute = CleanAbsolutePath(folder);
  for (const char* name : kOwnFolders)
    if (absolute == CleanAbsolutePath(ProgramFile(QString::fromLatin1(name)))) return true;
  return false;
}

QString NotPrivateText(const QString& folder) {
  return QString::fromUtf8(kNotPrivate).arg(QDir::toNativeSeparators(CleanAbsolutePath(folder)));
}

QString NotAFolderText(const QString& folder) {
  return QString::fromUtf8(kNotAFolder).arg(QDir::toNativeSeparators(CleanAbsolutePath(folder)));
}

QString RefusalOf(const QString& folder) {
  struct stat st {};
  if (::lstat(QFile::encodeName(CleanAbsolutePath(folder)).constData(), &st) != 0) return QString();
  if (S_ISLNK(st.st_mode)) return NotPrivateText(folder);
  // A file in the folder's place: the user is told that, not only that nothing was written.
  if (!S_ISDIR(st.st_mode)) return NotAFolderText(folder);
  const bool refused = st.st_uid != ::geteuid() || (st.st_mode & 0777) != 0700;
  return refused ? NotPrivateText(folder) : QString();
}

QString MakeOwnFolderPrivate(const QString& folder) {
  return MakePrivateFolder(folder, Existing::Restrict) ? QString() : RefusalOf(folder);
}

bool EmptyFolder(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = EmptyAt(fd);
  ::close(fd);
  return ok;
}

}  // namespace platform::files
