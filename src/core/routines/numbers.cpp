/*
 * Turns numbers and dates into the texts used on forms. It covers half-even rounding, zero
 * padding, and a fixed or scientific formatter built from the 18 significant decimal digits of a
 * double. It also builds the journal number, age texts, Hungarian and Latin number words, Roman
 * numerals and a packed ISO week code. Apart from reading JournalVolume and kZeroDate, the
 * functions share no state. FixedText and the word tables are private to the file.
 */
#include "core/routines/numbers.h"

#include "core/routines/dates.h"

#include <QLocale>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "core/merkunit.h"

namespace merkunit {

qint64 RoundHalfEven(double x) {
  // The current rounding mode is saved and then restored, so nearbyint rounds halves to even
  // without changing the mode for the rest of the program.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(x);
  std::fesetround(mode);
  return static_cast<qint64>(r);
}


QString ZeroPad(int value, int width) {
  // The value is appended to ten zeros and the right end is kept, so a wider value loses its
  // leading digits: ZeroPad(12345, 3) gives "345".
  const QString s = QStringLiteral("0000000000") + QString::number(value);
  if (width <= 0) return QString();
  return s.right(width);
}

namespace {

// The value in fixed notation, rounded (halves away from zero, on the decimal digits) to at most
// `precision` significant digits and at most `decimals` decimals, then written with `decimals`
// decimals; an integer part longer than `precision` gives the short scientific form "1.235E5".
// '.' is the decimal point here.
QString FixedText(double value, int precision, int decimals) {
  if (!std::isfinite(value)) return QString::number(value);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));  // 18 significant digits
  // buf holds one digit, a point, 17 digits and then the exponent. Joining buf[0] with the 17
  // digits after the point gives 18 digits without the point.
  QString digits = QString::fromLatin1(buf, 1) + QString::fromLatin1(buf + 2, 17);
  int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  const bool negative = std::signbit(value);
  // Zero is reduced to the single digit "0", which skips the rounding below and prints as zero.
  if (std::fabs(value) == 0.0) digits = QStringLiteral("0");
  // Scientific form is used only when the integer part (exponent + 1 digits) is longer than
  // precision. With precision 4, 123456.0 has exponent 5 and becomes "1.235E5".
  if (exponent + 1 > precision && digits != u"0") {
    // Scientific: the precision's digits, rounded, trailing zeros dropped.
    QString d = digits.left(precision);
    if (digits.at(precision) >= u'5') {
      // A carry runs back through trailing nines. If every digit is 9, e.g. 99996 at precision 4,
      // then "9999" becomes "0000", a 1 is prepended and the last digit dropped. That gives "1000"
      // at exponent 5, printed as "1E5".
      int i = precision - 1;
      for (; i >= 0 && d[i] == u'9'; --i) d[i] = u'0';
      if (i >= 0)
        d[i] = QChar(d[i].unicode() + 1);
      else
        d.prepend(u'1'), d.chop(1), ++exponent;
    }
    while (d.size() > 1 && d.endsWith(u'0')) d.chop(1);
    QString mantissa = d.left(1);
    if (d.size() > 1) mantissa += u'.' + d.mid(1);
    return (negative ? QStringLiteral("-") : QString()) + mantissa + u'E' + QString::number(exponent);
  }
  // Digits kept: up to the precision, and none beyond the last decimal.
  const int kept = std::min(precision, exponent + 1 + decimals);
  QString d;
  // A negative kept means the whole value lies below the last decimal, so no digits are kept and
  // it prints as zero.
  if (kept >= 0 && digits != u"0") {
    d = digits.left(kept);
    const bool up = digits.at(kept) >= u'5';
    if (up) {
      int i = kept - 1;
      for (; i >= 0 && d[i] == u'9'; --i) d[i] = u'0';
      if (i >= 0) {
        d[i] = QChar(d[i].unicode() + 1);
      } else {
        // With kept = 0, a value at or past half of the last decimal becomes one unit of it.
        // 0.0006 with 3 decimals gives d = "1" at exponent -3, printed as 0.001.
        d.prepend(u'1');
        ++exponent;
      }
    }
  }
  // Place the kept digits: the first stands at 10^exponent.
  QString intPart, frac;
  // Kept digits that are all zeros print as 0, which lets the sign test below drop the minus.
  if (d.isEmpty() || d.count(u'0') == d.size()) {
    intPart = QStringLiteral("0");
  } else if (exponent >= 0) {
    intPart = d.left(exponent + 1).leftJustified(exponent + 1, u'0');
    frac = d.mid(exponent + 1);
  } else {
    intPart = QStringLiteral("0");
    frac = QString(-exponent - 1, u'0') + d;
  }
  // The fraction is zero-filled or cut to exactly `decimals` characters.
  frac = frac.leftJustified(decimals, u'0').left(decimals);
  // A value that rounds to zero loses its minus: -0.0000001 with 6 decimals prints "0.000000".
  const bool zero = intPart == u"0" && frac.count(u'0') == frac.size();
  QString text = intPart;
  if (decimals > 0) text += u'.' + frac;
  return (negative && !zero ? QStringLiteral("-") : QString()) + text;
}

}  // namespace

