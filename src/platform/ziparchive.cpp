/*
 * Wraps libzip to write password-encrypted zip archives and to read their members back under size
 * caps. Writing builds the archive under a PrivateFile's temporary path and commits it over the
 * target only after zip_close succeeded. The streaming variant runs libzip on a second thread,
 * which pulls the producer's bytes through a bounded Pipe. Reading opens the archive with
 * consistency checks and finds a member by its bare name, ignoring case. Each member goes through
 * an UnpackBudget: Declare checks the declared sizes before anything is written, then Begin and
 * Read count the bytes actually inflated.
 */
#include "platform/ziparchive.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "platform/boundedqueue.h"
#include "platform/errortexts.h"
#include "platform/busy.h"
#include "platform/privatefile.h"
#include "platform/privatefolder.h"

namespace platform::zip {
namespace {

// Formats the archive handle's last libzip error, so it is called right after a call on z has
// failed and reports what that call set.
QString ErrorText(zip_t* z) {
  return errors::Zip(zip_error_code_zip(zip_get_error(z)), QString::fromLocal8Bit(zip_strerror(z)));
}
// The same for a member's read handle, whose errors (a bad checksum, a wrong password) are kept
// apart from the archive's.
QString FileErrorText(zip_file_t* f) {
  return errors::Zip(zip_error_code_zip(zip_file_get_error(f)), QString::fromLocal8Bit(zip_file_strerror(f)));
}

// Every failure here leaves as ZipError; MemberDevice catches exactly this type to turn it into a
// failed read.
[[noreturn]] void Fail(const QString& what) { throw ZipError(what.toStdString()); }

zip_t* OpenArchive(const QString& archive, int flags) {
  int error = 0;
  zip_t* z = zip_open(QFile::encodeName(archive).constData(), flags, &error);
  if (!z) {
    // zip_open gives no handle on failure, only an int code, so a zip_error_t is built from that
    // code to get its text and is released before the throw.
    zip_error_t e;
    zip_error_init_with_code(&e, error);
    const QString text = errors::Zip(error, QString::fromLocal8Bit(zip_error_strerror(&e)));
    zip_error_fini(&e);
    Fail(QStringLiteral("A tömörített fájl nem nyitható meg (%1): %2").arg(archive, text));
  }
  return z;
}

// Deleter for Archive: zip_discard drops all pending changes. A writer that throws part way
// therefore leaves nothing written, and success needs an explicit zip_close.
struct Discard {
  void operator()(zip_t* z) const {
    if (z) zip_discard(z);
  }
};
using Archive = std::unique_ptr<zip_t, Discard>;

void SetComment(zip_t* z, const QString& comment) {
  if (comment.isEmpty()) return;
  const QByteArray bytes = comment.toUtf8();
  // The zip comment length is a 16-bit field, so a comment of 70000 UTF-8 bytes keeps only its
  // first 65535.
  if (zip_set_archive_comment(z, bytes.constData(), static_cast<zip_uint16_t>(std::min<qsizetype>(bytes.size(), 0xFFFF))) != 0)
    Fail(QStringLiteral("A tömörített fájl megjegyzése nem írható: %1").arg(ErrorText(z)));
}

// libzip reports progress as a fraction of 0.0 to 1.0, so 0.37 becomes 37; state points at the
// PercentSink that CreateEncrypted registered, and an empty sink is skipped while KeepAlive still
// runs.
void ProgressThunk(zip_t*, double done, void* state) {
  const auto* sink = static_cast<const PercentSink*>(state);
  if (*sink) (*sink)(static_cast<int>(done * 100));
  KeepAlive();
}

// Reads one member to the target file; the target appears only when the member was whole.
void ExtractIndex(zip_t* z, zip_uint64_t index, const QString& target, const QString& password,
                  UnpackBudget& budget, const std::function<void(qint64)>& advance) {
  // pw must outlive the open call, because libzip reads the password from this buffer.
  const QByteArray pw = password.toUtf8();
  zip_file_t* f = zip_fopen_index_encrypted(z, index, 0, pw.constData());
  if (!f) Fail(QStringLiteral("A tömörített fájl nem olvasható: %1").arg(ErrorText(z)));
  // Closes the member on every exit, including each Fail below.
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(f, zip_fclose);
  // Bytes go to the PrivateFile's temporary file, and only the Commit at the end puts them in
  // place.
  platform::files::PrivateFile out(target);
  if (!out.Open()) Fail(QStringLiteral("A fájl nem írható: %1").arg(target));
  QByteArray buffer(256 * 1024, Qt::Uninitialized);
  for (;;) {
    // zip_fread returns decrypted, inflated bytes; a negative count covers a damaged stream, a
    // wrong password and a checksum that does not match at the member's end.
    const zip_int64_t n = zip_fread(f, buffer.data(), buffer.size());
    if (n < 0)
      Fail(QStringLiteral("A tömörített fájl sérült vagy a jelszó hibás: %1")
               .arg(FileErrorText(f)));
    if (n == 0) break;
    // Counted before writing, so bytes past the declared size or a cap throw before they reach the
    // file.
    budget.Read(n);
    if (!out.Write(buffer.constData(), n)) Fail(QStringLiteral("A fájl nem írható: %1").arg(target));
    advance(n);
  }
  if (!out.Commit()) Fail(QStringLiteral("A fájl nem írható: %1").arg(target));
}

// ExtractAll calls this only for indexes that DeclareMember already read. If it returned 0 anyway,
// Read would refuse the very first byte, since 1 read is over 0 declared.
qint64 SizeOf(zip_t* z, zip_uint64_t index) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return 0;
  return static_cast<qint64>(st.size);
}

// Declares the member to the budget and starts it; returns its declared size.
qint64 DeclareMember(zip_t* z, zip_uint64_t index, UnpackBudget& budget) {
  // Both sizes are required: a member lacking either is refused as damaged rather than let through
  // unchecked.
  zip_stat_t st;
  zip_stat_init(&st);
  const QString name = QString::fromUtf8(zip_get_name(z, index, 0));
  if (zip_stat_index(z, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE))
    Fail(QStringLiteral("A tömörített fájl sérült: %1 mérete nem olvasható.").arg(name));
  budget.Declare(name, static_cast<qint64>(st.size), static_cast<qint64>(st.comp_size));
  return static_cast<qint64>(st.size);
}

// Backslashes count as folder separators too, so both "docs\a.pdf" and "docs/a.pdf" give "a.pdf";
// a folder entry "docs/" gives an empty name.
QString BareName(const char* stored) {
  QString name = QString::fromUtf8(stored);
  name.replace(u'\\', u'/');
  return name.section(u'/', -1);
}

// Bytes handed from the thread that makes them to libzip, which pulls them on its own thread.
class Pipe {
 public:
  // Producer side: false when the reading side has given up.
  bool Push(const char* data, qint64 size) { return queue_.Push({std::string(data, static_cast<size_t>(size))}); }
  // Pushes the end marker; failed tells the reading side to report a read error instead of a clean
  // end.
  void Close(bool failed) { queue_.Push({{}, true, failed}); }
  // Reading side: the bytes copied, 0 at the end, -1 when the producer failed.
  zip_int64_t Read(void* out, zip_uint64_t length) {
    // Hands libzip whatever has arrived: with length 8192 and 100 bytes left in the current piece,
    // the call returns 100 without waiting for the next one.
    auto* to = static_cast<char*>(out);
    zip_uint64_t copied = 0;
    while (copied < length) {
      if (offset_ == current_.size()) {
        if (copied > 0 || ended_) break;  // hand over what there is rather than wait
        Piece piece = queue_.Pop();
        // The end marker sets ended_, so later calls return at once, without popping again.
        if (piece.end) {
          ended_ = true;
          failed_ = piece.failed;
          break;
        }
        current_ = std::move(piece.bytes);
        offset_ = 0;
        continue;
      }
      const size_t n = std::min<size_t>(current_.size() - offset_, length - copied);
      std::memcpy(to + copied, current_.data() + offset_, n);
      offset_ += n;
      copied += n;
    }
    // -1 comes only from a call that copied nothing. Bytes that came before a failure are handed
    // over first, and the next call reports the failure.
    if (copied == 0 && ended_ && failed_) return -1;
    return static_cast<zip_int64_t>(copied);
  }
  void Abandon() { queue_.Abandon(); }

