#pragma once
// Numbers typed as text and bound for the database: a text that is no number is refused before
// anything is written, with a Hungarian message naming the field by the caption the user sees,
// instead of a 0 (or the last number the field held) stored without a word, or the server's
// English error after part of the work was done. What an empty field stores stays each store's
// choice: the routines give nothing for a blank text.
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/sql/sql.h"

namespace platform::sql {

// A field's text that is no number of the kind its column holds; Message() names the field.
class NotANumber : public RefusedValue {
 public:
  enum class Kind { Whole, Decimal };
  NotANumber(const QString& field, const QString& text, Kind kind);
  const QString& Field() const { return field_; }
  const QString& Text() const { return text_; }

 private:
  QString field_;
  QString text_;
};

// "A(z) „Távolság” mezőbe csak egész számot lehet írni." (for a decimal field: "csak számot").
QString NotANumberText(const QString& field, NotANumber::Kind kind);

// The whole number a field's text holds: digits with an optional sign, blanks around them
// ignored. Nothing for a blank text; NotANumber naming `field` for any other text, a decimal and
// a number beyond the range of int included.
std::optional<int> WholeNumberIn(const QString& field, const QString& text);
// The decimal number a field's text holds, with a decimal comma or point ("18,5", "18.5"),
// whatever the workstation's format. Nothing for a blank text; NotANumber otherwise.
std::optional<double> DecimalNumberIn(const QString& field, const QString& text);

// The same as values to bind: NULL of the column's type for a blank text.
QVariant WholeOrNull(const QString& field, const QString& text);
QVariant DecimalOrNull(const QString& field, const QString& text);

}  // namespace platform::sql
