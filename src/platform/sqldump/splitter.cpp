/*
 * Cuts a script as it arrives, one character at a time, over a growing buffer. Feed appends text
 * and runs Scan, which moves pos_ through the buffer and copies statement text into current_; at
 * each delimiter, Emit trims that text and queues it in ready_ with the watch's verdict. The
 * scanned prefix is then dropped. Scan stops whenever a token might go on in text not yet fed, so
 * the pieces may be cut anywhere. Finish lets Scan run to the real end, refuses a script left
 * inside quotes or comments, and emits the rest; Next pops the queued statements in order.
 */
#include "platform/sqldump/splitter.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace platform::sqldump {
namespace {

// Every ASCII control character and the space count as blank; any code above 0x20 is text, so a
// byte such as 0xA0 held as Latin-1 never trims a statement.
bool IsBlank(QChar c) { return c.unicode() <= ' '; }

// The marker newer dump tools put on their first line: a client command, nothing for the server.
const QString kSandboxMarker = QStringLiteral("/*M!999999\\-");

}  // namespace

bool OpensDashComment(QChar c) { return (c.unicode() >= 0x01 && c.unicode() <= 0x20) || c.unicode() == 0x7F; }

// The script starts with the client's default delimiter until a DELIMITER command changes it.
StatementSplitter::StatementSplitter() : delimiter_(QStringLiteral(";")) {}

void StatementSplitter::Feed(QStringView text) {
  buffer_.append(text);
  Scan();
  // Scan leaves pos_ at the first character it could not yet decide on; dropping what lies before
  // it keeps buffer_ to that unscanned tail, so the buffer does not grow with the script.
  if (pos_ > 0) {
    buffer_.remove(0, pos_);
    pos_ = 0;
  }
}

void StatementSplitter::Finish() {
  // With finished_ set, Scan no longer waits for lookahead and consumes the buffer to its end.
  finished_ = true;
  Scan();
  // The end state is taken before the reset, so state_ is back to Normal whether or not the checks
  // below throw.
  const State end = state_;
  const bool inVersioned = inVersioned_;
  buffer_.clear();
  pos_ = 0;
  state_ = State::Normal;
  inVersioned_ = false;
  // A script cut off inside a quote or a comment has lost its end: never run what is left.
  if (end == State::SingleQuote || end == State::DoubleQuote || end == State::Backtick)
    throw std::runtime_error(
        "A fájl egy idézőjeles szöveg vagy név közepén ér véget: a dump csonka.");
  // An unclosed versioned comment is refused like a block comment; a line comment at the end is
  // accepted, since its text was never copied.
  if (end == State::BlockComment || inVersioned)
    throw std::runtime_error("A fájl egy megjegyzés közepén ér véget: a dump csonka.");
  // Text after the last delimiter is the last statement; Emit drops it when only blanks are left.
  Emit();
}

bool StatementSplitter::Next(QString* statement, QString* refusal) {
  if (ready_.empty()) return false;
  *statement = std::move(ready_.front().first);
  // refusal may be null when the caller ignores the verdict; the pair is popped either way.
  if (refusal) *refusal = std::move(ready_.front().second);
  ready_.pop_front();
  return true;
}

bool StatementSplitter::StartsWith(qsizetype at, QStringView what, Qt::CaseSensitivity cs) const {
  // Past the buffer's end nothing matches; Scan's lookahead keeps at least 12 characters in view,
  // more than "delimiter" or any marker needs, so a match is not lost only because the text was
  // cut there.
  if (at + what.size() > buffer_.size()) return false;
  return QStringView(buffer_).mid(at, what.size()).compare(what, cs) == 0;
}

bool StatementSplitter::AtStatementStart() {
  // The answer is cached: once current_ holds a non-blank, the statement has begun and current_ is
  // not scanned again for each 'd'. Comments leave only a newline or a space in current_, so
  // DELIMITER after them still counts as a statement start.
  if (hasContent_) return false;
  for (QChar c : current_)
    if (!IsBlank(c)) {
      hasContent_ = true;
      return false;
    }
  return true;
}

