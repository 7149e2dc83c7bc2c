/*
 * Collects the mandatory doses of a period with their patients' data, prints a vaccination notice
 * for each on the referral printer, and renders the same doses as the OltReport list, which
 * ExportList writes as CSV. ReadDoses provides the rows for both PrintNotices and PrepareList.
 */
#include "vaccination/notices/noticebatch.h"

#include <QSqlQuery>

#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "core/printplace.h"
#include "core/records/fixedrecord.h"
#include "core/routines/dates.h"
#include "platform/programdir.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"
#include "vaccination/card/vaccinationnotice.h"
#include "vaccination/card/vaccinereaders.h"

namespace noticebatch {

QVector<QSqlRecord> ReadDoses(const QSqlDatabase& adat, const QDate& from, const QDate& to) {
  QSqlQuery q = platform::sql::Exec(
      adat,
      QStringLiteral("SELECT oltasok.*, beteg.NEV, beteg.SZULDATUM, beteg.TAJ, beteg.Irszam, beteg.CIM, "
                     "beteg.ANYALANYN, CONCAT(SUBSTR(beteg.TAJ,1,3),?,SUBSTR(beteg.TAJ,4,3),?,SUBSTR(beteg.TAJ,7,3)) "
                     "AS tajcsoport FROM oltasok INNER JOIN beteg USING (betegID) WHERE oltasok.kotelezo=1 AND "
                     "oltasok.datum>=? AND oltasok.datum<=? ORDER BY oltasok.datum, oltasok.id"),
      {QStringLiteral("-"), QStringLiteral("-"), from, to});
  QVector<QSqlRecord> rows;
  while (q.next()) rows.push_back(q.record());
  return rows;
}

int PrintNotices(const QSqlDatabase& torzs, const QVector<QSqlRecord>& doses, int copies) {
  // Routes and sites are read once and shared by every notice in the batch.
  const auto routes = vaccinereaders::ReadRoutes(torzs);
  const auto sites = vaccinereaders::ReadSites(torzs);
  int printed = 0;
  for (const QSqlRecord& dose : doses) {
    // A Patient is built from the joined beteg columns of each row instead of from the patient
    // currently open.
    currentpatient::Patient p;
    p.CurrentPatientName = dose.value(QStringLiteral("NEV")).toString();
    p.CurrentPatientBirthDate = dose.value(QStringLiteral("SZULDATUM")).toDate();
    p.CurrentPatientTaj = dose.value(QStringLiteral("TAJ")).toString();
    p.CurrentPatientAddress = currentpatient::AddressOf(dose.value(QStringLiteral("Irszam")).toString(),
                                                        dose.value(QStringLiteral("CIM")).toString());
    const auto patient = vaccinationnotice::NoticePatientOf(p, dose.value(QStringLiteral("ANYALANYN")).toString());
    const auto report = vaccinationnotice::PrepareOltlap(vaccinationnotice::NoticeFor(patient, dose, routes, sites),
                                                         false, printplace::PageFor(printplace::Printout::Referral));
    // The loop stops at the first notice whose print fails, so printed counts only the notices
    // before it.
    if (!platform::report::Print(report, printplace::PrintOptionsFor(printplace::Printout::Referral, copies))) break;
    ++printed;
  }
  return printed;
}

platform::report::PreparedReport PrepareList(const QVector<QSqlRecord>& doses) {
  using namespace platform::report;
  auto report = Report::Load(QStringLiteral(":/vaccination/notices/layouts/OltReport.xml"));
  auto data = std::make_shared<TableDataset>(QStringList{QStringLiteral("datum"), QStringLiteral("NEV"),
                                                         QStringLiteral("SZULDATUM"), QStringLiteral("TAJ"),
                                                         QStringLiteral("CIM"), QStringLiteral("oltoanyag"),
                                                         QStringLiteral("gyariszam")});
  // Dates are formatted for display, the TAJ column takes the grouped tajcsoport, and the address
  // joins Irszam and CIM with a space, for example "1234" and "Fő utca 1" give "1234 Fő utca 1".
  for (const QSqlRecord& r : doses)
    data->AddRow({merkunit::DisplayDateHu(r.value(QStringLiteral("datum")).toDate()), r.value(QStringLiteral("NEV")),
                  merkunit::DisplayDateHu(r.value(QStringLiteral("SZULDATUM")).toDate()),
                  r.value(QStringLiteral("tajcsoport")),
                  r.value(QStringLiteral("Irszam")).toString() + u' ' + r.value(QStringLiteral("CIM")).toString(),
                  r.value(QStringLiteral("oltoanyag")), r.value(QStringLiteral("gyariszam"))});
  report->SetDataset(QStringLiteral("frxDBoltas"), data);
  return report->Prepare();
}

// The name holds only the first day, so exports that start on the same day use the same path.
QString CsvPath(const QDate& from) {
  return platform::ProgramDir() + QStringLiteral("jelentes/oltások_") + merkunit::FormatDateHu(from) +
         QStringLiteral(".csv");
}

// The CSV is produced from the prepared list report, so its columns follow PrepareList.
bool ExportList(const QVector<QSqlRecord>& doses, const QString& path) {
  return records::WriteWhole(path, platform::report::CsvBytes(PrepareList(doses)));
}

}  // namespace noticebatch
