/*
 * Decides, in memory, which enrolled patients are listed as missing a master card or due for one.
 * ReadCandidates fetches every enrolled patient born more than 36 months ago, each with their
 * latest card date. Select then keeps the rows that Listed accepts for the chosen Kind. IsMissing
 * and IsDue both build on AgeYears, IntervalYears, BirthdayIn and the day-number comparison.
 * PrepareList turns the selected rows into the frxTKhiany printout.
 */
#include "patients/cardlists/cardrules.h"

#include <QSqlQuery>
#include <cmath>
#include <memory>

#include "core/merkroutines.h"
#include "patients/betegsql.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"

namespace cardrules {

int AgeYears(const QDate& birth, const QDate& today) {
  // Example: born 2010-03-01, today 2024-02-28 gives 5112 days, and 5112 / 365.25 = 13.996, which
  // floors to 13.
  return static_cast<int>(std::floor(birth.daysTo(today) / 365.25));
}

int IntervalYears(int age) {
  // The upper bounds are inclusive. Age 14 gives 1, 15 gives 3, 34 gives 3 and 35 gives 2.
  if (age <= 14) return 1;
  if (age <= 34) return 3;
  return 2;
}

QDate BirthdayIn(const QDate& birth, int year) {
  // Mapping 29 February to the 28th keeps the QDate valid in non-leap years.
  const int day = birth.month() == 2 && birth.day() == 29 ? 28 : birth.day();
  return QDate(year, birth.month(), day);
}

namespace {
// Days from the zero date; a missing card counts as day 0, older than any birthday.
qint64 DayNumber(const QDate& d) { return d.isValid() ? merkunit::kZeroDate.daysTo(d) : 0; }

// The birthday leaves more than `years` years and half a year back to the last card.
bool CardOlderThan(const QDate& birthday, int years, const QDate& lastCard) {
  // 182 days stands for half a year. Example: with years = 1, the card counts as too old when it
  // lies more than 547 days before the birthday.
  return DayNumber(birthday) - years * 365 - 182 > DayNumber(lastCard);
}
}  // namespace

bool IsMissing(const QDate& birth, const QDate& lastCard, const QDate& today) {
  const int interval = IntervalYears(AgeYears(birth, today));
  // Only this calendar year's birthday is checked, whether it has already passed or is still
  // ahead.
  return CardOlderThan(BirthdayIn(birth, today.year()), interval, lastCard);
}

bool IsDue(const QDate& birth, const QDate& lastCard, const QDate& today) {
  // For children (interval 1) spare is 0, so any card older than about half a year before the
  // nearby birthday makes them due.
  const int spare = IntervalYears(AgeYears(birth, today)) - 1;
  for (const int year : {today.year(), today.year() + 1}) {
    const QDate birthday = BirthdayIn(birth, year);
    const qint64 ahead = today.daysTo(birthday);
    // Both bounds are exclusive: 120 days past the birthday no longer counts, and neither do 180
    // days ahead. Checking next year's birthday too covers a December today with a January
    // birthday.
    if (ahead > -120 && ahead < 180 && CardOlderThan(birthday, spare, lastCard)) return true;
  }
  return false;
}

bool Listed(Kind kind, const QDate& birth, const QDate& lastCard, const QDate& today) {
  return kind == Kind::Missing ? IsMissing(birth, lastCard, today) : IsDue(birth, lastCard, today);
}

QString Caption(Kind kind, int count) {
  return kind == Kind::Missing
             ? QStringLiteral("Hiányzó törzskartonok (összesen: %1)").arg(count)
             : QStringLiteral("Törzskarton kitöltés esedékes   (összesen: %1)").arg(count);
}

std::vector<Row> ReadCandidates(const QSqlDatabase& db, const QDate& today) {
  const betegsql::Condition enrolled = betegsql::Enrolled(QStringLiteral("b"));
  QVariantList values = enrolled.values;
  // This binds the last placeholder, SZULDATUM < today minus 36 months, after the values of the
  // enrolment condition.
  values << today.addMonths(-36);
  QSqlQuery q = platform::sql::Exec(
      db,
      QStringLiteral("SELECT b.betegID, b.NEV, b.SZULDATUM, b.CIM, b.TAJ, "
                     "(SELECT MAX(t.DATUM) FROM torzskarton t WHERE t.betegID=b.betegID) "
                     "FROM beteg b WHERE ") +
          enrolled.sql + QStringLiteral(" AND b.SZULDATUM<? ORDER BY b.NEV, b.betegID"),
      values);
  std::vector<Row> rows;
  while (q.next())
    rows.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDate(), q.value(3).toString(),
                    q.value(4).toString(), q.value(5).toDate()});
  return rows;
}

std::vector<Row> Select(const std::vector<Row>& candidates, Kind kind, const QDate& today) {
  std::vector<Row> listed;
  for (const Row& r : candidates)
    if (r.szuldatum.isValid() && Listed(kind, r.szuldatum, r.lastCard, today)) listed.push_back(r);
  return listed;
}


platform::report::PreparedReport PrepareList(const std::vector<Row>& rows, const QString& caption) {
  auto report = platform::report::Report::Load(QStringLiteral(":/patients/cardlists/layouts/frxTKhiany.xml"));
  auto data = std::make_shared<platform::report::TableDataset>(
      QStringList{QStringLiteral("NEV"), QStringLiteral("SZULDATUM"), QStringLiteral("CIM")});
  for (const Row& r : rows) data->AddRow({r.nev, merkunit::DisplayDateHu(r.szuldatum), r.cim});
  report->SetDataset(QStringLiteral("lista"), data);
  report->SetVariable(QStringLiteral("listacim"), caption);
  // The creation date is read from the clock here, not from the `today` the rows were selected
  // with.
  report->SetVariable(QStringLiteral("keszult"), merkunit::FormatDateHu(QDate::currentDate()));
  return report->Prepare();
}

}  // namespace cardrules
