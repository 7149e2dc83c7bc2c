#pragma once
// INI files with Windows semantics: section and key names without regard to case, the first
// match wins, values as written (surrounding blanks trimmed), the file in Windows-1250 with
// CR LF line ends. Every write goes to the file at once, as the Windows profile calls do.
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

class IniFile {
 public:
  explicit IniFile(QString path);

  const QString& FileName() const { return path_; }
  bool Exists() const;

  QString ReadString(const QString& section, const QString& key, const QString& def = {}) const;
  // Not a whole decimal number: def.
  int ReadInteger(const QString& section, const QString& key, int def) const;
  // An integer, not 0 for true; anything else: def.
  bool ReadBool(const QString& section, const QString& key, bool def) const;
  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  QStringList ReadSection(const QString& section) const;  // key names
  QStringList ReadSections() const;

  // False when the file could not be written.
  bool WriteString(const QString& section, const QString& key, const QString& value);
  bool WriteInteger(const QString& section, const QString& key, int value);
  bool WriteBool(const QString& section, const QString& key, bool value);
  bool EraseSection(const QString& section);
  bool DeleteKey(const QString& section, const QString& key);

 private:
  void Load() const;
  bool Save() const;
  int FindSection(const QString& section) const;                 // line index or -1
  int FindKey(int sectionLine, const QString& key) const;         // line index or -1
  int SectionEnd(int sectionLine) const;                          // one past the last line
  static bool IsSectionLine(const QString& line, QString* name = nullptr);
  static bool SplitKey(const QString& line, QString* key, QString* value);

  QString path_;
  mutable std::vector<QString> lines_;
};

}  // namespace platform
