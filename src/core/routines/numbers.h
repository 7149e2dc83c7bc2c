#pragma once
// Rounding, zero-padded and fixed-width numbers, the journal number, ages, number words
// (Hungarian, Latin, Roman) and week numbers: texts that end up on forms and in statutory files.
#include <QDate>
#include <QString>

namespace merkunit {

// Nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2): the rounding
// used wherever the program rounds to a whole number.
qint64 RoundHalfEven(double x);


// The last `width` characters of "0000000000" followed by the decimal digits of value.
QString ZeroPad(int value, int width);
// The value with 4 significant digits and 6 decimals in the workstation's regional format
// (scientific when the integer part has more than 4 digits), zero-filled on the left and cut
// to its last `width` characters.
QString ZeroPadFloat(int width, double value);
// Month (2), day (2), JournalVolume, counter (3): the consultation-journal number.
QString JournalNumber(int counter, const QDate& date);
// The age at `today`: "20 nap", "13 hó", "3 év  ", "45 év  7 hó".
QString AgeText(const QDate& birth, const QDate& today = QDate::currentDate());
// Hungarian words, first letter upper case: 21 -> "Huszonegy", 5 -> "Öt", -1 -> "Mínusz Egy".
// Throws std::out_of_range for magnitudes above 999 999 999 999.
QString NumberToWordsHu(qint64 value);
// Appends the Roman numerals of value (nothing for 0 or less).
void ToRoman(int value, QString& text);
// Latin words of a value below 10000 as prescriptions write quantities: 1234 -> "mille ducenta
// triginta quattuor". 10000 or more empties the text.
void NumberToLatin(int value, QString& text);
// ISO 8601 week number in the high 16 bits, the ISO week-year in the low 16 bits.
int WeekOfYearCode(const QDate& date);
inline int WeekOfCode(int code) { return (code >> 16) & 0xFFFF; }
inline int WeekYearOfCode(int code) { return code & 0xFFFF; }

}  // namespace merkunit
