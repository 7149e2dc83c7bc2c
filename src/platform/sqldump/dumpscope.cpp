#include "platform/sqldump/dumpscope.h"

#include <vector>

namespace platform::sqldump {
namespace {

enum class Kind { Name, Dot, Semicolon, Other };

// Where a token stands in the statement; its text is read only when it matters, as a large
// INSERT holds many thousands of tokens.
struct Token {
  Kind kind;
  qsizetype start = 0, end = 0;  // a quoted name with its quotes
  bool bare = false;             // a word, not a quoted name
};

bool IsWordChar(QChar c) {
  const ushort u = c.unicode();
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '$' ||
         u >= 0x80;
}

// The server takes "--" followed by a blank or any control character as a comment.
bool StartsLineComment(QStringView s, qsizetype i) {
  if (s[i] == u'#') return true;
  if (s[i] != u'-' || i + 1 >= s.size() || s[i + 1] != u'-') return false;
  if (i + 2 >= s.size()) return true;
  const ushort next = s[i + 2].unicode();
  return (next >= 0x01 && next <= 0x20) || next == 0x7F;
}

bool IsStrayControl(QChar c) {
  const ushort u = c.unicode();
  return (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7F;
}

// Moves i past the quoted run starting at s[i] (its quote doubled inside; backslash escapes
// when `escapes`); the text, when asked for, is what it stands for. False when never closed.
bool Quoted(QStringView s, qsizetype& i, bool escapes, QString* text = nullptr) {
  const QChar quote = s[i];
  for (qsizetype j = i + 1; j < s.size(); ++j) {
    if (escapes && s[j] == u'\\') {
      if (++j < s.size() && text) *text += s[j];
    } else if (s[j] == quote) {
      if (j + 1 < s.size() && s[j + 1] == quote) {
        if (text) *text += quote;
        ++j;
      } else {
        i = j + 1;
        return true;
      }
    } else if (text) {
      *text += s[j];
    }
  }
  return false;
}

// A name token's text in lower case, without its quotes.
QString NameText(QStringView s, const Token& t) {
  if (t.bare) return s.mid(t.start, t.end - t.start).toString().toLower();
  QString text;
  qsizetype i = t.start;
  Quoted(s, i, s[t.start] != u'`', &text);
  return text.toLower();
}

// Tokens of the statement; false (with the reason) when it cannot be read safely.
bool Tokenize(QStringView s, std::vector<Token>* out, QString* problem) {
  qsizetype i = 0;
  const qsizetype n = s.size();
  bool inVersioned = false;
  while (i < n) {
    const QChar c = s[i];
    if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v') {
      ++i;
    } else if (IsStrayControl(c)) {
      *problem = QStringLiteral("vezérlőkaraktert tartalmaz az SQL szövegben");
      return false;
    } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
      const bool versioned = i + 2 < n && (s[i + 2] == u'!' || (s[i + 2] == u'M' && i + 3 < n && s[i + 3] == u'!'));
      if (versioned && !inVersioned) {
        i += s[i + 2] == u'M' ? 4 : 3;
        while (i < n && s[i].isDigit()) ++i;
        inVersioned = true;
      } else {
        const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
        i = end < 0 ? n : end + 2;
      }
    } else if (inVersioned && c == u'*' && i + 1 < n && s[i + 1] == u'/') {
      inVersioned = false;
      i += 2;
    } else if (StartsLineComment(s, i)) {
      const qsizetype eol = s.indexOf(u'\n', i);
      i = eol < 0 ? n : eol + 1;
    } else if (c == u'\'' || c == u'"' || c == u'`') {
      const qsizetype start = i;
      if (!Quoted(s, i, c != u'`')) {
        *problem = QStringLiteral("lezáratlan idézőjelet tartalmaz");
        return false;
      }
      // A double-quoted text is a name where the server reads double quotes so.
      out->push_back({c == u'\'' ? Kind::Other : Kind::Name, start, i, false});
    } else if (c == u'@') {
      const qsizetype start = i++;
      while (i < n && (IsWordChar(s[i]) || s[i] == u'@' || s[i] == u'.')) ++i;
      out->push_back({Kind::Other, start, i, false});
    } else if (IsWordChar(c)) {
      const qsizetype start = i;
      while (i < n && IsWordChar(s[i])) ++i;
      out->push_back({Kind::Name, start, i, true});
    } else {
      out->push_back({c == u'.' ? Kind::Dot : c == u';' ? Kind::Semicolon : Kind::Other, i, i + 1, false});
      ++i;
    }
  }
  return true;
}

bool IsWord(QStringView s, const std::vector<Token>& t, std::size_t i, const char* word) {
  return i < t.size() && t[i].kind == Kind::Name && t[i].bare &&
         s.mid(t[i].start, t[i].end - t[i].start).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Why the statement beginning at token i is refused by its kind; empty when it is not.
QString RefusedKind(QStringView s, const std::vector<Token>& t, std::size_t i) {
  if (IsWord(s, t, i, "use")) return QStringLiteral("másik adatbázisra vált át (USE)");
  std::size_t j = i + 1;
  if (IsWord(s, t, i, "create") && IsWord(s, t, j, "or") && IsWord(s, t, j + 1, "replace")) j += 2;
  if ((IsWord(s, t, i, "create") || IsWord(s, t, i, "drop") || IsWord(s, t, i, "alter")) &&
      (IsWord(s, t, j, "database") || IsWord(s, t, j, "schema")))
    return QStringLiteral("adatbázist hoz létre, töröl vagy módosít (") + NameText(s, t[i]).toUpper() +
           QStringLiteral(" DATABASE)");
  return {};
}

}  // namespace

DumpScope::DumpScope(const QStringList& otherDatabases) {
  for (const QString& d : otherDatabases) others_ << d.toLower();
}

QString DumpScope::Check(QStringView statement) const {
  std::vector<Token> t;
  QString problem;
  if (!Tokenize(statement, &t, &problem)) return problem;
  bool atStart = true;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i].kind == Kind::Semicolon) {
      atStart = true;
      continue;
    }
    if (atStart) {
      if (const QString why = RefusedKind(statement, t, i); !why.isEmpty()) return why;
      atStart = false;
    }
    if (t[i].kind != Kind::Name || i + 2 >= t.size() || t[i + 1].kind != Kind::Dot || t[i + 2].kind != Kind::Name)
      continue;
    const QString qualifier = NameText(statement, t[i]);
    if (others_.contains(qualifier))
      return QStringLiteral("másik adatbázis (") + qualifier + QStringLiteral(") objektumára hivatkozik");
  }
  return {};
}

}  // namespace platform::sqldump
