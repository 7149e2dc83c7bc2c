#include "core/routines/dates.h"

#include "core/merkunit.h"
#include "core/routines/numbers.h"

namespace merkunit {

namespace {

// Digits only (after blanks are trimmed), at most maxDigits of them.
bool ReadNumber(const QString& part, int maxDigits, int& value, int& digits) {
  const QString p = part.trimmed();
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

QString DisplayDateHu(const QDate& date) {
  return date.isValid() && date != kZeroDate ? FormatDateHu(date) : QString();
}

QString FormatDateHu(const QDateTime& dateTime) { return FormatDateHu(dateTime.date()); }

QString FormatDateTimeHu(const QDateTime& dateTime) {
  QString text = FormatDateHu(dateTime.date());
  if (dateTime.time() != QTime(0, 0)) text += u' ' + dateTime.time().toString(ProgramFormatSettings.longTimeFormat);
  return text;
}

bool TryParseDateHu(const QString& text, QDate& date) {
  QString t = text.trimmed();
  if (t.endsWith(ProgramFormatSettings.dateSeparator)) t.chop(1);  // "2013.03.07." as written by hand
  const QStringList parts = t.split(ProgramFormatSettings.dateSeparator);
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
    y += pivot / 100 * 100;
    if (y < pivot) y += 100;
  }
  const QDate result(y, m, d);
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
  return ZeroPad(d.year(), 4) + ZeroPad(d.month(), 2) + ZeroPad(d.day(), 2);
}

namespace {

// A year has a 53rd week when its 1 January is Sunday to Thursday and its 31 December is
// Thursday to Saturday (a Thursday start, or a Wednesday start in a leap year).
bool HasWeek53(int year) {
  const int first = QDate(year, 1, 1).dayOfWeek();   // 1 = Monday ... 7 = Sunday
  const int last = QDate(year, 12, 31).dayOfWeek();
  return (first == 7 || first <= 4) && last >= 4 && last <= 6;
}

}  // namespace

int IsoWeekNumber(int year, int month, int day) {
  if (!QDate::isValid(year, month, day) || year < 1) return 0;
  return IsoWeekNumber(QDate(year, month, day));
}

int IsoWeekNumber(const QDate& date) {
  if (!date.isValid() || date.year() < 1) return 0;
  const QDate jan1(date.year(), 1, 1);
  const int d = static_cast<int>(jan1.daysTo(date));
  // A year whose 1 January is Monday to Thursday counts that day's week as its first.
  const int firstWeekInYear = jan1.dayOfWeek() <= 4 ? 7 : 0;
  const int w = (d + firstWeekInYear - date.dayOfWeek() + 7) / 7;
  if (w == 0) return HasWeek53(date.year() - 1) ? 53 : 52;
  if (w == 53) return HasWeek53(date.year()) ? 53 : 1;
  return w;
}

}  // namespace merkunit
