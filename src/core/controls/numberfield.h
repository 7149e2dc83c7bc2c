#pragma once
// Fields that hold a number take only what a number can be: the keys of any other character do
// nothing, and a pasted text that is not a number is refused whole. A form says which of its
// fields are numbers. A text the program sets passes no such check, so the store reads the field
// with platform::sql::WholeNumberIn or DecimalNumberIn, which refuse a text that is no number.
class QLineEdit;

namespace numberfield {

enum class Kind {
  Text,     // any text
  Digits,   // a whole number: digits only ("12")
  Decimal,  // digits with at most one decimal comma or point ("18,5")
};

// Lets the field take only numbers of that kind, at most maxLength characters (0: as long as the
// field allows). Text leaves the field as it is.
void Take(QLineEdit* edit, Kind kind, int maxLength = 0);

// Lets the field take a whole number from bottom to top (neither below 0) in digits alone, in
// any locale: no group separator ("1 000", "1,000") and no sign. A text outside the range stays
// unfinished as with QIntValidator: Enter and leaving the field do not report it as finished.
void TakeWhole(QLineEdit* edit, int bottom, int top);

}  // namespace numberfield