 private:
  // One chunk from the producer, or with end set, the marker that Close pushes.
  struct Piece {
    std::string bytes;
    bool end = false;
    bool failed = false;
  };
  // At most a few pieces wait, so a fast producer cannot fill the memory.
  BoundedQueue<Piece> queue_{4};
  // Touched by the reading side only.
  std::string current_;
  // Position inside current_; a new piece is popped only when it reaches the end.
  size_t offset_ = 0;
  bool ended_ = false, failed_ = false;
};

// Shared state of one piped member. The Pipe and the error live in CreateEncryptedStream's frame,
// and mtime becomes the member's modification time.
struct PipeSource {
  Pipe* pipe;
  time_t mtime;
  zip_error_t error;
};

zip_int64_t PipeCallback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto* s = static_cast<PipeSource*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_CLOSE:
    // Nothing to open, close or free, because CreateEncryptedStream owns the Pipe and the
    // PipeSource.
    case ZIP_SOURCE_FREE: return 0;
    case ZIP_SOURCE_READ: {
      const zip_int64_t n = s->pipe->Read(data, length);
      // The error is stored so that libzip can fetch it through ZIP_SOURCE_ERROR and fail
      // zip_close.
      if (n < 0) zip_error_set(&s->error, ZIP_ER_READ, 0);
      return n;
    }
    case ZIP_SOURCE_STAT: {
      if (length < sizeof(zip_stat_t)) return -1;
      auto* st = static_cast<zip_stat_t*>(data);
      // Only the modification time is reported; size and checksum stay unknown, because the
      // stream's length is not known in advance.
      zip_stat_init(st);
      st->mtime = s->mtime;
      st->valid |= ZIP_STAT_MTIME;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&s->error, data, length);
    case ZIP_SOURCE_SUPPORTS:
      // No seek or tell commands are listed, so libzip can read this source only once, from front
      // to back.
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default: zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0); return -1;
  }
}

