#pragma once
// The practices a workstation can open: DBconns.dat in the program folder, a run of fixed
// 1285-byte records whose text fields are enciphered one by one. The program only reads it;
// the tool dbconns-write makes one for set-up scripts and tests.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace connlist {

// One entry. The file stores the texts in the system's 8-bit code page (Windows-1250).
struct ConnectionRecord {
  static constexpr int kSize = 1285;
  QString DisplayName;  // offset 0, up to 255 bytes
  QString Database;     // 256
  QString Server;       // 512
  QString Port;         // 768, up to 4 bytes of decimal digits
  QString Field5;       // 773, carried along, not used
  QString Field6;       // 1029, carried along, not used

  bool operator==(const ConnectionRecord&) const = default;
};

// Field layout: offset and capacity of each of the six length-prefixed fields.
struct FieldSlot {
  int offset;
  int capacity;
};
inline constexpr FieldSlot kFieldSlots[6] = {{0, 255}, {256, 255}, {512, 255}, {768, 4}, {773, 255}, {1029, 255}};

// A whole-field transform (encipher or decipher); the installer's connection file has its own.
using FieldCipher = std::function<QByteArray(const QByteArray&)>;

// The 1285 bytes of a record: each field cut to its capacity, enciphered after its plain
// length byte, unused bytes zero.
QByteArray PackRecord(const ConnectionRecord& record, const FieldCipher& encipher);
// A record from 1285 bytes (a length byte beyond the capacity reads the capacity).
ConnectionRecord UnpackRecord(const QByteArray& bytes, const FieldCipher& decipher);

// The cipher's 16-bit start key, multiplier and addend, from the site setting "ConnsCipher"
// ("start,multiplier,addend"); throws std::runtime_error when missing or malformed.
struct CipherKeys {
  quint16 start = 0;
  quint16 multiplier = 0;
  quint16 addend = 0;
};
CipherKeys ConnsCipherKeys();

// Each byte XOR the running key's high byte; the key then becomes (key + c) * M + A modulo
// 2^16, c being the enciphered byte. Deciphering with the same start key restores the text.
QByteArray ConnsCrypt(const QByteArray& in, quint16 key, bool encipher, quint16 multiplier, quint16 addend);
// The same with the multiplier and addend of the site setting.
QByteArray ConnsCrypt(const QByteArray& in, quint16 key, bool encipher);
// With the site setting's start key.
QByteArray ConnsDecrypt(const QByteArray& in);
QByteArray ConnsEncrypt(const QByteArray& in);

// The list line of a record: "\"name\";database;server;port;field5;field6" (texts decoded); a
// quote in a quoted field is doubled, and a field with a blank, ";" or a leading quote is quoted,
// so that ParseConnectionLine gives the fields back.
QString ConnectionLine(const ConnectionRecord& record);

// Fills merkunit::ConnectionList from program folder + "DBconns.dat"; false when it is missing.
// A trailing partial record is ignored; a file that cannot be read throws std::runtime_error.
bool ReadConnectionFile();
// The path it reads.
QString ConnectionFilePath();

// Writes records to a file in the program's layout and cipher; throws std::runtime_error.
void WriteConnectionFile(const QString& path, const QList<ConnectionRecord>& records);
// All records of a file (for tools and tests); throws std::runtime_error when unreadable.
QList<ConnectionRecord> ReadConnectionRecords(const QString& path);

// The first four items of a list line: split at ";" with '"' quoting, a blank outside quotes
// also separates. Name, database and server are cut to 255 characters, the port to 4.
// Fewer than four items throw std::out_of_range.
ConnectionRecord ParseConnectionLine(const QString& line);
// The items of a line as the split sees them.
QStringList SplitConnectionLine(const QString& line);

}  // namespace connlist
