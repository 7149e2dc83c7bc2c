/*
 * Checks a drug-data SQL dump before it is loaded. CheckDump reads the device in chunks, decodes
 * each as Latin-1 and feeds it to a statement splitter. Checker::Check then reads each finished
 * statement as tokens and accepts only a narrow set of statements on the drug tables: inserts of
 * literal rows, table creation, drop, lock, key switching, commit and session SETs. Each statement
 * is tokenized twice, with versioned comments read once as code and once as comments. Checker
 * carries state from one statement to the next: user variables saved by SET and the tables
 * created. A dump passes only when no statement is rejected and both Gyverzio and Gyinfo were
 * created.
 */
#include "medication/update/dumpcheck.h"

#include <QFile>
#include <QVector>
#include <QRegularExpression>
#include <optional>

#include "platform/busy.h"
#include "platform/sqldump/splitter.h"

namespace dumpcheck {
namespace {

// Bytes read per pass; every statement that a chunk completes is checked before the next chunk is
// read.
constexpr qint64 kChunk = 64 * 1024;

// Quoted is a back-quoted name, String is text in single or double quotes, UserVar is @name and
// SystemVar is @@name.
enum class Kind { Word, Quoted, String, Number, UserVar, SystemVar, Punct };

struct Token {
  Kind kind;
  QString text;  // words and variable names in lower case; a quoted name as written
};

using Tokens = QVector<Token>;

// Any code unit at or above 0x80 counts as a word character, so non-ASCII bytes decoded as Latin-1
// stay inside one name token.
bool IsWordChar(QChar c) {
  const ushort u = c.unicode();
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '$' ||
         u >= 0x80;
}
// The text between the quote at s[i] and its closing quote, a doubled quote standing for one and
// `escape` (when not NUL) taking the next character as it is; i moves past the closing quote.
// None when the quote is never closed.
std::optional<QString> QuotedText(const QString& s, qsizetype& i, QChar escape) {
  // Example: for 'it''s' with i at 0, the doubled quote gives one quote, the text is it's and i
  // ends at 7, just past the closing quote.
  const QChar quote = s[i];
  const qsizetype n = s.size();
  QString text;
  qsizetype j = i + 1;
  while (j < n) {
    // An escape as the last character appends nothing and pushes j past the end, so the string
    // counts as never closed.
    if (escape != u'\0' && s[j] == escape) {
      if (j + 1 < n) text += s[j + 1];
      j += 2;
    } else if (s[j] == quote) {
      if (j + 1 < n && s[j + 1] == quote) {
        text += quote;
        j += 2;
      } else {
        i = j + 1;
        return text;
      }
    } else {
      text += s[j++];
    }
  }
  return std::nullopt;
}

bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// A control character outside strings: no dump tool writes one, and the server reads some of
// them as blanks or as the start of a comment, so they only serve to make text look other
// than it runs. Line ends and tabs are blanks.
bool IsStrayControl(QChar c) {
  const ushort u = c.unicode();
  return (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7F;
}

// Cuts a statement into tokens. Versioned comments ("/*!40101 ... */") are read as code when
// asCode is set, else skipped as the comments an older server would take them for; a statement
// is allowed only when it passes both ways. nullopt: not readable (a quote left open, or a
// control character outside strings, which `problem` then names).
std::optional<Tokens> Tokenize(const QString& s, bool asCode, QString* problem) {
  Tokens out;
  qsizetype i = 0;
  const qsizetype n = s.size();
  bool inVersioned = false;
  while (i < n) {
    const QChar c = s[i];
    // Control characters are tested before the blank test, so only tab, CR, LF and space reach the
    // skip below.
    if (IsStrayControl(c)) {
      *problem = QStringLiteral("vezérlőkarakter (%1. kód) az utasításban").arg(c.unicode());
      return std::nullopt;
    }
    if (c.unicode() <= ' ') {
      ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      const bool versioned = s.mid(i, 3) == QLatin1String("/*!") || s.mid(i, 4) == QLatin1String("/*M!");
      // A versioned opener inside a versioned block is not nested; it falls through and is skipped
      // as a plain comment.
      if (versioned && !inVersioned) {
        if (!asCode) {
          const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
          if (end < 0) return std::nullopt;
          i = end + 2;
          continue;
        }
        i += s[i + 2] == 'M' ? 4 : 3;
        while (i < n && IsDigit(s[i])) ++i;
        inVersioned = true;
        continue;
      }
      const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
      if (end < 0) return std::nullopt;
      i = end + 2;
      continue;
    }
    // Only a versioned block can still be open here, because ordinary comments are consumed whole
    // above.
    if (inVersioned && c == '*' && i + 1 < n && s[i + 1] == '/') {
      inVersioned = false;
      i += 2;
      continue;
    }
    // "#" always starts a line comment; "--" does only at the end of the text or when
    // OpensDashComment accepts the third character. Otherwise it becomes two "-" punctuation
    // tokens.
    if (c == '#' ||
        (c == '-' && i + 1 < n && s[i + 1] == '-' && (i + 2 == n || platform::sqldump::OpensDashComment(s[i + 2])))) {
      const qsizetype eol = s.indexOf(QLatin1Char('\n'), i);
      i = eol < 0 ? n : eol + 1;
      continue;
    }
    if (c == '\'' || c == '"' || c == '`') {
      // Strings take backslash escapes; back-quoted names do not. Both double their quote.
      const std::optional<QString> text = QuotedText(s, i, c == '`' ? u'\0' : u'\\');
      if (!text) return std::nullopt;
      // Double-quoted text becomes a String, so "x" is read as a text and never as a name.
      out.push_back({c == '`' ? Kind::Quoted : Kind::String, *text});
      continue;
    }
    // Only a system variable may contain dots, as in @@session.sql_mode. A lone @ with no name
    // makes the statement unreadable.
    if (c == '@') {
      const bool system = i + 1 < n && s[i + 1] == '@';
      qsizetype j = i + (system ? 2 : 1);
      const qsizetype start = j;
      while (j < n && (IsWordChar(s[j]) || (system && s[j] == '.'))) ++j;
      if (j == start) return std::nullopt;
      out.push_back({system ? Kind::SystemVar : Kind::UserVar, s.mid(start, j - start).toLower()});
      i = j;
      continue;
    }
    // Takes the whole run that could be a number, including a sign right after e or E, so 1.5e-3
    // stays one token.
    if (IsDigit(c) || (c == '.' && i + 1 < n && IsDigit(s[i + 1]))) {
      qsizetype j = i;
      while (j < n && (IsWordChar(s[j]) || s[j] == '.' ||
                       ((s[j] == '-' || s[j] == '+') && (s[j - 1] == 'e' || s[j - 1] == 'E'))))
        ++j;
      const QString text = s.mid(i, j - i);
      // Examples: 12.5, 0x1F and 0b101 are numbers; 1abc becomes the word 1abc; 1.t becomes a "."
      // token, which Check rejects.
      static const QRegularExpression number(
          QStringLiteral("^(\\d+\\.?\\d*([eE][-+]?\\d+)?|\\.\\d+([eE][-+]?\\d+)?|0x[0-9a-fA-F]+|0b[01]+)$"));
      // "1abc" is a name to the server; a dot inside one names another database.
      if (number.match(text).hasMatch())
        out.push_back({Kind::Number, text});
      else if (text.contains(u'.'))
        out.push_back({Kind::Punct, QStringLiteral(".")});
      else
        out.push_back({Kind::Word, text.toLower()});
      i = j;
      continue;
    }
    if (IsWordChar(c)) {
      qsizetype j = i;
      while (j < n && IsWordChar(s[j])) ++j;
      out.push_back({Kind::Word, s.mid(i, j - i).toLower()});
      i = j;
      continue;
    }
    // := is stored as "=", so an assignment written with := is checked exactly like one written
    // with =.
    if (c == ':' && i + 1 < n && s[i + 1] == '=') {
      out.push_back({Kind::Punct, QStringLiteral("=")});
      i += 2;
      continue;
    }
    out.push_back({Kind::Punct, QString(c)});
    ++i;
  }
  // A versioned block opened but never closed makes the statement unreadable.
  if (inVersioned) return std::nullopt;
  return out;
}

// Reads a token list from left to right.
class Reader {
 public:
  // Keeps a reference to the token list, so the list must outlive the Reader.
  explicit Reader(const Tokens& t) : t_(t) {}
  bool AtEnd() const { return i_ >= t_.size(); }
  const Token* Peek(int ahead = 0) const { return i_ + ahead < t_.size() ? &t_[i_ + ahead] : nullptr; }
  // Compares with the lower-cased token text, so w must be given in lower case. Back-quoted names
  // never match a keyword.
  bool Word(const char* w) {
    const Token* t = Peek();
    if (!t || t->kind != Kind::Word || t->text != QLatin1String(w)) return false;
    ++i_;
    return true;
  }
  bool Punct(char p) {
    const Token* t = Peek();
    if (!t || t->kind != Kind::Punct || t->text != QLatin1Char(p)) return false;
    ++i_;
    return true;
  }
  // Moves on whatever the token's kind; at the end it returns nullptr and does not move.
  const Token* Take() { return i_ < t_.size() ? &t_[i_++] : nullptr; }
  // A drug table's name; empty when the next token is not one.
  QString Table() {
    const Token* t = Peek();
    if (!t || (t->kind != Kind::Word && t->kind != Kind::Quoted)) return {};
    // Matches case-insensitively and returns the canonical spelling; on a non-drug name the
    // position stays where it was.
    const QString name = DrugTable(t->text);
    if (!name.isEmpty()) ++i_;
    return name;
  }
  int Pos() const { return static_cast<int>(i_); }

 private:
  const Tokens& t_;
  qsizetype i_ = 0;
};

const QString kNotDrugTable = QStringLiteral("a csomag a gyógyszertörzsön kívüli táblát is módosítana");

// A null token means the statement ended where more was expected.
QString Unexpected(const Token* t) {
  return t ? QStringLiteral("nem várt elem: ") + t->text : QStringLiteral("az utasítás befejezetlen");
}

bool IsCharset(const QString& name) {
  static const QStringList charsets = {QStringLiteral("utf8"),   QStringLiteral("utf8mb3"), QStringLiteral("utf8mb4"),
                                       QStringLiteral("latin1"), QStringLiteral("latin2"),  QStringLiteral("cp1250"),
                                       QStringLiteral("binary")};
  return charsets.contains(name.toLower());
}

// Example: utf8mb4_hungarian_ci passes, because utf8mb4 is a listed character set and only
// letters, digits and underscores occur; utf8mb4_hu-ci fails the pattern.
bool IsCollation(const QString& name) {
  const QString n = name.toLower();
  return IsCharset(n.section(u'_', 0, 0)) && QRegularExpression(QStringLiteral("^[a-z0-9_]+$")).match(n).hasMatch();
}

// Each comma-separated mode must be on the list, in any case: "STRICT_TRANS_TABLES,NO_ZERO_DATE"
// passes, and one unlisted mode rejects the whole value. An empty value has no parts and passes.
bool IsSafeSqlMode(const QString& modes) {
  static const QStringList safe = {
      QStringLiteral("no_auto_value_on_zero"), QStringLiteral("strict_trans_tables"),
      QStringLiteral("strict_all_tables"),     QStringLiteral("no_engine_substitution"),
      QStringLiteral("error_for_division_by_zero"), QStringLiteral("no_zero_date"),
      QStringLiteral("no_zero_in_date"),       QStringLiteral("no_auto_create_user"),
      QStringLiteral("only_full_group_by"),    QStringLiteral("traditional"),
      QStringLiteral("no_dir_in_create"),      QStringLiteral("no_key_options"),
      QStringLiteral("no_table_options"),      QStringLiteral("no_field_options")};
  for (const QString& mode : modes.toLower().split(u',', Qt::SkipEmptyParts))
    if (!safe.contains(mode.trimmed())) return false;
  return true;
}

enum class VarKind { Charset, Collation, TimeZone, Flag, SqlMode };

// A leading "session." or "local." is dropped before the lookup, so SESSION.sql_mode is SqlMode.
// Any other prefix, such as "global.", leaves an unknown name and nullopt.
std::optional<VarKind> SessionVariable(QString name) {
  name = name.toLower();
  if (name.startsWith(QLatin1String("session."))) name = name.mid(8);
  if (name.startsWith(QLatin1String("local."))) name = name.mid(6);
  if (name == QLatin1String("character_set_client") || name == QLatin1String("character_set_results") ||
      name == QLatin1String("character_set_connection"))
    return VarKind::Charset;
  if (name == QLatin1String("collation_connection")) return VarKind::Collation;
  if (name == QLatin1String("time_zone")) return VarKind::TimeZone;
  if (name == QLatin1String("sql_mode")) return VarKind::SqlMode;
  static const QStringList flags = {QStringLiteral("unique_checks"), QStringLiteral("foreign_key_checks"),
                                    QStringLiteral("sql_notes"),     QStringLiteral("autocommit"),
                                    QStringLiteral("note_verbosity"), QStringLiteral("sql_quote_show_create")};
  if (flags.contains(name)) return VarKind::Flag;
  return std::nullopt;
}

// Uses the same prefix stripping as SessionVariable, so @@session.time_zone and time_zone compare
// equal when a saved value is restored.
QString CanonicalVariable(QString name) {
  name = name.toLower();
  if (name.startsWith(QLatin1String("session."))) name = name.mid(8);
  if (name.startsWith(QLatin1String("local."))) name = name.mid(6);
  return name;
}

// Character sets and collations may be bare words or texts. A time zone must be a text: an offset
// such as +01:00, SYSTEM, or slash-joined names. Flags take a number, on or off, or a text of
// letters, digits, underscores and commas.
bool LiteralFits(VarKind kind, const Token& v) {
  const bool text = v.kind == Kind::Word || v.kind == Kind::String;
  switch (kind) {
    case VarKind::Charset: return text && IsCharset(v.text);
    case VarKind::Collation: return text && IsCollation(v.text);
    case VarKind::TimeZone:
      return v.kind == Kind::String &&
             QRegularExpression(QStringLiteral("^([+-]\\d{1,2}:\\d{2}|SYSTEM|[A-Za-z_]+(/[A-Za-z_]+)*)$"))
                 .match(v.text)
                 .hasMatch();
    case VarKind::SqlMode: return v.kind == Kind::String && IsSafeSqlMode(v.text);
    case VarKind::Flag:
      return v.kind == Kind::Number ||
             (v.kind == Kind::Word && (v.text == QLatin1String("on") || v.text == QLatin1String("off"))) ||
             (v.kind == Kind::String && QRegularExpression(QStringLiteral("^[A-Za-z0-9_,]*$")).match(v.text).hasMatch());
  }
  return false;
}

// A value of a row: a number, a text, NULL, a hexadecimal or bit literal.
bool RowValue(Reader& r) {
  // A sign must be followed directly by a number: -5 passes, while -'a' and a lone - are rejected.
  if (r.Punct('-') || r.Punct('+')) {
    const Token* t = r.Take();
    return t && t->kind == Kind::Number;
  }
  const Token* t = r.Take();
  if (!t) return false;
  if (t->kind == Kind::Number || t->kind == Kind::String) return true;
  if (t->kind != Kind::Word) return false;
  if (t->text == QLatin1String("null") || t->text == QLatin1String("true") || t->text == QLatin1String("false") ||
      t->text == QLatin1String("default"))
    return true;
  // A character-set introducer or an x'..' / b'..' literal before a text.
  const bool introducer = (t->text.startsWith(u'_') && IsCharset(t->text.mid(1))) || t->text == QLatin1String("x") ||
                          t->text == QLatin1String("b");
  if (!introducer) return false;
  const Token* v = r.Take();
  return v && v->kind == Kind::String;
}

// Accepts INSERT or REPLACE with optional modifiers, INTO a drug table, an optional list of column
// names, and VALUES rows of literals only. Nothing may follow the last row. Example: INSERT INTO
// `Gyatc` (`kod`) VALUES ('A01'),('A02') passes.
QString CheckInsert(Reader& r) {
  // The empty body lets the three modifiers come in any number and order.
  while (r.Word("ignore") || r.Word("low_priority") || r.Word("high_priority")) {
  }
  if (!r.Word("into")) return Unexpected(r.Peek());
  if (r.Table().isEmpty()) return kNotDrugTable;
  if (r.Punct('(')) {
    do {
      const Token* c = r.Take();
      // Column names are checked only as names; they are not compared with the table's columns.
      if (!c || (c->kind != Kind::Word && c->kind != Kind::Quoted)) return Unexpected(c);
    } while (r.Punct(','));
    if (!r.Punct(')')) return Unexpected(r.Peek());
  }
  if (!r.Word("values") && !r.Word("value")) return QStringLiteral("csak felsorolt sorok tölthetők be");
  do {
    if (!r.Punct('(')) return Unexpected(r.Peek());
    do {
      if (!RowValue(r)) return QStringLiteral("a sorok csak állandó értékeket tartalmazhatnak");
    } while (r.Punct(','));
    if (!r.Punct(')')) return Unexpected(r.Peek());
  } while (r.Punct(','));
  return r.AtEnd() ? QString() : Unexpected(r.Peek());
}

// Words a table definition may put before "(": column types, keys and the few functions a
// dump tool writes for defaults and checks.
bool MayOpenParenthesis(const QString& word) {
  static const QSet<QString> words = {
      QStringLiteral("tinyint"),   QStringLiteral("smallint"),  QStringLiteral("mediumint"),  QStringLiteral("int"),
      QStringLiteral("integer"),   QStringLiteral("bigint"),    QStringLiteral("decimal"),    QStringLiteral("numeric"),
      QStringLiteral("dec"),       QStringLiteral("float"),     QStringLiteral("double"),     QStringLiteral("real"),
      QStringLiteral("bit"),       QStringLiteral("char"),      QStringLiteral("varchar"),    QStringLiteral("binary"),
      QStringLiteral("varbinary"), QStringLiteral("text"),      QStringLiteral("blob"),       QStringLiteral("enum"),
      QStringLiteral("set"),       QStringLiteral("time"),      QStringLiteral("datetime"),   QStringLiteral("timestamp"),
      QStringLiteral("year"),      QStringLiteral("key"),       QStringLiteral("index"),      QStringLiteral("unique"),
      QStringLiteral("primary"),   QStringLiteral("fulltext"),  QStringLiteral("spatial"),    QStringLiteral("current_timestamp"),
      QStringLiteral("json_valid"), QStringLiteral("check")};
  return words.contains(word);
}

// After the table name nothing is parsed in detail. Every token from the opening "(" to the end is
// scanned for variables, forbidden words, engines outside the list, and any name directly followed
// by "(" other than a type or key word or an index name. Strings are never looked at, so 'select'
// inside a COMMENT text does not count.
QString CheckCreate(Reader& r, QSet<QString>& created, const Tokens& tokens) {
  if (!r.Word("table")) return QStringLiteral("csak táblák hozhatók létre");
  if (r.Word("if")) {
    if (!r.Word("not") || !r.Word("exists")) return Unexpected(r.Peek());
  }
  const QString table = r.Table();
  if (table.isEmpty()) return kNotDrugTable;
  // Taken before the "(" is consumed, so the scan starts at the parenthesis itself.
  const int open = r.Pos();
  if (!r.Punct('(')) return QStringLiteral("a tábla csak oszlopaival adható meg");
  static const QSet<QString> forbidden = {QStringLiteral("select"),    QStringLiteral("directory"),
                                          QStringLiteral("connection"), QStringLiteral("union"),
                                          QStringLiteral("tablespace"), QStringLiteral("like"),
                                          QStringLiteral("password"),   QStringLiteral("temporary")};
  static const QSet<QString> engines = {QStringLiteral("innodb"), QStringLiteral("myisam"), QStringLiteral("aria"),
                                        QStringLiteral("memory")};
  static const QSet<QString> namesBeforeParenthesis = {QStringLiteral("key"), QStringLiteral("index"),
                                                       QStringLiteral("unique"), QStringLiteral("constraint"),
                                                       QStringLiteral("fulltext"), QStringLiteral("spatial")};
  for (int i = open; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    const bool callsNext = i + 1 < tokens.size() && tokens[i + 1].kind == Kind::Punct && tokens[i + 1].text == u'(';
    if (t.kind == Kind::UserVar || t.kind == Kind::SystemVar) return QStringLiteral("változó a tábla leírásában");
    if (t.kind == Kind::Word && forbidden.contains(t.text)) return Unexpected(&t);
    if (t.kind == Kind::Word && t.text == QLatin1String("engine")) {
      int v = i + 1;
      // Accepts both ENGINE=InnoDB and ENGINE InnoDB; an ENGINE with no value after it is
      // rejected.
      if (v < tokens.size() && tokens[v].kind == Kind::Punct && tokens[v].text == u'=') ++v;
      if (v >= tokens.size() || !engines.contains(tokens[v].text.toLower()))
        return QStringLiteral("nem megengedett táblatípus");
    }
    if (callsNext && (t.kind == Kind::Word || t.kind == Kind::Quoted)) {
      const Token* before = i > 0 ? &tokens[i - 1] : nullptr;
      // Lets an index name stand before "(", as in KEY `idx_kod` (`kod`) or CONSTRAINT fk (...).
      // By contrast DEFAULT now() is rejected, because now is not on the list.
      const bool indexName = before && before->kind == Kind::Word && namesBeforeParenthesis.contains(before->text);
      const bool allowed = t.kind == Kind::Word ? MayOpenParenthesis(t.text) || indexName : indexName;
      if (!allowed) return QStringLiteral("függvényhívás a tábla leírásában: ") + t.text;
    }
  }
  // The table counts as created only after the whole scan has passed.
  created.insert(table);
  return {};
}

// Every name in the list must be a drug table; one name outside the list rejects the statement.
QString CheckDrop(Reader& r) {
  if (!r.Word("table")) return QStringLiteral("csak táblák törölhetők");
  if (r.Word("if")) {
    if (!r.Word("exists")) return Unexpected(r.Peek());
  }
  do {
    if (r.Table().isEmpty()) return kNotDrugTable;
  } while (r.Punct(','));
  return r.AtEnd() ? QString() : Unexpected(r.Peek());
}

// Each table must be followed by READ, READ LOCAL or WRITE.
QString CheckLock(Reader& r) {
  if (!r.Word("tables") && !r.Word("table")) return Unexpected(r.Peek());
  do {
    if (r.Table().isEmpty()) return kNotDrugTable;
    if (r.Word("read"))
      r.Word("local");
    else if (!r.Word("write"))
      return Unexpected(r.Peek());
  } while (r.Punct(','));
  return r.AtEnd() ? QString() : Unexpected(r.Peek());
}

// The only accepted form is ALTER TABLE on a drug table followed by DISABLE KEYS or ENABLE KEYS,
// with nothing after it.
QString CheckAlter(Reader& r) {
  if (!r.Word("table")) return Unexpected(r.Peek());
  if (r.Table().isEmpty()) return kNotDrugTable;
  if (!r.Word("disable") && !r.Word("enable")) return QStringLiteral("a tábla csak kulcsai ki- és bekapcsolásával módosítható");
  if (!r.Word("keys")) return Unexpected(r.Peek());
  return r.AtEnd() ? QString() : Unexpected(r.Peek());
}

}  // namespace

// Canonical spellings: DrugTable returns these, and CheckDump looks for Gyverzio and Gyinfo
// written exactly this way.
const QStringList& DrugTables() {
  static const QStringList tables = {
      QStringLiteral("Gyinfo"),    QStringLiteral("Gy_alapanyag"), QStringLiteral("GYSE"),
      QStringLiteral("GYSE_Eloiratok"), QStringLiteral("Gyogyfurdo"), QStringLiteral("Gyatc"),
      QStringLiteral("Gyforma"),   QStringLiteral("Gykiint"),      QStringLiteral("Gyeupont"),
      QStringLiteral("Gyeutext"),  QStringLiteral("Gyeujogos"),    QStringLiteral("Gyeubno"),
      QStringLiteral("NICHE"),     QStringLiteral("atcbno"),       QStringLiteral("Gyverzio")};
  return tables;
}

// Example: gyatc gives Gyatc, while Gyatc2 gives an empty string.
QString DrugTable(const QString& name) {
  for (const QString& t : DrugTables())
    if (t.compare(name, Qt::CaseInsensitive) == 0) return t;
  return {};
}

// Returns an empty string when the statement is accepted in both readings, else the first problem
// found. Only the code reading adds to saved_ and created_.
QString Checker::Check(const QString& statement) {
  QString problem;
  for (const bool asCode : {true, false}) {
    QString unreadable;
    const std::optional<Tokens> tokens = Tokenize(statement, asCode, &unreadable);
    if (!tokens) return unreadable.isEmpty() ? QStringLiteral("olvashatatlan utasítás") : unreadable;
    if (tokens->isEmpty()) continue;
    for (const Token& t : *tokens) {
      // A ";" outside strings and comments means a second statement; a "." token means a qualified
      // name such as db.table.
      if (t.kind == Kind::Punct && t.text == u';') return QStringLiteral("egy sorban több utasítás");
      if (t.kind == Kind::Punct && t.text == u'.') return QStringLiteral("más adatbázisra hivatkozik");
    }
    Reader r(*tokens);
    QSet<QString> created;
    // Works on a copy, so a SET rejected part-way leaves saved_ unchanged.
    QMap<QString, QString> saved = saved_;
    if (r.Word("insert") || r.Word("replace")) {
      problem = CheckInsert(r);
    } else if (r.Word("create")) {
      problem = CheckCreate(r, created, *tokens);
    } else if (r.Word("drop")) {
      problem = CheckDrop(r);
    } else if (r.Word("lock")) {
      problem = CheckLock(r);
    } else if (r.Word("unlock")) {
      problem = r.Word("tables") && r.AtEnd() ? QString() : Unexpected(r.Peek());
    } else if (r.Word("alter")) {
      problem = CheckAlter(r);
    } else if (r.Word("commit")) {
      problem = r.AtEnd() ? QString() : Unexpected(r.Peek());
    } else if (r.Word("set")) {
      int items = 0;
      bool charset = false;
      do {
        ++items;
        if (r.Word("names") || (r.Word("character") && r.Word("set")) || r.Word("charset")) {
          charset = true;
          const Token* v = r.Take();
          if (!v || !IsCharset(v->text)) {
            problem = QStringLiteral("nem megengedett karakterkészlet");
            break;
          }
          if (r.Word("collate")) {
            const Token* c = r.Take();
            if (!c || !IsCollation(c->text)) {
              problem = QStringLiteral("nem megengedett rendezés");
              break;
            }
          }
          continue;
        }
        // An optional SESSION or LOCAL is consumed. SET GLOBAL x=1 fails, because global becomes
        // the target and the token after it is not "=".
        if (!r.Word("session")) r.Word("local");
        const Token* target = r.Take();
        if (!target) {
          problem = Unexpected(target);
          break;
        }
        if (!r.Punct('=')) {
          problem = Unexpected(r.Peek());
          break;
        }
        const Token* value = r.Take();
        if (!value) {
          problem = Unexpected(value);
          break;
        }
        // Example: SET @OLD_TIME_ZONE=@@TIME_ZONE records old_time_zone as holding time_zone.
        if (target->kind == Kind::UserVar) {
          // Only a session value may be put aside, to be restored after the rows.
          if (value->kind != Kind::SystemVar || !SessionVariable(value->text)) {
            problem = QStringLiteral("nem megengedett változó: @") + target->text;
            break;
          }
          saved[target->text] = CanonicalVariable(value->text);
          continue;
        }
        if (target->kind != Kind::Word && target->kind != Kind::SystemVar) {
          problem = Unexpected(target);
          break;
        }
        // The target may be a bare word or an @@ name; it has to be one of the session variables
        // that SessionVariable knows.
        const std::optional<VarKind> kind = SessionVariable(target->text);
        if (!kind) {
          problem = QStringLiteral("nem megengedett beállítás: ") + target->text;
          break;
        }
        // SET TIME_ZONE=@OLD_TIME_ZONE skips the literal check, because the saved name matches.
        // Putting the same variable into sql_mode falls to LiteralFits, which rejects any user
        // variable.
        const bool restored = value->kind == Kind::UserVar && saved.value(value->text) == CanonicalVariable(target->text);
        if (!restored && !LiteralFits(*kind, *value)) {
          problem = QStringLiteral("nem megengedett érték: ") + target->text;
          break;
        }
      } while (r.Punct(','));
      // The restorer reads the client's character set only from a statement that sets nothing
      // else; in a list it would reach the server and garble every text after it.
      if (problem.isEmpty() && charset && items > 1)
        problem = QStringLiteral("a karakterkészlet csak önálló utasításban állítható be");
      // Anything left after the last item rejects the statement.
      if (problem.isEmpty() && !r.AtEnd()) problem = Unexpected(r.Peek());
      // The comment reading never updates saved_.
      if (problem.isEmpty() && asCode) saved_ = saved;
    } else {
      // Any other first word is rejected, and that word is named in the message.
      problem = QStringLiteral("nem megengedett utasítás: ") + tokens->first().text;
    }
    if (!problem.isEmpty()) return problem;
    // Created tables are taken only from the code reading; the comment reading only has to pass.
    if (asCode) created_.unite(created);
  }
  return {};
}

// Stops at the first rejected statement. The message gives the statement's number and its first 80
// characters, with runs of blanks collapsed.
Result CheckDump(QIODevice& device) {
  Result result;
  Checker checker;
  platform::sqldump::StatementSplitter splitter;
  QString statement;
  // Checks every statement that the splitter has completed so far; it returns false at the first
  // problem and leaves the message in result.
  auto checkReady = [&]() -> bool {
    while (splitter.Next(&statement)) {
      ++result.statements;
      const QString problem = checker.Check(statement);
      if (!problem.isEmpty()) {
        result.problem = problem + QStringLiteral(" (") + QString::number(result.statements) +
                         QStringLiteral(". utasítás: ") + statement.left(80).simplified() + u')';
        return false;
      }
    }
    return true;
  };
  try {
    while (!device.atEnd()) {
      const QByteArray chunk = device.read(kChunk);
      // An empty read ends the loop even when atEnd is still false, and the statements completed
      // so far are then checked as usual.
      if (chunk.isEmpty()) break;
      // Latin-1 turns each byte into one character, so multi-byte UTF-8 text is checked byte by
      // byte, and its bytes count as word characters.
      splitter.Feed(QString::fromLatin1(chunk));
      if (!checkReady()) return result;
      platform::KeepAlive();
    }
    // Once input ends, the splitter is finished and any statements that are then ready go through
    // the same check.
    splitter.Finish();
    if (!checkReady()) return result;
  } catch (const std::exception& e) {
    result.problem = QString::fromUtf8(e.what());
    return result;
  }
  // The names are canonical spellings from DrugTable, so the exact-case lookups below hold
  // whatever case the dump used.
  result.tables = checker.CreatedTables();
  if (!result.tables.contains(QStringLiteral("Gyverzio")) || !result.tables.contains(QStringLiteral("Gyinfo"))) {
    result.problem = QStringLiteral("a csomag nem tartalmaz teljes gyógyszertörzset");
    return result;
  }
  result.ok = true;
  return result;
}

// A file that cannot be opened returns at once with the file name in the problem and is never
// checked.
Result CheckDumpFile(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) {
    Result r;
    r.problem = QStringLiteral("a fájl nem nyitható meg: ") + fileName;
    return r;
  }
  return CheckDump(f);
}

}  // namespace dumpcheck
