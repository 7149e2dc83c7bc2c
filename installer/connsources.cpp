/*
 * Reads and writes the two files that hold the installer's server connection. prg.dat, as written
 * here, is a buffer of random bytes with five length-prefixed blocks from a configured offset:
 * blocks 1, 3, 4 and 5 hold dotted decimal character codes shifted by the constants from
 * FromSettings, and block 2 holds plain Windows-1250 text. DBSwitch.dat is a run of fixed-size
 * records whose four short strings each pass through the uencrypt switch-field cipher. Every
 * failure is thrown as std::runtime_error with a Hungarian message.
 */
#include "installer/connsources.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <stdexcept>

#include "installer/uencrypt.h"
#include "platform/codepage.h"
#include "platform/settings.h"

namespace kestrane {
namespace {

[[noreturn]] void Fail(const QString& text) { throw std::runtime_error(text.toStdString()); }

// Bounds of the scrambler's settings, checked before any arithmetic with them.
constexpr qint64 kMaxPrgDatOffset = 64 * 1024 * 1024;
constexpr int kMaxSubtrahend = 1000000;

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) Fail(QStringLiteral("A fájl nem olvasható: ") + path);
  return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
  // short write leaves any existing file untouched.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
    Fail(QStringLiteral("A fájl nem írható: ") + path);
}

// A short string: one length byte, then the characters.
QByteArray ShortString(const QByteArray& data, qsizetype at, int capacity, const QString& what) {
  // The length byte is read unsigned, so it is 0 to 255; a length over the field's capacity throws
  // instead of reading into the next field.
  const int length = static_cast<unsigned char>(data[at]);
  if (length > capacity) Fail(QStringLiteral("Hibás mező (%1) a fájlban.").arg(what));
  return data.mid(at + 1, length);
}

void PutShortString(QByteArray& data, qsizetype at, const QByteArray& text, int capacity,
                    const QString& what) {
  // Only the length byte and the text are written; bytes after the text keep what the buffer held
  // before (zeros in a DBSwitch record, random bytes in prg.dat).
  if (text.size() > capacity) Fail(QStringLiteral("Túl hosszú mező: ") + what);
  data[at] = static_cast<char>(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) data[at + 1 + i] = text[i];
}

}  // namespace

PrgDatConstants PrgDatConstants::FromSettings() {
  PrgDatConstants c;
  bool ok = false;
  c.offset = platform::SiteSetting(QStringLiteral("PrgDatOffset")).toLongLong(&ok);
  const QStringList parts =
      platform::SiteSetting(QStringLiteral("PrgDatSubtrahends")).split(QLatin1Char(','));
  // The offset must parse as a whole number from 0 to 64 MiB, and exactly four comma-separated
  // subtrahends are needed, one per scrambled block.
  if (!ok || c.offset < 0 || c.offset > kMaxPrgDatOffset || parts.size() != 4)
    Fail(
        QStringLiteral("A kestrane.conf prg.dat beállításai (PrgDatOffset, PrgDatSubtrahends) "
                       "hiányoznak vagy hibásak."));
  for (int i = 0; i < 4; ++i) {
    c.subtrahends[i] = parts[i].trimmed().toInt(&ok);
    if (!ok || c.subtrahends[i] < 0 || c.subtrahends[i] > kMaxSubtrahend)
      Fail(QStringLiteral("Hibás PrgDatSubtrahends beállítás a kestrane.conf fájlban."));
  }
  return c;
}

// With subtrahend 10, "75.76" gives codes 65 and 66. An empty number, as in "75..76" or a trailing
// dot, fails toInt and throws, while an empty field gives an empty string.
QString UnscrambleField(const QByteArray& field, int subtrahend) {
  QByteArray codes;
  QByteArray number;
  auto take = [&] {
    bool ok = false;
    const int code = number.toInt(&ok) - subtrahend;
    if (!ok || code < 0 || code > 255) Fail(QStringLiteral("Hibás mező a prg.dat fájlban."));
    codes.append(static_cast<char>(code));
    number.clear();
  };
  for (char ch : field) {
    if (ch == '.')
      take();
    else if (ch >= '0' && ch <= '9')
      number.append(ch);
    else
      Fail(QStringLiteral("Hibás mező a prg.dat fájlban."));
  }
  if (!number.isEmpty()) take();
  return platform::FromCp1250(codes);
}

QByteArray ScrambleField(const QString& text, int subtrahend) {
  QByteArrayList numbers;
  // Each Windows-1250 byte becomes its unsigned code plus the subtrahend, joined with dots, so
  // "AB" with 10 becomes "75.76".
  for (char b : platform::ToCp1250(text))
    numbers << QByteArray::number(static_cast<unsigned char>(b) + subtrahend);
  return numbers.join('.');
}

