#pragma once
// The full-TAJ report: every patient enrolled at the end of a month, in the insurer's
// register-change layout, written into the "jelentes" folder and optionally copied to a drive.
#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "core/records/fixedrecord.h"

namespace fulltajreport {

// The month of a run.
struct Period {
  int year = 0;
  int month = 0;          // 1 to 12
  QString monthText;      // two digits
  QDate firstDay;
  QDate nextMonthFirstDay;
  QDate monthEnd;
};
Period MakePeriod(int year, int month);
// The month before the one of `today` (the dialog's preset).
Period PreviousMonth(const QDate& today);

// The practice record's codes the file carries.
struct PracticeCodes {
  QString countyCode;    // MEGYEKOD
  QString serviceCode;   // the last 4 characters of SZOLGKOD
  QString operatorCode;  // Mukodkod
  QString doctorStamp;   // Orvospecset
};
// Throws platform::sql::SqlError.
PracticeCodes ReadPracticeCodes(const QSqlDatabase& db);

// "B1" + county + service code + "." + the year's 4th digit + the month's two digits.
QString FileName(const PracticeCodes& codes, const Period& period);
// The program folder + "jelentes/" + name.
QString ReportPath(const QString& fileName);

// The file: the header and one record per patient enrolled at the month's end (not ambulant,
// enrolled on or before it, not departed by it), in the order of the register.
// Throws platform::sql::SqlError.
records::RecordFile BuildReport(const QSqlDatabase& db, const PracticeCodes& codes, const Period& period);

inline const char* const kInsertMedium = "Helyezze az adathordozót a meghajtóba.\r Ha kész, kattintson az Igen-re.";
inline const char* const kInsertCaption = "Teljes TAJ-jelentés lemezen";
inline const char* const kDone = "A jelentés elkészült.\rVegye ki az adathordozót a meghajtóból.";
inline const char* const kDoneCaption = "Jelentés lemezen";
inline const char* const kWriteFailed = "A jelentés fájlt nem sikerült létrehozni:\r";
inline const char* const kCopyFailed = "A jelentést nem sikerült az adathordozóra másolni:\r";

}  // namespace fulltajreport
