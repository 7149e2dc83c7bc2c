#include "platform/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/codepage.h"

namespace platform {

IniFile::IniFile(QString path) : path_(std::move(path)) {}

bool IniFile::Exists() const { return QFileInfo::exists(path_); }

void IniFile::Load() const {
  lines_.clear();
  QFile f(path_);
  if (!f.open(QIODevice::ReadOnly)) return;
  const QString text = FromCp1250(f.readAll());
  const QStringList parts = text.split('\n');
  for (int i = 0; i < parts.size(); ++i) {
    QString line = parts[i];
    if (line.endsWith('\r')) line.chop(1);
    if (i == parts.size() - 1 && line.isEmpty()) break;
    lines_.push_back(line);
  }
}

bool IniFile::Save() const {
  QString text;
  for (const QString& l : lines_) text += l + QStringLiteral("\r\n");
  QSaveFile f(path_);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(ToCp1250(text));
  return f.commit();
}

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
    if (IsSectionLine(lines_[i], &name) && name.compare(section.trimmed(), Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

int IniFile::SectionEnd(int sectionLine) const {
  int i = sectionLine + 1;
  while (i < static_cast<int>(lines_.size()) && !IsSectionLine(lines_[i])) ++i;
  return i;
}

int IniFile::FindKey(int sectionLine, const QString& key) const {
  QString k, v;
  int end = SectionEnd(sectionLine);
  for (int i = sectionLine + 1; i < end; ++i)
    if (SplitKey(lines_[i], &k, &v) && k.compare(key.trimmed(), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  Load();
  int s = FindSection(section);
  if (s < 0) return def;
  int k = FindKey(s, key);
  if (k < 0) return def;
  QString name, value;
  SplitKey(lines_[k], &name, &value);
  // Windows drops one pair of enclosing quotes.
  if (value.size() >= 2 && ((value.startsWith('"') && value.endsWith('"')) ||
                            (value.startsWith('\'') && value.endsWith('\''))))
    value = value.mid(1, value.size() - 2);
  return value;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  bool ok = false;
  int v = ReadString(section, key).toInt(&ok);
  return ok ? v : def;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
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
    if (SplitKey(lines_[i], &k, &v)) keys << k;
  return keys;
}

QStringList IniFile::ReadSections() const {
  Load();
  QStringList names;
  QString n;
  for (const QString& l : lines_)
    if (IsSectionLine(l, &n)) names << n;
  return names;
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  Load();
  const QString line = key.trimmed() + '=' + value;
  int s = FindSection(section);
  if (s < 0) {
    if (!lines_.empty() && !lines_.back().trimmed().isEmpty()) lines_.push_back(QString());
    lines_.push_back('[' + section.trimmed() + ']');
    lines_.push_back(line);
  } else {
    int k = FindKey(s, key);
    if (k >= 0) {
      lines_[k] = line;
    } else {
      // After the section's last non-blank line.
      int end = SectionEnd(s);
      while (end > s + 1 && lines_[end - 1].trimmed().isEmpty()) --end;
      lines_.insert(lines_.begin() + end, line);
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

bool IniFile::EraseSection(const QString& section) {
  Load();
  int s = FindSection(section);
  if (s < 0) return true;
  lines_.erase(lines_.begin() + s, lines_.begin() + SectionEnd(s));
  return Save();
}

bool IniFile::DeleteKey(const QString& section, const QString& key) {
  Load();
  int s = FindSection(section);
  if (s < 0) return true;
  int k = FindKey(s, key);
  if (k < 0) return true;
  lines_.erase(lines_.begin() + k);
  return Save();
}

}  // namespace platform
