#pragma once
// Texts bound for the database: every table is latin2, so a character latin2 lacks ("€", "ñ",
// an emoji) is refused before the statement runs, with a Hungarian message naming the field and
// the character, instead of the server's English error after part of the work was done.
#include <QString>
#include <QVariantList>

#include "platform/sql/sql.h"

namespace platform::sql {

// The server's own number for such a text ("Incorrect string value").
inline constexpr int kIncorrectString = 1366;

// A text value of a write that latin2 cannot hold; Message() is the Hungarian text for the user.
class UnstorableText : public RefusedValue {
 public:
  // `column` may be empty where the statement does not say which column a value goes into;
  // the message then quotes the beginning of the text.
  UnstorableText(const QString& column, const QString& character, const QString& text, const QString& statement);
  const QString& Character() const { return character_; }

 private:
  QString character_;
};

// The first character of text that latin2 lacks (a surrogate pair counts as one character, a
// lone surrogate as itself), empty when every character fits.
QString FirstNotInLatin2(const QString& text);

// The column the n-th (from 0) "?" of a statement writes: "column = ?" (SET, ON DUPLICATE KEY
// UPDATE) or the matching column of an INSERT or REPLACE column list; empty where the
// statement does not say.
QString ColumnOfMark(const QString& sql, int n);

// Throws UnstorableText for the first text value of an INSERT, UPDATE or REPLACE that latin2
// cannot hold; other statements and values that are not texts (numbers, dates, bytes of a
// blob) pass.
void CheckStorable(const QString& sql, const QVariantList& values);

}  // namespace platform::sql