// The archive side of CreateEncryptedStream, on its own thread.
void WritePipedArchive(const QString& archive, const QString& memberName, const QByteArray& password,
                       const QString& comment, PipeSource& source) {
  Archive z(OpenArchive(archive, ZIP_CREATE | ZIP_TRUNCATE));
  zip_source_t* src = zip_source_function(z.get(), &PipeCallback, &source);
  if (!src) Fail(QStringLiteral("A tömörített fájl nem írható: %1").arg(ErrorText(z.get())));
  // With ZIP_FL_OVERWRITE, a member of the same name replaces the earlier one instead of failing
  // the add.
  const zip_int64_t index = zip_file_add(z.get(), memberName.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // The add failed, so the archive did not take the source, and it is freed here.
    zip_source_free(src);
    Fail(QStringLiteral("A fájl nem adható a tömörített fájlhoz: %1").arg(ErrorText(z.get())));
  }
  if (zip_set_file_compression(z.get(), index, ZIP_CM_DEFLATE, 6) != 0 ||
      zip_file_set_encryption(z.get(), index, ZIP_EM_TRAD_PKWARE, password.constData()) != 0)
    Fail(QStringLiteral("A titkosítás nem állítható be: %1").arg(ErrorText(z.get())));
  SetComment(z.get(), comment);
  // zip_close is where libzip pulls the data through PipeCallback, so the whole produced stream is
  // consumed on this thread during this call.
  if (zip_close(z.get()) != 0) Fail(QStringLiteral("A tömörített fájl nem írható: %1").arg(ErrorText(z.get())));
  // After a successful zip_close the handle is gone; release keeps Discard from touching it again.
  z.release();
}

