#include "patients/currentpatient.h"

#include <QSqlQuery>

#include "core/merkunit.h"
#include "patients/betegvalmodel.h"
#include "platform/sql/sql.h"

namespace currentpatient {

Values Save() {
  using namespace merkunit;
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
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT betegID, NEV, SZULDATUM, TAJ, Irszam, CIM, NEM, AMB FROM beteg WHERE betegID=?"),
      {betegId});
  if (!q.next()) return false;
  betegvaldlg::BetegRow r;
  r.betegId = q.value(0).toInt();
  r.nev = q.value(1).toString();
  r.szuldatum = q.value(2).toDate();
  r.taj = q.value(3).toString();
  r.irszam = q.value(4).toString();
  r.cim = q.value(5).toString();
  r.nem = q.value(6).toString().trimmed().toInt();
  r.amb = q.value(7).toString();
  betegvaldlg::SetCurrentPatient(r);
  return true;
}

void Clear() {
  merkunit::CurrentPatientId = 0;
  merkunit::CurrentPatientName.clear();
}

}  // namespace currentpatient
