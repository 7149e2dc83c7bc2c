/*
 * Reads and writes the connection file as a run of fixed-size records. Each record holds six
 * length-prefixed Windows-1250 fields, each enciphered on its own with a running-key XOR cipher.
 * The cipher's three 16-bit parameters come from the site setting ConnsCipher.
 * ReadConnectionRecords slices the file and UnpackRecord deciphers each field; ReadConnectionFile
 * then turns the records into list lines for merkunit::ConnectionList through ConnectionLine.
 * SplitConnectionLine and ParseConnectionLine split such a line back into fields. Every field
 * restarts the cipher at the start key.
 */
#include "core/login/connlist.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

#include "core/merkunit.h"
#include "platform/codepage.h"
#include "platform/errortexts.h"
#include "platform/programdir.h"
#include "platform/settings.h"

namespace connlist {

CipherKeys ConnsCipherKeys() {
  const QString value = platform::SiteSetting(QStringLiteral("ConnsCipher"));
  const QStringList parts = value.split(u',');
  CipherKeys keys;
  quint16* targets[] = {&keys.start, &keys.multiplier, &keys.addend};
  // The setting must have exactly three parts. Each must parse as an unsigned number no larger
  // than 0xFFFF, with surrounding blanks allowed: a part of 70000, a fourth part or an empty value
  // all throw.
  bool good = parts.size() == 3;
  for (int i = 0; good && i < 3; ++i) {
    bool ok = false;
    const uint v = parts[i].trimmed().toUInt(&ok);
    good = ok && v <= 0xFFFF;
    if (good) *targets[i] = static_cast<quint16>(v);
  }
  if (!good)
    throw std::runtime_error("A kapcsolatlista kulcsa (ConnsCipher) hiányzik vagy hibás a halvenor.conf fájlban.");
  return keys;
}

QByteArray ConnsCrypt(const QByteArray& in, quint16 key, bool encipher, quint16 multiplier, quint16 addend) {
  QByteArray out = in;
  for (qsizetype i = 0; i < in.size(); ++i) {
    const auto plain = static_cast<quint8>(in[i]);
    // Only the key's high byte masks the data. With key 0x1234 and byte 0x41, the output is 0x41 ^
    // 0x12 = 0x53.
    const auto result = static_cast<quint8>(plain ^ (key >> 8));
    out[i] = static_cast<char>(result);
    const quint8 c = encipher ? result : plain;  // the key follows the enciphered byte
    // In both directions the key advances with the enciphered byte: the output when enciphering,
    // the input when deciphering. So the same start key replays the same key sequence. The int
    // arithmetic is cut back to 16 bits, that is modulo 65536.
    key = static_cast<quint16>((key + c) * multiplier + addend);
  }
  return out;
}

QByteArray ConnsCrypt(const QByteArray& in, quint16 key, bool encipher) {
  // The setting is read again on every call and may throw std::runtime_error.
  const CipherKeys k = ConnsCipherKeys();
  return ConnsCrypt(in, key, encipher, k.multiplier, k.addend);
}

QByteArray ConnsDecrypt(const QByteArray& in) {
  const CipherKeys k = ConnsCipherKeys();
  return ConnsCrypt(in, k.start, false, k.multiplier, k.addend);
}

QByteArray ConnsEncrypt(const QByteArray& in) {
  const CipherKeys k = ConnsCipherKeys();
  return ConnsCrypt(in, k.start, true, k.multiplier, k.addend);
}

namespace {

const QString* FieldsOf(const ConnectionRecord& r, int i) {
  // The index follows kFieldSlots order and must be 0..5.
  const QString* fields[] = {&r.DisplayName, &r.Database, &r.Server, &r.Port, &r.Field5, &r.Field6};
  return fields[i];
}

QString* FieldsOf(ConnectionRecord& r, int i) {
  // Reuses the const table. Casting the constness away is valid because the record itself is
  // non-const.
  return const_cast<QString*>(FieldsOf(static_cast<const ConnectionRecord&>(r), i));
}

// Both directions with keys read once.
struct Cipher {
  // The keys are read once, when a Cipher is constructed, so a bad setting throws here. Each
  // lambda holds its own copy of the keys.
  CipherKeys k = ConnsCipherKeys();
  FieldCipher Encipher() const {
    return [k = k](const QByteArray& b) { return ConnsCrypt(b, k.start, true, k.multiplier, k.addend); };
  }
  FieldCipher Decipher() const {
    return [k = k](const QByteArray& b) { return ConnsCrypt(b, k.start, false, k.multiplier, k.addend); };
  }
};

}  // namespace

QByteArray PackRecord(const ConnectionRecord& record, const FieldCipher& encipher) {
  // The buffer is zero-filled, so the slack after each field and any unused field stay zero.
  QByteArray out(ConnectionRecord::kSize, '\0');
  for (int i = 0; i < 6; ++i) {
    const FieldSlot slot = kFieldSlots[i];
    // The cut is in code-page bytes, not characters, so a port "12345" is stored as "1234".
    const QByteArray plain = platform::ToCp1250(*FieldsOf(record, i)).left(slot.capacity);
    // A null FieldCipher stores the bytes as they are.
    const QByteArray coded = encipher ? encipher(plain) : plain;
    // The length byte records the plain length; this cipher keeps the length unchanged, and no
    // capacity exceeds 255.
    out[slot.offset] = static_cast<char>(plain.size());
    // Overwrites exactly coded.size() bytes, so the record stays kSize long.
    out.replace(slot.offset + 1, coded.size(), coded);
  }
  return out;
}

ConnectionRecord UnpackRecord(const QByteArray& bytes, const FieldCipher& decipher) {
  // A longer input is accepted; only its first kSize bytes are read.
  if (bytes.size() < ConnectionRecord::kSize) throw std::runtime_error("A kapcsolatrekord rövid.");
  ConnectionRecord r;
  for (int i = 0; i < 6; ++i) {
    const FieldSlot slot = kFieldSlots[i];
    // A length byte larger than the slot is clamped, so 200 in the port slot reads 4 bytes.
    const int length = std::min<int>(static_cast<quint8>(bytes[slot.offset]), slot.capacity);
    const QByteArray coded = bytes.mid(slot.offset + 1, length);
    *FieldsOf(r, i) = platform::FromCp1250(decipher ? decipher(coded) : coded);
  }
  return r;
}

namespace {

// In quotes, a quote doubled: the split reads it back as it was.
QString Quoted(const QString& text) {
  QString q = text;
  // A"b becomes "A""b", which SplitConnectionLine reads back as A"b.
  q.replace(u'"', QStringLiteral("\"\""));
  return u'"' + q + u'"';
}

// Plain unless the split would cut or change it: a blank, a ";" or a leading quote.
QString ListField(const QString& text) {
  // Quoting is needed here because a leading quote would otherwise start a quoted item on
  // splitting. An empty text stays plain and still splits back as an empty item.
  if (text.startsWith(u'"')) return Quoted(text);
  for (QChar c : text)
    if (c.unicode() <= ' ' || c == u';') return Quoted(text);
  return text;
}

}  // namespace

QString ConnectionLine(const ConnectionRecord& r) {
  // The display name is always quoted, so names with blanks or semicolons survive the split.
  return Quoted(r.DisplayName) + u';' + ListField(r.Database) + u';' + ListField(r.Server) + u';' +
         ListField(r.Port) + u';' + ListField(r.Field5) + u';' + ListField(r.Field6);
}

QString ConnectionFilePath() { return platform::ProgramFile(QStringLiteral("DBconns.dat")); }

QList<ConnectionRecord> ReadConnectionRecords(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("Nem olvasható: %1 (%2)").arg(path, platform::errors::File(f.error(), f.errorString())).toStdString());
  const QByteArray all = f.readAll();
  // The keys are read once for the whole file, not once per record.
  const FieldCipher decipher = Cipher().Decipher();
  QList<ConnectionRecord> records;
  // The condition skips a trailing partial record: a 2600-byte file gives two records and 30
  // ignored bytes.
  for (qsizetype at = 0; at + ConnectionRecord::kSize <= all.size(); at += ConnectionRecord::kSize)
    records << UnpackRecord(all.mid(at, ConnectionRecord::kSize), decipher);
  return records;
}