// An archive is made under a private temporary name and renamed over the old one once complete.
// libzip gives its own temporary file the modes of the file it replaces: the empty private one.
void OpenPrivate(platform::files::PrivateFile& target) {
  // Fails before any libzip work when the private temporary file cannot be made.
  if (!target.Open()) Fail(QStringLiteral("A tömörített fájl nem írható: %1").arg(target.Target()));
}

void CommitPrivate(platform::files::PrivateFile& target) {
  if (!target.Commit()) Fail(QStringLiteral("A tömörített fájl nem írható: %1").arg(target.Target()));
}

}  // namespace

// The producer runs on the caller's thread and libzip on packer. join comes before any rethrow,
// because the thread captures pipe, source and pw by reference from this frame.
void CreateEncryptedStream(const QString& archive, const QString& memberName, const QString& password,
                           const std::function<void(const ChunkSink& sink)>& produce, const QString& comment) {
  platform::files::PrivateFile target(archive);
  OpenPrivate(target);
  const QString temp = target.TempPath();
  Pipe pipe;
  PipeSource source{&pipe, std::time(nullptr), {}};
  // Initialised before the thread starts, because PipeCallback may set it at the first read.
  zip_error_init(&source.error);
  const QByteArray pw = password.toUtf8();
  std::exception_ptr archiveError;
  std::thread packer([&] {
    try {
      WritePipedArchive(temp, memberName, pw, comment, source);
    } catch (...) {
      archiveError = std::current_exception();
    }
    pipe.Abandon();  // a producer still writing stops
  });
  std::exception_ptr produceError;
  // Tells the sink's own ZipError, thrown when the packer abandoned the pipe, apart from an error
  // of produce itself.
  bool packerGaveUp = false;
  try {
    produce([&](const char* data, qint64 size) {
      if (!pipe.Push(data, size)) {
        packerGaveUp = true;
        throw ZipError("A tömörített fájl nem írható.");
      }
    });
  } catch (...) {
    produceError = std::current_exception();
  }
  // Pushed after produce ended either way. A failed producer makes the reading side return -1, so
  // zip_close fails and nothing is committed.
  pipe.Close(produceError != nullptr);
  packer.join();
  zip_error_fini(&source.error);
  // The first failure is told: the producer's own, or the archive's that stopped the producer.
  if (produceError && !packerGaveUp) std::rethrow_exception(produceError);
  if (archiveError) std::rethrow_exception(archiveError);
  // A push was refused although the archive side raised no error, and this still fails the call
  // before anything is committed.
  if (produceError) std::rethrow_exception(produceError);
  // Reached only when neither side failed; every throw above leaves the old archive in place.
  CommitPrivate(target);
}

void CreateEncrypted(const QString& archive, const QStringList& files, const QString& password,
                     const PercentSink& progress, const QString& comment) {
  platform::files::PrivateFile target(archive);
  OpenPrivate(target);
  Archive z(OpenArchive(target.TempPath(), ZIP_CREATE | ZIP_TRUNCATE));
  const QByteArray pw = password.toUtf8();
  for (const QString& path : files) {
    const QFileInfo fi(path);
    // Checked before libzip sees the path, so a folder or a missing path fails with its own name.
    if (!fi.isFile()) Fail(QStringLiteral("A fájl nem található: %1").arg(path));
    // Offset 0 and length -1 take the whole file, which libzip reads only during zip_close below.
    zip_source_t* src = zip_source_file(z.get(), QFile::encodeName(path).constData(), 0, -1);
    if (!src) Fail(QStringLiteral("A fájl nem olvasható: %1").arg(path));
    const zip_int64_t index =
        zip_file_add(z.get(), fi.fileName().toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(src);
      Fail(QStringLiteral("A fájl nem adható a tömörített fájlhoz: %1").arg(ErrorText(z.get())));
    }
    if (zip_file_set_encryption(z.get(), index, ZIP_EM_TRAD_PKWARE, pw.constData()) != 0)
      Fail(QStringLiteral("A titkosítás nem állítható be: %1").arg(ErrorText(z.get())));
  }
  SetComment(z.get(), comment);
  // A copy that stays alive until zip_close, because libzip is handed only its address.
  PercentSink sink = progress;
  // A precision of 0.01 asks for a callback at about every percent of progress.
  zip_register_progress_callback_with_state(z.get(), 0.01, &ProgressThunk, nullptr, &sink);
  if (zip_close(z.get()) != 0) Fail(QStringLiteral("A tömörített fájl nem írható: %1").arg(ErrorText(z.get())));
  z.release();
  CommitPrivate(target);
  // libzip may stop just short of 1.0, so completion is reported once the archive is in place.
  if (progress) progress(100);
}

