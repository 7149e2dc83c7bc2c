/*
 * Helpers shared across the program: half-even rounding, Hungarian date reading and writing, and
 * zero-padded and fixed-precision number text. They also cover numbers in Hungarian and Latin
 * words and in Roman numerals, TAJ and e-mail checks, small lookups through the Tadatok module,
 * scaling and centring forms in a work area, automatic accelerators, drive classification for
 * drive combo boxes, and starting external programs. Dates are printed through OrZero, so an
 * invalid date shows as kZeroDate, and FixedText supplies ZeroPadFloat's text. Two function-local
 * statics hold shared state: the work area chosen by SetWorkArea, and an optional drive-kind probe
 * that DriveKindOf consults before QStorageInfo.
 */
#include "core/merkroutines.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPdfView>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTableView>
#include <QTextCursor>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QVersionNumber>
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "core/adatok.h"
#include "platform/report/report.h"
#include "platform/ui/messages.h"

namespace merkunit {

// ---- Rounding -------------------------------------------------------------------------------

qint64 RoundHalfEven(double x) {
  // The caller's rounding mode is saved and restored, so only this call rounds to nearest even:
  // 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(x);
  std::fesetround(mode);
  return static_cast<qint64>(r);
}

// ---- Dates -----------------------------------------------------------------------------------

namespace {

// Maps an invalid date to kZeroDate, so formatting never meets an invalid date.
QDate OrZero(const QDate& d) { return d.isValid() ? d : kZeroDate; }

// Digits only (after blanks are trimmed), at most maxDigits of them.
bool ReadNumber(const QString& part, int maxDigits, int& value, int& digits) {
  const QString p = part.trimmed();
  // A sign, an inner blank or too many digits fail: " 7 " gives value 7 with 1 digit, while "123"
  // fails for a two-digit part.
  if (p.isEmpty() || p.size() > maxDigits) return false;
  for (QChar c : p)
    if (c < u'0' || c > u'9') return false;
  value = p.toInt();
  digits = static_cast<int>(p.size());
  return true;
}

}  // namespace

QString FormatDateHu(const QDate& date) {
  return OrZero(date).toString(ProgramFormatSettings.shortDateFormat);
}

QString FormatDateHu(const QDateTime& dateTime) { return FormatDateHu(dateTime.date()); }

QString DisplayDateHu(const QDate& date) {
  // Unlike FormatDateHu, both an invalid date and the zero date give empty text here.
  return date.isValid() && date != kZeroDate ? FormatDateHu(date) : QString();
}

QString FormatDateTimeHu(const QDateTime& dateTime) {
  QString text = FormatDateHu(dateTime.date());
  // The time is shown only when it is not exactly midnight, so a timestamp at 00:00 prints like a
  // plain date.
  if (dateTime.time() != QTime(0, 0)) text += u' ' + dateTime.time().toString(ProgramFormatSettings.longTimeFormat);
  return text;
}

bool TryParseDateHu(const QString& text, QDate& date) {
  QString t = text.trimmed();
  if (t.endsWith(ProgramFormatSettings.dateSeparator)) t.chop(1);  // "2013.03.07." as written by hand
  const QStringList parts = t.split(ProgramFormatSettings.dateSeparator);
  // yDigits starts at 4, so the two-part form keeps the current year and skips the century pivot.
  int y = 0, m = 0, d = 0, yDigits = 4, digits = 0;
  const QDate today = QDate::currentDate();
  if (parts.size() == 3) {
    if (!ReadNumber(parts[0], 4, y, yDigits) || !ReadNumber(parts[1], 2, m, digits) ||
        !ReadNumber(parts[2], 2, d, digits))
      return false;
  } else if (parts.size() == 2) {
    y = today.year();
    if (!ReadNumber(parts[0], 2, m, digits) || !ReadNumber(parts[1], 2, d, digits)) return false;
  } else {
    return false;
  }
  if (yDigits <= 2) {
    // A short year lands within 50 years before and 49 after the current one.
    const int pivot = today.year() - 50;
    // For a pivot of 1975, pivot / 100 * 100 is 1900, so "80" becomes 1980, and "12" becomes 1912,
    // which is below the pivot and moves on to 2012.
    y += pivot / 100 * 100;
    if (y < pivot) y += 100;
  }
  const QDate result(y, m, d);
  // Besides impossible days such as a 31st of February, a year of zero or a year that lands before
  // year 1 is rejected.
  if (!result.isValid() || y < 1) return false;
  date = result;
  return true;
}

QDate ParseDateHu(const QString& text) {
  QDate d;
  if (!TryParseDateHu(text, d))
    throw EConvertError(QStringLiteral("'%1' nem érvényes dátum").arg(text));
  return d;
}

QString DateDigits(const QDate& date) {
  const QDate d = OrZero(date);
  // Always eight digits, year, month and day; an invalid date prints the zero date's digits.
  return ZeroPad(d.year(), 4) + ZeroPad(d.month(), 2) + ZeroPad(d.day(), 2);
}

// ---- Numbers ---------------------------------------------------------------------------------

QString ZeroPad(int value, int width) {
  // Ten zeros are put in front and the right end is kept: 7 with width 3 gives "007", and 12345
  // with width 3 gives "345", because higher digits are cut off.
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
  // "%.17e" writes one digit, a point, 17 digits and the exponent, so the next line joins the
  // digits into an 18-digit string without the point.
  std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));  // 18 significant digits
  QString digits = QString::fromLatin1(buf, 1) + QString::fromLatin1(buf + 2, 17);
  int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  const bool negative = std::signbit(value);
  // Zero is reduced to the single digit "0", which both branches below treat as no significant
  // digits.
  if (std::fabs(value) == 0.0) digits = QStringLiteral("0");
  // Worked case with precision 4: 123456 has exponent 5 and 6 integer digits, so d is "1234", the
  // next digit 5 rounds it to "1235", and the result is "1.235E5".
  if (exponent + 1 > precision && digits != u"0") {
    // Scientific: the precision's digits, rounded, trailing zeros dropped.
    QString d = digits.left(precision);
    if (digits.at(precision) >= u'5') {
      int i = precision - 1;
      // The carry ripples over nines; if every digit was 9, the digits become 1 followed by zeros
      // with one digit dropped, and the exponent grows, so 9.9999E5 at precision 4 gives "1E6".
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
  // kept is 0 or negative for values far below the last decimal: 0.0000006 with 6 decimals has
  // kept 0, d is empty, the digit 6 rounds up to "1" at exponent -6, and the result is "0.000001".
  if (kept >= 0 && digits != u"0") {
    d = digits.left(kept);
    const bool up = digits.at(kept) >= u'5';
    if (up) {
      int i = kept - 1;
      for (; i >= 0 && d[i] == u'9'; --i) d[i] = u'0';
      if (i >= 0) {
        d[i] = QChar(d[i].unicode() + 1);
      } else {
        d.prepend(u'1');
        ++exponent;
      }
    }
  }
  // Place the kept digits: the first stands at 10^exponent.
  QString intPart, frac;
  // Covers values that rounded to nothing at all, such as 0.00000001 with 6 decimals.
  if (d.isEmpty() || d.count(u'0') == d.size()) {
    intPart = QStringLiteral("0");
  } else if (exponent >= 0) {
    // Zeros are added when there are fewer kept digits than integer places.
    intPart = d.left(exponent + 1).leftJustified(exponent + 1, u'0');
    frac = d.mid(exponent + 1);
  } else {
    intPart = QStringLiteral("0");
    // Leading zeros after the point come before the first kept digit, which stands at 10^exponent.
    frac = QString(-exponent - 1, u'0') + d;
  }
  frac = frac.leftJustified(decimals, u'0').left(decimals);
  // Decides whether to drop the minus sign, so a negative value that rounds to zero prints as
  // "0.000000" and not "-0.000000".
  const bool zero = intPart == u"0" && frac.count(u'0') == frac.size();
  QString text = intPart;
  if (decimals > 0) text += u'.' + frac;
  return (negative && !zero ? QStringLiteral("-") : QString()) + text;
}

}  // namespace

