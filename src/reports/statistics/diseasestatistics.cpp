/*
 * Computes the yearly disease statement. OpenProgrammes reads the care programmes still open at
 * the year's end from `adat`. Count spreads them over each disease group's two code ranges by age
 * band and sex. Recount writes the counts back into the group's table on `torzs` inside one
 * transaction. The group's bands decide the count columns, the length of each Row's vectors and
 * BandOfAge's result, so the three always agree. PrepareReport fills the group's printed layout
 * from the same rows, in the same column order.
 */
#include "reports/statistics/diseasestatistics.h"

#include <QSqlQuery>
#include <limits>
#include <memory>
#include <numeric>
#include <span>

#include "platform/report/report.h"
#include "platform/sql/sql.h"

namespace diseasestatistics {

namespace {

// One age band: an age counts in it when from <= age <= to, with both ends included.
struct Band {
  const char* column;  // the count columns' stem, completed by "F" or "L"
  int from, to;        // ages in calendar years
};

// The children's bands cover ages 0 to 18 without gaps. A band's position here is its index in
// Row::male and Row::female, and its place in CountColumns.
const Band kChildBands[] = {{"HO0_11_", 0, 0}, {"EV1_4_", 1, 4}, {"EV5_14_", 5, 14}, {"EV15_18_", 15, 18}};
// The last adult band is open-ended through INT_MAX, so every age from 19 up has a band, while
// ages 0 to 18 give -1 for this group.
const Band kAdultBands[] = {{"EV19_24_", 19, 24}, {"EV25_34_", 25, 34}, {"EV35_44_", 35, 44},
                            {"EV45_54_", 45, 54}, {"EV55_64_", 55, 64}, {"EV65_74_", 65, 74},
                            {"EV75_", 75, std::numeric_limits<int>::max()}};

std::span<const Band> Bands(AgeGroup group) {
  if (group == AgeGroup::Children) return kChildBands;
  return kAdultBands;
}

// Adds each programme whose code lies in from..to to the row's counters, which must already be
// sized to the group's bands. The age is year minus birth year, whatever the birthday: a birth
// year of Y−5 gives 5 for year Y. A band of -1 is skipped rather than indexed.
void CountRange(Row& row, const QString& from, const QString& to, const std::vector<Programme>& open, AgeGroup group,
                int year) {
  for (const Programme& p : open) {
    if (!InRange(p.bno, from, to)) continue;
    const int band = BandOfAge(group, year - p.birthYear);
    if (band >= 0) ++(p.male ? row.male : row.female)[band];
  }
}

}  // namespace

QString Table(AgeGroup group) {
  return group == AgeGroup::Children ? QStringLiteral("evesjel") : QStringLiteral("evesjel2");
}

QStringList CountColumns(AgeGroup group) {
  QStringList columns;
  for (const Band& b : Bands(group))
    columns << QString::fromLatin1(b.column) + u'F' << QString::fromLatin1(b.column) + u'L';
  return columns << QStringLiteral("OSSZ_F") << QStringLiteral("OSSZ_L");
}

int BandOfAge(AgeGroup group, int age) {
  const std::span<const Band> bands = Bands(group);
  for (size_t i = 0; i < bands.size(); ++i)
    if (age >= bands[i].from && age <= bands[i].to) return static_cast<int>(i);
  return -1;
}

int Row::TotalMale() const { return std::accumulate(male.begin(), male.end(), 0); }
int Row::TotalFemale() const { return std::accumulate(female.begin(), female.end(), 0); }

bool InRange(const QString& code, const QString& from, const QString& to) {
  if (from.isEmpty()) return false;
  if (to.isEmpty()) return code == from;
  // This is plain string order. With from "A1" and to "A3", the code "A2X" is inside, but "A3X"
  // sorts after "A3" and falls outside.
  return QString::compare(from, code, Qt::CaseSensitive) <= 0 && QString::compare(code, to, Qt::CaseSensitive) <= 0;
}

void Count(std::vector<Row>& rows, const std::vector<Programme>& open, AgeGroup group, int year) {
  const size_t bands = Bands(group).size();
  for (Row& row : rows) {
    // Counters are reset to zero for each row on every run, so nothing carries over from an
    // earlier count. A programme whose code lies in both ranges of a row is counted twice.
    row.male.assign(bands, 0);
    row.female.assign(bands, 0);
    CountRange(row, row.bno1, row.bno2, open, group, year);
    CountRange(row, row.bno3, row.bno4, open, group, year);
  }
}

std::vector<Programme> OpenProgrammes(const QSqlDatabase& adat, AgeGroup group, int year) {
  const QDate yearEnd(year, 12, 31);
  // Birth dates of the group's ages in calendar years: a child is 0 to 18, an adult older.
  const QDate firstChild(year - 18, 1, 1);
  const QString born = group == AgeGroup::Children ? QStringLiteral("b.SZULDATUM>=? AND b.SZULDATUM<?")
                                                   : QStringLiteral("b.SZULDATUM<?");
  // The first two values bind the programme's start and end checks. The birth bounds follow in the
  // order `born` uses them.
  QVariantList values = {yearEnd, yearEnd};
  // For year Y, children were born from 1 January of Y−18 up to 31 December of Y (ages 0 to 18),
  // and adults before 1 January of Y−18 (age 19 or more), which matches the bands exactly. A NULL
  // birth date fails every comparison, so that patient is left out.
  if (group == AgeGroup::Children) values << firstChild << QDate(year + 1, 1, 1);
  else values << firstChild;
  QSqlQuery q = platform::sql::Exec(
      adat,
      QStringLiteral("SELECT g.bno, YEAR(b.SZULDATUM), b.NEM FROM gondozas g INNER JOIN beteg b ON b.betegID=g.betegID "
                     "WHERE g.KEZDETE<=? AND (g.vege IS NULL OR g.vege>?) AND g.bno<>'' AND ") +
          born,
      values);
  std::vector<Programme> open;
  while (q.next())
    open.push_back({q.value(0).toString(), q.value(1).toInt(), q.value(2).toString() == QStringLiteral("1")});
  return open;
}

std::vector<Row> Recount(const QSqlDatabase& adat, const QSqlDatabase& torzs, AgeGroup group, int year) {
  const QString table = Table(group);
  // An SqlError thrown by any Exec below leaves this function before Commit is reached.
  platform::sql::Transaction transaction(torzs);
  // Locking every row before anything is read or written keeps two workstations' runs apart.
  QSqlQuery q = platform::sql::Exec(
      torzs, QStringLiteral("SELECT Betegseg, BNO1, BNO2, BNO3, BNO4 FROM %1 FOR UPDATE").arg(table));
  std::vector<Row> rows;
  while (q.next()) {
    Row row;
    // key keeps the five group values exactly as read, NULLs included, so the UPDATE can find the
    // same row again.
    for (int i = 0; i < 5; ++i) row.key << q.value(i);
    row.betegseg = q.value(0).toString();
    row.bno1 = q.value(1).toString();
    row.bno2 = q.value(2).toString();
    row.bno3 = q.value(3).toString();
    row.bno4 = q.value(4).toString();
    rows.push_back(std::move(row));
  }
  Count(rows, OpenProgrammes(adat, group, year), group, year);

  const QStringList columns = CountColumns(group);
  QStringList sets;
  for (const QString& c : columns) sets << c + QStringLiteral("=?");
  // The rows have no key: the group columns find a row (rows alike get the same counts anyway).
  const QString update =
      QStringLiteral("UPDATE %1 SET %2 WHERE Betegseg<=>? AND BNO1<=>? AND BNO2<=>? AND BNO3<=>? AND BNO4<=>?")
          .arg(table, sets.join(QStringLiteral(", ")));
  for (const Row& row : rows) {
    QVariantList values;
    // The values follow CountColumns: each band's male then female count, then the two totals,
    // then the five key values for the WHERE clause.
    for (size_t i = 0; i < row.male.size(); ++i) values << row.male[i] << row.female[i];
    values << row.TotalMale() << row.TotalFemale() << row.key;
    // There is one UPDATE per row. Rows with equal group columns are all hit by each of these
    // statements and end with the same counts.
    platform::sql::Exec(torzs, update, values);
  }
  transaction.Commit();
  return rows;
}

platform::report::PreparedReport PrepareReport(const std::vector<Row>& rows, AgeGroup group, int year) {
  using namespace platform::report;
  const bool children = group == AgeGroup::Children;
  auto report = Report::Load(children ? QStringLiteral(":/reports/statistics/layouts/frxBetstatGy.xml")
                                      : QStringLiteral(":/reports/statistics/layouts/frxBetstat2.xml"));
  // The dataset columns are Betegseg and then the same count columns, and each row's values are
  // appended in that order.
  auto data = std::make_shared<TableDataset>(QStringList{QStringLiteral("Betegseg")} + CountColumns(group));
  for (const Row& row : rows) {
    QVariantList values = {row.betegseg};
    for (size_t i = 0; i < row.male.size(); ++i) values << row.male[i] << row.female[i];
    values << row.TotalMale() << row.TotalFemale();
    data->AddRow(values);
  }
  report->SetDataset(children ? QStringLiteral("frxDataGy") : QStringLiteral("frxData"), data);
  // The layout reads the year through the variable "évszám".
  report->SetVariable(QStringLiteral("évszám"), QString::number(year));
  return report->Prepare();
}

}  // namespace diseasestatistics
