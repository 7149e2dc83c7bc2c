/*
 * Reads, checks and writes a patient's de-registration, and serves the departed-patients browser.
 * ReadPatient gives the Patient that Refusal checks and Depart writes. ReadDeparted loads the
 * browser's rows in a chosen column order. FindPrefix and IncrementalSearch search them by that
 * column's SearchText, and AdultAtDeparture picks the examination type for a row.
 */
#include "patients/departure/departure.h"

#include <QSqlQuery>

#include "core/merkroutines.h"
#include "patients/betegsql.h"
#include "platform/sql/sql.h"

namespace departure {

using platform::sql::Exec;

Patient ReadPatient(const QSqlDatabase& db, int betegId) {
  Patient p;
  p.id = betegId;
  QSqlQuery q = Exec(db, QStringLiteral("SELECT NEV, CIM, karton, TAJ, AMB, BEDATUM FROM beteg WHERE betegID=?"), {betegId});
  // With no such row only id is set and found stays false. Callers must check found before
  // trusting the other fields.
  if (!q.next()) return p;
  p.found = true;
  p.name = q.value(0).toString();
  p.address = q.value(1).toString().trimmed();
  p.karton = q.value(2);
  p.taj = q.value(3).toString().trimmed();
  // Any AMB value other than exactly "A" counts as an enrolled patient.
  p.ambulant = q.value(4).toString() == QStringLiteral("A");
  p.enrolled = q.value(5).toDate();
  return p;
}

bool HasOpenCareProgramme(const QSqlDatabase& db, int betegId) {
  // A zero-year end date is treated the same as a missing one, so both count as open.
  return platform::sql::Scalar(db,
                               QStringLiteral("SELECT COUNT(*) FROM gondozas WHERE betegID=? "
                                              "AND (vege IS NULL OR YEAR(vege)=0)"),
                               {betegId})
             .toInt() > 0;
}

QString Refusal(const QSqlDatabase& db, const Patient& patient, const QDate& date) {
  // The care-programme refusal takes precedence, and the enrolment-date check runs only when no
  // programme is open.
  if (HasOpenCareProgramme(db, patient.id)) return QString::fromUtf8(kCareProgrammeOpen);
  // An ambulant patient's deletion carries no date.
  if (!patient.ambulant && patient.enrolled.isValid() && date < patient.enrolled)
    return QString::fromUtf8(kBeforeEnrolment).arg(merkunit::FormatDateHu(patient.enrolled));
  return {};
}

void Depart(const QSqlDatabase& db, const Patient& patient, const QDate& date, int reason) {
  // Commit is reached only after every write has returned. A throwing Exec leaves the scope before
  // it.
  platform::sql::Transaction transaction(db);
  if (patient.ambulant) {
    Exec(db, QStringLiteral("UPDATE beteg SET TAVOZOTT=1 WHERE betegID=?"), {patient.id});
  } else {
    // The reason is stored as text, for example 3 becomes "3", matching kDiedReason.
    const QString reasonCode = QString::number(reason);
    Exec(db, QStringLiteral("UPDATE beteg SET TAVOZOTT=1, KIDATUM=?, TAVOKA=? WHERE betegID=?"),
         {date, reasonCode, patient.id});
    // Only enrolled patients get a register-change row, marked "K" and dated with the departure
    // date.
    betegsql::RegisterChange change;
    change.karton = patient.karton.toInt();
    change.jdatum = date;
    change.jvalt = QStringLiteral("K");
    change.jnev = patient.name;
    change.jtaj = patient.taj;
    change.valtOk = reasonCode;
    betegsql::AppendRegisterChange(db, change);
  }
  transaction.Commit();
}

QString SearchLabel(SortColumn column) {
  switch (column) {
    case SortColumn::Name: return QStringLiteral("Keresés név szerint:");
    case SortColumn::BirthDate: return QStringLiteral("Keresés szül.dátum szerint:");
    case SortColumn::Taj: return QStringLiteral("Keresés TAJ szerint:");
    case SortColumn::Card: return QStringLiteral("Keresés karton szerint:");
  }
  // Reached only for a value outside the four enumerators.
  return {};
}

namespace {

QString OrderBy(SortColumn column) {
  switch (column) {
    // The second key breaks ties, so rows with equal values keep a stable order.
    case SortColumn::Name: return QStringLiteral("nev, betegid");
    case SortColumn::BirthDate: return QStringLiteral("szuldatum, nev");
    case SortColumn::Taj: return QStringLiteral("TAJ, nev");
    case SortColumn::Card: return QStringLiteral("Karton, nev");
  }
  return QStringLiteral("nev");
}

}  // namespace

std::vector<DepartedRow> ReadDeparted(const QSqlDatabase& db, SortColumn order) {
  const betegsql::Condition gone = betegsql::Gone();
  QSqlQuery q = Exec(db,
                     QStringLiteral("SELECT IF(amb='A', NULL, karton) AS Karton, betegid, nev, szuldatum, TAJ, cim, "
                                    "CONCAT(COALESCE(irszam,''), ' ', COALESCE(cim,'')) AS fullcim, bedatum, kidatum, "
                                    "nem, amb, tavoka FROM beteg WHERE ") +
                         gone.sql + QStringLiteral(" ORDER BY ") + OrderBy(order),
                     gone.values);
  std::vector<DepartedRow> rows;
  while (q.next()) {
    DepartedRow r;
    r.karton = q.value(0);
    r.betegId = q.value(1).toInt();
    r.nev = q.value(2).toString();
    r.szuldatum = q.value(3).toDate();
    r.taj = q.value(4).toString();
    r.cim = q.value(5).toString();
    r.fullcim = q.value(6).toString();
    r.bedatum = q.value(7).toDate();
    r.kidatum = q.value(8).toDate();
    r.nem = q.value(9).toString();
    r.amb = q.value(10).toString();
    r.tavoka = q.value(11).toString();
    rows.push_back(std::move(r));
  }
  return rows;
}

QString SearchText(const DepartedRow& row, SortColumn column) {
  switch (column) {
    case SortColumn::Name: return row.nev;
    case SortColumn::BirthDate: return merkunit::DisplayDateHu(row.szuldatum);
    case SortColumn::Taj: return row.taj;
    // Ambulant rows have a null karton and match only an empty prefix in a card search.
    case SortColumn::Card: return row.karton.isNull() ? QString() : row.karton.toString();
  }
  return {};
}

int FindPrefix(const std::vector<DepartedRow>& rows, SortColumn column, const QString& prefix) {
  for (int i = 0; i < int(rows.size()); ++i)
    if (SearchText(rows[i], column).startsWith(prefix, Qt::CaseInsensitive)) return i;
  return -1;
}

IncrementalSearch::Result IncrementalSearch::Key(const std::vector<DepartedRow>& rows, SortColumn column, QChar key) {
  // A Backspace on empty text leaves it empty, and the search then returns to row 0.
  if (key == u'\b') {
    if (!text_.isEmpty()) text_.chop(1);
  } else {
    text_ += key;
  }
  // An empty list yields -1, so the grid stays where it is.
  if (text_.isEmpty()) return {rows.empty() ? -1 : 0, false};
  const int found = FindPrefix(rows, column, text_);
  if (found >= 0) return {found, false};
  // The key that caused the miss is removed again. Example: "Ko" plus 'x' finds nothing, so the
  // text returns to "Ko" and a beep is requested.
  text_.chop(1);
  return {-1, true};
}

bool AdultAtDeparture(const DepartedRow& row, const QDate& today) {
  if (!row.szuldatum.isValid()) return false;
  const QDate end = row.kidatum.isValid() ? row.kidatum : today;
  // The threshold is 19 × 365.25 = 6939.75 days, so 6940 days counts as adult and 6939 does not.
  return row.szuldatum.daysTo(end) / 365.25 > 19;
}

}  // namespace departure
