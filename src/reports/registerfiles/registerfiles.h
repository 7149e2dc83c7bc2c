#pragma once
// Three of the monthly files for the health-insurance fund: the register change (patients who
// enrolled or left in the month, with the practice's head counts), the ambulant visits, and
// the visits under a European card settled between insurers. Read the practice database only.
#include <QSqlDatabase>
#include <QString>

#include "core/records/fixedrecord.h"
#include "reports/reportmonth.h"

namespace registerfiles {

// "B0" + the month's name tail.
QString RegisterChangeName(const reportmonth::Practice& practice, const reportmonth::Period& period);
// "A0" + the month's name tail.
QString AmbulantName(const reportmonth::Practice& practice, const reportmonth::Period& period);
// "TET" + the last 4 characters of the operator code + ".INT".
QString InternationalName(const reportmonth::Practice& practice);

struct RegisterChange {
  records::RecordFile file;
  int enrolled = 0;  // the month's enrolments and departures, for the cover sheet
  int departed = 0;
};
// Throws platform::sql::SqlError, and records::FieldWidthError for a record that cannot keep its
// layout (a TAJ of the wrong length names the patient).
RegisterChange BuildRegisterChange(const QSqlDatabase& db, const reportmonth::Practice& practice,
                                   const reportmonth::Period& period);
records::RecordFile BuildAmbulant(const QSqlDatabase& db, const reportmonth::Practice& practice,
                                  const reportmonth::Period& period);
records::RecordFile BuildInternational(const QSqlDatabase& db, const reportmonth::Practice& practice,
                                       const reportmonth::Period& period);

// A file written into the "jelentes" folder; `written` false when it could not be written
// whole (then no partial file is left under its name).
struct Written {
  QString fileName;
  QString path;
  bool written = false;
  int enrolled = 0;
  int departed = 0;
};
Written Valtozasjelentes2(const QSqlDatabase& db, const reportmonth::Practice& practice,
                          const reportmonth::Period& period);
Written Ambjelentes(const QSqlDatabase& db, const reportmonth::Practice& practice, const reportmonth::Period& period);
Written Nemzetkozi(const QSqlDatabase& db, const reportmonth::Practice& practice, const reportmonth::Period& period);

}  // namespace registerfiles
