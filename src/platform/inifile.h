#pragma once
// INI files with Windows semantics: section and key names without regard to case, the first
// match wins, values as written (surrounding blanks trimmed), the file in Windows-1250 with
// CR LF line ends. Every write goes to the file at once, as the Windows profile calls do.
// Files a Windows editor saved are read too: UTF-8 after a byte-order mark, lines ended by
// CR LF, LF or CR alone. A write changes only the lines it touches; every other line keeps its
// bytes and its line end. A file that exists but cannot be read is never written.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

class IniFile {
 public:
  explicit IniFile(QString path);

  const QString& FileName() const { return path_; }
  bool Exists() const;
  // False when the file exists but cannot be read (reads then give their defaults).
  bool Readable() const;

  QString ReadString(const QString& section, const QString& key, const QString& def = {}) const;
  // Not a whole decimal number: def.
  int ReadInteger(const QString& section, const QString& key, int def) const;
  // An integer, not 0 for true; anything else: def.
  bool ReadBool(const QString& section, const QString& key, bool def) const;
  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  QStringList ReadSection(const QString& section) const;  // key names
  QStringList ReadSections() const;

  // False when the file could not be read or written, or the names cannot be written safely:
  // an empty name, a line break in either, "]" in the section, "=" in the key or a key that
  // would read as a comment or a section. Line breaks in the value are dropped.
  bool WriteString(const QString& section, const QString& key, const QString& value);
  bool WriteInteger(const QString& section, const QString& key, int value);
  bool WriteBool(const QString& section, const QString& key, bool value);
  bool EraseSection(const QString& section);
  bool DeleteKey(const QString& section, const QString& key);

 private:
  struct Line {
    QByteArray raw;  // as in the file, without its line end
    QByteArray eol;  // "\r\n", "\n", "\r" or nothing on the last line
    QString text;
  };
  // False when the file exists but cannot be read.
  bool Load() const;
  bool Save() const;
  QByteArray Encode(const QString& text) const;
  void SetLine(int at, const QString& text);
  void InsertLine(int at, const QString& text);
  int FindSection(const QString& section) const;                 // line index or -1
  int FindKey(int sectionLine, const QString& key) const;         // line index or -1
  int SectionEnd(int sectionLine) const;                          // one past the last line
  static bool IsSectionLine(const QString& line, QString* name = nullptr);
  static bool SplitKey(const QString& line, QString* key, QString* value);

  QString path_;
  mutable std::vector<Line> lines_;
  mutable bool utf8_ = false;  // the file starts with a UTF-8 byte-order mark
};

}  // namespace platform
