/*
 * Turns Header and Patient values into BK_100FA and BK_1011 records, appending fields in layout
 * order. Width-checked fields throw FieldWidthError, so no record with shifted fields is produced.
 */
#include "core/records/registerchange.h"

#include "core/routines/dates.h"

namespace records::registerchange {

FixedRecord HeaderRecord(const Header& h) {
  FixedRecord r(kHeaderTag);
  r.Stored(h.operatorCode)
      .Stored(h.countyCode, 2, QStringLiteral("megyekód"))
      .Stored(QStringLiteral("009"))
      .Stored(h.serviceCode, 4, QStringLiteral("szolgálati kód"))
      .Date(h.lastDay);
  // Both branches add 18 bytes: "99999", a five-digit stamp and an eight-digit date, or the stamp
  // followed by 13 blanks.
  if (h.substitute)
    r.Stored(QStringLiteral("99999"))
        .Stored(h.doctorStamp, 5, QStringLiteral("orvosi pecsétszám"))
        .Date(h.substitutionDate);
  else
    r.Stored(h.doctorStamp, 5, QStringLiteral("orvosi pecsétszám")).Blanks(5 + 8);
  r.Zero(h.changes, 5).Zero(h.registered, 5).Zero(h.enrolled, 5).Zero(h.departed, 5).Stored(QStringLiteral("00000"));
  // The visit block is 30 bytes either way: six five-digit fields, or 30 blanks.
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
  // A field of the wrong width names the patient, so the register can be put right.
  const QString who = QStringLiteral(" (%1)").arg(p.name);
  r.Stored(p.taj, 9, QStringLiteral("TAJ szám") + who)
      .Zero(p.karton, 5)
      .Date(p.birthDate)
      .Padded(p.name, 30)
      .Date(p.enrolled);
  // Uses the same missing-date test as FixedRecord::Date, so a blank departure date always pairs
  // with the "0000000000" counters.
  const bool stillRegistered = !p.departed.isValid() || p.departed == merkunit::kZeroDate;
  if (stillRegistered)
    r.Blanks(8).Stored(p.reason).Stored(QStringLiteral("0000000000"));
  else
    r.Date(p.departed).Stored(p.reason).Blanks(10);
  r.Stored(p.sex, 1, QStringLiteral("beteg neme") + who);
  return r;
}

}  // namespace records::registerchange
