/*
 * Counts the influenza surveillance cases of a period by age band, counts all visits of the
 * period, and fills the frxInflu layout. The dialog calls CountCases and CountVisits with the same
 * period and then passes their results to PrepareInflu.
 */
#include "vaccination/influenza/influenzacount.h"

#include <QSqlQuery>

#include "core/merkunit.h"
#include "core/routines/dates.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"

namespace influenzacount {

Period DefaultWeek(const QDate& today) {
  // For a Wednesday, dayOfWeek is 3, so this adds -2 and reaches Monday; for a Sunday it adds -6.
  const QDate monday = today.addDays(1 - today.dayOfWeek());  // Qt: Monday 1 .. Sunday 7
  // From Monday minus 7 to Monday minus 1: the previous week's Monday through Sunday.
  return {monday.addDays(-7), monday.addDays(-1)};
}

std::vector<publichealthbands::Band> CountCases(const QSqlDatabase& adat, const Period& period, const QDate& today) {
  QVariantList values;
  // The band expression comes before the WHERE clause in the statement, so its kDayBinds
  // placeholders are bound first, each to today; the period and the diagnosis codes follow in
  // WHERE order.
  for (int i = 0; i < publichealthbands::kDayBinds; ++i) values << today;
  values << period.from << period.to << QStringLiteral("J0690") << QStringLiteral("J1000") << QStringLiteral("J1180");
  // The WHERE clause on bno_has_rendel drops visits without a matching diagnosis, and COUNT(*)
  // counts joined rows, so a visit with two matching diagnoses counts twice. The codes are
  // compared as strings: J0690 exactly, or anything from J1000 to J1180.
  QSqlQuery q = platform::sql::Exec(
      adat,
      QStringLiteral("SELECT %1 AS korcsop, COUNT(*) AS fo FROM beteg INNER JOIN rendel USING(betegID) "
                     "LEFT JOIN bno_has_rendel ON (bno_has_rendel.rendelID=rendel.ID) "
                     "WHERE rendel.rdatum>=? AND rendel.rdatum<=? AND (bno_has_rendel.bno=? OR "
                     "(bno_has_rendel.bno>=? AND bno_has_rendel.bno<=?)) GROUP BY korcsop")
          .arg(publichealthbands::BandExpression(QStringLiteral("beteg.szuldatum"))),
      values);
  std::vector<std::pair<QString, int>> counts;
  while (q.next()) counts.emplace_back(q.value(0).toString(), q.value(1).toInt());
  // FromCounts turns the per-band rows into the full band list, so bands that no row names still
  // appear.
  return publichealthbands::FromCounts(counts);
}

// Counts every visit whose rdatum lies in the period, ends included, whatever its diagnosis.
int CountVisits(const QSqlDatabase& adat, const Period& period) {
  return platform::sql::Scalar(adat, QStringLiteral("SELECT COUNT(*) FROM rendel WHERE rdatum>=? AND rdatum<=?"),
                               {period.from, period.to})
      .toInt();
}

platform::report::PreparedReport PrepareInflu(const std::vector<publichealthbands::Band>& bands, const Period& period,
                                              const QString& visitsText) {
  using namespace platform::report;
  auto report = Report::Load(QStringLiteral(":/vaccination/influenza/layouts/frxInflu.xml"));
  auto data = std::make_shared<TableDataset>(QStringList{QStringLiteral("korcsop"), QStringLiteral("fo")});
  // A band without a count gets a null value rather than 0.
  for (const publichealthbands::Band& b : bands) data->AddRow({b.label, b.count ? QVariant(*b.count) : QVariant()});
  report->SetDataset(QStringLiteral("frxDBInflu"), data);
  report->SetVariable(QStringLiteral("praxisnév"), merkunit::OperatorName);
  report->SetVariable(QStringLiteral("praxiscim"), merkunit::OperatorAddress);
  report->SetVariable(QStringLiteral("időszak"),
                      merkunit::FormatDateHu(period.from) + QStringLiteral(" - ") + merkunit::FormatDateHu(period.to));
  report->SetVariable(QStringLiteral("összforgalom"), QStringLiteral("Össz. beteg forgalom: ") + visitsText);
  return report->Prepare();
}

}  // namespace influenzacount
