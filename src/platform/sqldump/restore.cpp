#include "platform/sqldump/restore.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <array>
#include <stdexcept>

#include "platform/busy.h"
#include "platform/codepage.h"
#include "platform/sql/sql.h"
#include "platform/sqldump/splitter.h"

namespace platform::sqldump {
namespace {

constexpr qint64 kChunk = 64 * 1024;
// "SET NAMES" is looked for near the top only, where dump tools write it.
constexpr qint64 kHeadSize = 1024 * 1024;
constexpr int kEmptyQuery = 1065;

// Single-byte code pages decode byte by byte through a table.
using ByteTable = std::array<QChar, 256>;

ByteTable MakeTable(QString (*decode)(const QByteArray&)) {
  ByteTable t{};
  for (int b = 0; b < 256; ++b) {
    const QString s = decode(QByteArray(1, static_cast<char>(b)));
    t[b] = s.isEmpty() ? QChar(QChar::ReplacementCharacter) : s[0];
  }
  return t;
}

const ByteTable& TableFor(DumpEncoding e) {
  static const ByteTable latin2 = MakeTable(&FromLatin2);
  static const ByteTable cp1250 = MakeTable(&FromCp1250);
  return e == DumpEncoding::Cp1250 ? cp1250 : latin2;
}

// Decodes piece by piece; UTF-8 sequences may straddle pieces.
class Decoder {
 public:
  explicit Decoder(DumpEncoding e) : encoding_(e), utf8_(QStringDecoder::Utf8) {}
  QString operator()(const QByteArray& bytes) {
    if (encoding_ == DumpEncoding::Utf8) return utf8_.decode(bytes);
    const ByteTable& t = TableFor(encoding_);
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (char c : bytes) *d++ = t[static_cast<unsigned char>(c)];
    return out;
  }

 private:
  DumpEncoding encoding_;
  QStringDecoder utf8_;
};

DumpEncoding Detect(QIODevice& device) {
  const qint64 start = device.pos();
  bool found = false;
  DumpEncoding e = EncodingFromSetNames(device.peek(kHeadSize), &found);
  if (found) return e;
  QStringDecoder check(QStringDecoder::Utf8);
  while (!device.atEnd()) {
    const QByteArray chunk = device.read(kChunk);
    if (chunk.isEmpty()) break;
    (void)check.decode(chunk);
    if (check.hasError()) break;
  }
  const bool utf8 = !check.hasError();
  if (!device.seek(start)) throw std::runtime_error("A dump fájl nem olvasható újra.");
  return utf8 ? DumpEncoding::Utf8 : DumpEncoding::Latin2;
}

void Execute(const QSqlDatabase& db, const QString& statement) {
  if (ChangesClientCharset(statement)) return;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (q.exec(statement)) return;
  const QSqlError e = q.lastError();
  bool ok = false;
  const int code = e.nativeErrorCode().toInt(&ok);
  // A statement that is only a versioned comment for a newer server is empty here.
  if (ok && code == kEmptyQuery) return;
  throw sql::SqlError(e.databaseText().isEmpty() ? e.text() : e.databaseText(), ok ? code : 0,
                      statement);
}

}  // namespace

DumpEncoding EncodingFromSetNames(const QByteArray& text, bool* found) {
  static const QRegularExpression re(
      QStringLiteral("\\bSET\\s+NAMES\\s+['\"]?([A-Za-z0-9_]+)"),
      QRegularExpression::CaseInsensitiveOption);
  *found = false;
  const QRegularExpressionMatch m = re.match(QString::fromLatin1(text));
  if (!m.hasMatch()) return DumpEncoding::Auto;
  const QString name = m.captured(1).toLower();
  *found = true;
  if (name.startsWith(QLatin1String("utf8"))) return DumpEncoding::Utf8;
  if (name == QLatin1String("latin2")) return DumpEncoding::Latin2;
  if (name == QLatin1String("cp1250")) return DumpEncoding::Cp1250;
  *found = false;
  return DumpEncoding::Auto;
}

bool IsValidUtf8(const QByteArray& bytes) {
  QStringDecoder d(QStringDecoder::Utf8);
  (void)d.decode(bytes);
  return !d.hasError();
}

QString DecodeDump(const QByteArray& bytes, DumpEncoding encoding) {
  if (encoding == DumpEncoding::Auto) {
    bool found = false;
    encoding = EncodingFromSetNames(bytes.left(kHeadSize), &found);
    if (!found) encoding = IsValidUtf8(bytes) ? DumpEncoding::Utf8 : DumpEncoding::Latin2;
  }
  return Decoder(encoding)(bytes);
}

bool ChangesClientCharset(const QString& statement) {
  static const QRegularExpression re(
      QStringLiteral("^(?:/\\*M?!\\d*\\s*)?SET\\s+(?:NAMES\\b|CHARACTER\\s+SET\\b|CHARSET\\b|"
                     "(?:SESSION\\s+|@@(?:SESSION\\.)?)?character_set_(?:client|results)\\b)"),
      QRegularExpression::CaseInsensitiveOption);
  return re.match(statement).hasMatch();
}

void RestoreDevice(const QSqlDatabase& db, QIODevice& device, Progress* progress,
                   DumpEncoding encoding) {
  if (device.isSequential()) {
    // Detection reads the text twice: hold it in memory.
    QByteArray all = device.readAll();
    QBuffer buffer(&all);
    buffer.open(QIODevice::ReadOnly);
    RestoreDevice(db, buffer, progress, encoding);
    return;
  }
  if (encoding == DumpEncoding::Auto) encoding = Detect(device);
  const qint64 total = device.size() - device.pos();
  qint64 done = 0;
  if (progress) progress->Report(0, total);
  Decoder decode(encoding);
  StatementSplitter splitter;
  QString statement;
  auto runReady = [&] {
    while (splitter.Next(&statement)) {
      Execute(db, statement);
      if (progress) progress->Report(done, total);
    }
  };
  while (!device.atEnd()) {
    const QByteArray chunk = device.read(kChunk);
    if (chunk.isEmpty()) break;
    done += chunk.size();
    splitter.Feed(decode(chunk));
    runReady();
  }
  splitter.Finish();
  runReady();
  if (progress) progress->SetPercent(100);
}

void RestoreFile(const QSqlDatabase& db, const QString& fileName, Progress* progress,
                 DumpEncoding encoding) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error(
        (QStringLiteral("A fájl nem nyitható meg: ") + fileName).toStdString());
  RestoreDevice(db, f, progress, encoding);
}

void RunScript(const QSqlDatabase& db, const QString& script) {
  for (const QString& s : SplitStatements(script)) Execute(db, s);
}

}  // namespace platform::sqldump
