#pragma once
// Password-protected zip archives (libzip) with the zip format's traditional encryption, which
// every unzip program reads. Members are stored under their bare file names.
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

namespace platform::zip {

// A zip that cannot be written or read (missing, corrupt, wrong password, no such member).
class ZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using PercentSink = std::function<void(int percent)>;

// Caps on what an archive may unpack to, so that a small archive can never fill the disk: each
// member and all of them together, measured by the sizes the archive declares (before anything
// is written) and by the bytes actually read (a member that grows past its declared size or a
// cap stops there), and how many times its compressed size a member may swell (0: unchecked).
struct UnpackLimits {
  qint64 memberBytes;
  qint64 totalBytes;
  qint64 ratio;
};
// A practice's dump: large, and SQL text can shrink far, so only its size is capped.
inline constexpr UnpackLimits kDumpLimits{64LL << 30, 64LL << 30, 0};
// Scanned documents (pictures, PDF) barely shrink: one that swells 200-fold is no scan.
inline constexpr UnpackLimits kScanLimits{2LL << 30, 256LL << 30, 200};

class UnpackBudget {
 public:
  explicit UnpackBudget(const UnpackLimits& limits) : limits_(limits) {}
  // A member as the archive declares it; throws ZipError when it or the declared total passes
  // a cap.
  void Declare(const QString& name, qint64 size, qint64 compressedSize);
  // A member's extraction starts.
  void Begin(const QString& name, qint64 declaredSize);
  // n more bytes of it were read; throws ZipError once they pass its declared size or a cap.
  void Read(qint64 n);

 private:
  [[noreturn]] void TooLarge(const QString& name, qint64 size) const;
  UnpackLimits limits_;
  qint64 declaredTotal_ = 0;
  qint64 readTotal_ = 0;
  QString member_;
  qint64 memberDeclared_ = 0;
  qint64 memberRead_ = 0;
};

// Writes the archive holding the files (each under its bare name), every member encrypted with
// the password, and the comment (none when empty) in the archive's own comment field, in clear
// text. An archive of that name is replaced only once the new one is complete; archives are
// readable by the program's user only.
void CreateEncrypted(const QString& archive, const QStringList& files, const QString& password,
                     const PercentSink& progress = {}, const QString& comment = {});

// Writes an archive whose only member, memberName, receives what produce writes through the
// sink it is given: compressed (deflate, level 6) and encrypted on a second thread while
// produce goes on, so the member's clear text never reaches the disk. An archive of that name
// is replaced only once the new one is complete; when produce throws, the error leaves after
// the half-made archive is gone. The sink throws ZipError when the archive cannot be written.
using ChunkSink = std::function<void(const char* data, qint64 size)>;
void CreateEncryptedStream(const QString& archive, const QString& memberName, const QString& password,
                           const std::function<void(const ChunkSink& sink)>& produce, const QString& comment = {});

// The archive's comment (empty when it has none).
QString ArchiveComment(const QString& archive);

// The names of the archive's members (as stored, folders included).
QStringList MemberNames(const QString& archive);

// Extracts the one member named `member` (compared without its folder) to `target`, which is
// replaced only when the member was read whole and its checksum matched; ZipError over the
// limits. Extracted files are readable by the program's user only.
void ExtractMember(const QString& archive, const QString& member, const QString& target,
                   const QString& password, const PercentSink& progress = {},
                   const UnpackLimits& limits = kDumpLimits);

// The member named `member` (compared without its folder) as a device that decrypts and
// inflates it as it is read, so its clear text never reaches the disk. A read error (a damaged
// member, a wrong password) makes a read return -1 with the reason as the error string; the
// device can seek, going back by reading the member again from its start. Throws ZipError when
// the archive or the member cannot be opened, or the member is declared over the limits; a
// member that goes on past its declared size or a cap fails the read that passes it.
std::unique_ptr<QIODevice> OpenMember(const QString& archive, const QString& member, const QString& password,
                                      const UnpackLimits& limits = kDumpLimits);

// Extracts every file member into folder under its bare name (folders stored in the archive
// are ignored), replacing files of the same name; ZipError, having written nothing, when the
// sizes the archive declares are over the limits.
void ExtractAll(const QString& archive, const QString& folder, const QString& password,
                const PercentSink& progress = {}, const UnpackLimits& limits = kScanLimits);

}  // namespace platform::zip
