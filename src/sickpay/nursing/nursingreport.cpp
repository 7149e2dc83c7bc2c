/*
 * Turns one nurse's visits in a chosen month or year into per-patient counts and a printable
 * report. Build does the main work inside one transaction. It empties the shared work table
 * apjel1, groups the visit rows by nursed patient in memory, writes the groups back to apjel1 and
 * reads them again into a Summary. PrepareApjel then fills the frxApjel layout from that Summary
 * and the heading texts. MonthItems and DefaultPeriod supply the period choice, where item 12
 * stands for the whole year, and Idotartam formats each patient's span from first to last visit.
 */
#include "sickpay/nursing/nursingreport.h"

#include <QSqlQuery>
#include <memory>

#include "core/routines/dates.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"

namespace nursingreport {

// The list index is the Period's monthItem. Indices 0 to 11 are January to December, and the last
// entry must stay at index kWholeYearItem, so months cannot be added or reordered without moving
// that constant.
QStringList MonthItems() {
  return {QStringLiteral("Január"),  QStringLiteral("Február"),  QStringLiteral("Március"),
          QStringLiteral("Április"), QStringLiteral("Május"),    QStringLiteral("Június"),
          QStringLiteral("Július"),  QStringLiteral("Augusztus"), QStringLiteral("Szeptember"),
          QStringLiteral("Október"), QStringLiteral("November"), QStringLiteral("December"),
          QStringLiteral("--- teljes év ---")};
}

Period DefaultPeriod(const QDate& today) {
  // January has no earlier month in the same year, so the default falls back to the whole previous
  // year.
  if (today.month() == 1) return {today.year() - 1, kWholeYearItem};
  // QDate::month() is 1-based while the items are 0-based, so subtracting 2 gives the previous
  // month: in March, month 3 gives item 1, which is February.
  return {today.year(), today.month() - 2};
}

QString Idotartam(const QDate& first, const QDate& last) {
  // The year is left out, so even a whole-year span shows only month and day: visits on 5 March
  // and 28 March give "03.05 - 03.28".
  const auto monthDay = [](const QDate& d) { return d.toString(QStringLiteral("MM.dd")); };
  return monthDay(first) + QStringLiteral(" - ") + monthDay(last);
}

Summary Build(const QSqlDatabase& adat, const Period& period, int nurseApid) {
  using platform::sql::Exec;
  const bool wholeYear = period.monthItem == kWholeYearItem;
  // Item 1 gives month 2, so from is 1 February. The range is half-open, matching the query's >=
  // and <.
  const QDate from = wholeYear ? QDate(period.year, 1, 1) : QDate(period.year, period.monthItem + 1, 1);
  // The upper bound is the first day after the period, the first of the next month or of the next
  // year, and is itself excluded.
  const QDate until = wholeYear ? from.addYears(1) : from.addMonths(1);

  platform::sql::Transaction tx(adat);
  // Deleting every line locks the table's rows and gaps until the commit: a second build waits
  // here instead of writing between this one's lines.
  Exec(adat, QStringLiteral("DELETE FROM apjel1"));
  // The LEFT JOIN keeps visits whose patient has no apoltak row; their name and TAJ then read as
  // empty text. Sorting by APID and then DATUM keeps each patient's visits together, which the
  // grouping loop below depends on.
  QSqlQuery q = Exec(adat,
                     QStringLiteral("SELECT apolasok.APID, apolasok.DATUM, apolasok.TIPUS_A, apolasok.TIPUS_K, "
                                    "apolasok.TIPUS_G, apolasok.TIPUS_E, apoltak.NEV, apoltak.TAJ "
                                    "FROM apolasok LEFT JOIN apoltak ON apoltak.APID=apolasok.APID "
                                    "WHERE apolasok.DATUM>=? AND apolasok.DATUM<? "
                                    "AND (apolasok.apolonoID IS NULL OR apolasok.apolonoID=?) "
                                    "ORDER BY apolasok.APID, apolasok.DATUM"),
                     {from, until, nurseApid});
  std::vector<Line> lines;
  // first and last hold only the current patient's span and are restarted whenever a new APID
  // begins.
  QDate first, last;
  while (q.next()) {
    const int apid = q.value(0).toInt();
    const QDate day = q.value(1).toDate();
    // A new Line starts only when the APID differs from the previous row's. This groups correctly
    // only because the rows arrive sorted by APID.
    if (lines.empty() || lines.back().apid != apid) {
      Line l;
      l.apid = apid;
      l.nev = q.value(6).toString();
      l.taj = q.value(7).toString();
      lines.push_back(l);
      first = last = day;
    }
    Line& l = lines.back();
    if (day < first) first = day;
    if (day > last) last = day;
    // The span is rewritten on every row so that it always covers the visits seen so far.
    l.idotartam = Idotartam(first, last);
    ++l.latOssz;
    // Each ticked type adds one. A visit ticked A and K therefore raises tipusA and tipusK by 1
    // each, tipusOssz by 2 and latOssz by 1.
    l.tipusA += q.value(2).toInt() != 0;
    l.tipusK += q.value(3).toInt() != 0;
    l.tipusG += q.value(4).toInt() != 0;
    l.tipusE += q.value(5).toInt() != 0;
    l.tipusOssz = l.tipusA + l.tipusK + l.tipusG + l.tipusE;
  }
  // One apjel1 row is written per patient. The table was emptied above, so it holds only this
  // build's lines.
  for (const Line& l : lines)
    Exec(adat,
         QStringLiteral("INSERT INTO apjel1 (apid, nev, TAJ, idotartam, TIPUS_A, TIPUS_K, TIPUS_G, TIPUS_E, "
                        "TIPUS_OSSZ, LAT_OSSZ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {l.apid, l.nev, l.taj, l.idotartam, l.tipusA, l.tipusK, l.tipusG, l.tipusE, l.tipusOssz, l.latOssz});

  // The lines are read back from apjel1 rather than reused from memory, so the Summary and its
  // totals reflect what the table holds before commit.
  Summary s;
  QSqlQuery rows = Exec(adat, QStringLiteral("SELECT apid, nev, TAJ, idotartam, TIPUS_A, TIPUS_K, TIPUS_G, "
                                             "TIPUS_E, TIPUS_OSSZ, LAT_OSSZ FROM apjel1 ORDER BY apid"));
  while (rows.next()) {
    Line l{.apid = rows.value(0).toInt(),
           .nev = rows.value(1).toString(),
           .taj = rows.value(2).toString(),
           .idotartam = rows.value(3).toString(),
           .tipusA = rows.value(4).toInt(),
           .tipusK = rows.value(5).toInt(),
           .tipusG = rows.value(6).toInt(),
           .tipusE = rows.value(7).toInt(),
           .tipusOssz = rows.value(8).toInt(),
           .latOssz = rows.value(9).toInt()};
    s.totalA += l.tipusA;
    s.totalK += l.tipusK;
    s.totalG += l.tipusG;
    s.totalE += l.tipusE;
    s.visits += l.latOssz;
    s.lines.push_back(std::move(l));
  }
  // Committing only after the read-back keeps the DELETE's locks until this build has its lines.
  tx.Commit();
  return s;
}

platform::report::PreparedReport PrepareApjel(const Summary& summary, const Heading& heading, bool wholeYear,
                                              const QDate& today) {
  auto report = platform::report::Report::Load(QStringLiteral(":/sickpay/nursing/layouts/frxApjel.xml"));
  report->SetVariable(QStringLiteral("praxisnév"), heading.praxisnev);
  report->SetVariable(QStringLiteral("praxiscim"), heading.praxiscim);
  report->SetVariable(QStringLiteral("ápoló"), QStringLiteral("Ápoló neve: ") + heading.nurseName);
  report->SetVariable(QStringLiteral("időszak"), heading.periodText);
  // The patient count is the number of lines, since there is one line per nursed patient.
  report->SetVariable(QStringLiteral("betegszam"), static_cast<int>(summary.lines.size()));
  report->SetVariable(QStringLiteral("latszam"), summary.visits);
  report->SetVariable(QStringLiteral("totala"), summary.totalA);
  report->SetVariable(QStringLiteral("totalk"), summary.totalK);
  report->SetVariable(QStringLiteral("totalg"), summary.totalG);
  report->SetVariable(QStringLiteral("totale"), summary.totalE);
  // The grand total is the sum of the four type totals, so a visit of several types counts more
  // than once here, unlike latszam.
  report->SetVariable(QStringLiteral("total"), summary.Total());
  report->SetVariable(QStringLiteral("datum"), merkunit::FormatDateHu(today));
  // These names must stay in the same order as the values passed to AddRow below; apid is not
  // passed to the layout.
  const QStringList fields{QStringLiteral("NEV"),     QStringLiteral("TAJ"),     QStringLiteral("IDOTARTAM"),
                           QStringLiteral("TIPUS_A"), QStringLiteral("TIPUS_K"), QStringLiteral("TIPUS_G"),
                           QStringLiteral("TIPUS_E"), QStringLiteral("TIPUS_OSSZ"), QStringLiteral("LAT_OSSZ")};
  auto data = std::make_shared<platform::report::TableDataset>(fields);
  for (const Line& l : summary.lines)
    data->AddRow({l.nev, l.taj, l.idotartam, l.tipusA, l.tipusK, l.tipusG, l.tipusE, l.tipusOssz, l.latOssz});
  report->SetDataset(QStringLiteral("apjel1"), data);
  // For a whole year only the summary page prints; the per-patient list appears only when a single
  // month was chosen.
  report->GetPage(QStringLiteral("Page1")).visible = !wholeYear;
  return report->Prepare();
}

}  // namespace nursingreport