// "DELIMITER x" as the first thing of a statement: the client's command, never sent.
// Returns false when the text here is not that command, or its line is not complete yet
// (then pos_ is left unchanged and needMore_ is set).
bool StatementSplitter::TryDelimiterCommand() {
  static const QString kWord = QStringLiteral("delimiter");
  if (!StartsWith(pos_, kWord, Qt::CaseInsensitive)) return false;
  qsizetype after = pos_ + kWord.size();
  // The word must end at a blank: "delimiterX" is ordinary text.
  if (after < buffer_.size() && !IsBlank(buffer_[after])) return false;
  qsizetype eol = buffer_.indexOf(QLatin1Char('\n'), after);
  // The command runs to the end of its line; before Finish a missing newline means the line may
  // still grow, and after it the buffer's end ends the line.
  if (eol < 0) {
    if (!finished_) {
      needMore_ = true;
      return false;
    }
    eol = buffer_.size();
  }
  const QString rest = QStringView(buffer_).mid(after, eol - after).trimmed().toString();
  // Only the first word becomes the delimiter: "DELIMITER ;;  x" sets ";;".
  const QString token = rest.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
  if (token.isEmpty()) throw std::runtime_error("DELIMITER must be followed by a delimiter");
  delimiter_ = token;
  pos_ = std::min(eol + 1, buffer_.size());
  // current_ held only blanks (AtStatementStart said so), so no statement text is lost.
  current_.clear();
  if (watch_) watch_->End();  // a client command, never sent
  return true;
}

void StatementSplitter::Emit() {
  // Only ASCII blanks: the text may be bytes held as Latin-1, where 0xA0 is part of a letter.
  qsizetype b = 0, e = current_.size();
  while (b < e && IsBlank(current_[b])) ++b;
  while (e > b && IsBlank(current_[e - 1])) --e;
  QString s = current_.mid(b, e - b);
  current_.clear();
  hasContent_ = false;
  QString why = watch_ ? watch_->End() : QString();
  // End is called at every cut, empty ones too; only a non-empty statement is queued, so ";;" or a
  // statement of comments alone yields nothing.
  if (!s.isEmpty()) ready_.emplace_back(std::move(s), std::move(why));
}

