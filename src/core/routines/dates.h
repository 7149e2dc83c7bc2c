#pragma once
// The program's own date texts ("yyyy.mm.dd") and their parsing.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <stdexcept>

namespace merkunit {

// Raised by ParseDateHu on a text that is not a date.
class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString Message() const { return QString::fromStdString(what()); }
};

// The zero date of day-count date arithmetic (day 0); a null QDate stands for it in DateDigits and
// FormatDateHu, as a never-set date printed that way there.
inline const QDate kZeroDate{1899, 12, 30};
// The date, or the zero date for a null one.
inline QDate OrZero(const QDate& d) { return d.isValid() ? d : kZeroDate; }

// "yyyy.mm.dd".
QString FormatDateHu(const QDate& date);
// A date as a form shows it: "yyyy.mm.dd", nothing for a missing date (NULL in the database, a
// null QDate or the zero date), where FormatDateHu prints the zero date.
QString DisplayDateHu(const QDate& date);
QString FormatDateHu(const QDateTime& dateTime);  // the time part is ignored
// "yyyy.mm.dd HH:MM"; only the date at exactly midnight.
QString FormatDateTimeHu(const QDateTime& dateTime);
// Year, month and day separated by ".", surrounding blanks allowed; a year of one or two digits
// is taken within 50 years of today, two numbers are month and day of the current year.
bool TryParseDateHu(const QString& text, QDate& date);
// As TryParseDateHu; throws EConvertError on bad text.
QDate ParseDateHu(const QString& text);
// "yyyymmdd" through ZeroPad.
QString DateDigits(const QDate& date);

// ISO 8601 week number (1 to 53): weeks start on Monday and week 1 holds the year's first
// Thursday, so early January may belong to the previous year's last week and late December to
// the next year's first. 0 for a day that does not exist.
int IsoWeekNumber(int year, int month, int day);
int IsoWeekNumber(const QDate& date);

}  // namespace merkunit
