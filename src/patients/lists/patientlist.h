#pragma once
// The patient list without its windows: the criteria, the query and the criteria text they
// make, the rows, the printout frxBeteglista and its CSV file.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "platform/report/prepared.h"

namespace patientlist {

enum class Kind { Enrolled = 0, Ambulant = 1, Both = 2 };  // "Praxisbeli", "Ambuláns", "Mindkettő"

// What the criteria dialog holds. Dates are the fields' texts ("yyyy.mm.dd"), empty when unset.
struct Criteria {
  QString fromDate = {};
  QString toDate = {};
  QString address = {};
  int sexIndex = 0;        // 0 "Mind", 1 male, 2 female
  QString sexText = {};    // the chosen item's text
  Kind kind = Kind::Enrolled;
  bool atRisk = false;     // the at-risk category counts
  int atRiskIndex = 0;     // 0 "nem" ... 14, stored as index + 1
  QString atRiskText = {};
};

// The sex list by practice type: "Mind", then "Férfi", "Nő" or, paediatric, "Fiú", "Lány".
QStringList SexItems(const QString& editionCode);
// The 15 at-risk categories in the order of their stored numbers 1 to 15.
const QStringList& AtRiskItems();

struct ListQuery {
  QString sql;
  QVariantList values;
  QString feltetel;        // the criteria as the printout and the file name show them
};
// Throws merkunit::EConvertError when a given date is not a date.
ListQuery BuildQuery(const Criteria& criteria);

enum class SortKey { Name, BirthDate };

struct Row {
  QString nev;
  QDate szuldatum;
  QString taj;             // "123-456-789"
  QString cim;
  QString amb;
  int veszely = 0;
};
// Whether the criteria find any patient: one row asked for, not the whole list. Throws
// platform::sql::SqlError.
bool Any(const QSqlDatabase& db, const ListQuery& query);
// Throws platform::sql::SqlError.
std::vector<Row> Load(const QSqlDatabase& db, const ListQuery& query, SortKey sort);

// The window's caption for that many rows.
QString WindowCaption(int rows);

// The printout for the list. forExport leaves out the title, summary and page footer and the
// row frames, as the CSV file wants only the table; a print after an export is whole again
// because every call starts from the layout.
platform::report::PreparedReport Prepare(const std::vector<Row>& rows, const QString& feltetel, bool forExport);

// "Beteglista-" + criteria + ".csv", with the characters a file name cannot hold (":" of
// "lakcím: ", "/" of an address, ...) replaced by "_".
QString CsvFileName(const QString& feltetel);
// The program folder + "jelentes/" + name.
QString CsvPath(const QString& feltetel);
// Writes the CSV (";", Windows-1250), replacing an older file. False when it cannot be written.
bool ExportCsv(const std::vector<Row>& rows, const QString& feltetel, const QString& path);

inline const char* const kBadDate = "Nem megfelelő dátum formátum!";
inline const char* const kNoRows = "A megadott feltételeknek megfelelő beteg nincs.";

}  // namespace patientlist