QString ZeroPadFloat(int width, double value) {
  // Four significant digits and six decimals; the '.' is then replaced by the system locale's
  // decimal point.
  QString text = FixedText(value, 4, 6);
  text.replace(u'.', QLocale::system().decimalPoint());
  if (width <= 0) return QString();
  // Fifteen zeros are put in front and the right end is kept: 1.5 with width 10 gives
  // "001.500000", with the locale's decimal point.
  return (QStringLiteral("000000000000000") + text).right(width);
}

QString JournalNumber(int counter, const QDate& date) {
  const QDate d = OrZero(date);
  // The month and day come from the date, and the counter is cut to its last three digits by
  // ZeroPad when it is above 999.
  return ZeroPad(d.month(), 2) + ZeroPad(d.day(), 2) + JournalVolume + ZeroPad(counter, 3);
}

QString AgeText(const QDate& birth, const QDate& today) {
  // Signed, so a birth date after today gives a negative count.
  const qint64 days = birth.daysTo(today);
  // The day count plus two read as a calendar date counts years from 1900 and months from 1.
  const QDate asDate = kZeroDate.addDays(days + 2);
  const int years = asDate.year() - 1900;
  const int months = asDate.month() - 1;
  QString text = QString::number(years) + QStringLiteral(" év  ");
  if (months != 0) text += QString::number(months) + QStringLiteral(" hó");
  // Under two years the years and months text is replaced by whole 30-day months: 400 days gives
  // "13 hó".
  if (days / 365.0 < 2) text = QString::number(days / 30) + QStringLiteral(" hó");
  // Under 33 days only the day count is shown.
  if (days < 33) text = QString::number(days) + QStringLiteral(" nap");
  return text;
}

