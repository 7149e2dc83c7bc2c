#pragma once
// The free (publicly funded) vaccinations of a period for one product: the detailed list and
// its CSV file, and the usage statements by indication and age group (influenza) or by
// indication and dose (Vaxigrip Junior).
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

#include "platform/report/prepared.h"

namespace freevaccinations {

enum class Summary { None, AgeGroups, Doses };

struct Product {
  const char* label;
  const char* pattern;   // the list takes every product name starting so (any case)
  const char* title;
  const char* csvFile;
  Summary summary;
  const char* summaryProduct;  // the age-group statement counts this exact name (any case)
};

inline constexpr int kProductCount = 5;
const Product& ProductAt(int item);

struct ListRow {
  QDate datum;
  QString nev;
  QDate szuldatum;
  QString taj;  // in groups of three joined by "-"
  QString cim;
  QString gyariszam;
};

std::vector<ListRow> ReadList(const QSqlDatabase& adat, int item, const QDate& from, const QDate& to);

// The list's rows as the grid shows them and the printout prints them (dates as "yyyy.MM.dd"):
// "datum", "nev", "szuldatum", "taj", "cim", "gyariszam".
QVector<QSqlRecord> ListRecords(const std::vector<ListRow>& rows);

// "yyyy.MM.dd-yyyy.MM.dd".
QString PeriodText(const QDate& from, const QDate& to);

// FluReport; `withTitle` false for the CSV file, whose first line is then the column headings.
platform::report::PreparedReport PrepareList(const std::vector<ListRow>& rows, int item, const QDate& from,
                                             const QDate& to, bool withTitle);
// The program folder + "jelentes/" + the product's CSV file.
QString CsvPath(int item);
bool ExportList(const std::vector<ListRow>& rows, int item, const QDate& from, const QDate& to, const QString& path);

inline const char* const kTotal = "Összesen";

// One row of a summary; an empty count stays null so the cell shows nothing.
struct SummaryRow {
  QString csoport;
  QString indikacio;
  std::vector<QVariant> counts;  // age groups 65+, 60-64, 19-59, 3-18; or doses 1 and 2
  int sorOsszeg = 0;
};

// A summary's fields: "Csoport", "Indikacio", the counts ("Kor65feletti", "Kor60_64", "Kor19_59",
// "Kor3_18"; or "Oltas1", "Oltas2"), "SorOsszeg".
QStringList SummaryFields(Summary kind);
QVector<QSqlRecord> SummaryRecords(const std::vector<SummaryRow>& rows, Summary kind);

// Every indication of the product with its counts by age at vaccination (under 3 not counted),
// then the "Összesen" row.
std::vector<SummaryRow> AgeGroupSummary(const QSqlDatabase& adat, const QString& product, const QDate& from,
                                        const QDate& to);
// Vaxigrip Junior doses of children aged 6 to 35 months by indication, then "Összesen". Each
// child's doses are met by date, so the earlier one in the period is the first dose.
std::vector<SummaryRow> DoseSummary(const QSqlDatabase& adat, const QDate& from, const QDate& to);

platform::report::PreparedReport PrepareAgeGroupSummary(const std::vector<SummaryRow>& rows, const QDate& from,
                                                        const QDate& to);
platform::report::PreparedReport PrepareDoseSummary(const std::vector<SummaryRow>& rows, const QDate& from,
                                                    const QDate& to);

}  // namespace freevaccinations
