/*
 * Builds three of the monthly fixed-width insurer files from the practice database and writes them
 * into the report folder. Each builder runs its query over the month's half-open date range, turns
 * each row into a records::FixedRecord and adds it to a RecordFile. Valtozasjelentes2, Ambjelentes
 * and Nemzetkozi each pair a builder with its file name through WriteFile. The register change's
 * header needs its counts before any patient row is added. The ambulant header carries the query's
 * row count, so that query runs before the header is made.
 */
#include "reports/registerfiles/registerfiles.h"

#include "core/logger.h"
#include "core/records/registerchange.h"
#include "core/routines/dates.h"
#include "patients/visit/visitcounting.h"
#include "platform/filenames.h"
#include "platform/sql/sql.h"

namespace registerfiles {

namespace {

using records::FixedRecord;
using reportmonth::FieldOfVisit;

QString Text(const QSqlQuery& q, int column) { return q.value(column).toString(); }
// Only blanks count as missing: "  " gives the fallback, while " 5" is returned as it stands,
// untrimmed.
QString OrWhenBlank(const QString& value, const QString& fallback) {
  return value.trimmed().isEmpty() ? fallback : value;
}
// Two bound values for "day>=first day AND day<next month's first day": the month's last day is
// inside the range and the next month's first day is not.
QVariantList Range(const reportmonth::Period& period) { return {period.firstDay, period.nextMonthFirstDay}; }

int Count(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
  return platform::sql::Scalar(db, sql, values).toInt();
}

// Patients and visits of one place of care; each patient counted once.
void CountVisits(const QSqlDatabase& db, const reportmonth::Period& period, const QString& place, int& patients,
                 int& visits) {
  // COUNT(*) counts visit rows and COUNT(DISTINCT betegid) counts patients, so a patient seen
  // three times adds 3 visits but 1 patient. The visitcounting condition is appended after the
  // place condition and shares the same WHERE.
  QSqlQuery q = platform::sql::Exec(
      db,
      QStringLiteral(
          "SELECT COUNT(*), COUNT(DISTINCT betegid) FROM rendel WHERE rdatum>=? AND rdatum<? AND ell_hely=?") +
          visitcounting::AndCounted(visitcounting::Counted::EveryRow),
      Range(period) + QVariantList{place});
  // An aggregate without GROUP BY yields exactly one row, so the result of next() is not checked.
  q.next();
  visits = q.value(0).toInt();
  patients = q.value(1).toInt();
}

QString Tail(const reportmonth::Practice& practice, const reportmonth::Period& period) {
  return reportmonth::NameTail(practice, period);
}

// The path is the report folder plus the name; whether the write succeeded is passed on in
// `written` and not thrown.
Written WriteFile(const QString& name, const records::RecordFile& file) {
  Written w;
  w.fileName = name;
  w.path = reportmonth::ReportFolder() + name;
  w.written = file.Write(w.path);
  return w;
}

}  // namespace

QString RegisterChangeName(const reportmonth::Practice& practice, const reportmonth::Period& period) {
  return QStringLiteral("B0") + Tail(practice, period);
}

QString AmbulantName(const reportmonth::Practice& practice, const reportmonth::Period& period) {
  return QStringLiteral("A0") + Tail(practice, period);
}

// The 4-character slice has no month in it, so every month's international file gets the same
// name. An operator code shorter than 4 characters is used whole.
QString InternationalName(const reportmonth::Practice& practice) {
  return QStringLiteral("TET") + platform::FileNamePart(practice.operatorCode.right(4)) + QStringLiteral(".INT");
}

RegisterChange BuildRegisterChange(const QSqlDatabase& db, const reportmonth::Practice& practice,
                                   const reportmonth::Period& period) {
  const QDate next = period.nextMonthFirstDay;
  records::registerchange::Header h;
  h.operatorCode = practice.operatorCode;
  h.countyCode = practice.countyCode;
  h.serviceCode = practice.serviceCode;
  h.lastDay = period.monthEnd;
  h.doctorStamp = practice.doctorStamp;
  // True only when ReadPractice kept a substitution date; it drops zero dates from 1899 or
  // earlier.
  h.substitute = practice.substituteDate.isValid();
  h.substitutionDate = practice.substituteDate;
  // Patients on the register at the month's end: not marked AMB='A', enrolled before the next
  // month's first day, and either never departed or departed on or after that day. Both
  // placeholders take `next`.
  h.registered = Count(db,
                       QStringLiteral("SELECT COUNT(*) FROM beteg WHERE (AMB IS NULL OR AMB<>'A') "
                                      "AND (KIDATUM IS NULL OR KIDATUM>=?) AND BEDATUM<?"),
                       {next, next});
  h.enrolled = Count(db, QStringLiteral("SELECT COUNT(*) FROM beteg WHERE BEDATUM>=? AND BEDATUM<?"), Range(period));
  h.departed = Count(db, QStringLiteral("SELECT COUNT(*) FROM beteg WHERE KIDATUM>=? AND KIDATUM<?"), Range(period));
  // A patient who both enrolled and left within the month counts once in each term, so adds 2 to
  // the changes.
  h.changes = h.enrolled + h.departed;
  records::registerchange::VisitCounts visits;
  CountVisits(db, period, QStringLiteral("1"), visits.surgeryPatients, visits.surgeryVisits);
  CountVisits(db, period, QStringLiteral("2"), visits.homePatients, visits.homeVisits);
  h.visits = visits;

  RegisterChange result;
  result.enrolled = h.enrolled;
  result.departed = h.departed;
  result.file.Add(records::registerchange::HeaderRecord(h));
  // Every patient who enrolled or left in the month, listed once even when both happened, in
  // betegID order. The period's range is bound twice because the query has four placeholders.
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT TAJ, karton, SZULDATUM, NEV, BEDATUM, KIDATUM, Beoka, TAVOKA, NEM FROM beteg "
                         "WHERE (BEDATUM>=? AND BEDATUM<?) OR (KIDATUM>=? AND KIDATUM<?) ORDER BY betegID"),
      Range(period) + Range(period));
  while (q.next()) {
    records::registerchange::Patient p;
    p.taj = Text(q, 0);
    p.karton = q.value(1).toInt();
    p.birthDate = q.value(2).toDate();
    p.name = Text(q, 3);
    p.enrolled = q.value(4).toDate();
    p.departed = q.value(5).toDate();
    // A departure date above the zero date selects the leaving reason (TAVOKA, column 7);
    // otherwise the enrolment reason (Beoka, column 6) is used. A row that has both dates in the
    // month therefore reports why the patient left.
    const bool departed = p.departed.isValid() && p.departed > merkunit::kZeroDate;
    p.reason = QString::number(departed ? q.value(7).toInt() : q.value(6).toInt());
    p.sex = Text(q, 8);
    result.file.Add(records::registerchange::PatientRecord(p));
  }
  return result;
}