bool ReadConnectionFile() {
  const QString path = ConnectionFilePath();
  // A missing file returns false and leaves the current list untouched.
  if (!QFileInfo::exists(path)) return false;
  const QList<ConnectionRecord> records = ReadConnectionRecords(path);
  // The list is cleared only after every record has been read and deciphered, so a throw keeps the
  // previous list.
  merkunit::ConnectionList.clear();
  for (const ConnectionRecord& r : records) merkunit::ConnectionList << ConnectionLine(r);
  return true;
}

void WriteConnectionFile(const QString& path, const QList<ConnectionRecord>& records) {
  const FieldCipher encipher = Cipher().Encipher();
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
  // leaves the old file in place.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly))
    throw std::runtime_error(QStringLiteral("Nem írható: %1 (%2)").arg(path, platform::errors::File(f.error(), f.errorString())).toStdString());
  for (const ConnectionRecord& r : records) f.write(PackRecord(r, encipher));
  if (!f.commit())
    throw std::runtime_error(QStringLiteral("Nem írható: %1 (%2)").arg(path, platform::errors::File(f.error(), f.errorString())).toStdString());
}

// Worked example: the line "a b"; x y; splits into "a b", "x", "y" and a final empty item. The
// blank between x and y separates just as ';' does.
QStringList SplitConnectionLine(const QString& line) {
  // Blanks are every character up to ' ' (control characters too), as in the list's own split.
  auto blank = [](QChar c) { return c.unicode() >= 1 && c.unicode() <= ' '; };
  const QChar delimiter = u';', quote = u'"';
  QStringList items;
  qsizetype p = 0;
  const qsizetype n = line.size();
  while (p < n && blank(line[p])) ++p;
  while (p < n) {
    QString item;
    if (line[p] == quote) {
      // A quoted item; a doubled quote stands for one, a missing closing quote takes the rest.
      ++p;
      while (p < n) {
        if (line[p] == quote) {
          if (p + 1 < n && line[p + 1] == quote) {
            item += quote;
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item += line[p++];
      }
    } else {
      const qsizetype start = p;
      while (p < n && line[p].unicode() > ' ' && line[p] != delimiter) ++p;
      item = line.mid(start, p - start);
    }
    items << item;
    while (p < n && blank(line[p])) ++p;
    if (p < n && line[p] == delimiter) {
      // Only a ';' that is the line's last character adds the empty item. A final ';' followed by
      // blanks does not add one.
      if (p + 1 == n) items << QString();  // a trailing ";" ends with an empty item
      do {
        ++p;
      } while (p < n && blank(line[p]));
    }
  }
  return items;
}

ConnectionRecord ParseConnectionLine(const QString& line) {
  const QStringList items = SplitConnectionLine(line);
  // The message imitates a list index error and reports the item count found.
  if (items.size() < 4)
    throw std::out_of_range(QStringLiteral("List index out of bounds (%1)").arg(items.size()).toStdString());
  ConnectionRecord r;
  r.DisplayName = items[0].left(255);
  r.Database = items[1].left(255);
  r.Server = items[2].left(255);
  // The port keeps at most four characters, matching its record slot.
  r.Port = items[3].left(4);
  return r;
}

}  // namespace connlist
