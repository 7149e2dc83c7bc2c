/*
 * Turns dbname.ini into its three lists. ReadTextLines decodes the file and breaks it at line
 * ends, and ParseDbNameLines walks those lines with one cursor, each list's loop starting where
 * the previous one stopped.
 */
#include "installer/dbnameini.h"

#include <QFile>
#include <stdexcept>

#include "installer/connsources.h"
#include "platform/codepage.h"

namespace kestrane {

QStringList ReadTextLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error((QStringLiteral("A fájl nem olvasható: ") + path).toStdString());
  const QString text = platform::FromCp1250(f.readAll());
  QStringList lines;
  QString line;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == '\r' || c == '\n') {
      lines << line;
      line.clear();
      // CR LF counts as one line end and a lone CR or LF as one each, so "a\r\n\nb" gives "a", ""
      // and "b".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A last line without an end is kept, and a trailing line end adds no empty line.
  if (!line.isEmpty()) lines << line;
  return lines;
}

int CountSectionHeads(const QStringList& lines) {
  int n = 0;
  for (const QString& l : lines)
    if (l == kCreateHead || l == kDeleteHead || l == kDumpHead) ++n;
  return n;
}

DbNameLists ParseDbNameLines(const QStringList& lines) {
  qsizetype next = 0;
  auto eof = [&] { return next >= lines.size(); };
  auto readLine = [&] { return next < lines.size() ? lines[next++] : QString(); };
  auto add = [](QStringList& list, const QString& line) {
    if (list.size() >= kMaxListEntries)
      throw std::runtime_error(
          QStringLiteral("A dbname.ini egy listája több mint %1 sort tartalmaz.")
              .arg(kMaxListEntries)
              .toStdString());
    list << line;
  };

  DbNameLists out;
  readLine();  // the create head, not examined
  QString s = readLine();
  while (!eof() && s != kDeleteHead) {
    add(out.create, s);
    s = readLine();
  }
  // The loop above has already read the delete head, so this reads the first drop entry. If the
  // lines ran out before that head, it yields an empty string and both later lists stay empty.
  s = readLine();
  while (!eof() && s != kDumpHead) {
    add(out.drop, s);
    s = readLine();
  }
  while (!eof()) add(out.dumps, readLine());
  return out;
}

}  // namespace kestrane