records::RecordFile BuildAmbulant(const QSqlDatabase& db, const reportmonth::Practice& practice,
                                  const reportmonth::Period& period) {
  // Only visits with ell_form '2' and elljogcim 'T', each joined to its patient. Ordering by day,
  // journal number and id keeps the file's row order stable when days and numbers repeat.
  QSqlQuery q = platform::sql::Exec(
      db,
      QStringLiteral("SELECT r.naploszam, b.TAJ, b.SZEM_AZON, b.SZULDATUM, b.NEV, r.rdatum, r.terkat, "
                     "b.AllampolgarsagID, r.eu_adatlap, r.vdij, r.vdijmod FROM rendel r "
                     "INNER JOIN beteg b ON b.betegID=r.betegid WHERE r.rdatum>=? AND r.rdatum<? "
                     "AND r.ell_form='2' AND r.elljogcim='T'") +
          visitcounting::AndCounted(visitcounting::Counted::EveryRow, u"r") +
          QStringLiteral(" ORDER BY r.rdatum, r.naploszam, r.id"),
      Range(period));
  records::RecordFile file;
  FixedRecord header(QStringLiteral("A_100F  "));
  header.Stored(practice.operatorCode)
      .Stored(practice.countyCode, 2, QStringLiteral("megyekód"))
      .Stored(QStringLiteral("009"))
      .Stored(practice.serviceCode, 4, QStringLiteral("a szolgálat kódja (SZOLGKOD)"))
      .Date(period.firstDay)
      .Date(period.monthEnd)
      .Zero(q.size(), 6);
  file.Add(header);
  while (q.next()) {
    // A blank identity type is treated as "1".
    const QString type = OrWhenBlank(Text(q, 2), QStringLiteral("1"));
    const QString taj = Text(q, 1);
    // Identity types "8" and "3" put a "K" before the TAJ in the 20-wide field; for example, type
    // "3" with "123456789" writes "K123456789" followed by blanks.
    const bool substituteId = type == QStringLiteral("8") || type == QStringLiteral("3");
    const QString naploszam = Text(q, 0);
    FixedRecord r(QStringLiteral("A_1001  "));
    // Each Fitted field names its field and the visit's journal number through FieldOfVisit when
    // it refuses a value, so that the row can be found and corrected.
    r.Fitted(naploszam, 8, FieldOfVisit("naplószám", naploszam))
        .Stored(practice.doctorStamp, 5, QStringLiteral("orvosi pecsétszám"))
        .Padded(substituteId ? QStringLiteral("K") + taj : taj, 20)
        .Date(q.value(3).toDate())
        .Padded(Text(q, 4), 30)
        .Date(q.value(5).toDate())
        .Stored(QStringLiteral("117"))
        .Fitted(OrWhenBlank(Text(q, 6), QStringLiteral("01")), 2,
                FieldOfVisit("térítési kategória (TERKAT)", naploszam))
        .Fitted(type, 1, FieldOfVisit("személyazonosító típusa (SZEM_AZON)", naploszam))
        .Fitted(OrWhenBlank(Text(q, 7), QStringLiteral("HUN")), 3, FieldOfVisit("állampolgárság", naploszam))
        .Fitted(Text(q, 8), 1, FieldOfVisit("EU adatlap (EU_ADATLAP)", naploszam))
        .Fitted(OrWhenBlank(Text(q, 9), QStringLiteral("  ")), 2, FieldOfVisit("vizitdíj (VDIJ)", naploszam))
        .Fitted(OrWhenBlank(Text(q, 10), QStringLiteral("  ")), 2, FieldOfVisit("vizitdíj módja (VDIJMOD)", naploszam));
    file.Add(r);
    // The log is no place for an ambulant patient's identity: the visit is named by its journal
    // number and day only.
    ulogger::LogLine(ulogger::Debug, QStringLiteral("Ambjelentes ciklusban: ") + Text(q, 0) + u' ' +
                                         merkunit::DateDigits(q.value(5).toDate()));
  }
  return file;
}

