/*
 * Keeps an INI file in memory as a vector of lines, each holding its raw bytes, its own line end
 * and its decoded text, and reloads the whole file at the start of every read and write so each
 * call works on what is on disk. Reads find the first section header that matches without regard
 * to case, then the first matching key in the lines up to the next header. Writes change, insert
 * or erase lines in memory and then Save rebuilds the file from the stored bytes, so lines nobody
 * touched come back byte for byte. The encoding is UTF-8 when the file began with a byte-order
 * mark and Windows-1250 otherwise, and new text is encoded the same way.
 */
#include "platform/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/codepage.h"

namespace platform {
namespace {

// The UTF-8 byte-order mark: Load strips it and sets utf8_, and Save puts it back in front.
const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

bool HasLineBreak(const QString& s) { return s.contains(u'\r') || s.contains(u'\n'); }

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

bool IniFile::Exists() const { return QFileInfo::exists(path_); }

bool IniFile::Readable() const { return Load(); }

// A missing file counts as readable and empty, so a later write creates it, in Windows-1250 with
// CR LF ends.
bool IniFile::Load() const {
  lines_.clear();
  utf8_ = false;
  if (!Exists()) return true;
  QFile f(path_);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QByteArray bytes = f.readAll();
  // On a read error the lines are dropped, and every writer returns false on a failed Load before
  // anything is saved.
  if (f.error() != QFileDevice::NoError) {
    lines_.clear();
    return false;
  }
  if (bytes.startsWith(kBom)) {
    utf8_ = true;
    bytes.remove(0, kBom.size());
  }
  qsizetype start = 0;
  const qsizetype n = bytes.size();
  // Splits at CR LF, LF or a lone CR. For example "a\r\nb\rc" gives "a" ending "\r\n", "b" ending
  // "\r" and "c" with an empty end. A break at the very end of the file adds no empty last line,
  // because the loop stops when start reaches n.
  while (start < n) {
    qsizetype end = start;
    while (end < n && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    qsizetype next = end;
    // CR directly followed by LF is one two-byte end. A CR as the last byte is a one-byte end.
    if (next < n) next += (bytes[next] == '\r' && next + 1 < n && bytes[next + 1] == '\n') ? 2 : 1;
    Line line;
    line.raw = bytes.mid(start, end - start);
    line.eol = bytes.mid(end, next - end);
    line.text = utf8_ ? QString::fromUtf8(line.raw) : FromCp1250(line.raw);
    lines_.push_back(std::move(line));
    start = next;
  }
  return true;
}

// QSaveFile replaces the file only on commit, so a failed or short write leaves the old file in
// place.
bool IniFile::Save() const {
  QByteArray bytes = utf8_ ? kBom : QByteArray();
  for (const Line& l : lines_) bytes += l.raw + l.eol;
  QSaveFile f(path_);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(bytes) != bytes.size()) return false;
  return f.commit();
}

QByteArray IniFile::Encode(const QString& text) const { return utf8_ ? text.toUtf8() : ToCp1250(text); }

// The line keeps its stored line end, so only its content bytes change.
void IniFile::SetLine(int at, const QString& text) {
  lines_[at].raw = Encode(text);
  lines_[at].text = text;
}

void IniFile::InsertLine(int at, const QString& text) {
  // New lines end as the file's first line does.
  const QByteArray eol =
      !lines_.empty() && !lines_.front().eol.isEmpty() ? lines_.front().eol : QByteArrayLiteral("\r\n");
  // When the line before the insertion point was the file's last line with no end, it gets one.
  // Without it the new line would be glued onto it on save.
  if (at > 0 && lines_[at - 1].eol.isEmpty()) lines_[at - 1].eol = eol;
  lines_.insert(lines_.begin() + at, Line{Encode(text), eol, text});
}

// The section name is the text between the leading '[' and the first ']', trimmed. Anything after
// ']' is ignored.
bool IniFile::IsSectionLine(const QString& line, QString* name) {
  const QString t = line.trimmed();
  if (!t.startsWith('[')) return false;
  int close = t.indexOf(']');
  if (close < 0) return false;
  if (name) *name = t.mid(1, close - 1).trimmed();
  return true;
}

bool IniFile::SplitKey(const QString& line, QString* key, QString* value) {
  const QString t = line.trimmed();
  // Blank and ';' lines are never keys. The split is at the first '=', so "a=b=c" gives key "a"
  // and value "b=c".
  if (t.isEmpty() || t.startsWith(';')) return false;
  int eq = t.indexOf('=');
  if (eq < 0) return false;
  *key = t.left(eq).trimmed();
  *value = t.mid(eq + 1).trimmed();
  return true;
}

int IniFile::FindSection(const QString& section) const {
  QString name;
  for (int i = 0; i < static_cast<int>(lines_.size()); ++i)
    if (IsSectionLine(lines_[i].text, &name) && name.compare(section.trimmed(), Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

// The lines counted in a section include its trailing blank and comment lines, up to the next
// header or the end of the file.
int IniFile::SectionEnd(int sectionLine) const {
  int i = sectionLine + 1;
  while (i < static_cast<int>(lines_.size()) && !IsSectionLine(lines_[i].text)) ++i;
  return i;
}

int IniFile::FindKey(int sectionLine, const QString& key) const {
  QString k, v;
  int end = SectionEnd(sectionLine);
  for (int i = sectionLine + 1; i < end; ++i)
    if (SplitKey(lines_[i].text, &k, &v) && k.compare(key.trimmed(), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  // The Load result is ignored here: after a failed load lines_ is empty, so def comes back.
  Load();
  int s = FindSection(section);
  if (s < 0) return def;
  int k = FindKey(s, key);
  if (k < 0) return def;
  QString name, value;
  SplitKey(lines_[k].text, &name, &value);
  // Windows drops one pair of enclosing quotes.
  if (value.size() >= 2 && ((value.startsWith('"') && value.endsWith('"')) ||
                            (value.startsWith('\'') && value.endsWith('\''))))
    value = value.mid(1, value.size() - 2);
  return value;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  bool ok = false;
  // A missing key yields an empty string, which toInt rejects, so def is returned. So is a value
  // out of int range.
  int v = ReadString(section, key).toInt(&ok);
  return ok ? v : def;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  // "2" reads as true and "0" as false. "yes" is not an integer, so def is returned.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::SectionExists(const QString& section) const {
  Load();
  return FindSection(section) >= 0;
}

bool IniFile::ValueExists(const QString& section, const QString& key) const {
  Load();
  int s = FindSection(section);
  return s >= 0 && FindKey(s, key) >= 0;
}

QStringList IniFile::ReadSection(const QString& section) const {
  Load();
  QStringList keys;
  int s = FindSection(section);
  if (s < 0) return keys;
  QString k, v;
  for (int i = s + 1; i < SectionEnd(s); ++i)
    if (SplitKey(lines_[i].text, &k, &v)) keys << k;
  return keys;
}

QStringList IniFile::ReadSections() const {
  Load();
  QStringList names;
  QString n;
  for (const Line& l : lines_)
    if (IsSectionLine(l.text, &n)) names << n;
  return names;
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  // A name the reader would not find again (or would read as something else) is refused; a line
  // break in the value would start new lines, so breaks are dropped.
  const QString sectionName = section.trimmed(), keyName = key.trimmed();
  if (sectionName.isEmpty() || HasLineBreak(sectionName) || sectionName.contains(u']')) return false;
  if (keyName.isEmpty() || HasLineBreak(keyName) || keyName.contains(u'=') || keyName.startsWith(u';') ||
      keyName.startsWith(u'['))
    return false;
  QString safeValue = value;
  safeValue.remove(u'\r').remove(u'\n');
  // Names are checked before the file is touched. A file that exists but cannot be read is not
  // overwritten.
  if (!Load()) return false;
  const QString line = keyName + '=' + safeValue;
  int s = FindSection(sectionName);
  // A new section goes at the end of the file, after an empty separator line unless the last line
  // is already blank.
  if (s < 0) {
    int at = static_cast<int>(lines_.size());
    if (!lines_.empty() && !lines_.back().text.trimmed().isEmpty()) InsertLine(at++, QString());
    InsertLine(at++, '[' + sectionName + ']');
    InsertLine(at, line);
  } else {
    int k = FindKey(s, keyName);
    if (k >= 0) {
      SetLine(k, line);
    } else {
      // After the section's last non-blank line.
      int end = SectionEnd(s);
      while (end > s + 1 && lines_[end - 1].text.trimmed().isEmpty()) --end;
      InsertLine(end, line);
    }
  }
  return Save();
}

bool IniFile::WriteInteger(const QString& section, const QString& key, int value) {
  return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString& section, const QString& key, bool value) {
  return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// Removes the header and every line up to the next header, comments and blank lines included. A
// missing section is success without a write.
bool IniFile::EraseSection(const QString& section) {
  if (!Load()) return false;
  int s = FindSection(section);
  if (s < 0) return true;
  lines_.erase(lines_.begin() + s, lines_.begin() + SectionEnd(s));
  return Save();
}

bool IniFile::DeleteKey(const QString& section, const QString& key) {
  if (!Load()) return false;
  int s = FindSection(section);
  if (s < 0) return true;
  int k = FindKey(s, key);
  if (k < 0) return true;
  lines_.erase(lines_.begin() + k);
  return Save();
}

}  // namespace platform
