/*
 * Refuses any bound text value holding a character that latin2 lacks, before an INSERT, UPDATE or
 * REPLACE runs. It throws UnstorableText with a Hungarian message naming the column and the
 * character. CheckStorable walks the values in bind order, and FirstNotInLatin2 tests each
 * character against a table decoded once from latin2's upper bytes. ColumnOfMark maps a value's
 * index to the n-th "?" that lies outside quotes. It then reads either the identifier before "= ?"
 * or the matching entry of the INSERT column list. When no column is found, the message quotes the
 * start of the text instead.
 */
#include "platform/sql/storabletext.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>

#include "platform/codepage.h"

namespace platform::sql {
namespace {

// latin2's characters above the 160 code points it shares with Unicode.
const QString& UpperLatin2() {
  // Built on the first call only and then reused for every character tested.
  static const QString upper = [] {
    QByteArray bytes;
    // Decoding bytes 0xA0 to 0xFF gives the 96 characters latin2 places there. Code points below
    // 0xA0 are equal in both and are accepted without this table.
    for (int b = 0xA0; b <= 0xFF; ++b) bytes.append(static_cast<char>(b));
    return platform::Decode(bytes, "ISO-8859-2");
  }();
  return upper;
}

QString CodePoint(const QString& character) {
  // A surrogate pair is joined into one code point, so an emoji is shown as a single U+ value
  // rather than as its two halves. "€" is shown as U+20AC, zero-padded to at least four digits.
  const char32_t cp = character.size() == 2 && character[0].isHighSurrogate()
                          ? QChar::surrogateToUcs4(character[0], character[1])
                          : character[0].unicode();
  return QStringLiteral("U+") + QStringLiteral("%1").arg(static_cast<uint>(cp), 4, 16, QChar(u'0')).toUpper();
}

QString MessageOf(const QString& column, const QString& character, const QString& text) {
  // A text longer than 30 characters is cut to its first 30, followed by an ellipsis.
  const QString where = column.isEmpty()
                            ? QStringLiteral("A(z) „%1” szövegben").arg(text.size() > 30 ? text.left(30) + u'…' : text)
                            : QStringLiteral("A(z) „%1” mezőben").arg(FieldCaptions::Of(column));
  return where + QStringLiteral(" álló „%1” karakter (%2) nem tárolható az adatbázisban. "
                                "Cserélje le vagy törölje, majd rögzítsen újra!")
                     .arg(character, CodePoint(character));
}

bool IsWrite(const QString& sql) {
  static const QRegularExpression write(QStringLiteral("^\\s*(INSERT|UPDATE|REPLACE)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
  return write.match(sql).hasMatch();
}

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// The identifier that ends at index `end` (a `quoted` one or a bare word), without its table.
QString IdentifierEndingAt(const QString& sql, qsizetype end) {
  if (end < 0) return {};
  // A name ending in a backtick runs back to the previous backtick. A bare word stops at the first
  // non-word character, such as ".", which drops a table prefix: in "t.c" only "c" is returned.
  if (sql[end] == u'`') {
    const qsizetype open = sql.lastIndexOf(u'`', end - 1);
    return open < 0 ? QString() : sql.mid(open + 1, end - open - 1);
  }
  qsizetype start = end;
  while (start >= 0 && IsWordChar(sql[start])) --start;
  return sql.mid(start + 1, end - start);
}

// Positions of the "?" marks outside quoted literals and identifiers.
QList<qsizetype> Marks(const QString& sql) {
  QList<qsizetype> marks;
  QChar quote;
  for (qsizetype i = 0; i < sql.size(); ++i) {
    const QChar c = sql[i];
    if (!quote.isNull()) {
      // A backslash skips the next character inside string literals but not inside backtick
      // identifiers, so an escaped quote does not end a literal.
      if (c == u'\\' && quote != u'`') {
        ++i;
      } else if (c == quote) {
        quote = QChar();
      }
    } else if (c == u'\'' || c == u'"' || c == u'`') {
      quote = c;
    } else if (c == u'?') {
      marks << i;
    }
  }
  return marks;
}

}  // namespace

UnstorableText::UnstorableText(const QString& column, const QString& character, const QString& text,
                               const QString& statement)
    : RefusedValue(MessageOf(column, character, text), kIncorrectString, statement, column),
      character_(character) {}

QString FirstNotInLatin2(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // Characters below 0xA0 pass at once. Surrogates are never looked up in the table, so they
    // fall through and are reported.
    if (c.unicode() < 0xA0 || (!c.isSurrogate() && UpperLatin2().contains(c))) continue;
    // A well-formed pair is returned as both its units, so the message shows the whole character.
    // A lone surrogate is returned by itself.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) return text.mid(i, 2);
    return QString(c);
  }
  return {};
}

QString ColumnOfMark(const QString& sql, int n) {
  const QList<qsizetype> marks = Marks(sql);
  // A negative n, or one past the last mark, names no column.
  if (n < 0 || n >= marks.size()) return {};
  const qsizetype mark = marks[n];
  qsizetype j = mark - 1;
  while (j >= 0 && sql[j].isSpace()) --j;
  // "column = ?", not "<=", ">=", "!=" or ":=".
  if (j > 0 && sql[j] == u'=' && !QStringLiteral("<>!:").contains(sql[j - 1])) {
    --j;
    while (j >= 0 && sql[j].isSpace()) --j;
    return IdentifierEndingAt(sql, j);
  }
  static const QRegularExpression insert(
      QStringLiteral("^\\s*(?:INSERT|REPLACE)\\s+(?:IGNORE\\s+)?(?:INTO\\s+)?[`\\w.]+\\s*\\(([^()]*)\\)\\s*VALUES\\s*\\("),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = insert.match(sql);
  // A mark that lies before the end of "VALUES (", for instance in a SELECT used instead of
  // VALUES, has no column here.
  if (!m.hasMatch() || mark < m.capturedEnd(0)) return {};
  QStringList columns = m.captured(1).split(u',');
  for (QString& c : columns) c = c.trimmed().remove(u'`');
  // Which item of its row of values the mark is (a statement may list several rows).
  bool inRow = true;
  int depth = 0, item = 0;
  QChar quote;
  // Counts the top-level commas from just after "VALUES (" up to the mark. Parentheses of calls
  // raise depth, so their commas do not count, and "),(" starts the next row with the count reset.
  // In "VALUES (?,NOW(),?)" the second mark is item 2.
  for (qsizetype k = m.capturedEnd(0); k < mark; ++k) {
    const QChar c = sql[k];
    if (!quote.isNull()) {
      if (c == u'\\') {
        ++k;
      } else if (c == quote) {
        quote = QChar();
      }
    } else if (c == u'\'' || c == u'"') {
      quote = c;
    } else if (!inRow) {
      if (c == u'(') {
        inRow = true;
        item = 0;
      }
    } else if (c == u'(') {
      ++depth;
    } else if (c == u')') {
      if (depth == 0) {
        inRow = false;
      } else {
        --depth;
      }
    } else if (c == u',' && depth == 0) {
      ++item;
    }
  }
  // A mark between rows, inside nested parentheses or past the listed columns names nothing.
  return inRow && depth == 0 && item < columns.size() ? columns[item] : QString();
}

void CheckStorable(const QString& sql, const QVariantList& values) {
  if (!IsWrite(sql)) return;
  for (int i = 0; i < values.size(); ++i) {
    const QVariant& v = values[i];
    // Only non-null strings are tested. The value's index i is passed as the mark number.
    if (v.typeId() != QMetaType::QString || v.isNull()) continue;
    const QString text = v.toString();
    const QString bad = FirstNotInLatin2(text);
    if (!bad.isEmpty()) throw UnstorableText(ColumnOfMark(sql, i), bad, text, sql);
  }
}

}  // namespace platform::sql