QString ArchiveComment(const QString& archive) {
  Archive z(OpenArchive(archive, ZIP_RDONLY | ZIP_CHECKCONS));
  int length = 0;
  // ZIP_FL_ENC_GUESS has libzip guess the comment's encoding and hand it back as UTF-8.
  const char* comment = zip_get_archive_comment(z.get(), &length, ZIP_FL_ENC_GUESS);
  return comment ? QString::fromUtf8(comment, length) : QString();
}

void UnpackBudget::TooLarge(const QString& name, qint64 size) const {
  // Sizes are shown in whole megabytes, rounded down: 3.5 GiB shows as 3584.
  Fail(QStringLiteral("A tömörített fájl tartalma túl nagy (%1: %2 MB), nem bontom ki.")
           .arg(name)
           .arg(size / (1024 * 1024)));
}

void UnpackBudget::Declare(const QString& name, qint64 size, qint64 compressedSize) {
  // Small members may shrink far (a page of blanks); past a megabyte the ratio counts.
  constexpr qint64 kRatioFloor = 1024 * 1024;
  if (size < 0 || compressedSize < 0) Fail(QStringLiteral("A tömörített fájl sérült: %1").arg(name));
  if (size > limits_.memberBytes) TooLarge(name, size);
  // Under kScanLimits, a 10 MiB member stored in 20 KiB swells 512-fold and is refused, while a
  // 500 KiB member passes at any ratio. A compressed size of 0 is counted as 1 so that nothing is
  // divided by zero.
  if (limits_.ratio > 0 && size > kRatioFloor && size / std::max<qint64>(compressedSize, 1) > limits_.ratio)
    TooLarge(name, size);
  // The declared total grows over every Declare on the same budget, so ExtractAll's checks cover
  // all members together.
  declaredTotal_ += size;
  if (declaredTotal_ > limits_.totalBytes) TooLarge(name, declaredTotal_);
}

void UnpackBudget::Begin(const QString& name, qint64 declaredSize) {
  // Resets the member's counts but keeps readTotal_, so the total cap spans members.
  member_ = name;
  memberDeclared_ = declaredSize;
  memberRead_ = 0;
}

void UnpackBudget::Read(qint64 n) {
  memberRead_ += n;
  readTotal_ += n;
  // The declared size is checked first: with 1000 declared, reading 1200 fails as damaged rather
  // than as too large.
  if (memberRead_ > memberDeclared_)
    Fail(QStringLiteral("A tömörített fájl sérült: %1 hosszabb a megadottnál.").arg(member_));
  if (memberRead_ > limits_.memberBytes) TooLarge(member_, memberRead_);
  if (readTotal_ > limits_.totalBytes) TooLarge(member_, readTotal_);
}

QStringList MemberNames(const QString& archive) {
  Archive z(OpenArchive(archive, ZIP_RDONLY | ZIP_CHECKCONS));
  QStringList names;
  const zip_int64_t n = zip_get_num_entries(z.get(), 0);
  // Names as stored, with folders and folder entries.
  for (zip_int64_t i = 0; i < n; ++i) names << QString::fromUtf8(zip_get_name(z.get(), i, 0));
  return names;
}

