#pragma once
// The insurance-status checks: the log of a month, the clipboard line of one check, and which
// patients still need a check. Widget-free.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace checklog {

struct Check {
  QDate datum;
  QString taj;
  QString trankod;
};

// The checks made in the month, in the order they were logged.
std::vector<Check> ReadMonth(const QSqlDatabase& adat, int year, int month);

// "TAJ: 123456788  Kód: ABC": what a double click puts on the clipboard.
QString ClipboardLine(const Check& check);

// The month before the one of `today` (January gives December of the year before), as its
// first day.
QDate PreviousMonth(const QDate& today);

// Whether a patient still needs an insurance-status check: everybody from the 14th birthday
// (birth + 168 months) on; a younger child unless the last result is "Z" or "I". A patient
// without birth date is checked.
bool NeedsCheck(const QDate& birthDate, const QString& lastResult, const QDate& today);

}  // namespace checklog
