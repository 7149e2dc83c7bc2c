/*
 * Counts mandatory vaccinations per vaccine and batch with one grouped query, and turns the counts
 * into the frxOltOssz printout. Rows come back ordered by vaccine and then batch. The printout
 * uses the dataset "qOltasok" and the practice, period and doctor variables.
 */
#include "vaccination/usage/vaccineusage.h"

#include <QSqlQuery>

#include "core/merkunit.h"
#include "core/routines/dates.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"

namespace vaccineusage {

// Only rows with kotelezo=1 are counted. BCG is left out by exact text match, and both ends of the
// date range are included.
std::vector<Usage> ReadUsage(const QSqlDatabase& adat, const QDate& from, const QDate& to) {
  // The stamp is compared as text: rows without a vaccinating doctor, and stamps that sort
  // before "10", are left out.
  QSqlQuery q = platform::sql::Exec(
      adat,
      QStringLiteral("SELECT COUNT(*) AS ossz, oltoanyag, gyariszam FROM oltasok WHERE kotelezo=1 AND oltoorvos>? "
                     "AND oltoorvos IS NOT NULL AND oltoanyag<>? AND datum>=? AND datum<=? "
                     "GROUP BY oltoanyag, gyariszam ORDER BY oltoanyag, gyariszam"),
      {QStringLiteral("10"), QStringLiteral("BCG"), from, to});
  std::vector<Usage> rows;
  while (q.next()) rows.push_back({q.value(1).toString(), q.value(2).toString(), q.value(0).toInt()});
  return rows;
}

platform::report::PreparedReport PrepareOltOssz(const std::vector<Usage>& rows, const QDate& from, const QDate& to) {
  using namespace platform::report;
  auto report = Report::Load(QStringLiteral(":/vaccination/usage/layouts/frxOltOssz.xml"));
  auto data = std::make_shared<TableDataset>(
      QStringList{QStringLiteral("oltoanyag"), QStringLiteral("gyariszam"), QStringLiteral("ossz")});
  // Each row's values are given in the same order as the three column names above.
  for (const Usage& u : rows) data->AddRow({u.oltoanyag, u.gyariszam, u.ossz});
  report->SetDataset(QStringLiteral("qOltasok"), data);
  report->SetVariable(QStringLiteral("praxisnév"), merkunit::OperatorName);
  report->SetVariable(QStringLiteral("praxiscim"), merkunit::OperatorAddress);
  // The period is printed as the two Hungarian-formatted dates joined by " - ".
  report->SetVariable(QStringLiteral("időszak"),
                      merkunit::FormatDateHu(from) + QStringLiteral(" - ") + merkunit::FormatDateHu(to));
  report->SetVariable(QStringLiteral("orvos"), merkunit::CurrentDoctorName);
  return report->Prepare();
}

}  // namespace vaccineusage
