/*
 * Saves and restores the eight current-patient globals of merkunit, reloads them from a patient's
 * row, or clears them. Save and Restore copy field by field, so a Keep object can bracket any work
 * that changes them.
 */
#include "patients/currentpatient.h"

#include <QSqlQuery>

#include "core/merkunit.h"
#include "patients/picker/betegvalmodel.h"
#include "platform/sql/sql.h"

namespace currentpatient {

Values Save() {
  using namespace merkunit;
  // The brace order must follow the field order of Values, because the struct is
  // aggregate-initialised.
  return {CurrentPatientId,      CurrentPatientName, CurrentPatientBirthDate, CurrentPatientTaj,
          CurrentPatientAddress, CurrentPatientSex,  CurrentPatientAmbulant,  CurrentPatientEligibility};
}

void Restore(const Values& v) {
  using namespace merkunit;
  CurrentPatientId = v.id;
  CurrentPatientName = v.name;
  CurrentPatientBirthDate = v.birthDate;
  CurrentPatientTaj = v.taj;
  CurrentPatientAddress = v.address;
  CurrentPatientSex = v.sex;
  CurrentPatientAmbulant = v.ambulant;
  CurrentPatientEligibility = v.eligibility;
}

bool LoadFromRow(const QSqlDatabase& db, int betegId) {
  const std::optional<betegvaldlg::BetegRow> row = betegvaldlg::LoadPickerRow(db, betegId);
  // On a missing row this returns before SetCurrentPatient, so the globals stay untouched.
  if (!row) return false;
  betegvaldlg::SetCurrentPatient(*row);
  return true;
}

// Only the id and the name are reset; the other current-patient values keep their last contents.
void Clear() {
  merkunit::CurrentPatientId = 0;
  merkunit::CurrentPatientName.clear();
}

}  // namespace currentpatient