void ReadPrgDat(const QString& path, QString& first, QString& server, QString& user,
                QString& password) {
  const PrgDatConstants c = PrgDatConstants::FromSettings();
  const QByteArray data = ReadAll(path);
  if (data.size() < c.offset + kPrgBlocks * kPrgBlockSize)
    Fail(QStringLiteral("A prg.dat fájl túl rövid."));
  // Block n starts (n - 1) * 169 bytes after the offset and holds at most 168 characters. Block 1
  // is decoded only so that a malformed field throws; its text is not returned.
  auto block = [&](int n) {
    return ShortString(data, c.offset + (n - 1) * kPrgBlockSize, kPrgBlockSize - 1,
                       QStringLiteral("prg.dat %1").arg(n));
  };
  (void)UnscrambleField(block(1), c.subtrahends[0]);
  first = platform::FromCp1250(block(2));
  server = UnscrambleField(block(3), c.subtrahends[1]);
  user = UnscrambleField(block(4), c.subtrahends[2]);
  password = UnscrambleField(block(5), c.subtrahends[3]);
}

void WritePrgDat(const QString& path, const QString& first, const QString& server,
                 const QString& user, const QString& password) {
  const PrgDatConstants c = PrgDatConstants::FromSettings();
  QByteArray data(c.offset + kPrgBlocks * kPrgBlockSize, '\0');
  // Noise around the fields, as a scrambler leaves it.
  for (char& b : data) b = static_cast<char>(QRandomGenerator::global()->bounded(256));
  // Block 1 always carries the fixed text "Kestrane", and block 2 is stored unscrambled.
  const QByteArray blocks[kPrgBlocks] = {
      ScrambleField(QStringLiteral("Kestrane"), c.subtrahends[0]), platform::ToCp1250(first),
      ScrambleField(server, c.subtrahends[1]), ScrambleField(user, c.subtrahends[2]),
      ScrambleField(password, c.subtrahends[3])};
  for (int i = 0; i < kPrgBlocks; ++i)
    PutShortString(data, c.offset + i * kPrgBlockSize, blocks[i], kPrgBlockSize - 1,
                   QStringLiteral("prg.dat %1").arg(i + 1));
  WriteAll(path, data);
}

SwitchList ReadDBSwitch(const QString& path) {
  const QByteArray data = ReadAll(path);
  SwitchList list;
  // Records are read back to back: a file of 2,570 bytes gives two entries, and one of 2,571 bytes
  // throws at the third record.
  for (qsizetype at = 0; at < data.size(); at += kRecordSize) {
    if (data.size() - at < kRecordSize)
      Fail(QStringLiteral("A DBSwitch.dat utolsó rekordja csonka."));
    // The limit is checked before a record is read, so 255 records pass and a 256th throws.
    if (static_cast<int>(list.size()) == kMaxListEntries)
      Fail(
          QStringLiteral("A DBSwitch.dat több mint %1 bejegyzést tartalmaz.").arg(kMaxListEntries));
    auto field = [&](int offset, int capacity) {
      return platform::FromCp1250(uencrypt::DecodeSwitchField(
          ShortString(data, at + offset, capacity, QStringLiteral("DBSwitch.dat"))));
    };
    const QString name = field(kNameOffset, kFieldCapacity);
    const QString database = field(kDatabaseOffset, kFieldCapacity);
    const QString server = field(kServerOffset, kFieldCapacity);
    const QString port = field(kPortOffset, kPortCapacity);
    list.push_back(SwitchEntry{name, TString(database, server, port)});
  }
  return list;
}

void WriteDBSwitch(const QString& path, const SwitchList& entries) {
  QByteArray data;
  for (const SwitchEntry& e : entries) {
    // Each record starts zeroed, so any byte that the four fields do not cover stays zero.
    QByteArray record(kRecordSize, '\0');
    auto put = [&](int offset, const QString& text, int capacity) {
      PutShortString(record, offset, uencrypt::EncodeSwitchField(platform::ToCp1250(text)),
                     capacity, text);
    };
    put(kNameOffset, e.Text, kFieldCapacity);
    put(kDatabaseOffset, e.Object.Database, kFieldCapacity);
    put(kServerOffset, e.Object.IP, kFieldCapacity);
    put(kPortOffset, e.Object.Port, kPortCapacity);
    data += record;
  }
  WriteAll(path, data);
}

}  // namespace kestrane
