#pragma once
// Cuts SQL script text into statements the way the command-line client does: the delimiter
// ends a statement only outside quotes, backticks and comments; "DELIMITER x" at the start of
// a statement changes it; "--" comments (see OpensDashComment), "#" and "/* */" comments are
// dropped, while versioned comments ("/*!40101 ... */", "/*M!100100 ... */") are kept, since
// the server runs their content. Text can be fed in pieces of any size. Only ASCII characters
// steer the cutting, so the text may also be a dump's raw bytes held as Latin-1 (UTF-8 and the
// single-byte code pages never use ASCII bytes inside a letter).
#include <QString>
#include <QStringList>
#include <QStringView>
#include <deque>
#include <memory>
#include <utility>

#include "platform/sqldump/dumpscope.h"

namespace platform::sqldump {

class StatementSplitter {
 public:
  StatementSplitter();

  // Appends script text; completed statements become available through Next().
  void Feed(QStringView text);
  // End of the script: what is left after the last delimiter is the last statement. Throws
  // std::runtime_error when the script ends inside quotes or a block comment (it was cut off).
  void Finish();
  // The next complete statement (trimmed, without its delimiter); false when none is ready.
  // With a scope being watched, refusal receives why the statement must not run (empty when
  // it may).
  bool Next(QString* statement, QString* refusal = nullptr);
  // Reads every statement against scope as it is cut (scope must outlive the splitter).
  void Watch(const DumpScope& scope) { watch_ = std::make_unique<ScopeWatch>(scope); }

  const QString& Delimiter() const { return delimiter_; }

 private:
  enum class State { Normal, SingleQuote, DoubleQuote, Backtick, LineComment, BlockComment };

  void Scan();
  bool AtStatementStart();
  bool TryDelimiterCommand();
  void Emit();
  bool StartsWith(qsizetype at, QStringView what, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

  QString buffer_;
  qsizetype pos_ = 0;
  bool finished_ = false;
  State state_ = State::Normal;
  bool inVersioned_ = false;  // inside "/*!...*/": SQL, but never cut
  bool needMore_ = false;     // a DELIMITER line is not complete yet
  bool hasContent_ = false;   // current_ holds more than blanks
  QString delimiter_;
  QString current_;
  std::deque<std::pair<QString, QString>> ready_;  // statement, why it is refused
  std::unique_ptr<ScopeWatch> watch_;
};

// Whether "--" followed by c opens a comment to the end of the line. The server's lexer takes
// any blank or control character there (codes 1 to 32 and 127), not only a blank: whoever cuts
// or reads statements must agree with it, or text the server ignores hides text it runs. (After
// a NUL the server reads no comment but fails the statement.)
bool OpensDashComment(QChar c);

// All statements of a complete script; throws as Finish() does.
QStringList SplitStatements(const QString& script);

}  // namespace platform::sqldump
