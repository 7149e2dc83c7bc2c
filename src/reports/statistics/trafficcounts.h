#pragma once
// A year's patient traffic for the yearly statistics: children's visits by kind of activity,
// adults' visits by place, and both groups' referrals by destination. A child is a patient at
// most 6574 days old on the day of the visit or referral.
#include <QSqlDatabase>
#include <QString>

namespace trafficcounts {

inline constexpr int kChildDays = 6574;

struct Referrals {
  int inpatient = 0;     // Korhazutalt: to an institution that admits the patient
  int diagnostics = 0;   // Szakrenddg: EKG, X-ray, laboratory
  int other = 0;         // Szakrendegyeb
};

struct Children {
  int surgery = 0;       // Rend
  int counselling = 0;   // Tanacs
  int home = 0;          // Hivas
  int preventive = 0;    // Eglat: healthy children
  int atRisk = 0;        // Veszlat
  Referrals referrals;
  int Total() const { return surgery + counselling + home + preventive + atRisk; }
};

struct Adults {
  int surgery = 0;       // Rend2
  int home = 0;          // Hivas2
  Referrals referrals;
  int Total() const { return surgery + home; }
};

struct Counts {
  Children children;
  Adults adults;
};

enum class ReferralKind { Inpatient, Diagnostics, Other };
// Laboratory and imaging reasons ("1", "2") are diagnostics whatever the institution; otherwise
// an institution code with "1" in its fifth place admits the patient.
ReferralKind KindOfReferral(const QString& tovOk, const QString& tovIr);

// The counts of the year. A child's visit counts once, under the activity code of its first
// diagnosis, and only when it has one; every adult visit counts. Throws platform::sql::SqlError.
Counts Count(const QSqlDatabase& db, int year);

}  // namespace trafficcounts