QString ZeroPadFloat(int width, double value) {
  QString text = FixedText(value, 4, 6);
  // Only the point is localised, because FixedText always writes '.'.
  text.replace(u'.', QLocale::system().decimalPoint());
  if (width <= 0) return QString();
  // The text is prefixed with fifteen zeros before it is cut. ZeroPadFloat(12, 3.5) gives
  // "00003.500000", with the system decimal point in place of '.'.
  return (QStringLiteral("000000000000000") + text).right(width);
}

QString JournalNumber(int counter, const QDate& date) {
  const QDate d = OrZero(date);
  // Counter 7 on the fifth day of March gives "0305" + JournalVolume + "007".
  return ZeroPad(d.month(), 2) + ZeroPad(d.day(), 2) + JournalVolume + ZeroPad(counter, 3);
}

QString AgeText(const QDate& birth, const QDate& today) {
  const qint64 days = birth.daysTo(today);
  // The day count plus two read as a calendar date counts years from 1900 and months from 1.
  const QDate asDate = kZeroDate.addDays(days + 2);
  const int years = asDate.year() - 1900;
  const int months = asDate.month() - 1;
  QString text = QString::number(years) + QStringLiteral(" év  ");
  if (months != 0) text += QString::number(months) + QStringLiteral(" hó");
  // Under two years the text is whole 30-day months only, so 400 days gives "13 hó". Under 33 days
  // it is days, e.g. "20 nap".
  if (days / 365.0 < 2) text = QString::number(days / 30) + QStringLiteral(" hó");
  if (days < 33) text = QString::number(days) + QStringLiteral(" nap");
  return text;
}

namespace {

const char* const kHuUnits[] = {"", "egy", "kettő", "három", "négy", "öt", "hat", "hét", "nyolc", "kilenc"};
const char* const kHuTens[] = {"", "tíz", "húsz", "harminc", "negyven", "ötven", "hatvan", "hetven", "nyolcvan", "kilencven"};
const char* const kHuTensBeforeUnits[] = {"", "tizen", "huszon", "harminc", "negyven", "ötven", "hatvan", "hetven", "nyolcvan", "kilencven"};

const char* const kLatinUnits[] = {"", "unam", "duas", "tres", "quattuor", "quinque", "sex", "septem",
                                   "octo", "novem", "decem", "undecim", "duodecim", "tredecim",
                                   "quattuordecim", "quindecim", "sedecim", "septemdecim",
                                   "duodeviginti", "undeviginti"};
const char* const kLatinTens[] = {"", "decem", "viginti", "triginta", "quadraginta", "quinquaginta",
                                  "sexaginta", "septuaginta", "octoginta", "nonaginta"};
const char* const kLatinHundreds[] = {"", "centum", "ducenta", "trecenta", "quadringenti", "quingenti",
                                      "sescenti", "septingenti", "octingenti", "nongenti"};

QString U(const char* s) { return QString::fromUtf8(s); }

}  // namespace

