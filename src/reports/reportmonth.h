#pragma once
// The month a monthly insurer report covers and the practice codes its files carry: every
// writer of the monthly files takes these as arguments, read once when the run starts, so all
// files of one run name the same month and the same practice.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "patients/lists/fulltajreport.h"

namespace reportmonth {

// Year, month, its two-digit text and its first, last and following first day.
using Period = fulltajreport::Period;
using fulltajreport::MakePeriod;
using fulltajreport::PreviousMonth;

// The practice record's values the files and cover sheets carry.
struct Practice {
  QString countyCode;        // MEGYEKOD
  QString serviceCode;       // the last 4 characters of SZOLGKOD
  QString providerCode;      // the whole SZOLGKOD
  QString operatorCode;      // Mukodkod
  QString operatorAddress;   // Mukodtetocim
  QString operatorName;      // MukodtetoNev, blank-padded and cut to 50
  QString doctorName;        // Orvosnev, blank-padded and cut to 30
  QString doctorStamp;       // OrvosPecset
  QDate substituteDate;      // HelyettDatum; null when the practice has no substitute
};
// The first practice row; an empty record when there is none. Throws platform::sql::SqlError.
Practice ReadPractice(const QSqlDatabase& db);

// The 4th character of the year's text: the last digit of a four-digit year.
QString YearDigit(const Period& period);
// county + service code + "." + year digit + the month's two digits: the tail every monthly
// file name but the international one shares. Parts from the practice record cannot make the
// name reach outside its folder.
QString NameTail(const Practice& practice, const Period& period);
// The program folder's "jelentes" folder, with a trailing '/'.
QString ReportFolder();

// How a monthly file names a stored value it refuses (records::FixedRecord::Fitted): the field
// and the journal number of the visit it belongs to, so that the row can be found and mended.
QString FieldOfVisit(const char* field, const QString& naploszam);

}  // namespace reportmonth
