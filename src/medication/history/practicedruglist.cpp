/*
 * Runs the practice-wide prescription listing without any window. A Request becomes a bound WHERE
 * clause plus its display text, and that one clause feeds three queries: the patient count, the
 * package sum and the rows. The resulting Listing fills the report layout, which is printed as it
 * is or, in its export form, written out as the day's CSV file.
 */
#include "medication/history/practicedruglist.h"

#include <QSqlQuery>
#include <QUrl>
#include <memory>

#include "core/merkunit.h"
#include "core/records/fixedrecord.h"
#include "core/routines/dates.h"
#include "platform/programdir.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"
#include "platform/ui/desktop.h"

namespace irtgyszlista {

Condition BuildCondition(const Request& request) {
  Condition c;
  // The cut to 50 comes before the trim, so leading blanks use up part of it. For example, "
  // aspirin" becomes "ASPIRIN" and, escaped, binds as "ASPIRIN%", a literal prefix match.
  const QString prefix = request.drugName.left(50).toUpper().trimmed();
  c.filter.sql = QStringLiteral("recept.GYSZNEV like ?");
  c.filter.values << platform::sql::EscapeLike(prefix) + u'%';
  c.feltetel = request.drugName + QStringLiteral(",  ");
  if (!request.fromText.isEmpty()) {
    c.filter.sql += QStringLiteral(" and recept.RPDATUM>=?");
    // Both bounds are inclusive and bound as dates, not compared as text.
    c.filter.values << merkunit::ParseDateHu(request.fromText);
    c.feltetel += u' ' + request.fromText + QStringLiteral(" -");
  }
  if (!request.toText.isEmpty()) {
    c.filter.sql += QStringLiteral(" and recept.RPDATUM<=?");
    c.filter.values << merkunit::ParseDateHu(request.toText);
    c.feltetel += QStringLiteral("- ") + request.toText;
  }
  return c;
}

// Example: matching rows with betegID 4, 4, 7 and one NULL give COUNT(DISTINCT) 2, because NULLs
// are skipped, plus MAX(betegID IS NULL) 1, so 3. With no matching rows MAX is NULL, and IFNULL
// turns it into 0.
int CountPatients(const QSqlDatabase& adat, const BoundSql& filter) {
  // One pass over the drug's key (a grouped subquery walked every patient's rows); rows without a
  // patient still count as one, as their group did.
  return platform::sql::Scalar(adat, QStringLiteral("SELECT COUNT(DISTINCT betegID) + IFNULL(MAX(betegID IS NULL), 0) FROM recept WHERE ") + filter.sql,
                               filter.values)
      .toInt();
}

int SumPackages(const QSqlDatabase& adat, const BoundSql& filter) {
  // SUM over no rows is NULL, which toInt reads as 0, so an empty listing totals 0.
  return platform::sql::Scalar(adat, QStringLiteral("SELECT SUM(recept.gyszmenny) AS osszdarab FROM recept WHERE ") + filter.sql,
                               filter.values)
      .toInt();
}

QString DashedTaj(const QString& taj) {
  // Example: "123456789" gives "123-456-789". A shorter text such as "12345" gives "123-45-",
  // since mid past the end is empty.
  if (taj.isEmpty()) return {};
  return taj.mid(0, 3) + u'-' + taj.mid(3, 3) + u'-' + taj.mid(6, 3);
}

QVector<Row> ReadRows(const QSqlDatabase& adat, const BoundSql& filter, bool perPatient) {
  // Both forms select the same six columns in the same order, so the loop below reads them by
  // position. The per-patient form puts NULL in the date column and sums the quantities per
  // patient and product code. The inner join keeps only rows whose betegID is found in beteg.
  const QString sql =
      perPatient
          ? QStringLiteral("SELECT NULL AS rpdatuma, beteg.NEV AS betegnev, beteg.SZULDATUM AS betegszul, beteg.TAJ, "
                           "SUM(recept.gyszmenny) AS osszmenny, recept.ttt FROM recept "
                           "JOIN beteg ON beteg.betegID=recept.betegID WHERE ") +
                filter.sql +
                QStringLiteral(" GROUP BY recept.betegID, recept.ttt, beteg.NEV, beteg.SZULDATUM, beteg.TAJ "
                               "ORDER BY betegnev, recept.betegID, recept.ttt")
          : QStringLiteral("SELECT recept.rpdatum AS rpdatuma, beteg.NEV AS betegnev, beteg.SZULDATUM AS betegszul, "
                           "beteg.TAJ, recept.gyszmenny AS osszmenny, recept.ttt FROM recept "
                           "JOIN beteg ON beteg.betegID=recept.betegID WHERE ") +
                filter.sql + QStringLiteral(" ORDER BY recept.rpdatum, betegnev, recept.ID");
  QSqlQuery q = platform::sql::Exec(adat, sql, filter.values);
  QVector<Row> rows;
  while (q.next()) {
    Row r;
    r.rpdatuma = q.value(0).toDate();
    r.betegnev = q.value(1).toString();
    r.betegszul = q.value(2).toDate();
    r.betegtaj = DashedTaj(q.value(3).toString());
    r.osszmenny = q.value(4).toInt();
    if (perPatient) r.ttt = q.value(5).toString();
    rows.push_back(r);
  }
  return rows;
}

Listing RunListing(const QSqlDatabase& adat, const Request& request) {
  const Condition condition = BuildCondition(request);
  Listing listing;
  listing.drugName = request.drugName;
  listing.condition = condition.feltetel;
  listing.perPatient = request.perPatient;
  listing.patientCount = CountPatients(adat, condition.filter);
  listing.packageTotal = SumPackages(adat, condition.filter);
  listing.rows = ReadRows(adat, condition.filter, request.perPatient);
  return listing;
}

platform::report::PreparedReport Prepare(const Listing& listing, bool forExport) {
  using namespace platform::report;
  auto report = Report::Load(QStringLiteral(":/medication/history/layouts/frxIrtgylista.xml"));
  // The values passed to AddRow below follow this column order.
  auto data = std::make_shared<TableDataset>(QStringList{QStringLiteral("RPDATUMA"), QStringLiteral("betegnev"),
                                                         QStringLiteral("betegszul"), QStringLiteral("betegtaj"),
                                                         QStringLiteral("osszmenny")});
  for (const Row& r : listing.rows)
    data->AddRow({merkunit::DisplayDateHu(r.rpdatuma), r.betegnev, merkunit::DisplayDateHu(r.betegszul), r.betegtaj,
                  r.osszmenny});
  report->SetDataset(QStringLiteral("qRecept"), data);
  report->SetVariable(QStringLiteral("reportcim"), kReportTitle);
  report->SetVariable(QStringLiteral("cég"), merkunit::OperatorName);
  report->SetVariable(QStringLiteral("cégcim"), merkunit::OperatorAddress);
  report->SetVariable(QStringLiteral("feltétel"), listing.condition);
  report->SetVariable(QStringLiteral("össz"), listing.packageTotal);
  report->SetVariable(QStringLiteral("összbeteg"), listing.patientCount);
  // The export form hides the title and summary bands, turns off the header's reprint and shortens
  // the birth-date column title.
  if (forExport) {
    // The file's own header and rows only.
    report->GetBand(QStringLiteral("ReportTitle1")).visible = false;
    report->GetBand(QStringLiteral("ReportSummary1")).visible = false;
    report->GetBand(QStringLiteral("Header1")).reprint = false;
    report->GetObject(QStringLiteral("SzulTitle")).text = QStringLiteral("Szül.");
  }
  return report->Prepare();
}

QString CsvPath(const QDate& today) {
  // The name holds only the day, so a second export on the same day writes to the same path.
  return platform::ProgramDir() + QStringLiteral("jelentes/irtgyogyszerek_") + merkunit::FormatDateHu(today) +
         QStringLiteral(".csv");
}

bool ExportCsv(const Listing& listing, const QString& path) {
  // The CSV is rendered from the export form of the report, not from the rows directly.
  return records::WriteWhole(path, platform::report::CsvBytes(Prepare(listing, true)));
}

bool OpenWithAssociatedProgram(const QString& path) { return platform::desktop::OpenFile(path); }

}  // namespace irtgyszlista