void StatementSplitter::Scan() {
  needMore_ = false;
  while (pos_ < buffer_.size()) {
    const qsizetype left = buffer_.size() - pos_;
    // Enough must be in view to recognise the longest token that can start here: the sandbox
    // marker, or the delimiter with room after it. With ";" the marker's 12 characters set the
    // window; if fewer are left and more may come, Scan waits.
    const qsizetype lookahead = std::max<qsizetype>(kSandboxMarker.size(), delimiter_.size() + 2);
    if (!finished_ && left < lookahead) return;
    const QChar c = buffer_[pos_];
    const QChar next = left > 1 ? buffer_[pos_ + 1] : QChar();

    switch (state_) {
      case State::Normal: {
        if (!inVersioned_ && (c == 'd' || c == 'D') && AtStatementStart()) {
          if (TryDelimiterCommand()) continue;
          // The DELIMITER line is not complete: stop, with pos_ unchanged, and resume when more
          // text arrives.
          if (needMore_) return;
        }
        // Inside a versioned comment the delimiter does not cut: the server reads the comment's
        // content as part of this statement.
        if (!inVersioned_ && StartsWith(pos_, delimiter_)) {
          pos_ += delimiter_.size();
          Emit();
          continue;
        }
        if (inVersioned_ && c == '*' && next == '/') {
          current_ += QStringLiteral("*/");
          pos_ += 2;
          inVersioned_ = false;
          if (watch_) watch_->VersionedEnd();
          continue;
        }
        if (c == '\'' || c == '"' || c == '`') {
          state_ = c == '\'' ? State::SingleQuote : c == '"' ? State::DoubleQuote : State::Backtick;
          current_ += c;
          ++pos_;
          if (watch_) watch_->QuoteOpen(c);
          continue;
        }
        // Comment text is not copied; the LineComment state puts the newline back.
        if (c == '#') {
          state_ = State::LineComment;
          ++pos_;
          continue;
        }
        // left == 2 can hold only after Finish, since the lookahead keeps more in view otherwise:
        // a "--" that ends the script opens a comment.
        if (c == '-' && next == '-' && (left == 2 || OpensDashComment(buffer_[pos_ + 2]))) {
          state_ = State::LineComment;
          pos_ += 2;
          continue;
        }
        if (c == '/' && next == '*') {
          if (!inVersioned_ && StartsWith(pos_, kSandboxMarker)) {
            state_ = State::BlockComment;
            pos_ += 2;
          } else if (!inVersioned_ && StartsWith(pos_, u"/*!")) {
            current_ += QStringLiteral("/*!");
            pos_ += 3;
            inVersioned_ = true;
            if (watch_) watch_->VersionedStart();
          } else if (!inVersioned_ && StartsWith(pos_, u"/*M!")) {
            current_ += QStringLiteral("/*M!");
            pos_ += 4;
            inVersioned_ = true;
            if (watch_) watch_->VersionedStart();
          } else {
            state_ = State::BlockComment;
            pos_ += 2;
          }
          continue;
        }
        current_ += c;
        ++pos_;
        if (watch_) watch_->Code(c);
        break;
      }

      case State::SingleQuote:
      case State::DoubleQuote: {
        const QChar quote = state_ == State::SingleQuote ? QLatin1Char('\'') : QLatin1Char('"');
        // Copy the plain run at once: long values are most of a dump.
        qsizetype end = pos_;
        while (end < buffer_.size() && buffer_[end] != quote && buffer_[end] != '\\') ++end;
        const QStringView run = QStringView(buffer_).mid(pos_, end - pos_);
        current_.append(run);
        if (watch_) watch_->Quoted(run);
        pos_ = end;
        // The run reached the end of the text fed so far: wait, still inside the quote.
        if (pos_ >= buffer_.size()) return;
        // An escape or a doubled quote needs two characters in view, so such a pair is never split
        // across pieces.
        if (!finished_ && buffer_.size() - pos_ < 2) return;
        if (buffer_[pos_] == '\\') {
          // A backslash and the character after it are copied together, so an escaped quote does
          // not close the string; if the backslash is the script's last character, only it is
          // copied, the quote stays open and Finish throws.
          const QStringView escape = QStringView(buffer_).mid(pos_, std::min<qsizetype>(2, buffer_.size() - pos_));
          current_.append(escape);
          if (watch_) watch_->Quoted(escape);
          pos_ += 2;
        } else if (pos_ + 1 < buffer_.size() && buffer_[pos_ + 1] == quote) {
          current_ += quote;
          current_ += quote;
          if (watch_) watch_->Quoted(QStringView(buffer_).mid(pos_, 2));
          pos_ += 2;
        } else {
          current_ += quote;
          ++pos_;
          state_ = State::Normal;
          if (watch_) watch_->QuoteClose();
        }
        break;
      }

      case State::Backtick: {
        // Backticks take no backslash escape; only a doubled backtick stays inside the name.
        qsizetype end = buffer_.indexOf(QLatin1Char('`'), pos_);
        if (end < 0) end = buffer_.size();
        const QStringView run = QStringView(buffer_).mid(pos_, end - pos_);
        current_.append(run);
        if (watch_) watch_->Quoted(run);
        pos_ = end;
        if (pos_ >= buffer_.size()) return;
        if (!finished_ && buffer_.size() - pos_ < 2) return;
        if (pos_ + 1 < buffer_.size() && buffer_[pos_ + 1] == '`') {
          current_ += QStringLiteral("``");
          if (watch_) watch_->Quoted(u"``");
          pos_ += 2;
        } else {
          current_ += QLatin1Char('`');
          ++pos_;
          state_ = State::Normal;
          if (watch_) watch_->QuoteClose();
        }
        break;
      }

      case State::LineComment: {
        qsizetype eol = buffer_.indexOf(QLatin1Char('\n'), pos_);
        // No newline yet: the whole rest is comment, and the state stays LineComment for the next
        // piece.
        if (eol < 0) {
          pos_ = buffer_.size();
          return;
        }
        pos_ = eol + 1;
        // The newline is kept so that the words on either side of the comment stay apart.
        current_ += QLatin1Char('\n');
        state_ = State::Normal;
        if (watch_) watch_->Code(u'\n');
        break;
      }

      case State::BlockComment: {
        qsizetype end = buffer_.indexOf(QStringLiteral("*/"), pos_);
        if (end < 0) {
          // Keep a trailing '*' that may pair with a '/' still to come.
          pos_ = std::max(pos_, buffer_.size() - 1);
          // After Finish nothing more can come: the state stays BlockComment, and Finish throws.
          if (finished_) pos_ = buffer_.size();
          return;
        }
        pos_ = end + 2;
        current_ += QLatin1Char(' ');
        state_ = State::Normal;
        if (watch_) watch_->Code(u' ');
        break;
      }
    }
  }
}

QStringList SplitStatements(const QString& script) {
  StatementSplitter splitter;
  // The whole script is fed at once and finished, so Finish throws before any statement is
  // returned.
  splitter.Feed(script);
  splitter.Finish();
  QStringList out;
  QString s;
  while (splitter.Next(&s)) out << s;
  return out;
}

}  // namespace platform::sqldump