records::RecordFile BuildInternational(const QSqlDatabase& db, const reportmonth::Practice& practice,
                                       const reportmonth::Period& period) {
  // Only visits with eu_adatlap='1' whose patient also has a betegidegen row; because of the INNER
  // JOIN, a visit without that foreign-data row is left out of the file.
  QSqlQuery q = platform::sql::Exec(
      db,
      QStringLiteral("SELECT r.rdatum, r.naploszam, i.NyomtAzon, i.BiztAzon, i.KbiztOrszagID, i.KbiztAzon, "
                     "i.KartyaAzon, i.KartyaDat, i.KbiztNev, i.KbiztCim, b.NEM, b.SZULDATUM, b.NEV, "
                     "i.NyomtTolDat, i.NyomtIgDat FROM rendel r INNER JOIN beteg b ON b.betegID=r.betegid "
                     "INNER JOIN betegidegen i ON i.BetegID=r.betegid "
                     "WHERE r.rdatum>=? AND r.rdatum<? AND r.eu_adatlap='1'") +
          visitcounting::AndCounted(visitcounting::Counted::EveryRow, u"r") +
          QStringLiteral(" ORDER BY r.rdatum, r.naploszam, r.id"),
      Range(period));
  records::RecordFile file;
  while (q.next()) {
    const QDate day = q.value(0).toDate();
    // Blank-separated name words: the first goes into the 31-wide field and the rest, rejoined by
    // single blanks, into the 26-wide one. For example, "A B C" gives "A" and "B C".
    const QStringList words = Text(q, 12).split(u' ', Qt::SkipEmptyParts);
    // Below, only the part before the first hyphen is kept: "ABC-12" writes "ABC", and a text
    // without a hyphen is written whole.
    const QString insurer = Text(q, 5);
    FixedRecord r;
    r.Padded(QString::number(period.year), 4)
        .Stored(period.monthText)
        .Padded(Text(q, 2), 6)
        .Stored(practice.providerCode)
        .Stored(QStringLiteral("63"))
        .Stored(QStringLiteral("0"))
        .Fitted(Text(q, 1), 8, FieldOfVisit("naplószám", Text(q, 1)))
        .Date(day)
        .Date(day)
        .Padded(Text(q, 3), 20)
        .Fitted(Text(q, 10), 1, FieldOfVisit("beteg neme", Text(q, 1)))
        .Date(q.value(11).toDate())
        .Padded(words.value(0), 31)
        .Padded(words.mid(1).join(u' '), 26)
        .Padded(Text(q, 4), 3)
        .Padded(insurer.left(insurer.indexOf(u'-') < 0 ? insurer.size() : insurer.indexOf(u'-')), 26);
    // For an EUCARD form, the card id, the card's date and 86 blanks follow. Any other form gets
    // 28 blanks, its from and to dates, then the insured person's name (30) and address (40).
    if (Text(q, 2).trimmed() == QStringLiteral("EUCARD"))
      r.Padded(Text(q, 6), 20).Date(q.value(7).toDate()).Blanks(86);
    else
      r.Blanks(28).Date(q.value(13).toDate()).Date(q.value(14).toDate()).Padded(Text(q, 8), 30).Padded(Text(q, 9), 40);
    file.Add(r);
  }
  return file;
}

Written Valtozasjelentes2(const QSqlDatabase& db, const reportmonth::Practice& practice,
                          const reportmonth::Period& period) {
  // The enrolment and departure counts are copied onto the write result for the cover sheet.
  const RegisterChange report = BuildRegisterChange(db, practice, period);
  Written w = WriteFile(RegisterChangeName(practice, period), report.file);
  w.enrolled = report.enrolled;
  w.departed = report.departed;
  return w;
}

Written Ambjelentes(const QSqlDatabase& db, const reportmonth::Practice& practice, const reportmonth::Period& period) {
  return WriteFile(AmbulantName(practice, period), BuildAmbulant(db, practice, period));
}

Written Nemzetkozi(const QSqlDatabase& db, const reportmonth::Practice& practice, const reportmonth::Period& period) {
  return WriteFile(InternationalName(practice), BuildInternational(db, practice, period));
}

}  // namespace registerfiles
