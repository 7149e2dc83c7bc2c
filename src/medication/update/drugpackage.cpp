/*
 * Unpacks the downloaded drug package with libzip in two passes. The first pass reads every
 * member's name and sizes, refuses unsafe names and declares the sizes to an UnpackBudget, so a
 * bad member anywhere stops the package before any file exists. The second pass writes each member
 * through QSaveFile while the budget counts the bytes actually read. Every failure surfaces as
 * PackageError.
 */
#include "medication/update/drugpackage.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <vector>

#include "platform/busy.h"
#include "platform/errortexts.h"

namespace drugpackage {
namespace {

struct ArchiveCloser {
  // The archive is opened read-only, so it is discarded rather than closed, and nothing is written
  // back to it.
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

QString ZipErrorText(int code) {
  // Turns a libzip error code into its message; the zip_error_t is finalised after its text has
  // been copied.
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const QString text = platform::errors::Zip(code, QString::fromUtf8(zip_error_strerror(&error)));
  zip_error_fini(&error);
  return text;
}

}  // namespace

bool SafeMemberName(const QString& name) {
  if (name.isEmpty()) return false;
  QString n = name;
  // Backslashes count as separators too, so "a\..\x" is caught just like "a/../x"; "." steps and
  // empty parts pass.
  n.replace(u'\\', u'/');
  if (n.startsWith(u'/')) return false;
  if (n.size() >= 2 && n[1] == u':') return false;  // a drive letter
  for (const QString& part : n.split(u'/', Qt::SkipEmptyParts))
    if (part == QLatin1String("..")) return false;
  return true;
}

QStringList Extract(const QString& zipFile, const QString& folder) {
  int code = 0;
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(QFile::encodeName(zipFile).constData(), ZIP_RDONLY, &code));
  if (!archive) throw PackageError(QStringLiteral("A letöltött csomag nem olvasható: ") + ZipErrorText(code));
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  QStringList names;
  std::vector<qint64> sizes;
  platform::zip::UnpackBudget budget(kLimits);
  try {
    for (zip_int64_t i = 0; i < count; ++i) {
      const char* raw = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
      // A member without a name becomes empty, and SafeMemberName refuses it.
      const QString name = raw ? QString::fromUtf8(raw) : QString();
      if (!SafeMemberName(name))
        throw PackageError(QStringLiteral("A letöltött csomag a mappáján kívülre írna: ") + name);
      zip_stat_t st;
      zip_stat_init(&st);
      // Without both sizes the budget cannot check the member, so the whole package is refused.
      if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
          !(st.valid & ZIP_STAT_COMP_SIZE))
        throw PackageError(QStringLiteral("A letöltött csomag hibás: ") + name);
      budget.Declare(name, static_cast<qint64>(st.size), static_cast<qint64>(st.comp_size));
      names << name;
      sizes.push_back(static_cast<qint64>(st.size));
    }
  } catch (const platform::zip::ZipError& e) {
    throw PackageError(QString::fromUtf8(e.what()));
  }
  if (names.isEmpty()) throw PackageError(QStringLiteral("A letöltött csomag üres."));

  const QDir dir(folder);
  // names has one entry per index, because the first pass threw on any member it did not append.
  for (zip_int64_t i = 0; i < count; ++i) {
    QString name = names[static_cast<int>(i)];
    name.replace(u'\\', u'/');
    const QString target = dir.filePath(name);
    // A name ending in a slash is a directory entry, so only its folder is made.
    if (name.endsWith(u'/')) {
      QDir().mkpath(target);
      continue;
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    std::unique_ptr<zip_file_t, FileCloser> member(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
    if (!member)
      throw PackageError(QStringLiteral("A letöltött csomag hibás: ") +
                         platform::errors::Zip(zip_error_code_zip(zip_get_error(archive.get())),
                                               QString::fromUtf8(zip_strerror(archive.get()))));
    // Written whole or not at all: a broken member never leaves half a dump behind.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) throw PackageError(QStringLiteral("A fájl nem írható: ") + target);
    // The declared size goes to the budget, so a member that grows past it while being read stops
    // the copy.
    budget.Begin(name, sizes[static_cast<std::size_t>(i)]);
    char buffer[64 * 1024];
    for (;;) {
      const zip_int64_t n = zip_fread(member.get(), buffer, sizeof buffer);
      if (n < 0)
        throw PackageError(QStringLiteral("A letöltött csomag hibás: ") +
                           platform::errors::Zip(zip_error_code_zip(zip_file_get_error(member.get())),
                                                 QString::fromUtf8(zip_file_strerror(member.get()))));
      if (n == 0) break;
      try {
        budget.Read(n);
      } catch (const platform::zip::ZipError& e) {
        throw PackageError(QString::fromUtf8(e.what()));
      }
      if (out.write(buffer, n) != n) throw PackageError(QStringLiteral("A fájl nem írható: ") + target);
      platform::KeepAlive();
    }
    // commit puts the finished file in place. An exception that leaves earlier makes QSaveFile
    // discard its temporary file.
    if (!out.commit()) throw PackageError(QStringLiteral("A fájl nem írható: ") + target);
  }
  // The names are returned as stored in the archive, with directory entries included and
  // backslashes unconverted.
  return names;
}

}  // namespace drugpackage
