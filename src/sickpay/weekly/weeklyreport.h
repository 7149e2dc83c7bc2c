#pragma once
// The weekly sick-pay report to the insurer: the week it covers, the file's name, its header and
// 54-character records, and the run that writes the file whole and only then moves every
// reported case on in its reporting state, in one transaction, keeping the lines in tapprint for
// the printout.
#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "core/records/fixedrecord.h"
#include "platform/report/prepared.h"

namespace weeklyreport {

// An ISO week: Monday to Sunday, numbered in the year of its Thursday.
struct Week {
  QDate monday;
  int year = 0;
  int number = 0;
  QDate Sunday() const { return monday.addDays(6); }
};
Week WeekOf(const QDate& day);
// The week before the one of `today`.
Week PreviousWeek(const QDate& today);

// The practice record's values the report carries.
struct Practice {
  QString county;         // MEGYEKOD
  QString service;        // the last four characters of SZOLGKOD
  QString operatorName;   // MukodtetoNev
  QString doctorName;     // ORVOSNEV
  QString stamp;          // Orvospecset
};
// Throws platform::sql::SqlError.
Practice ReadPractice(const QSqlDatabase& adat);

// "K", the disk number, county, service code, ".", the year's last digit and the week's two.
QString FileName(int disk, const Practice& practice, const Week& week);

// What a run did.
struct Result {
  bool written = false;
  QString path;       // the file in the jelentes folder
  int count = 0;      // the header's count
  int records = 0;    // the lines after the header
};
// Writes the week's file into the jelentes folder and, once it is whole on the disk, moves the
// cases on and refills tapprint, all in one transaction; the rows stay locked meanwhile. A file
// that cannot be written leaves every case as it was (written false). `today` is the date of
// writing. Throws records::FieldWidthError, writing nothing and moving no case, for a practice
// code, stamp or case field that does not fit its place in the file.
Result Run(const QSqlDatabase& adat, int disk, const Week& week, const QDate& today);

// frxTPJelRep1 from tapprint: the admissions, deletions and corrections, then the closings.
platform::report::PreparedReport PrepareReport(const QSqlDatabase& adat, const Practice& practice, const Week& week,
                                               const QDate& today);

inline const char* const kCaption = "Táppénzes jelentés";
inline const char* const kInsertMedium = "Helyezze az adathordozót a meghajtóba.\r Ha kész, kattintson az Igen-re.";
inline const char* const kPrintQuestion =
    "A jelentés nyomtatásához tegyen lapokat a nyomtatóba.\r Ha kész, kattintson az Igen-re.";
inline const char* const kPrintCaption = "Táppénzes jelentés nyomtatása";
inline const char* const kDone = "A jelentés elkészült.\rVegye ki az adathordozót a meghajtóból.";
inline const char* const kWriteFailed = "A jelentés fájlt nem sikerült létrehozni, a táppénzek állapota nem változott:\r";
inline const char* const kCopyFailed = "A jelentést nem sikerült az adathordozóra másolni:\r";

}  // namespace weeklyreport
