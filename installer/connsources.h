#pragma once
// Where the installer finds its server: prg.dat (one scrambled server address, user name and
// password) or DBSwitch.dat (connection entries in the ConnectionRecord layout, each field
// enciphered with the uencrypt cipher). Both files are prepared outside the installer; the
// writers here serve the preparing tool and the tests.
#include <QString>
#include <array>
#include <vector>

namespace kestrane {

// The connection of one DBSwitch.dat entry (unrelated to the practice program's TString).
class TString {
 public:
  TString(QString _Database, QString _IP, QString _Port)
      : Database(std::move(_Database)), IP(std::move(_IP)), Port(std::move(_Port)) {}
  QString Database;
  QString IP;
  QString Port;
};

// A list entry: the display name with its connection attached.
struct SwitchEntry {
  QString Text;
  TString Object;
};
using SwitchList = std::vector<SwitchEntry>;

// Every list of the run holds at most this many entries.
inline constexpr int kMaxListEntries = 255;

// ConnectionRecord: five 256-byte short strings and a 5-byte one for the port.
inline constexpr int kRecordSize = 1285;
inline constexpr int kNameOffset = 0;
inline constexpr int kDatabaseOffset = 256;
inline constexpr int kServerOffset = 512;
inline constexpr int kPortOffset = 768;
inline constexpr int kPortCapacity = 4;
inline constexpr int kFieldCapacity = 255;

// prg.dat: five 169-byte short strings from a fixed offset.
inline constexpr int kPrgBlockSize = 169;
inline constexpr int kPrgBlocks = 5;

// The scrambler's constants (site settings PrgDatOffset and PrgDatSubtrahends in
// kestrane.conf): the offset of the first block and what is added to each character code of
// blocks 1, 3, 4 and 5.
struct PrgDatConstants {
  qint64 offset = 0;
  std::array<int, 4> subtrahends{};
  // Throws std::runtime_error when the settings are missing or malformed.
  static PrgDatConstants FromSettings();
};

// Throws std::runtime_error for an unreadable or too short file or a malformed field.
void ReadPrgDat(const QString& path, QString& first, QString& server, QString& user,
                QString& password);
void WritePrgDat(const QString& path, const QString& first, const QString& server,
                 const QString& user, const QString& password);

// One scrambled field: decimal numbers separated by "."; each, less the subtrahend, is one
// character code (Windows-1250).
QString UnscrambleField(const QByteArray& field, int subtrahend);
QByteArray ScrambleField(const QString& text, int subtrahend);

// All entries in file order. Throws std::runtime_error when the file cannot be read, its
// length is not a whole number of records, a field's length byte overruns the field or there
// are more than kMaxListEntries entries.
SwitchList ReadDBSwitch(const QString& path);
void WriteDBSwitch(const QString& path, const SwitchList& entries);

}  // namespace kestrane
