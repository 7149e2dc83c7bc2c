/*
 * Reads the open sick-pay cases into records named for the list grid and its report, decides the
 * 30-day filter, prepares the printed list and counts a year's cases and days. Every query appends
 * the same not-deleted condition. OpenCases makes one extra query for each row that names a
 * previous log number, to find when that earlier case began. CountYear adds up two separate
 * queries: cases admitted in the year and cases carried over from the year before.
 */
#include "sickpay/lists/sickpaylists.h"

#include <QSqlField>
#include <QSqlQuery>

#include "platform/report/report.h"
#include "platform/sql/sql.h"

namespace sickpaylists {

using platform::sql::Exec;

namespace {

// Not deleted: FLAG is compared letter for letter, so both deleted states are named.
const char* const kNotDeleted = "(tappenz.FLAG IS NULL OR tappenz.FLAG NOT IN ('t','T'))";

// The field takes the value's own meta type, so dates stay dates and numbers stay numbers in the
// grid model and report.
QSqlField Field(const QString& name, const QVariant& value) {
  QSqlField f(name, value.metaType());
  f.setValue(value);
  return f;
}

}  // namespace

QVector<QSqlRecord> OpenCases(const QSqlDatabase& adat, const QDate& today) {
  // A closing date after today still counts as open: a case closing tomorrow is listed, one
  // closing today is not.
  QSqlQuery q = Exec(adat,
                     QStringLiteral("SELECT tappenz.TNAPLOSZAM, tappenz.TNEV, beteg.nev, tappenz.TVDATUM, tappenz.TPTAJ, "
                                    "tappenz.TDG, tappenz.FELVMODJA, tappenz.ENAPLOSZAM, tappenz.Ev, tappenz.betegID "
                                    "FROM tappenz LEFT JOIN beteg ON tappenz.betegID=beteg.betegID "
                                    "WHERE (tappenz.TKIDATUM IS NULL OR tappenz.TKIDATUM>?) AND %1 "
                                    "ORDER BY tappenz.Ev, tappenz.TNAPLOSZAM")
                         .arg(QString::fromLatin1(kNotDeleted)),
                     {today});
  QVector<QSqlRecord> rows;
  while (q.next()) {
    const QDate admission = q.value(3).toDate();
    // Column indexes follow the SELECT order (3 TVDATUM, 4 TPTAJ, 7 ENAPLOSZAM); a NULL previous
    // log number reads as 0, the same as none.
    const int previous = q.value(7).toInt();
    const QString taj = q.value(4).toString();
    QString ossznap;
    if (previous != 0) {
      // Only the one earlier case is followed: the latest of that TAJ and log number.
      const QVariant start = platform::sql::Scalar(
          adat, QStringLiteral("SELECT TVDATUM FROM tappenz WHERE TPTAJ=? AND TNAPLOSZAM=? ORDER BY TVDATUM DESC LIMIT 1"),
          {taj, previous});
      // With no matching row or a NULL date, ossznap stays empty, and LongerThan30Days then
      // ignores it. An earlier case begun 45 days ago gives "45".
      if (start.isValid() && !start.isNull()) ossznap = QString::number(start.toDate().daysTo(today));
    }
    QSqlRecord r;
    r.append(Field(QStringLiteral("tnaploszam"), q.value(0).toInt()));
    r.append(Field(QStringLiteral("tnev"), q.value(1).toString()));
    r.append(Field(QStringLiteral("nev"), q.value(2).toString()));
    r.append(Field(QStringLiteral("tvdatum"), admission));
    r.append(Field(QStringLiteral("tptaj"), taj));
    r.append(Field(QStringLiteral("tdg"), q.value(5).toString()));
    r.append(Field(QStringLiteral("felvmodja"), q.value(6).toString()));
    // A case admitted 30 days ago gives 30, which LongerThan30Days does not count as over 30.
    r.append(Field(QStringLiteral("tnapokeddig"), int(admission.daysTo(today))));
    r.append(Field(QStringLiteral("enaplo"), previous != 0 ? QString::number(previous) : QString()));
    r.append(Field(QStringLiteral("ossznap"), ossznap));
    r.append(Field(QStringLiteral("ev"), q.value(8).toInt()));
    r.append(Field(QStringLiteral("betegid"), q.value(9).toInt()));
    // Every row carries the ">" marker that the list dialog treats as the clickable
    // previous-visits cell.
    r.append(Field(QStringLiteral("elozmeny"), QStringLiteral(">")));
    rows << r;
  }
  return rows;
}

bool LongerThan30Days(const QSqlRecord& row) {
  bool ok = false;
  // ossznap is text and empty when there is no earlier case; toInt then fails, ok stays false, and
  // only tnapokeddig decides. For example, tnapokeddig 12 and ossznap "45" give true.
  const int total = row.value(QStringLiteral("ossznap")).toString().toInt(&ok);
  return row.value(QStringLiteral("tnapokeddig")).toInt() > 30 || (ok && total > 30);
}

QString Caption(int rows) { return QStringLiteral("Táppénzen lévők  (%1 beteg)").arg(rows); }

platform::report::PreparedReport PrepareTappenz(const QVector<QSqlRecord>& rows, const QDate& today) {
  auto report = platform::report::Report::Load(QStringLiteral(":/sickpay/lists/layouts/frxReportTappenz.xml"));
  auto data = std::make_shared<platform::report::TableDataset>(
      QStringList{"TNaploszam", "TNev", "TVDatum", "TDG", "TPTAJ", "FELVMODJA", "enaplo", "tnapokeddig", "ossznap"});
  for (const QSqlRecord& r : rows)
    data->AddRow({r.value(QStringLiteral("tnaploszam")), r.value(QStringLiteral("tnev")), r.value(QStringLiteral("tvdatum")),
                  r.value(QStringLiteral("tdg")), r.value(QStringLiteral("tptaj")), r.value(QStringLiteral("felvmodja")),
                  r.value(QStringLiteral("enaplo")), r.value(QStringLiteral("tnapokeddig")),
                  r.value(QStringLiteral("ossznap"))});
  report->SetDataset(QStringLiteral("tappenzesek"), data);
  report->SetVariable(QStringLiteral("datum"), today);
  return report->Prepare();
}

YearCount CountYear(const QSqlDatabase& adat, int year, const QDate& today) {
  const QDate first(year, 1, 1);
  const QDate last(year, 12, 31);
  // On 31 December itself the year already counts as over.
  const bool over = today >= last;
  // Days run to the closing date, to today while the year is open, never past 31 December once
  // it is over.
  const QDate end = over ? last : today;
  const QString notDeleted = QString::fromLatin1(kNotDeleted);
  // Parameters bind in order: end for a case with no closing date, then over and last for the cut
  // at 31 December, then the year's bounds. A case admitted 10 days before 31 December and closed
  // in the next year gives 10 days once the year is over.
  QSqlQuery own = Exec(adat,
                       QStringLiteral("SELECT COUNT(*), SUM(DATEDIFF(IF(TKIDATUM IS NULL, ?, IF(? AND TKIDATUM>?, ?, TKIDATUM)), "
                                      "TVDATUM)) FROM tappenz WHERE TVDATUM>=? AND TVDATUM<=? AND %1")
                           .arg(notDeleted),
                       {end, over, last, last, first, last});
  // Cases admitted the year before and still open on 1 January, counted from 1 January. One closed
  // on 15 January gives DATEDIFF 14.
  QSqlQuery carried = Exec(adat,
                           QStringLiteral("SELECT COUNT(*), SUM(DATEDIFF(IF(TKIDATUM IS NULL, ?, IF(? AND TKIDATUM>?, ?, TKIDATUM)), "
                                          "?)) FROM tappenz WHERE TVDATUM>=? AND TVDATUM<=? AND %1 "
                                          "AND (TKIDATUM IS NULL OR TKIDATUM>?)")
                               .arg(notDeleted),
                           {end, over, last, last, first, QDate(year - 1, 1, 1), QDate(year - 1, 12, 31), first});
  YearCount c;
  // SUM over no rows is NULL, which toInt turns into 0, so a year without cases gives 0 cases and
  // 0 days.
  if (own.next()) {
    c.cases += own.value(0).toInt();
    c.days += own.value(1).toInt();
  }
  if (carried.next()) {
    c.cases += carried.value(0).toInt();
    c.days += carried.value(1).toInt();
  }
  return c;
}

}  // namespace sickpaylists
