/*
 * Builds the full-TAJ report for a month. MakePeriod fixes the month's bounds, and
 * ReadPracticeCodes reads the practice record's codes. FileName and ReportPath name the file, and
 * BuildReport queries the enrolled patients and puts the register-change header in front of them.
 * Callers read the codes before naming the file, since the name is made from the county and
 * service codes.
 */
#include "patients/lists/fulltajreport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/records/registerchange.h"
#include "core/routines/numbers.h"
#include "core/routines/system.h"
#include "patients/betegsql.h"
#include "platform/filenames.h"
#include "platform/programdir.h"
#include "platform/sql/sql.h"

namespace fulltajreport {

Period MakePeriod(int year, int month) {
  Period p;
  p.year = year;
  p.month = month;
  p.monthText = merkunit::ZeroPad(month, 2);
  p.firstDay = QDate(year, month, 1);
  // December rolls over to January of the next year: 2024, 12 gives 2025-01-01 and a month end of
  // 2024-12-31, while 2024, 2 gives a month end of 2024-02-29.
  p.nextMonthFirstDay = month == 12 ? QDate(year + 1, 1, 1) : QDate(year, month + 1, 1);
  p.monthEnd = p.nextMonthFirstDay.addDays(-1);
  return p;
}

Period PreviousMonth(const QDate& today) {
  // Counts back from the first of the month: 2025-01-15 gives 2024-12-01, so MakePeriod(2024, 12).
  const QDate previous = QDate(today.year(), today.month(), 1).addMonths(-1);
  return MakePeriod(previous.year(), previous.month());
}

PracticeCodes ReadPracticeCodes(const QSqlDatabase& db) {
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT MEGYEKOD, SZOLGKOD, Mukodkod, Orvospecset FROM praxadat ORDER BY PraxadatID LIMIT 1"));
  PracticeCodes codes;
  // No practice record leaves every code empty.
  if (!q.next()) return codes;
  codes.countyCode = q.value(0).toString();
  codes.serviceCode = q.value(1).toString().right(4);
  codes.operatorCode = q.value(2).toString();
  codes.doctorStamp = q.value(3).toString();
  return codes;
}

QString FileName(const PracticeCodes& codes, const Period& period) {
  const QString year = QString::number(period.year);
  // The fourth character of the year: 2024 gives "4", so March 2024 ends the name in ".403". A
  // year of fewer than four digits adds no digit.
  const QString yearDigit = year.size() >= 4 ? year.mid(3, 1) : QString();
  return QStringLiteral("B1") + platform::FileNamePart(codes.countyCode + codes.serviceCode) + u'.' + yearDigit +
         period.monthText;
}

QString ReportPath(const QString& fileName) {
  return platform::ProgramDir() + QStringLiteral("jelentes/") + fileName;
}

records::RecordFile BuildReport(const QSqlDatabase& db, const PracticeCodes& codes, const Period& period) {
  // Enrolled at the month's end: not ambulant, enrolled by then, not departed by then. The
  // register's own order (its key) keeps the file the same from run to run.
  const betegsql::Condition notAmbulant = betegsql::NotAmbulant();
  QSqlQuery q = platform::sql::Exec(
      db,
      QStringLiteral("SELECT TAJ, karton, SZULDATUM, NEV, BEDATUM, NEM FROM beteg WHERE ") + notAmbulant.sql +
          QStringLiteral(" AND (BEDATUM<=?) AND ((KIDATUM IS NULL) OR (KIDATUM>?)) ORDER BY betegID"),
      notAmbulant.values + QVariantList{period.monthEnd, period.monthEnd});
  records::RecordFile file;
  QList<records::FixedRecord> patients;
  while (q.next()) {
    records::registerchange::Patient p;
    p.taj = q.value(0).toString();
    p.karton = q.value(1).toInt();
    p.birthDate = q.value(2).toDate();
    p.name = q.value(3).toString();
    p.enrolled = q.value(4).toDate();
    p.reason = QStringLiteral("0");
    p.sex = q.value(5).toString();
    patients << records::registerchange::PatientRecord(p);
  }
  records::registerchange::Header h;
  h.operatorCode = codes.operatorCode;
  h.countyCode = codes.countyCode;
  h.serviceCode = codes.serviceCode;
  h.lastDay = period.monthEnd;
  h.doctorStamp = codes.doctorStamp;
  // The header counts every patient record both as a change and as a registered patient.
  h.changes = h.registered = static_cast<int>(patients.size());
  file.Add(records::registerchange::HeaderRecord(h));
  for (const records::FixedRecord& r : patients) file.Add(r);
  return file;
}

}  // namespace fulltajreport
