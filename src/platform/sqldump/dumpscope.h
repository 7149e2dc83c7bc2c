#pragma once
// Keeps a dump inside the database it is loaded into. Every statement is read before it runs,
// as the server would read it (quotes, quoted names, "#", "-- " and "/* */" comments; the
// content of versioned comments is code), and refused when it switches or makes, drops or
// alters a database, or names an object of another database ("db.table", "`db`.`table`", also
// where the server would read double quotes as quoted names), or holds a control character
// outside quotes and comments, where the server and our statement cutting could disagree.
//
// The reading is done by a ScopeWatch fed token by token: the statement splitter feeds it as it
// cuts (a large dump is read once), Check() feeds it from a statement given whole.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>

namespace platform::sqldump {

class DumpScope {
 public:
  // The databases (any letter case) a statement must not name: every one on the server except
  // the one the dump is loaded into.
  explicit DumpScope(const QStringList& otherDatabases);
  // Why the statement (as the splitter cut it, raw bytes held as Latin-1) is refused, in
  // Hungarian; empty when it may run.
  QString Check(QStringView statement) const;

  bool IsOther(const QString& lowerCaseName) const { return others_.contains(lowerCaseName); }

 private:
  QSet<QString> others_;  // lower case
};

// Reads one statement at a time as a lexer hands over its pieces: characters outside quotes and
// comments (a comment is handed over as a blank), quoted runs, and the edges of versioned
// comments. End() tells why the statement is refused (empty when it may run) and starts anew.
class ScopeWatch {
 public:
  explicit ScopeWatch(const DumpScope& scope) : scope_(scope) {}

  void Code(QChar c) {
    const char16_t u = c.unicode();
    if (skipDigits_) {
      if (c.isDigit()) return;
      skipDigits_ = false;
    }
    if (inWord_) {
      if (IsWordChar(u)) {
        Token& word = Next();
        if (word.length <= kLongestName) word.text[word.length++] = u;
        return;
      }
      EndWord();
    } else if (inVariable_) {
      if (IsWordChar(u) || u == u'@' || u == u'.') return;
      inVariable_ = false;
    }
    if (u == u' ' || u == u'\t' || u == u'\n' || u == u'\r' || u == u'\f' || u == u'\v') return;
    if (u < 0x20 || u == 0x7F) {
      if (lexProblem_.isEmpty()) lexProblem_ = QStringLiteral("vezérlőkaraktert tartalmaz az SQL szövegben");
      return;
    }
    if (u == u'@') {
      inVariable_ = true;
      Push(Kind::Other);
    } else if (IsWordChar(u)) {
      inWord_ = true;
      Token& word = Next();
      word.kind = Kind::Name;
      word.bare = true;
      word.length = 1;
      word.text[0] = u;
    } else {
      Push(u == u'.' ? Kind::Dot : u == u';' ? Kind::Semicolon : Kind::Other);
    }
  }
  // "/*!" or "/*M!": its version number is skipped, its content is code.
  void VersionedStart() {
    Flush();
    skipDigits_ = true;
  }
  void VersionedEnd() { Flush(); }
  // A quoted run: opened by quote, its raw content (escapes and doubled quotes as written,
  // in any number of pieces), closed.
  void QuoteOpen(QChar quote);
  void Quoted(QStringView raw) {
    if (quote_ != u'\'' && raw_.size() <= 4 * kLongestName) raw_.append(raw);
  }
  void QuoteClose();
  QString End();

 private:
  // Names of databases are never longer; a longer word is no database's name.
  static constexpr int kLongestName = 64;
  enum class Kind { Name, Dot, Semicolon, Other };
  // Held in place: a large INSERT holds many thousands of tokens.
  struct Token {
    Kind kind = Kind::Other;
    bool bare = false;
    int length = 0;  // of a name's text; past kLongestName when it is longer
    char16_t text[kLongestName + 1];
    QString Lower() const { return QString::fromUtf16(text, std::min(length, kLongestName + 1)).toLower(); }
  };

  static bool IsWordChar(char16_t u) {
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' ||
           u == u'$' || u >= 0x80;
  }
  void Flush() {
    skipDigits_ = false;
    inVariable_ = false;
    if (inWord_) EndWord();
  }
  void EndWord();
  // The token being read is made in place, after the last two.
  Token& Next() { return ring_[(head_ + 1) % 3]; }
  // A token read whole (a name is already in Next()).
  void Push(Kind kind);
  void CheckStart();
  void Refuse(qint64 at, const QString& why);

  const DumpScope& scope_;
  QString lexProblem_;     // the statement cannot be read safely
  QString tokenProblem_;   // the earliest token refused
  qint64 problemAt_ = -1;  // that token's place
  qint64 count_ = 0;       // tokens so far
  // The last two tokens and the one being read, for "db . name".
  Token ring_[3];
  int head_ = 0;
  // The first tokens of the statement (or of a part after ";"), for USE and ... DATABASE.
  Token start_[4];
  int started_ = 0;
  qint64 startAt_ = 0;
  bool atStart_ = true;
  bool skipDigits_ = false, inWord_ = false, inVariable_ = false;
  QChar quote_;
  QString raw_;
  bool inQuote_ = false;
};

}  // namespace platform::sqldump
