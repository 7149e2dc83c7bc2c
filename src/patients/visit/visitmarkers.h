#pragma once
// The warning markers of the visit sheet's header as plain rules: screening due, master card due,
// the open sick-pay case, an expired driving-licence fitness, the last weight's unit, and the
// clearing of a stale eligibility result at close.
#include <QDate>
#include <QString>
#include <vector>

namespace visitmarkers {

// Age in years of 365.25 days.
double AgeYears(const QDate& birth, const QDate& today);
// Whole years of age (birthdays passed).
int WholeYears(const QDate& birth, const QDate& today);

// Adult screening due: older than 19 years and not screened for 2 years (1 year above 65).
// An invalid lastScreening means never screened.
bool ScreeningDue(const QDate& birth, const QDate& lastScreening, const QDate& today);

// Master card due (an invalid lastCard means none).
bool MasterCardDue(const QDate& birth, const QDate& lastCard, bool ambulant, const QDate& today);

struct SickPayCase {
  int tnaploszam = 0;
  QDate start;  // TVDATUM
  QDate end;    // TKIDATUM, invalid when empty
  QString bno;  // TDG
  QString flag; // FLAG
};
// Index of the first open case in result order, -1 when none.
int FirstOpenSickPay(const std::vector<SickPayCase>& cases, const QDate& today);

// The driving-licence fitness (JOGSIERV) has expired.
bool LicenceExpired(const QDate& validUntil, const QDate& today);

// A weight with its unit: kilograms from 350 days after the birth, grams before.
QString WeightText(double weight, const QDate& recorded, const QDate& birth);

// A child under 14 seen elsewhere than in the surgery on the day of his eligibility check: the
// check's result is cleared at close.
bool EligibilityCorrectionDue(const QDate& birth, int placeIndex, const QDate& checkedOn, const QDate& today);

}  // namespace visitmarkers
