#pragma once
// The insurer's register-change layout: the header "BK_100FA" with the practice's codes and
// head counts, and one "BK_1011 " record per patient. The monthly register-change report and
// the full-TAJ report of the register both write it, each with its own contents.
#include <QDate>
#include <QString>
#include <optional>

#include "core/records/fixedrecord.h"

namespace records::registerchange {

inline const QString kHeaderTag = QStringLiteral("BK_100FA");
inline const QString kPatientTag = QStringLiteral("BK_1011 ");

// Patients and visits at the surgery and at home, for the header's visit block.
struct VisitCounts {
  int surgeryPatients = 0;
  int surgeryVisits = 0;
  int homePatients = 0;
  int homeVisits = 0;
};

struct Header {
  QString operatorCode;  // as stored
  QString countyCode;    // as stored (2)
  QString serviceCode;   // the last 4 characters of the service code, as given (4)
  QDate lastDay;         // the month's last day
  QString doctorStamp;   // as stored (5)
  // A substitute's report: "99999", the stamp, then the substitution date; otherwise the stamp
  // followed by 13 blanks.
  bool substitute = false;
  QDate substitutionDate;
  int changes = 0;       // enrolled + departed in the month
  int registered = 0;    // registered at the month's end
  int enrolled = 0;
  int departed = 0;
  // The monthly report's visit block; a report without one (full TAJ) has 30 blanks there.
  std::optional<VisitCounts> visits;
};

struct Patient {
  QString taj;          // as stored (9)
  int karton = 0;       // last five digits
  QDate birthDate;      // eight blanks when missing
  QString name;         // blank-padded and cut to 30
  QDate enrolled;
  // Missing (null or the zero date): the patient is still registered, the departure date is
  // blank and the two trailing counters read "00000"; otherwise they are blank.
  QDate departed;
  QString reason;       // reason of enrolment or departure, as written
  QString sex;          // as stored ("1" or "2")
  // A field of a fixed width that the stored value does not have (a TAJ of 8 digits) throws
  // FieldWidthError, naming the patient.
};

FixedRecord HeaderRecord(const Header& header);
FixedRecord PatientRecord(const Patient& patient);

}  // namespace records::registerchange
