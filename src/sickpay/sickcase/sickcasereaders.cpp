/*
 * Reads the sick-pay case data through platform::sql::Exec and Scalar with bound values.
 * PatientCasesRead is the base reader: for each case row it builds a caserow::CaseRow and a
 * ReadCopy keyed by ID that holds the ShownCaseColumns values. A later store compares against that
 * copy. PatientCases keeps only the rows. AllowanceCases and LimitRows produce the plain spans and
 * limit rows that sickpaylimits works on. All readers except LimitRows read the patient database;
 * LimitRows reads the master-data one.
 */
#include "sickpay/sickcase/sickcasereaders.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <utility>

#include "platform/sql/sql.h"

namespace sickcasereaders {

using platform::sql::Exec;

std::vector<caserow::CaseRow> PatientCases(const QSqlDatabase& adat, int patientId) {
  std::vector<caserow::CaseRow> rows;
  // Each row is moved out of its ReadCase, and the copy is dropped.
  for (ReadCase& c : PatientCasesRead(adat, patientId)) rows.push_back(std::move(c.row));
  return rows;
}

// Two pairs of columns share a user-facing name, so a conflict on either column of a pair is
// reported under the same label.
std::vector<platform::sql::GuardedColumn> ShownCaseColumns() {
  // The relative's list sits beside the name, and the year goes with the log number.
  return {{QStringLiteral("TNEV"), QStringLiteral("Táppénzes neve")},
          {QStringLiteral("TKIO"), QStringLiteral("Táppénzes neve")},
          {QStringLiteral("TPTAJ"), QStringLiteral("TAJ szám")},
          {QStringLiteral("TVDATUM"), QStringLiteral("Táppénzre vétel")},
          {QStringLiteral("TPJELLEGE"), QStringLiteral("Táppénz jellege")},
          {QStringLiteral("FELVMODJA"), QStringLiteral("Felvétel módja")},
          {QStringLiteral("TDG"), QStringLiteral("Diagnózis")},
          {QStringLiteral("TNAPLOSZAM"), QStringLiteral("Naplószám")},
          {QStringLiteral("Ev"), QStringLiteral("Naplószám")},
          {QStringLiteral("ENAPLOSZAM"), QStringLiteral("Előző naplószám")},
          {QStringLiteral("TKIDATUM"), QStringLiteral("Keresőképes")},
          {QStringLiteral("KIIRMODJA"), QStringLiteral("Kiírás módja")}};
}

std::vector<ReadCase> PatientCasesRead(const QSqlDatabase& adat, int patientId) {
  std::vector<ReadCase> cases;
  // ID breaks ties between cases admitted on the same day, so the order is always the same, which
  // OpenCase relies on.
  QSqlQuery q = Exec(adat, QStringLiteral("SELECT * FROM tappenz WHERE betegID=? ORDER BY TVDATUM, ID"), {patientId});
  while (q.next()) {
    const QSqlRecord r = q.record();
    // The copy is keyed by the row's ID and records the shown columns as they were read, and this
    // is what the store later checks against.
    cases.push_back({caserow::FromRecord(r), platform::sql::ReadCopy::FromRecord(caserow::kTable,
                                                                        {{QStringLiteral("ID"), r.value(QStringLiteral("ID"))}},
                                                                        r, ShownCaseColumns())});
  }
  return cases;
}

int HighestLogNumber(const QSqlDatabase& adat, int year) {
  // MAX over a year with no rows gives NULL, and a null QVariant converts to 0, so the first case
  // of a year is proposed 1.
  return platform::sql::Scalar(adat, QStringLiteral("SELECT MAX(TNAPLOSZAM) AS maxnaplo FROM tappenz WHERE Ev=?"), {year})
      .toInt();
}

// Rows without an admission date are left out, because a span needs a start.
std::vector<sickpaylimits::CaseSpan> AllowanceCases(const QSqlDatabase& adat, int patientId) {
  // Deleted cases use up nothing. FLAG is compared byte by byte, as everywhere its letter case
  // matters; a NULL or empty FLAG is a live case.
  QSqlQuery q = Exec(adat,
                     QStringLiteral("SELECT TVDATUM, TKIDATUM FROM tappenz WHERE betegID=? AND TVDATUM IS NOT NULL "
                                    "AND (FLAG IS NULL OR NOT (BINARY FLAG=? OR BINARY FLAG=?))"),
                     {patientId, QStringLiteral("t"), QStringLiteral("T")});
  // A NULL closing date becomes an invalid QDate, which the day counting treats as still running
  // until today.
  std::vector<sickpaylimits::CaseSpan> spans;
  while (q.next()) spans.push_back({q.value(0).toDate(), q.value(1).toDate()});
  return spans;
}

// LIMIT is quoted because it is a reserved word in the SQL dialect.
std::vector<sickpaylimits::LimitRow> LimitRows(const QSqlDatabase& torzs) {
  std::vector<sickpaylimits::LimitRow> rows;
  QSqlQuery q = Exec(torzs, QStringLiteral("SELECT BNO, `LIMIT`, KEP FROM TPLimit"));
  while (q.next()) rows.push_back({q.value(0).toString(), q.value(1).toInt(), q.value(2).toString()});
  return rows;
}

}  // namespace sickcasereaders
