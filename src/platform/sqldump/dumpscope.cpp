/*
 * Checks whether a dump statement stays inside its target database. Check lexes a whole statement,
 * dropping comments, passing quoted runs and versioned-comment edges on, and feeds each piece to a
 * ScopeWatch. The ScopeWatch builds tokens in a three-slot ring and keeps the first four tokens
 * after each semicolon. Push refuses "other . name" and CheckStart refuses USE and CREATE, DROP or
 * ALTER DATABASE or SCHEMA. End reports the reason, preferring a lexing problem, and resets the
 * watch for the next statement.
 */
#include "platform/sqldump/dumpscope.h"

#include "platform/sqldump/splitter.h"

namespace platform::sqldump {

DumpScope::DumpScope(const QStringList& otherDatabases) {
  // Stored lower case so IsOther matches a name written in any letter case.
  for (const QString& d : otherDatabases) others_.insert(d.toLower());
}

QString DumpScope::Check(QStringView s) const {
  ScopeWatch watch(*this);
  const qsizetype n = s.size();
  bool inVersioned = false;
  qsizetype i = 0;
  while (i < n) {
    const QChar c = s[i];
    const QChar next = i + 1 < n ? s[i + 1] : QChar();
    if (c == u'/' && next == u'*') {
      const bool versioned = i + 2 < n && (s[i + 2] == u'!' || (s[i + 2] == u'M' && i + 3 < n && s[i + 3] == u'!'));
      if (versioned && !inVersioned) {
        i += s[i + 2] == u'M' ? 4 : 3;
        inVersioned = true;
        watch.VersionedStart();
      } else {
        const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
        // A comment that never closes swallows the rest of the statement.
        i = end < 0 ? n : end + 2;
        watch.Code(u' ');
      }
    } else if (inVersioned && c == u'*' && next == u'/') {
      inVersioned = false;
      i += 2;
      watch.VersionedEnd();
    } else if (c == u'#' || (c == u'-' && next == u'-' && (i + 2 >= n || OpensDashComment(s[i + 2])))) {
      const qsizetype eol = s.indexOf(u'\n', i);
      i = eol < 0 ? n : eol + 1;
      watch.Code(u' ');
    } else if (c == u'\'' || c == u'"' || c == u'`') {
      // Backslash escapes inside texts; a quote doubled stands for itself.
      const bool escapes = c != u'`';
      qsizetype j = i + 1;
      while (j < n) {
        // In 'a\'b' the backslash skips the quote after it; in 'a''b' the doubled quote is skipped
        // too, so the scan stops only at the final quote.
        if (escapes && s[j] == u'\\')
          j += 2;
        else if (s[j] == c && j + 1 < n && s[j + 1] == c)
          j += 2;
        else if (s[j] == c)
          break;
        else
          ++j;
      }
      watch.QuoteOpen(c);
      // A trailing backslash can push j to n+1, so j is capped at n.
      watch.Quoted(s.mid(i + 1, std::min(j, n) - i - 1));
      // inQuote_ stays set, which End reports as an unclosed quote.
      if (j >= n) break;  // never closed: End() tells
      watch.QuoteClose();
      i = j + 1;
    } else {
      watch.Code(c);
      ++i;
    }
  }
  return watch.End();
}

void ScopeWatch::EndWord() {
  inWord_ = false;
  Push(Kind::Name);
}

void ScopeWatch::QuoteOpen(QChar quote) {
  Flush();
  quote_ = quote;
  raw_.clear();
  inQuote_ = true;
}

void ScopeWatch::QuoteClose() {
  inQuote_ = false;
  // Single-quoted text is one Other token; Quoted never keeps its content.
  if (quote_ == u'\'') return Push(Kind::Other);
  // A double-quoted text is a name where the server reads double quotes so.
  Token& name = Next();
  name.kind = Kind::Name;
  name.bare = false;
  name.length = 0;
  const bool escapes = quote_ != u'`';
  // Copies up to kLongestName+1 characters, so an overlong name's length passes kLongestName and
  // Push will not treat it as a qualifier.
  for (qsizetype j = 0; j < raw_.size() && name.length <= kLongestName; ++j) {
    if ((escapes && raw_[j] == u'\\') || (raw_[j] == quote_ && j + 1 < raw_.size() && raw_[j + 1] == quote_)) ++j;
    if (j < raw_.size()) name.text[name.length++] = raw_[j].unicode();
  }
  raw_.clear();
  Push(Kind::Name);
}

void ScopeWatch::Refuse(qint64 at, const QString& why) {
  // Only the earliest token position is kept; a later or equal one is ignored.
  if (problemAt_ >= 0 && problemAt_ <= at) return;
  problemAt_ = at;
  tokenProblem_ = why;
}

void ScopeWatch::Push(Kind kind) {
  Token& token = Next();
  if (kind != Kind::Name) {
    token.kind = kind;
    token.bare = false;
    token.length = 0;
  }
  const Token& last = ring_[head_];
  // head_ holds the last pushed token, and Next() is the slot after it.
  const Token& beforeLast = ring_[(head_ + 2) % 3];
  const qint64 at = count_++;
  if (kind == Kind::Semicolon) {
    CheckStart();
    atStart_ = true;
    started_ = 0;
  } else if (atStart_) {
    if (started_ == 0) startAt_ = at;
    start_[started_++] = token;
    if (started_ == 4) CheckStart();
  }
  // In "db.t" the qualifier "db" was pushed two tokens before "t", hence at - 2.
  if (kind == Kind::Name && last.kind == Kind::Dot && beforeLast.kind == Kind::Name &&
      beforeLast.length <= kLongestName) {
    const QString qualifier = beforeLast.Lower();
    if (scope_.IsOther(qualifier))
      Refuse(at - 2, QStringLiteral("másik adatbázis (") + qualifier + QStringLiteral(") objektumára hivatkozik"));
  }
  head_ = (head_ + 1) % 3;
}

void ScopeWatch::CheckStart() {
  if (!atStart_ || started_ == 0) return;
  atStart_ = false;
  const auto is = [&](int i, const char* word) {
    return i < started_ && start_[i].kind == Kind::Name && start_[i].bare && start_[i].Lower() == QLatin1String(word);
  };
  if (is(0, "use")) return Refuse(startAt_, QStringLiteral("másik adatbázisra vált át (USE)"));
  // Lets CREATE OR REPLACE DATABASE be checked at index 3.
  const int j = is(0, "create") && is(1, "or") && is(2, "replace") ? 3 : 1;
  if ((is(0, "create") || is(0, "drop") || is(0, "alter")) && (is(j, "database") || is(j, "schema")))
    Refuse(startAt_, QStringLiteral("adatbázist hoz létre, töröl vagy módosít (") + start_[0].Lower().toUpper() +
                         QStringLiteral(" DATABASE)"));
}

QString ScopeWatch::End() {
  Flush();
  if (inQuote_ && lexProblem_.isEmpty()) lexProblem_ = QStringLiteral("lezáratlan idézőjelet tartalmaz");
  CheckStart();
  QString why = lexProblem_.isEmpty() ? tokenProblem_ : lexProblem_;
  lexProblem_.clear();
  tokenProblem_.clear();
  problemAt_ = -1;
  count_ = 0;
  // Clears the ring so a name from the previous statement cannot pair with a dot in the next one.
  for (Token& t : ring_) t.kind = Kind::Other;
  atStart_ = true;
  started_ = 0;
  inQuote_ = false;
  raw_.clear();
  return why;
}

}  // namespace platform::sqldump
