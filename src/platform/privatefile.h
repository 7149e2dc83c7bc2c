#pragma once
// Files that hold health data (archives, scans, findings, exports, statutory files): created
// readable and writable by the program's user only from their first byte, written whole under a
// temporary name beside the target and renamed over it, so a reader never sees half a file and
// an interrupted write leaves the previous file as it was. Every file the program writes goes
// through here.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryFile>

namespace platform::files {

// The modes of such a file: the owner reads and writes it, nobody else.
inline constexpr QFileDevice::Permissions kPrivate =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// The mark in the names of temporary files (".<name>.XXXXXX.part"), so leftovers of a killed
// program can be found again.
inline constexpr const char* kTempSuffix = ".part";

// A file written under a temporary name in the target's folder and renamed over the target by
// Commit(). Not committed, the temporary file goes when the object does.
class PrivateFile {
 public:
  explicit PrivateFile(const QString& target);
  ~PrivateFile();
  PrivateFile(const PrivateFile&) = delete;
  PrivateFile& operator=(const PrivateFile&) = delete;

  // Creates the temporary file in the target's folder; false when it cannot (no such folder, or
  // one of the program's own folders that cannot be made private).
  bool Open();
  // Writes everything given; false on a short write.
  bool Write(const char* data, qint64 size);
  bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
  // The temporary file's path, for a library that writes the file by its name (libzip): it
  // exists, empty and private, once Open() succeeded.
  QString TempPath() const;
  // Flushes to the disk and renames over the target; false when any of that failed (the
  // target is then unchanged).
  bool Commit();
  // As Commit(), but never replaces a file: false (and the temporary file dropped) when the
  // target exists.
  bool CommitNew();
  // Drops the temporary file; the target stays as it was.
  void Cancel();
  const QString& Target() const { return target_; }

 private:
  bool Finish(bool replace);

  QString target_;
  QTemporaryFile temp_;
  bool committed_ = false;
};

// Writes the bytes as the whole file at path (its folder made private when missing); false when it
// could not be written, and then the previous file is unchanged.
bool WriteWhole(const QString& path, const QByteArray& bytes);

// `failure`, the text that says the file at path was not written, with the reason added when the
// file's folder is one of the program's own that cannot be made private (NotPrivateText).
QString NotWrittenText(const QString& failure, const QString& path);

// Removes temporary files a killed program left in folder.
void RemoveLeftovers(const QString& folder);

// Whether the file at path is readable by its owner only (for checks and tests).
bool IsPrivate(const QString& path);

}  // namespace platform::files