void ExtractMember(const QString& archive, const QString& member, const QString& target,
                   const QString& password, const PercentSink& progress, const UnpackLimits& limits) {
  Archive z(OpenArchive(archive, ZIP_RDONLY | ZIP_CHECKCONS));
  const zip_int64_t n = zip_get_num_entries(z.get(), 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    // The first member whose bare name matches wins; later ones of the same name are never read.
    if (BareName(zip_get_name(z.get(), i, 0)).compare(member, Qt::CaseInsensitive) != 0) continue;
    // A fresh budget for the single member found, so only its own sizes count against the caps.
    UnpackBudget budget(limits);
    const qint64 total = DeclareMember(z.get(), i, budget);
    budget.Begin(member, total);
    qint64 done = 0;
    ExtractIndex(z.get(), i, target, password, budget, [&](qint64 n) {
      done += n;
      // Percent of the declared size: 3 MiB done of 12 MiB gives 25, and an empty member reports
      // 100 at once.
      if (progress) progress(total > 0 ? static_cast<int>(done * 100 / total) : 100);
      KeepAlive();
    });
    return;
  }
  Fail(QStringLiteral("A tömörített fájlban nincs %1.").arg(member));
}

namespace {

// One member read as a device, held to the limits as it is read. Going back re-reads the member
// from its start (a deflated and encrypted stream cannot be entered in the middle).
class MemberDevice : public QIODevice {
 public:
  MemberDevice(const QString& archive, const QString& member, const QByteArray& password,
               const UnpackLimits& limits)
      : z_(OpenArchive(archive, ZIP_RDONLY | ZIP_CHECKCONS)), password_(password), limits_(limits), budget_(limits) {
    const zip_int64_t n = zip_get_num_entries(z_.get(), 0);
    // Stops at the first member whose bare name matches, the same rule ExtractMember uses.
    for (zip_int64_t i = 0; i < n && index_ < 0; ++i)
      if (BareName(zip_get_name(z_.get(), i, 0)).compare(member, Qt::CaseInsensitive) == 0) index_ = i;
    if (index_ < 0) Fail(QStringLiteral("A tömörített fájlban nincs %1.").arg(member));
    name_ = member;
    // A ZipError from here leaves the constructor, so OpenMember throws instead of returning a
    // device.
    Reopen();  // refuses a member declared over the limits
    // Unbuffered keeps Qt from reading ahead, so the device position follows raw_ as readData
    // advances it.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  // Only the member handle needs closing here; z_ discards the read-only archive.
  ~MemberDevice() override {
    if (file_) zip_fclose(file_);
  }
  // Not sequential, so Qt lets callers seek; seek below supplies the means.
  bool isSequential() const override { return false; }
  qint64 size() const override { return size_; }
  bool seek(qint64 pos) override {
    if (pos < 0 || pos > size_) return false;
    // Going back means decrypting from the start again. Seeking from 10 MiB back to 2 MiB reopens
    // the member, then reads and drops 2 MiB in 64 KiB steps.
    if (pos < raw_) {
      try {
        Reopen();
      } catch (const ZipError& e) {
        setErrorString(QString::fromUtf8(e.what()));
        return false;
      }
    }
    char skip[64 * 1024];
    while (raw_ < pos)
      if (readData(skip, std::min<qint64>(sizeof skip, pos - raw_)) <= 0) return false;
    return QIODevice::seek(pos);
  }

 protected:
  qint64 readData(char* data, qint64 max) override {
    // A failure sticks until a backward seek calls Reopen.
    if (failed_) return -1;
    const zip_int64_t n = zip_fread(file_, data, static_cast<zip_uint64_t>(max));
    if (n < 0) return Failed();
    raw_ += n;
    // A member that goes on past its declared size or a cap stops there.
    if (!Count(n)) return -1;
    // libzip compares the checksum when it meets the member's end: meet it now, so the last
    // bytes count only when the member proved whole.
    if (raw_ >= size_ && n > 0) {
      char probe;
      // A byte found here means the member runs past its declared size, and Count then refuses it.
      const zip_int64_t more = zip_fread(file_, &probe, 1);
      if (more < 0) return Failed();
      if (more > 0 && !Count(more)) return -1;
    }
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  qint64 Failed() {
    // Later reads return -1 at once, and the reason comes from the member handle's own error.
    failed_ = true;
    setErrorString(QStringLiteral("A tömörített fájl sérült vagy a jelszó hibás: %1")
                       .arg(FileErrorText(file_)));
    return -1;
  }
  // Exceptions never cross Qt's reading code: a read over the limits is a failed read.
  bool Count(qint64 n) {
    try {
      budget_.Read(n);
      return true;
    } catch (const ZipError& e) {
      failed_ = true;
      setErrorString(QString::fromUtf8(e.what()));
      return false;
    }
  }
  void Reopen() {
    if (file_) zip_fclose(file_);
    file_ = nullptr;
    // A fresh budget for each open, so reading again after a seek does not count the same bytes
    // twice.
    budget_ = UnpackBudget(limits_);
    // The declared sizes are checked again on every reopen, and size_ becomes the device's size.
    size_ = DeclareMember(z_.get(), static_cast<zip_uint64_t>(index_), budget_);
    budget_.Begin(name_, size_);
    file_ = zip_fopen_index_encrypted(z_.get(), static_cast<zip_uint64_t>(index_), 0, password_.constData());
    if (!file_) Fail(QStringLiteral("A tömörített fájl nem olvasható: %1").arg(ErrorText(z_.get())));
    // Reset only after the open succeeded; a throw above leaves file_ null, which destructor and
    // Reopen both accept.
    raw_ = 0;
    failed_ = false;
  }

  // The archive stays open for the device's lifetime, since every reopen needs it.
  Archive z_;
  // Kept as UTF-8 bytes for each reopen.
  QByteArray password_;
  UnpackLimits limits_;
  UnpackBudget budget_;
  QString name_;
  // Stays -1 until the constructor finds the member, which it throws otherwise.
  zip_int64_t index_ = -1;
  qint64 size_ = 0;
  zip_file_t* file_ = nullptr;
  qint64 raw_ = 0;  // bytes of the member read so far
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<QIODevice> OpenMember(const QString& archive, const QString& member, const QString& password,
                                      const UnpackLimits& limits) {
  // The password is converted once; the device keeps the bytes for reopening.
  return std::make_unique<MemberDevice>(archive, member, password.toUtf8(), limits);
}

void ExtractAll(const QString& archive, const QString& folder, const QString& password,
                const PercentSink& progress, const UnpackLimits& limits) {
  // Two passes: every member is declared first, so caps that the declared sizes exceed throw
  // before the folder is made or a byte is written.
  Archive z(OpenArchive(archive, ZIP_RDONLY | ZIP_CHECKCONS));
  const zip_int64_t n = zip_get_num_entries(z.get(), 0);
  qint64 total = 0, done = 0;
  UnpackBudget budget(limits);
  // total is the sum of declared sizes, the denominator of the progress below; folder entries are
  // declared too.
  for (zip_int64_t i = 0; i < n; ++i) total += DeclareMember(z.get(), i, budget);
  platform::files::MakePrivateFolder(folder);
  for (zip_int64_t i = 0; i < n; ++i) {
    const QString name = BareName(zip_get_name(z.get(), i, 0));
    // An empty bare name comes from a stored folder entry, and "." and ".." are skipped as well.
    if (name.isEmpty() || name == u"." || name == u"..") continue;  // a folder entry
    budget.Begin(name, SizeOf(z.get(), i));
    // Members sharing a bare name go to the same path, so a later one replaces the earlier one.
    ExtractIndex(z.get(), i, QDir(folder).filePath(name), password, budget, [&](qint64 bytes) {
      done += bytes;
      if (progress) progress(total > 0 ? static_cast<int>(done * 100 / total) : 100);
      KeepAlive();
    });
  }
  if (progress) progress(100);
}

}  // namespace platform::zip