namespace {

const char* const kHuUnits[] = {"", "egy", "kettő", "három", "négy", "öt", "hat", "hét", "nyolc", "kilenc"};
const char* const kHuTens[] = {"", "tíz", "húsz", "harminc", "negyven", "ötven", "hatvan", "hetven", "nyolcvan", "kilencven"};
// The forms of the tens used when a unit follows, so 25 is built as "huszon" plus "öt".
const char* const kHuTensBeforeUnits[] = {"", "tizen", "huszon", "harminc", "negyven", "ötven", "hatvan", "hetven", "nyolcvan", "kilencven"};

const char* const kLatinUnits[] = {"", "unam", "duas", "tres", "quattuor", "quinque", "sex", "septem",
                                   "octo", "novem", "decem", "undecim", "duodecim", "tredecim",
                                   "quattuordecim", "quindecim", "sedecim", "septemdecim",
                                   "duodeviginti", "undeviginti"};
const char* const kLatinTens[] = {"", "decem", "viginti", "triginta", "quadraginta", "quinquaginta",
                                  "sexaginta", "septuaginta", "octoginta", "nonaginta"};
const char* const kLatinHundreds[] = {"", "centum", "ducenta", "trecenta", "quadringenti", "quingenti",
                                      "sescenti", "septingenti", "octingenti", "nongenti"};

// The tables hold UTF-8 literals, so they are decoded as UTF-8 to keep the accented letters.
QString U(const char* s) { return QString::fromUtf8(s); }

}  // namespace