QString NumberToWordsHu(qint64 value) {
  if (value == 0) return QStringLiteral("Nulla");
  // The magnitude is computed in unsigned arithmetic, so the most negative qint64 does not
  // overflow before the range check.
  const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
  if (magnitude > 999'999'999'999ULL)
    throw std::out_of_range("NumberToWordsHu: legfeljebb 999 999 999 999 írható ki betűvel");
  struct Group {
    quint64 size;
    const char* word;
  };
  static const Group groups[] = {{1'000'000'000ULL, "milliárd"}, {1'000'000ULL, "millió"}, {1'000ULL, "ezer"}, {1ULL, ""}};
  QString text;
  quint64 rest = magnitude;
  for (const Group& g : groups) {
    // Groups larger than the remainder are skipped, so empty groups leave no word. 1 000 005 gives
    // "Egymillió-öt".
    if (rest < g.size) continue;
    if (!text.isEmpty()) text += u'-';
    const int n = static_cast<int>(rest / g.size);
    // Hundreds are written with their unit word even for one hundred: 100 gives "Egyszáz".
    if (n > 99) text += U(kHuUnits[n / 100]) + QStringLiteral("száz");
    const int t = (n % 100) / 10, u = n % 10;
    // A unit after tens uses the joining form, so 21 is "huszon" + "egy". A round ten uses the
    // plain form, so 20 is "húsz".
    if (u != 0)
      text += U(kHuTensBeforeUnits[t]) + U(kHuUnits[u]);
    else
      text += U(kHuTens[t]);
    text += U(g.word);
    rest %= g.size;
  }
  // Every initial letter the words can start with, "ö" included, becomes a capital.
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  if (value < 0) text = QStringLiteral("Mínusz ") + text;
  return text;
}

void ToRoman(int value, QString& text) {
  static const std::pair<int, const char*> table[] = {
      {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
      {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  // The table is walked greedily from the largest value down, subtractive pairs included. 1994
  // gives M, CM, XC, IV, i.e. "MCMXCIV".
  for (const auto& [n, numeral] : table) {
    while (value >= n) {
      text += QLatin1String(numeral);
      value -= n;
    }
  }
}

void NumberToLatin(int value, QString& text) {
  if (value >= 10000) {
    text.clear();
    return;
  }
  const int k = value / 1000;
  // The text is replaced only when there are thousands. Otherwise the words are appended to
  // whatever text already holds.
  if (k == 1)
    text = QStringLiteral("mille ");
  else if (k >= 2 && k <= 9)
    text = U(kLatinUnits[k]) + QStringLiteral(" milia ");
  int r = value % 1000;
  const int h = r / 100;
  if (h > 0) text += U(kLatinHundreds[h]) + u' ';
  r = value % 100;
  // The last two digits from 1 to 19 each have their own word. From 20 on, tens and units are
  // joined: 118 gives "centum duodeviginti".
  if (r >= 1 && r <= 19) {
    text += U(kLatinUnits[r]) + u' ';
  } else {
    if (r / 10 > 0) {
      text += U(kLatinTens[r / 10]) + u' ';
      r = value % 10;
    }
    if (r > 0) text += U(kLatinUnits[r]) + u' ';
  }
  // Trimming removes the blank that follows each word.
  text = text.trimmed();
}

int WeekOfYearCode(const QDate& date) {
  int weekYear = 0;
  // The ISO week-year can differ from date.year(): early January can fall in week 52 or 53 of the
  // previous year, and that year is what gets packed.
  const int week = date.weekNumber(&weekYear);
  return (week << 16) | (weekYear & 0xFFFF);
}

}  // namespace merkunit
