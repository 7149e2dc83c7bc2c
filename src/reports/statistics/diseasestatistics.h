#pragma once
// The annual statement of the registered patients' diseases: the care programmes open at the
// end of a year, counted by disease group, age band and sex into the count columns of the
// master tables evesjel2 (adults) and evesjel (children), and their printout.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "platform/report/prepared.h"

namespace diseasestatistics {

enum class AgeGroup { Children, Adults };

// The table of the group ("evesjel" or "evesjel2").
QString Table(AgeGroup group);
// The count columns in print order: each band's male and female column, the two sums last.
QStringList CountColumns(AgeGroup group);
// The band an age in calendar years falls into (an index into the group's bands), or -1 when
// the group counts no one of that age.
int BandOfAge(AgeGroup group, int age);

// A care programme open on December 31 of the year.
struct Programme {
  QString bno;
  int birthYear = 0;
  bool male = false;  // beteg.NEM "1"
};

// One disease group with its counts.
struct Row {
  QString betegseg, bno1, bno2, bno3, bno4;
  QVariantList key;            // the group columns as stored, which find the row again
  std::vector<int> male, female;  // one per band
  int TotalMale() const;
  int TotalFemale() const;
};

// Whether a code lies in from..to, compared character by character (letter case counts); an
// empty `to` stands for `from` alone, an empty `from` matches nothing.
bool InRange(const QString& code, const QString& from, const QString& to);

// The counts of the rows (their group columns set) from the open programmes. A programme counts
// once for each range of each row its code lies in, by the patient's age in calendar years.
void Count(std::vector<Row>& rows, const std::vector<Programme>& open, AgeGroup group, int year);

// The care programmes open at the end of the year (started by December 31 and not ended by
// then) of patients with a known birth date whose age falls into the group's bands. A programme
// whose patient is missing from the register is not counted. Throws platform::sql::SqlError.
std::vector<Programme> OpenProgrammes(const QSqlDatabase& adat, AgeGroup group, int year);

// Counts the year and rewrites the group's count columns in one transaction on `torzs`: the
// table's rows are locked first, so a second workstation counting at the same time waits and
// then writes a whole run of its own. Returns the rows as written, in the table's order.
// Throws platform::sql::SqlError, leaving the table as it was.
std::vector<Row> Recount(const QSqlDatabase& adat, const QSqlDatabase& torzs, AgeGroup group, int year);

// The printed statement of the rows (frxBetstat2 for adults, frxBetstatGy for children).
platform::report::PreparedReport PrepareReport(const std::vector<Row>& rows, AgeGroup group, int year);

}  // namespace diseasestatistics