QString NumberToWordsHu(qint64 value) {
  if (value == 0) return QStringLiteral("Nulla");
  // The magnitude is taken in unsigned arithmetic, so the most negative qint64 does not overflow
  // when it is negated.
  const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
  if (magnitude > 999'999'999'999ULL)
    throw std::out_of_range("NumberToWordsHu: legfeljebb 999 999 999 999 írható ki betűvel");
  struct Group {
    quint64 size;
    const char* word;
  };
  // Largest group first; each group takes the quotient, and the remainder passes to the next
  // group.
  static const Group groups[] = {{1'000'000'000ULL, "milliárd"}, {1'000'000ULL, "millió"}, {1'000ULL, "ezer"}, {1ULL, ""}};
  QString text;
  quint64 rest = magnitude;
  for (const Group& g : groups) {
    // Empty groups are skipped: 1000005 gives "egymillió", the thousands are skipped, and then
    // "-öt" is added.
    if (rest < g.size) continue;
    if (!text.isEmpty()) text += u'-';
    const int n = static_cast<int>(rest / g.size);
    // Hundreds always carry their unit word, so 100 is "egyszáz".
    if (n > 99) text += U(kHuUnits[n / 100]) + QStringLiteral("száz");
    const int t = (n % 100) / 10, u = n % 10;
    if (u != 0)
      text += U(kHuTensBeforeUnits[t]) + U(kHuUnits[u]);
    else
      text += U(kHuTens[t]);
    // The ones group has an empty word, so the last group adds only its digits.
    text += U(g.word);
    rest %= g.size;
  }
  // Every initial letter the words can start with, "ö" included, becomes a capital.
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  if (value < 0) text = QStringLiteral("Mínusz ") + text;
  return text;
}

// Appends to text without clearing it; zero or a negative value appends nothing. 1994 gives M, CM,
// XC, IV, that is "MCMXCIV".
void ToRoman(int value, QString& text) {
  static const std::pair<int, const char*> table[] = {
      {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
      {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  for (const auto& [n, numeral] : table) {
    while (value >= n) {
      text += QLatin1String(numeral);
      value -= n;
    }
  }
}

// Only a value of 10000 or more clears text. The thousands branch overwrites text, but below 1000
// the words are appended to what text already holds.
void NumberToLatin(int value, QString& text) {
  if (value >= 10000) {
    text.clear();
    return;
  }
  const int k = value / 1000;
  if (k == 1)
    text = QStringLiteral("mille ");
  else if (k >= 2 && k <= 9)
    text = U(kLatinUnits[k]) + QStringLiteral(" milia ");
  int r = value % 1000;
  const int h = r / 100;
  if (h > 0) text += U(kLatinHundreds[h]) + u' ';
  r = value % 100;
  // Values from 1 to 19 each have their own entry, so 17 is the single word "septemdecim".
  if (r >= 1 && r <= 19) {
    text += U(kLatinUnits[r]) + u' ';
  } else {
    if (r / 10 > 0) {
      text += U(kLatinTens[r / 10]) + u' ';
      r = value % 10;
    }
    if (r > 0) text += U(kLatinUnits[r]) + u' ';
  }
  // Every word was added with a trailing blank, and the last one is removed here.
  text = text.trimmed();
}

int WeekOfYearCode(const QDate& date) {
  int weekYear = 0;
  const int week = date.weekNumber(&weekYear);
  // The ISO week number goes in the high 16 bits and the ISO week-year in the low 16 bits. That
  // year can differ from date.year() near the turn of the year.
  return (week << 16) | (weekYear & 0xFFFF);
}

// ---- TAJ and e-mail --------------------------------------------------------------------------

QString FormatTaj(const QString& taj) {
  const QString t = taj.trimmed();
  // Any other trimmed length returns the input as it came, untrimmed; nine characters give "123
  // 456 789".
  if (t.size() != 9) return taj;
  return t.left(3) + u' ' + t.mid(3, 3) + u' ' + t.mid(6, 3);
}

bool CheckTaj(const QString& taj) {
  // An empty or blank TAJ counts as valid.
  if (taj.trimmed().isEmpty()) return true;
  if (taj.trimmed().size() < 9) return false;
  int d[10] = {};
  for (int i = 0; i < 9; ++i) {
    const QChar c = taj.at(i);
    if (c < u'0' || c > u'9') return false;
    d[i + 1] = c.unicode() - u'0';
  }
  // A first digit of 6, 7 or 8 shows a warning and is accepted without the check digit test.
  if (d[1] == 6 || d[1] == 7 || d[1] == 8) {
    platform::ui::ShowWarning(U(kKepzettTajWarning), QStringLiteral("Figyelem!"));
    return true;
  }
  // The check weighs the odd positions by 3 and the even positions by 7, and the last digit of the
  // sum must equal the ninth digit.
  return ((d[1] + d[3] + d[5] + d[7]) * 3 + (d[2] + d[4] + d[6] + d[8]) * 7) % 10 == d[9];
}

bool CheckEmail(const QString& address) {
  const qsizetype at = address.indexOf(u'@');
  // The split is at the first '@'; a second '@' later fails the character test.
  if (at < 0 || address.contains(QStringLiteral(".."))) return false;
  const QString local = address.left(at);
  const QString domain = address.mid(at + 1);
  if (local.isEmpty() || domain.size() < 4) return false;
  const qsizetype dot = domain.indexOf(u'.') + 1;  // 1-based, 0 when there is none
  // The domain's first dot may not be its first character, and at least two characters must follow
  // it: "ab.cd" passes, while "abc.d" fails.
  if (dot < 2 || dot > domain.size() - 2) return false;
  // Only ASCII letters, digits, '-', '.' and '_' are allowed, so a '+' in the local part is
  // rejected.
  auto allowed = [](const QString& s) {
    for (QChar c : s) {
      const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
                      c == u'-' || c == u'.' || c == u'_';
      if (!ok) return false;
    }
    return true;
  };
  return allowed(local) && allowed(domain);
}

// ---- Database helpers --------------------------------------------------------------------------

namespace {

Tadatok& Module() {
  // Every database helper below goes through this, so each throws while the adatok module has not
  // been created.
  if (!adatok) throw std::logic_error("Tadatok is not created");
  return *adatok;
}

// An identifier from code, checked and quoted (`a` or `db`.`table`).
QString QuoteIdentifier(const QString& name) {
  // Letters, digits and underscores, with at most one dot between a schema and a table; anything
  // else throws, so nothing else reaches SQL text.
  static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9_]+(\\.[A-Za-z0-9_]+)?$"));
  if (!ok.match(name).hasMatch())
    throw std::invalid_argument("not an identifier: " + name.toStdString());
  QStringList parts = name.split(u'.');
  for (QString& p : parts) p = u'`' + p + u'`';
  return parts.join(u'.');
}

}  // namespace

QString LookupBno(const QString& code, bool silent) {
  // A blank code returns empty text without a query, while an unknown code returns "-", so callers
  // can tell the two apart.
  if (code.trimmed().isEmpty()) return QString();
  // The code is upper-cased before lookup.
  QSqlQuery q = platform::sql::Exec(Module().Torzs(), QStringLiteral("select * from BNO WHERE bnoid=?"),
                                    {code.toUpper()});
  if (!q.next()) {
    if (!silent) platform::ui::ShowWarning(U(kBadBnoCode), QStringLiteral("Figyelem!"));
    return QStringLiteral("-");
  }
  return q.value(QStringLiteral("NEV")).toString();
}

void LookupBno(const QString& code, bool silent, QString& name) { name = LookupBno(code, silent); }

QDate LastScreeningDate() {
  QSqlQuery q = platform::sql::Exec(Module().Adat(),
                                    QStringLiteral("select * from szures WHERE betegID=? order by datum"),
                                    {CurrentPatientId});
  QDate last;
  while (q.next()) last = q.value(QStringLiteral("Datum")).toDate();
  return last;
}

QString DoctorNameByStamp(const QString& stamp) {
  // Every doctor row is read and compared in code, not filtered in SQL.
  QSqlQuery q = platform::sql::Exec(Module().Adat(), QStringLiteral("select * from orvosok"));
  while (q.next()) {
    // Exact, letter case included (the server's collation would ignore it).
    if (q.value(QStringLiteral("pecsetszam")).toString() == stamp)
      return q.value(QStringLiteral("Orvosnev")).toString();
  }
  // Empty when no stamp matches.
  return QString();
}

void DoctorNameByStamp(const QString& stamp, QString& name) { name = DoctorNameByStamp(stamp); }

bool ColumnExists(const QString& table, const QString& column, const QSqlDatabase& db) {
  const qsizetype dot = table.indexOf(u'.');
  // A "schema.table" name is split, and the table part is what gets matched.
  const QString name = dot < 0 ? table : table.mid(dot + 1);
  QString sql = QStringLiteral(
      "SELECT COUNT(*) FROM information_schema.COLUMNS "
      "WHERE UPPER(TABLE_NAME)=UPPER(?) AND UPPER(COLUMN_NAME)=? AND ");
  QVariantList values{name, column.toUpper()};
  if (dot < 0) {
    // Without a schema, the connection's current database is searched; table and column names
    // match case-insensitively.
    sql += QStringLiteral("TABLE_SCHEMA=DATABASE()");
  } else {
    sql += QStringLiteral("UPPER(TABLE_SCHEMA)=UPPER(?)");
    values << table.left(dot);
  }
  QSqlQuery q = platform::sql::Exec(db, sql, values);
  return q.next() && q.value(0).toInt() > 0;
}

platform::sql::RowWriter CopyCurrentRecordAsNew(const QSqlDatabase& db, const QString& table,
                                                const QSqlRecord& current) {
  // Called only to validate the name and throw on a bad one; its quoted result is not used.
  QuoteIdentifier(table);
  platform::sql::RowWriter writer(db, table);
  // Field 0 is skipped, so the writer leaves the first column of the record unset.
  for (int i = 1; i < current.count(); ++i) writer.Set(current.fieldName(i), current.value(i));
  return writer;
}

platform::sql::RowWriter CopyCurrentRecordAsNew(const QSqlDatabase& db, const QString& table,
                                                const QString& keyColumn, const QVariant& key) {
  const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(QuoteIdentifier(table), QuoteIdentifier(keyColumn));
  QSqlQuery q = platform::sql::Exec(db, sql, {key});
  // A missing row throws SqlError with the key in the message instead of returning an empty
  // writer.
  if (!q.next()) throw platform::sql::SqlError(QStringLiteral("Nincs ilyen sor: %1").arg(key.toString()), 0, sql);
  QSqlRecord rec = q.record();
  // The key column goes first, whatever the table's column order.
  const int k = rec.indexOf(keyColumn);
  // A key already at index 0 needs no move. When the record has no such column, indexOf gives -1,
  // the record is left as it is, and its first field is the one skipped.
  if (k > 0) {
    QSqlField keyField = rec.field(k);
    rec.remove(k);
    rec.insert(0, keyField);
  }
  return CopyCurrentRecordAsNew(db, table, rec);
}

// ---- Forms, controls and text ----------------------------------------------------------------

namespace {
QRect& ChosenWorkArea() {
  // Empty until SetWorkArea is called; an empty rect means the screen decides.
  static QRect area;
  return area;
}
}  // namespace

void SetWorkArea(const QRect& area) { ChosenWorkArea() = area; }

QRect WorkArea() {
  if (!ChosenWorkArea().isEmpty()) return ChosenWorkArea();
  QScreen* screen = QGuiApplication::primaryScreen();
  // Falls back to the design size when there is no primary screen, for example before a screen is
  // available.
  return screen ? screen->availableGeometry() : QRect(0, 0, DesignWidth, DesignHeight);
}

void ScaleFormToScreen(QWidget* form, int width, int height) { ScaleFormToRect(form, width, height, WorkArea()); }

namespace {

void ScaleFont(QWidget* w, double s) {
  QFont f = w->font();
  // A font is set either in points or in pixels, and the size that is actually set is the one
  // scaled.
  if (f.pointSizeF() > 0)
    f.setPointSizeF(f.pointSizeF() * s);
  else if (f.pixelSize() > 0)
    f.setPixelSize(static_cast<int>(RoundHalfEven(f.pixelSize() * s)));
  w->setFont(f);
}

double FontPoints(const QWidget* w) {
  const QFont f = w->font();
  // Pixels are converted at 96 per inch, so 16 px counts as 12 points.
  return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / 96.0;
}

// A control the form's design placed by coordinates: on the form or on a plain container
// (panel, group box, tab page) without a layout. The inner parts of composite controls
// (scroll bars, viewports, headers) are placed by their owner and left alone.
bool PlacedByHand(const QWidget* w, const QWidget* form) {
  const QWidget* parent = w->parentWidget();
  if (!parent || parent->layout() || w->isWindow()) return false;
  if (parent == form) return true;
  const char* cls = parent->metaObject()->className();
  // Only these exact class names count as plain containers; a subclass of them reports its own
  // class name and is not treated as one.
  return qstrcmp(cls, "QWidget") == 0 || qstrcmp(cls, "QFrame") == 0 || qstrcmp(cls, "QGroupBox") == 0;
}

}  // namespace

void ScaleFormToRect(QWidget* form, int width, int height, const QRect& workArea) {
  if (!form) return;
  try {
    const int right = workArea.x() + workArea.width();
    const int bottom = workArea.y() + workArea.height();
    // The factor compares the area's right and bottom edges, not its width and height, with the
    // design size; an edge at 1.5 times the design width and 1.25 times the design height gives
    // 1.25.
    const double factor = std::min(right / double(DesignWidth), bottom / double(DesignHeight));
    // A form never sized by hand takes its layout's size before it is scaled.
    if (!form->testAttribute(Qt::WA_Resized)) form->adjustSize();
    if (factor != 1.0) {
      // Geometry and fonts use the factor rounded to two decimals, such as 1.2468 to 1.25, while
      // the later grid and label steps use the unrounded factor.
      const double s = RoundHalfEven(factor * 100) / 100.0;
      const QList<QWidget*> children = form->findChildren<QWidget*>();
      // Hand-placed controls move and grow with the form; laid-out ones follow their layout.
      for (QWidget* w : children) {
        if (PlacedByHand(w, form)) {
          const QRect g = w->geometry();
          w->setGeometry(RoundHalfEven(g.x() * s), RoundHalfEven(g.y() * s), RoundHalfEven(g.width() * s),
                         RoundHalfEven(g.height() * s));
        }
        // Only widgets with a font of their own are scaled here; the others inherit the form font
        // scaled just below.
        if (w->testAttribute(Qt::WA_SetFont)) ScaleFont(w, s);
      }
      ScaleFont(form, s);
      form->resize(RoundHalfEven(form->width() * s), RoundHalfEven(form->height() * s));
      // A requested size larger than the area's right or bottom edge replaces the scaled size.
      if (width != -1 && height != -1 && (width > right || height > bottom))
        form->resize(RoundHalfEven(width * factor), RoundHalfEven(height * factor));
      for (QWidget* w : children) {
        const char* cls = w->metaObject()->className();
        if (auto* grid = qobject_cast<QTableView*>(w)) {
          QHeaderView* header = grid->horizontalHeader();
          for (int c = 0; c < header->count(); ++c)
            header->resizeSection(c, static_cast<int>(RoundHalfEven(header->sectionSize(c) * factor)) - 1);
          QFont hf = header->font();
          // Header text takes the form's point size.
          hf.setPointSizeF(FontPoints(form));
          header->setFont(hf);
        } else if (qobject_cast<QPdfView*>(w)) {
          // A PDF view is stretched down to 5 pixels above the form's bottom edge.
          w->resize(w->width(), form->height() - w->mapTo(form, QPoint(0, 0)).y() - 5);
        } else if (auto* cal = qobject_cast<QCalendarWidget*>(w)) {
          cal->adjustSize();
        } else if (factor < 1 && (qstrcmp(cls, "QLabel") == 0 || qstrcmp(cls, "TExtLabel") == 0)) {
          w->resize(static_cast<int>(w->width() / factor), static_cast<int>(FontPoints(w) * 1.625));
        }
      }
    }
    // The frame stays within the work area, unless the caller fixed the form's size.
    const QSize frameExtra = form->frameGeometry().size() - form->size();
    const QSize room = workArea.size() - frameExtra;
    const bool sizeGiven = width != -1 && height != -1;
    if (!sizeGiven && (form->width() > room.width() || form->height() > room.height()))
      form->resize(std::min(form->width(), room.width()), std::min(form->height(), room.height()));
    CenterFormInRect(form, workArea);
  } catch (...) {
    // A form that cannot be scaled stays as it is.
  }
}

void CenterFormInWorkArea(QWidget* form) { CenterFormInRect(form, WorkArea()); }

void CenterFormInRect(QWidget* form, const QRect& workArea) {
  if (!form) return;
  // The frame size includes the window decorations, so the whole window is what gets centred.
  const QSize size = form->frameGeometry().size();
  const int right = workArea.x() + workArea.width();
  const int bottom = workArea.y() + workArea.height();
  // A form wider or taller than the area keeps its top left corner on the screen.
  form->move(std::max(workArea.x(), static_cast<int>(RoundHalfEven((right - size.width()) / 2.0))),
             std::max(workArea.y(), static_cast<int>(RoundHalfEven((bottom - size.height()) / 2.0))));
}

namespace {

// Position of the caption's accelerator letter, -1 when it has none ("&&" is a plain "&", as
// everywhere in Qt's captions).
int AcceleratorAt(const QString& caption) {
  // "Sa&ve" gives 3, "&&File" gives -1 because the pair is skipped, and a '&' at the very end
  // gives -1.
  for (int i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] != u'&') return i + 1;
    ++i;
  }
  return -1;
}

}  // namespace

QStringList WithAccelerators(const QStringList& captions) {
  QStringList out = captions;
  QSet<QChar> used;
  for (const QString& c : captions)
    if (const int at = AcceleratorAt(c); at >= 0) used.insert(c[at].toLower());
  for (int n = 0; n < out.size(); ++n) {
    const QString& c = captions[n];
    // Empty captions and captions that already have an accelerator keep their text.
    if (c.isEmpty() || AcceleratorAt(c) >= 0) continue;
    auto plain = [](QChar ch) { return ch.isLetter() && ch.unicode() < 128; };
    auto wordStart = [&](int i) { return i == 0 || !c[i - 1].isLetterOrNumber(); };
    // Word starts, then any letter; plain Latin letters before accented ones.
    const std::function<bool(int)> passes[] = {
        [&](int i) { return plain(c[i]) && wordStart(i); }, [&](int i) { return plain(c[i]); },
        [&](int i) { return c[i].isLetter() && wordStart(i); }, [&](int i) { return c[i].isLetter(); }};
    int chosen = -1;
    for (const auto& pass : passes) {
      for (int i = 0; i < c.size() && chosen < 0; ++i)
        if (pass(i) && !used.contains(c[i].toLower())) chosen = i;
      if (chosen >= 0) break;
    }
    // A caption with no free letter is left without an accelerator.
    if (chosen < 0) continue;
    used.insert(c[chosen].toLower());
    out[n] = c.left(chosen) + u'&' + c.mid(chosen);
  }
  return out;
}

void GiveAccelerators(const QList<QAbstractButton*>& buttons) {
  QStringList captions;
  for (const QAbstractButton* b : buttons) captions << b->text();
  captions = WithAccelerators(captions);
  // Captions come back in the same order, so each text goes back to its own button.
  for (int i = 0; i < buttons.size(); ++i) buttons[i]->setText(captions[i]);
}

void GiveMenuAccelerators(const QList<QAction*>& actions) {
  QList<QAction*> named;
  QStringList captions;
  for (QAction* a : actions)
    if (!a->isSeparator() && !a->text().isEmpty()) {
      named << a;
      captions << a->text();
    }
  captions = WithAccelerators(captions);
  for (int i = 0; i < named.size(); ++i) named[i]->setText(captions[i]);
}

QString WithoutAccelerator(const QString& caption) {
  QString out;
  for (int i = 0; i < caption.size(); ++i) {
    // The character after a '&' is kept, so "&&" gives "&"; a '&' at the very end is kept as it
    // is.
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

void AppendUnderlinedLine(QTextEdit* edit, const QString& text) {
  QTextCursor cursor = edit->textCursor();
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat format = cursor.charFormat();
  // The separating line break is inserted without underline.
  format.setFontUnderline(false);
  // Text added line by line ends on a line of its own, so the heading starts a new one.
  if (!cursor.block().text().isEmpty()) cursor.insertBlock(cursor.blockFormat(), format);
  format.setFontUnderline(true);
  cursor.insertText(text, format);
  format.setFontUnderline(false);
  // The heading is closed by a new block, so text added later starts below it.
  cursor.insertBlock(cursor.blockFormat(), format);
  // The cursor keeps the plain format, so typing continues without underline.
  cursor.setCharFormat(format);
  edit->setTextCursor(cursor);
}

// Returns the editor's content as HTML, which CopyRichEditToReport stores in the report object's
// html.
QString RichEditRtfText(const QTextEdit* edit) { return edit->toHtml(); }

bool CopyRichEditToReport(platform::report::Report& report, const QString& objectName, const QTextEdit* edit) {
  platform::report::Object* object = report.FindObject(objectName);
  // An unknown object name returns false and leaves the report unchanged.
  if (!object) return false;
  object->html = RichEditRtfText(edit);
  return true;
}

void ClickBrowserCentre(QWidget* form, QWidget* browser) {
  Q_UNUSED(form);
  if (!browser) return;
  const QPoint centre(browser->width() / 2, browser->height() / 2);
  // The deepest child under the centre gets the click, because the events go to that widget
  // directly.
  QWidget* target = browser->childAt(centre);
  if (!target) target = browser;
  // The event's local position must be in the target's own coordinates, while the global position
  // is computed from the browser.
  const QPointF local = target->mapFrom(browser, centre);
  const QPointF global = browser->mapToGlobal(centre);
  // Delivered as events: the real mouse pointer does not move, so nothing needs putting back.
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

void LoadGearCursor() {
  // The animated busy cursor is the cursor theme's "wait" cursor (Qt::WaitCursor), shown by
  // platform::BusyCursor; unlike the original there is no cursor file to unpack.
}

// ---- System ----------------------------------------------------------------------------------

QString GetFileVersionText() {
  const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
  // Empty when the application version is unset or cannot be parsed.
  if (v.isNull()) return QString();
  // Always three parts, with missing ones as zero: "2.1" gives "2.1.0".
  return QStringLiteral("%1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}

qint64 FileSizeOf(const QString& path) {
  const QFileInfo fi(path);
  const QString name = fi.fileName();
  // Wildcards are honoured only in the file name. The first match in name order is used, and a
  // matching directory gives 0.
  if (name.contains(u'*') || name.contains(u'?')) {
    const QFileInfoList matches =
        QDir(fi.path()).entryInfoList({name}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                      QDir::Name);
    if (matches.isEmpty()) return 0;
    return matches.first().isFile() ? matches.first().size() : 0;
  }
  // A missing path or a directory gives 0.
  return fi.isFile() ? fi.size() : 0;
}

QString GetSystemDirectoryText() { return QStringLiteral("/usr/bin"); }

namespace {
DriveKindProbe& Probe() {
  // Empty by default, and an empty probe means QStorageInfo decides.
  static DriveKindProbe probe;
  return probe;
}
}  // namespace

DriveKindProbe SetDriveKindProbe(DriveKindProbe probe) {
  // The previous probe is returned, so a caller can put it back afterwards.
  DriveKindProbe previous = std::move(Probe());
  Probe() = std::move(probe);
  return previous;
}

DriveKind DriveKindFromMount(const QString& fileSystemType, const QString& device) {
  const QString type = fileSystemType.toLower();
  // Optical media are recognised by file system type or by the device name.
  if (type == u"iso9660" || type == u"udf" || device.startsWith(QStringLiteral("/dev/sr")) ||
      device.startsWith(QStringLiteral("/dev/cdrom")))
    return DriveKind::CdRom;
  static const QStringList network{"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "davfs",
                                   "fuse.davfs", "9p", "afs", "ncpfs", "glusterfs", "fuse.glusterfs", "ceph", "fuse.rclone"};
  // The type must equal one of these lower-case names exactly; every other type counts as local.
  if (network.contains(type)) return DriveKind::Network;
  return DriveKind::Local;
}

DriveKind DriveKindOf(const QString& root) {
  if (Probe()) return Probe()(root);
  const QStorageInfo info(root);
  // A root that QStorageInfo cannot read counts as local, so it is not removed as a CD or network
  // drive.
  if (!info.isValid()) return DriveKind::Local;
  return DriveKindFromMount(QString::fromLatin1(info.fileSystemType()), QString::fromLocal8Bit(info.device()));
}

QString DriveRoot(const QComboBox* combo, int index) {
  // FillDriveCombo stores the mount root as item data. Items without it fall back to the first
  // character of the text plus ":/", and an empty text gives empty.
  const QString root = combo->itemData(index, Qt::UserRole).toString();
  if (!root.isEmpty()) return root;
  const QString text = combo->itemText(index);
  return text.isEmpty() ? QString() : text.left(1) + QStringLiteral(":/");
}

void FillDriveCombo(QComboBox* combo) {
  combo->clear();
  QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
  // Volumes are sorted by root path so the list order is stable.
  std::sort(volumes.begin(), volumes.end(),
            [](const QStorageInfo& a, const QStorageInfo& b) { return a.rootPath() < b.rootPath(); });
  for (const QStorageInfo& v : volumes) {
    if (!v.isValid()) continue;
    QString text = v.rootPath();
    // The volume label, when there is one, is shown in brackets, while the root path stays in the
    // item data.
    if (!v.name().isEmpty()) text += QStringLiteral(" [") + v.name() + u']';
    combo->addItem(text, v.rootPath());
  }
}

void RemoveCdAndNetworkDrives(QComboBox* combo) {
  // The scan starts again after each removal, so indexes are never used after the items have
  // shifted.
  for (bool removed = true; removed;) {
    removed = false;
    for (int i = 0; i < combo->count(); ++i) {
      const DriveKind kind = DriveKindOf(DriveRoot(combo, i));
      if (kind == DriveKind::CdRom || kind == DriveKind::Network) {
        combo->removeItem(i);
        removed = true;
        break;
      }
    }
  }
  combo->update();
  // After removal the first remaining drive is selected.
  if (combo->count() > 0) combo->setCurrentIndex(0);
}

void CollectCdDriveLetters(QComboBox* combo) {
  // Both globals are rebuilt on every call, so drives that are gone disappear from them.
  CdDriveLetters.clear();
  CdDriveRoots.clear();
  for (int i = 0; i < combo->count(); ++i) {
    const QString root = DriveRoot(combo, i);
    if (DriveKindOf(root) != DriveKind::CdRom) continue;
    const QString text = combo->itemText(i);
    // The first character of the item text is taken, whatever that text is.
    if (!text.isEmpty()) CdDriveLetters += text.at(0);
    CdDriveRoots << root;
  }
}

namespace {

// The program and its arguments; a command line that names an existing file is that file
// alone, so a path with blanks needs no quotes.
QStringList SplitCommandLine(const QString& commandLine) {
  // A command line that is an existing file is never split, even when its path contains blanks.
  if (QFileInfo(commandLine).isFile()) return {commandLine};
  return QProcess::splitCommand(commandLine);
}

}  // namespace

void RunProgram(const QString& commandLine, bool wait) {
  QStringList args = SplitCommandLine(commandLine);
  bool started = false;
  if (!args.isEmpty()) {
    const QString program = args.takeFirst();
    if (wait) {
      QProcess p;
      p.start(program, args);
      // Waiting has no time limit and handles no events, so the caller is blocked until the
      // program ends.
      started = p.waitForStarted(-1);
      if (started) p.waitForFinished(-1);
    } else {
      started = QProcess::startDetached(program, args);
    }
  }
  // An empty command line or a failed start shows an error; the program's exit code is not
  // checked.
  if (!started) platform::ui::ShowError(QStringLiteral("Nem sikerült futtatni: ") + commandLine, QStringLiteral("Hiba!"));
}

bool RunAndWait(const QString& programPath, const QString& parameters) {
  QProcess p;
  // The program runs in its own folder, and its output is discarded.
  p.setWorkingDirectory(QFileInfo(programPath).absolutePath());
  p.setStandardOutputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  p.start(programPath, QProcess::splitCommand(parameters));
  if (!p.waitForStarted(-1)) return false;
  // Events are handled in 10 ms slices while waiting, so the user interface keeps redrawing.
  while (p.state() != QProcess::NotRunning) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    p.waitForFinished(10);
  }
  // True whenever the program started, whatever its exit code.
  return true;
}

void WaitMs(int milliseconds) {
  if (milliseconds <= 0) return;
  // Without an application object there is no event loop, so the thread just sleeps.
  if (!QCoreApplication::instance()) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
    return;
  }
  QEventLoop loop;
  // A local event loop ended by a precise timer waits while events keep being handled.
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace merkunit
