#pragma once
// The table orszi and what the referral reads of the patient: the prefill of a new referral,
// the sick-pay cases of the last two years, saving (a new row or the continued one) and the
// patient's earlier referrals.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <optional>
#include <vector>

#include "certificates/expert/expertreferral.h"

namespace expertstore {

// What the referral shows of the beteg row.
struct PatientRow {
  QString szulnev, szulhely, anyalanyn, taj;
  QDate szuldatum;
  int nem = 0;  // 1 male, 2 female
};
// Empty values when there is no such row.
PatientRow ReadPatient(const QSqlDatabase& adat, int betegId);

// The birth name is the previous name of a man and the maiden name of a woman; any other sex
// leaves both empty.
struct BirthNames {
  QString elozoNev, leanyNev;
};
BirthNames BirthNamesFor(const PatientRow& patient);

// The patient's sick-pay cases that started less than 730 days before the server's today (or
// later), the latest four by start, oldest first. Deleted cases ("t" or "T") are left out. The
// diagnosis name is "-" for a code the BNO table lacks.
std::vector<expertreferral::SickPayRow> RecentSickPay(const QSqlDatabase& adat, int betegId);

// Saves the referral for the patient with `today` and the stamp: into row `continuedId` when
// it is not 0 and still exists, else as a new row. Dates left empty are not written, so a
// continued row keeps them. `before` is the referral as this workstation read or last saved it:
// a continued row then gets only the fields typed differently from it, so that two
// workstations continuing one referral keep each other's changes; when another workstation
// changed one of those same fields meanwhile, nothing is written (platform::sql::WriteConflict).
// Returns the row's IDorszi.
// Throws platform::sql::SqlError; nothing is written then.
int Save(const QSqlDatabase& adat, const expertreferral::Referral& referral, int betegId, int continuedId,
         const QDate& today, const QString& stamp, const expertreferral::Referral* before = nullptr);

// IDorszi and Datum of the patient's referrals, oldest first.
QSqlQuery EarlierReferrals(const QSqlDatabase& adat, int betegId);
// A stored referral; nullopt when the row is gone.
std::optional<expertreferral::Referral> ReadReferral(const QSqlDatabase& adat, int idOrszi);

}  // namespace expertstore
