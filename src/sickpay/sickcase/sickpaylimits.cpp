#include "sickpay/sickcase/sickpaylimits.h"

#include <algorithm>

#include "core/routines/dates.h"

namespace sickpaylimits {

std::optional<LimitRow> LimitOf(const std::vector<LimitRow>& rows, const QString& code) {
  std::optional<LimitRow> found;
  // Longest first, so that a shorter prefix with a row of its own overrides a longer one.
  for (int n = 5; n >= 3; --n) {
    const QString prefix = code.left(n);
    for (const LimitRow& row : rows)
      if (row.bno == prefix) {
        found = row;
        break;
      }
  }
  return found;
}

QString LimitText(const std::optional<LimitRow>& row) {
  return row ? QStringLiteral("Limit: %1").arg(row->limit) : QString();
}

QString PictureName(const LimitRow& row) { return QStringLiteral("T") + row.kep; }

namespace {

// The birthday in the given year: 29 February falls on 28 February in a year without it. Each
// year is taken on its own, so a leap year keeps the day even next to a year that lacks it.
QDate BirthdayIn(const QDate& birth, int year) {
  const QDate day(year, birth.month(), birth.day());
  return day.isValid() ? day : QDate(year, 2, 28);
}

}  // namespace

Birthdays AroundToday(const QDate& birth, const QDate& today) {
  const int lastYear = today >= BirthdayIn(birth, today.year()) ? today.year() : today.year() - 1;
  Birthdays b;
  b.last = BirthdayIn(birth, lastYear);
  b.next = BirthdayIn(birth, lastYear + 1);
  b.age = lastYear - birth.year();
  return b;
}

int DaysUsed(const std::vector<CaseSpan>& cases, const Birthdays& birthdays, const QDate& today) {
  qint64 days = 0;
  for (const CaseSpan& c : cases) {
    const QDate end = c.end.isValid() ? c.end : today;
    const bool sinceBirthday = c.start >= birthdays.last && c.start < birthdays.next;
    const bool acrossBirthday = c.start < birthdays.last && end > birthdays.last;
    if (!sinceBirthday && !acrossBirthday) continue;
    days += std::max(c.start, birthdays.last).daysTo(end);
  }
  return int(days);
}

QString AllowanceText(int age, int used, int daysToNext) {
  auto left = [&](int allowance) { return QString::number(std::max(0, std::min(allowance - used, daysToNext))); };
  auto withSingleParent = [&](int allowance) {
    return left(allowance) + QStringLiteral(" nap, egyedülálló szülőnek ") + left(2 * allowance);
  };
  if (age == 0) return QString::number(daysToNext);
  if (age == 1 || age == 2) return left(kAllowanceUnder3);
  if (age >= 3 && age <= 5) return withSingleParent(kAllowanceUnder6);
  if (age >= 6 && age <= 11) return withSingleParent(kAllowanceUnder12);
  return {};
}

QString StatusText(const QDate& birth, const QDate& today, const std::vector<CaseSpan>& cases) {
  if (!birth.isValid()) return {};
  const Birthdays b = AroundToday(birth, today);
  const QString days = AllowanceText(b.age, DaysUsed(cases, b, today), int(today.daysTo(b.next)));
  if (days.isEmpty()) return {};
  return QStringLiteral("A beteg következő születésnapjáig (") + merkunit::FormatDateHu(b.next) +
         QStringLiteral(") igénybe vehető GYÁP:  ") + days + QStringLiteral(" nap");
}

}  // namespace sickpaylimits
