#pragma once
// The practice-wide prescription list without its windows: the condition a drug name and a
// period make, the number of patients and packages it finds, its rows, the printout
// frxIrtgylista and its CSV file in "jelentes". A listing is one value that the result window,
// its printout and its file take.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <functional>

#include "medication/gyogyadat.h"
#include "platform/report/prepared.h"

namespace irtgyszlista {

using gyogyadat_sql::BoundSql;

// What the query dialog asks for. Dates are the fields' texts ("yyyy.mm.dd"), empty when unset.
struct Request {
  QString drugName;  // as typed
  QString fromText;
  QString toText;
  bool perPatient = false;  // "Listázás betegenként összesítve"
};

// The fields of recept the condition reads, bound: the name by prefix (the first 50 characters,
// upper-cased and trimmed, matched literally) and the dates as dates. Throws
// merkunit::EConvertError when a given date is not one.
struct Condition {
  BoundSql filter;   // "recept.GYSZNEV like ? and ..."
  QString feltetel;  // the condition as the printout and the window show it
};
Condition BuildCondition(const Request& request);

struct Row {
  QDate rpdatuma;  // null in the per-patient list
  QString betegnev;
  QDate betegszul;
  QString betegtaj;  // "123-456-789"
  int osszmenny = 0;
  QString ttt;       // the per-patient list only
};

// The patients and packages the condition finds (NULL patients count as one, as a group).
int CountPatients(const QSqlDatabase& adat, const BoundSql& filter);
int SumPackages(const QSqlDatabase& adat, const BoundSql& filter);
// The rows with their patients: one per prescription in date and name order, or one per
// patient and product code with the packages summed, in name order.
QVector<Row> ReadRows(const QSqlDatabase& adat, const BoundSql& filter, bool perPatient);

// A TAJ as three groups of three characters joined by "-"; empty stays empty.
QString DashedTaj(const QString& taj);

// ---- A listing ---------------------------------------------------------------------------------

struct Listing {
  QString drugName;   // the drug field's text
  QString condition;  // feltetel
  bool perPatient = false;
  int patientCount = 0;
  int packageTotal = 0;
  QVector<Row> rows;
};

// Runs the listing. Throws merkunit::EConvertError for a bad date and platform::sql::SqlError.
Listing RunListing(const QSqlDatabase& adat, const Request& request);

// ---- Printout and file -------------------------------------------------------------------------

// The printout of a listing (forExport: the file's form, only the column titles and the rows).
platform::report::PreparedReport Prepare(const Listing& listing, bool forExport);

// The program folder + "jelentes/irtgyogyszerek_" + yyyy.mm.dd + ".csv".
QString CsvPath(const QDate& today);
// Writes a listing as CSV (";", Windows-1250), replacing a file of that day; false when it
// cannot be written.
bool ExportCsv(const Listing& listing, const QString& path);

bool OpenWithAssociatedProgram(const QString& path);

// ---- Texts ---------------------------------------------------------------------------------------

inline const QString kNoDrug = QStringLiteral("Nincs megadva gyógyszer!");
inline const QString kNoRows = QStringLiteral("A megadott időszakban nem történt ilyen gyógyszerrendelés.");
inline const QString kBadDate = QStringLiteral("Érvénytelen dátum!\rÉrvényes forma: ÉÉÉÉ.HH.NN");
inline const QString kReportTitle = QStringLiteral("A praxisban rendelt gyógyszerek");
inline const QString kExportFailed = QStringLiteral("A fájlt nem sikerült létrehozni:\r");
inline const QString kOpenFailed = QStringLiteral("A fájl elkészült, de megnyitni nem sikerült:\r");

}  // namespace irtgyszlista
