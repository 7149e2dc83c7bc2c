#include "core/records/registerchange.h"

#include "core/routines/dates.h"

namespace records::registerchange {

FixedRecord HeaderRecord(const Header& h) {
  FixedRecord r(kHeaderTag);
  r.Stored(h.operatorCode).Stored(h.countyCode).Stored(QStringLiteral("009")).Stored(h.serviceCode).Date(h.lastDay);
  if (h.substitute)
    r.Stored(QStringLiteral("99999")).Stored(h.doctorStamp).Date(h.substitutionDate);
  else
    r.Stored(h.doctorStamp).Blanks(5 + 8);
  r.Zero(h.changes, 5).Zero(h.registered, 5).Zero(h.enrolled, 5).Zero(h.departed, 5).Stored(QStringLiteral("00000"));
  if (h.visits) {
    r.Zero(h.visits->surgeryPatients, 5).Zero(h.visits->surgeryVisits, 5);
    r.Zero(h.visits->homePatients, 5).Zero(h.visits->homeVisits, 5);
    r.Stored(QStringLiteral("00000")).Stored(QStringLiteral("00000"));
  } else {
    r.Blanks(30);
  }
  return r;
}

FixedRecord PatientRecord(const Patient& p) {
  FixedRecord r(kPatientTag);
  r.Stored(p.taj).Zero(p.karton, 5).Date(p.birthDate).Padded(p.name, 30).Date(p.enrolled);
  const bool stillRegistered = !p.departed.isValid() || p.departed == merkunit::kZeroDate;
  if (stillRegistered)
    r.Blanks(8).Stored(p.reason).Stored(QStringLiteral("0000000000"));
  else
    r.Date(p.departed).Stored(p.reason).Blanks(10);
  r.Stored(p.sex);
  return r;
}

}  // namespace records::registerchange
