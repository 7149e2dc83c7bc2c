/*
 * Puts the header's warnings into date arithmetic with no database access, so each rule takes
 * today as a parameter. Ages come in two forms: fractional years of 365.25 days for thresholds,
 * and whole passed birthdays for the master card's interval. Missing dates are replaced by
 * merkunit::kZeroDate, so a missing record behaves like a very old one.
 */
#include "patients/visit/visitmarkers.h"

#include <QLocale>

#include "core/merkroutines.h"

namespace visitmarkers {
namespace {

// An invalid date counts from merkunit::kZeroDate, so "never" always looks long overdue.
QDate OrZero(const QDate& d) { return d.isValid() ? d : merkunit::kZeroDate; }

// This year's birthday; 29 February counts as 28 February.
QDate BirthdayIn(const QDate& birth, int year) {
  int day = birth.day();
  // QDate would be invalid for 29 February in a non-leap year, so the day is moved to the 28th in
  // every year.
  if (birth.month() == 2 && day == 29) day = 28;
  return QDate(year, birth.month(), day);
}

}  // namespace

// Fractional years, for example 7305 days give 20.0.
double AgeYears(const QDate& birth, const QDate& today) { return birth.daysTo(today) / 365.25; }

int WholeYears(const QDate& birth, const QDate& today) {
  int years = today.year() - birth.year();
  // Subtracts one while this year's birthday is still ahead.
  if (today < BirthdayIn(birth, today.year())) --years;
  return years;
}

bool ScreeningDue(const QDate& birth, const QDate& lastScreening, const QDate& today) {
  const double age = AgeYears(birth, today);
  // Nobody aged 19 or younger, counted in 365.25-day years, is ever due.
  if (age <= 19) return false;
  const double since = OrZero(lastScreening).daysTo(today) / 365.25;
  return since >= 2 || (age > 65 && since >= 1);
}

bool MasterCardDue(const QDate& birth, const QDate& lastCard, bool ambulant, const QDate& today) {
  // 1460 days are about four years, so young children and ambulant patients never get the marker.
  if (ambulant || birth.daysTo(today) < 1460) return false;
  const QDate last = OrZero(lastCard);
  const int years = WholeYears(birth, today);
  // The card interval in whole years is 1 up to age 14, 3 from 15 to 34, and 2 from 35 on.
  const int k = years <= 14 ? 1 : years <= 34 ? 3 : 2;
  const QDate b = BirthdayIn(birth, today.year());
  const QDate n = BirthdayIn(birth, today.year() + 1);
  // Overdue in any case when the last card is older than k years plus half a year before this
  // year's birthday.
  if (last < b.addDays(-k * 365 - 182)) return true;
  // A birthday counts as near from 120 days after it to 180 days before it.
  auto near = [&today](const QDate& d) {
    const qint64 ahead = today.daysTo(d);
    return ahead < 180 && ahead > -120;
  };
  // Near a birthday, the limit tightens by a year. For k=3 it is 912 days before the birthday, so
  // a card 900 days before it is not due, but one 1000 days before it is.
  if (near(b) && last < b.addDays(-(k - 1) * 365 - 182)) return true;
  if (near(n) && last < n.addDays(-(k - 1) * 365 - 182)) return true;
  return false;
}

int FirstOpenSickPay(const std::vector<SickPayCase>& cases, const QDate& today) {
  for (int i = 0; i < int(cases.size()); ++i) {
    const SickPayCase& c = cases[i];
    // A case whose end date has passed, the end day included, is closed.
    if (c.end.isValid() && today >= c.end) continue;
    // A flag of "t" in either case closes a case whatever its dates.
    if (c.flag.compare(QStringLiteral("t"), Qt::CaseInsensitive) == 0) continue;
    return i;
  }
  return -1;
}

bool LicenceExpired(const QDate& validUntil, const QDate& today) {
  // An empty or zero date never counts as expired.
  return validUntil.isValid() && validUntil > merkunit::kZeroDate && today >= validUntil;
}

QString WeightText(double weight, const QDate& recorded, const QDate& birth) {
  QLocale locale;  // the workstation's decimal separator, no digit grouping
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  // Shortest form: 3.5 prints as "3.5" with the local separator, not "3.500".
  const QString number = locale.toString(weight, 'f', QLocale::FloatingPointShortest);
  // The unit follows the baby's age at recording, not today's age.
  return number + (birth.daysTo(recorded) >= 350 ? QStringLiteral(" kg") : QStringLiteral(" g"));
}

bool EligibilityCorrectionDue(const QDate& birth, int placeIndex, const QDate& checkedOn, const QDate& today) {
  // placeIndex 0 is the surgery. Only a check made today is cleared.
  return AgeYears(birth, today) < 14 && placeIndex != 0 && checkedOn == today;
}

}  // namespace visitmarkers
