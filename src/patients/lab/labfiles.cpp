/*
 * Reads and parses the laboratories' result files without writing anything. ReadBytes fetches a
 * file within the size cap, DecodeAnsi and SplitLines turn its bytes into lines, and ParseTxp or
 * ParseGpc pick the fields out by fixed columns. TrimBlanks and RepairLine clean each txp result
 * line. JoinLines and AsStored shape the text the way the findings table will compare it.
 */
#include "patients/lab/labfiles.h"

#include <QDir>
#include <QFile>

#include "platform/codepage.h"

namespace labfiles {

namespace {
// 1-based columns from..to of a line; what the line lacks is empty.
QString Columns(const QString& line, int from, int to) { return line.mid(from - 1, to - from + 1); }
}  // namespace

QString DecodeAnsi(const QByteArray& bytes) {
  // The 256-entry table is built once, on first use. Each byte is decoded on its own; when the
  // code page gives no single character, or gives the replacement character, the byte's own number
  // is used as the character.
  static const QString table = [] {
    QString t;
    for (int b = 0; b < 256; ++b) {
      const QString c = platform::FromCp1250(QByteArray(1, char(b)));
      t += c.size() == 1 && c[0] != QChar(0xFFFD) ? c[0] : QChar(char16_t(b));
    }
    return t;
  }();
  QString text;
  text.reserve(bytes.size());
  for (char b : bytes) text += table[uchar(b)];
  return text;
}

QStringList SplitLines(const QString& text) {
  QStringList lines;
  QString current;
  bool pending = false;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r' || c == u'\n') {
      lines << current;
      current.clear();
      pending = false;
      // A CR directly followed by LF ends one line, not two, because the LF is skipped. A lone CR
      // or LF still ends a line, so "a\r\rb" gives "a", "" and "b".
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      current += c;
      pending = true;
    }
  }
  // pending is set only by text after the last line end, so "a\r\n" gives one line and an empty
  // text gives none.
  if (pending) lines << current;
  return lines;
}

QString TrimBlanks(const QString& line) {
  qsizetype from = 0, to = line.size();
  while (from < to && line[from].unicode() <= 32) ++from;
  while (to > from && line[to - 1].unicode() <= 32) --to;
  return line.mid(from, to - from);
}

QString RepairLine(const QString& line) {
  static const std::pair<char16_t, char16_t> kRepairs[] = {
      {0x0081, 0x00FC}, {0x201A, 0x00E9}, {0x0090, 0x00C9}, {0x201C, 0x0151}, {0x201D, 0x00F6}, {0x2122, 0x00D6},
      {0x00A0, 0x00E1}, {0x02C7, 0x00ED}, {0x02D8, 0x00F3}, {0x0141, 0x00FA}, {0x00B5, 0x00C1}, {0x0155, 0x00D3}};
  QString out = line;
  // Each character is replaced by at most one pair, the first that matches, so a replaced
  // character is never mapped a second time.
  for (QChar& c : out)
    for (const auto& [from, to] : kRepairs)
      if (c.unicode() == from) {
        c = QChar(to);
        break;
      }
  return out;
}

QString JoinLines(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return text;
}

QString AsStored(const QString& text) { return platform::FromLatin2(platform::ToLatin2(text)); }

TxpHeader ParseTxpHeader(const QStringList& lines) {
  TxpHeader h;
  if (lines.size() < 2) return h;
  const QString& line = lines[1];
  h.code = Columns(line, 1, 3);
  h.taj = Columns(line, 5, 13).trimmed();
  h.dateText = Columns(line, 15, 25).trimmed();
  return h;
}

TxpFile ParseTxp(const QByteArray& bytes) {
  const QStringList lines = SplitLines(DecodeAnsi(bytes));
  TxpFile f;
  f.header = ParseTxpHeader(lines);
  for (int i = 2; i < lines.size(); ++i) f.lines << RepairLine(TrimBlanks(lines[i]));
  return f;
}

TGPCLelet ParseGpc(const QByteArray& bytes) {
  const QStringList lines = SplitLines(DecodeAnsi(bytes));
  TGPCLelet g;
  bool inText = false, textDone = false;
  for (const QString& line : lines) {
    const QString type = line.left(2);
    if (!g.has00 && type == QStringLiteral("00")) {
      g.has00 = true;
      g.cimzett = Columns(line, 20, 28);
      // The date is rebuilt from columns 29-36 as year, month and day joined by dots; a short line
      // leaves those parts empty.
      g.datumstr = Columns(line, 29, 32) + u'.' + Columns(line, 33, 34) + u'.' + Columns(line, 35, 36);
    } else if (g.has00 && !g.has20 && type == QStringLiteral("20")) {
      g.has20 = true;
      g.TAJ = Columns(line, 4, 12).trimmed();
      g.betegnev = Columns(line, 23, 82).trimmed();
    }
    // The header checks above still run on every line, but the text is taken only once. It runs
    // from the first "40" record, which itself is kept, up to but not including the first "70"
    // after it; later records are ignored.
    if (textDone) continue;
    if (!inText && type == QStringLiteral("40")) inText = true;
    if (!inText) continue;
    if (type == QStringLiteral("70")) {
      textDone = true;
      continue;
    }
    // "50" records lose just their two type characters; every other record loses its first seven
    // characters.
    g.text << (type == QStringLiteral("50") ? line.mid(2) : line.mid(7));
  }
  return g;
}

QStringList FilesIn(const QString& folder, const QString& extension) {
  QStringList names;
  const QStringList all = QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : all)
    if (name.endsWith(u'.' + extension, Qt::CaseInsensitive)) names << name;
  return names;
}

QString ReadBytes(const QString& path, QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("a fájl nem olvasható");
  if (f.size() > kMaxFileBytes)
    return QStringLiteral("a fájl túl nagy egy lelethez (%1 kB), nem olvastam be").arg(f.size() / 1024);
  // Read no further than the cap, should the file grow meanwhile.
  bytes = f.read(kMaxFileBytes + 1);
  if (f.error() != QFileDevice::NoError) return QStringLiteral("a fájl nem olvasható");
  if (bytes.size() > kMaxFileBytes) {
    bytes.clear();
    return QStringLiteral("a fájl túl nagy egy lelethez, nem olvastam be");
  }
  return {};
}

}  // namespace labfiles
