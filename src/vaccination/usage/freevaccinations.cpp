/*
 * Builds the free-vaccination reports: a per-product list of free doses in a period, an age-band
 * summary per indication, and a first/second dose summary. ProductAt picks an entry of kProducts
 * by index; its pattern drives the list query, its title the report and its csvFile the export
 * path. Both summaries fill SummaryRow counts per indication and end with a total row from
 * AddTotalRow. SummaryFields fixes the column order that SummaryValues, Record and the report
 * datasets all rely on, and the Prepare functions bind rows to a layout with the period text.
 */
#include "vaccination/usage/freevaccinations.h"

#include <QSet>
#include <QSqlField>
#include <QSqlQuery>
#include <array>
#include <stdexcept>

#include "core/merkunit.h"
#include "core/records/fixedrecord.h"
#include "core/routines/dates.h"
#include "platform/programdir.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"

namespace freevaccinations {

namespace {

// The item index taken by every public function is a position in this table; ReadList, PrepareList
// and CsvPath read its pattern, title and csvFile.
constexpr std::array<Product, kProductCount> kProducts{{
    {"3Fluart", "3FLUART%", "Ingyenes 3Fluart oltások", "influenza.csv", Summary::AgeGroups, "3fluart"},
    {"Fluval AB", "FLUVAL AB%", "Ingyenes Fluval AB oltások", "influenza.csv", Summary::AgeGroups, "fluval ab"},
    {"Fluval P", "FLUVAL P%", "Ingyenes Fluval P oltások", "influenzap.csv", Summary::None, ""},
    {"Vaxigrip Junior", "Vaxigrip J%", "Ingyenes Vaxigrip Junior oltások", "vaxigrip.csv", Summary::Doses, ""},
    {"Prevenar", "Prevenar%", "Ingyenes Prevenar oltások", "prevenar.csv", Summary::None, ""},
}};

// Sets each row's sorOsszeg to the sum of its counts, with invalid counts adding 0. It then
// appends a total row whose counts are invalid, so they show blank, and whose sum is the grand
// total; rows summing 3 and 5 give a total row of 8.
void AddTotalRow(std::vector<SummaryRow>& rows, std::size_t columns) {
  int total = 0;
  for (SummaryRow& r : rows) {
    // Reset first, so a row already summed is not counted twice.
    r.sorOsszeg = 0;
    for (const QVariant& c : r.counts) r.sorOsszeg += c.toInt();
    total += r.sorOsszeg;
  }
  rows.push_back({QString::fromUtf8(kTotal), QString(), std::vector<QVariant>(columns), total});
}

QSqlRecord Record(const QStringList& fields, const QVariantList& values) {
  QSqlRecord r;
  // values must hold at least as many entries as fields; ListValues and SummaryValues build them
  // to match.
  for (qsizetype i = 0; i < fields.size(); ++i) {
    const QVariant& v = values[i];
    // An empty count stays invalid so the cell shows nothing rather than 0.
    QSqlField f(fields[i], v.isValid() ? v.metaType() : QMetaType(QMetaType::Int));
    f.setValue(v);
    r.append(f);
  }
  return r;
}

// Built once. Its order matches ListValues and the column order of the list query.
const QStringList& ListFields() {
  static const QStringList fields{QStringLiteral("datum"), QStringLiteral("nev"), QStringLiteral("szuldatum"),
                                  QStringLiteral("taj"),   QStringLiteral("cim"), QStringLiteral("gyariszam")};
  return fields;
}

// Both dates are turned into display text; the other columns pass through as read.
QVariantList ListValues(const ListRow& r) {
  return {merkunit::DisplayDateHu(r.datum), r.nev, merkunit::DisplayDateHu(r.szuldatum), r.taj, r.cim, r.gyariszam};
}

QVariantList SummaryValues(const SummaryRow& r) {
  QVariantList values{r.csoport, r.indikacio};
  for (const QVariant& c : r.counts) values << c;
  values << r.sorOsszeg;
  return values;
}

// Binds the rows as the vtSummary dataset, using the fields of the given kind, and sets the
// doctor, address and period variables before preparing.
platform::report::PreparedReport PrepareSummary(const QString& layout, Summary kind, const std::vector<SummaryRow>& rows,
                                                const QDate& from, const QDate& to) {
  using namespace platform::report;
  auto report = Report::Load(layout);
  auto data = std::make_shared<TableDataset>(SummaryFields(kind));
  for (const SummaryRow& r : rows) data->AddRow(SummaryValues(r));
  report->SetDataset(QStringLiteral("vtSummary"), data);
  report->SetVariable(QStringLiteral("orvosnev"), merkunit::CurrentDoctorName);
  report->SetVariable(QStringLiteral("praxiscim"), merkunit::OperatorAddress);
  report->SetVariable(QStringLiteral("intervallum"), PeriodText(from, to));
  return report->Prepare();
}

}  // namespace

const Product& ProductAt(int item) {
  // An index outside the table throws, so a bad selection fails before any query runs.
  if (item < 0 || item >= kProductCount) throw std::out_of_range("free vaccination product");
  return kProducts[static_cast<std::size_t>(item)];
}

std::vector<ListRow> ReadList(const QSqlDatabase& adat, int item, const QDate& from, const QDate& to) {
  // The TAJ is split into three groups of three characters joined by the bound "-" values, so
  // 123456789 reads 123-456-789. Only free doses count, both ends of the date range are inclusive,
  // and rows are ordered by date, then id.
  QSqlQuery q = platform::sql::Exec(
      adat,
      QStringLiteral("SELECT oltasok.datum, beteg.nev, beteg.szuldatum, CONCAT(SUBSTR(beteg.taj,1,3),?,"
                     "SUBSTR(beteg.taj,4,3),?,SUBSTR(beteg.taj,7,3)), beteg.cim, oltasok.gyariszam FROM oltasok "
                     "INNER JOIN beteg USING (betegID) WHERE oltasok.ingyenes=1 AND oltasok.datum>=? AND "
                     "oltasok.datum<=? AND oltasok.oltoanyag LIKE ? ORDER BY oltasok.datum, oltasok.id"),
      {QStringLiteral("-"), QStringLiteral("-"), from, to, QString::fromUtf8(ProductAt(item).pattern)});
  std::vector<ListRow> rows;
  while (q.next())
    rows.push_back({q.value(0).toDate(), q.value(1).toString(), q.value(2).toDate(), q.value(3).toString(),
                    q.value(4).toString(), q.value(5).toString()});
  return rows;
}

QVector<QSqlRecord> ListRecords(const std::vector<ListRow>& rows) {
  QVector<QSqlRecord> out;
  for (const ListRow& r : rows) out.push_back(Record(ListFields(), ListValues(r)));
  return out;
}

QString PeriodText(const QDate& from, const QDate& to) {
  return merkunit::FormatDateHu(from) + u'-' + merkunit::FormatDateHu(to);
}

platform::report::PreparedReport PrepareList(const std::vector<ListRow>& rows, int item, const QDate& from,
                                             const QDate& to, bool withTitle) {
  using namespace platform::report;
  // withTitle sets the visibility of the title band; ExportList passes false to hide it.
  auto report = Report::Load(QStringLiteral(":/vaccination/usage/layouts/FluReport.xml"));
  report->GetBand(QStringLiteral("ReportTitle1")).visible = withTitle;
  auto data = std::make_shared<TableDataset>(ListFields());
  for (const ListRow& r : rows) data->AddRow(ListValues(r));
  report->SetDataset(QStringLiteral("qOltasok"), data);
  report->SetVariable(QStringLiteral("cím"), QString::fromUtf8(ProductAt(item).title));
  report->SetVariable(QStringLiteral("időszak"), PeriodText(from, to));
  return report->Prepare();
}

QString CsvPath(int item) {
  // ProgramDir's result is joined without adding a separator, so it must already end with one.
  return platform::ProgramDir() + QStringLiteral("jelentes/") + QString::fromUtf8(ProductAt(item).csvFile);
}

bool ExportList(const std::vector<ListRow>& rows, int item, const QDate& from, const QDate& to, const QString& path) {
  return records::WriteWhole(path, platform::report::CsvBytes(PrepareList(rows, item, from, to, false)));
}

std::vector<SummaryRow> AgeGroupSummary(const QSqlDatabase& adat, const QString& product, const QDate& from,
                                        const QDate& to) {
  std::vector<SummaryRow> rows;
  // Age bands as [from years, below years); 0 = no upper bound.
  const std::array<std::pair<int, int>, 4> bands{{{65, 0}, {60, 65}, {19, 60}, {3, 19}}};
  for (std::size_t band = 0; band < bands.size(); ++band) {
    // Age is judged on the vaccination day; a dose given on the 65th birthday counts in the first
    // band, a dose the day before in 60–64.
    QString age = QStringLiteral(" AND oltasok.datum>=ADDDATE(beteg.szuldatum, INTERVAL ? YEAR)");
    // Parameters follow the placeholders in order: product, from, to, lower age, the optional
    // upper age, then the indication pattern.
    QVariantList params{product, from, to, bands[band].first};
    if (bands[band].second > 0) {
      age += QStringLiteral(" AND oltasok.datum<ADDDATE(beteg.szuldatum, INTERVAL ? YEAR)");
      params << bands[band].second;
    }
    // The indication list is matched with %product%, while oltoanyag must equal product exactly.
    params << QStringLiteral("%") + product + QStringLiteral("%");
    // The LEFT JOIN from the indication table keeps every indication, with count 0 when it had no
    // dose in the band, so each band's query returns the same indications.
    QSqlQuery q = platform::sql::Exec(
        adat,
        QStringLiteral("SELECT COUNT(t.datum) AS szam, i.indikacioAzon, i.Szoveg FROM Torzsek.oltasindikacio i "
                       "LEFT JOIN (SELECT oltasok.datum, oltasok.indikacioAzon FROM oltasok INNER JOIN beteg USING "
                       "(betegID) WHERE oltasok.ingyenes=1 AND oltasok.oltoanyag=? AND oltasok.datum>=? AND "
                       "oltasok.datum<=?") +
            age +
            QStringLiteral(") AS t ON t.indikacioAzon=i.indikacioAzon WHERE i.oltas LIKE ? "
                           "GROUP BY i.indikacioAzon, i.Szoveg ORDER BY CONVERT(i.indikacioAzon, UNSIGNED)"),
        params);
    while (q.next()) {
      const QString id = q.value(1).toString();
      // Rows are created from the first band only; later bands fill the counts of the row with the
      // same indication id.
      if (band == 0) rows.push_back({q.value(2).toString(), id, std::vector<QVariant>(4), 0});
      const int n = q.value(0).toInt();
      // Zero counts stay invalid, so the cell shows blank rather than 0.
      if (n <= 0) continue;
      for (SummaryRow& r : rows)
        if (r.indikacio == id) r.counts[band] = n;
    }
  }
  AddTotalRow(rows, 4);
  return rows;
}

// Counts free doses given from 6 months of age to under 36 months. Each patient's first matching
// dose goes to column 0 and any later one to column 1.
std::vector<SummaryRow> DoseSummary(const QSqlDatabase& adat, const QDate& from, const QDate& to) {
  std::vector<SummaryRow> rows;
  QSqlQuery ind = platform::sql::Exec(
      adat,
      QStringLiteral("SELECT indikacioAzon, Szoveg FROM Torzsek.oltasindikacio WHERE oltas=? "
                     "ORDER BY CONVERT(indikacioAzon, UNSIGNED)"),
      {QStringLiteral("vaxigrip junior")});
  while (ind.next()) rows.push_back({ind.value(1).toString(), ind.value(0).toString(), std::vector<QVariant>(2), 0});
  QSqlQuery q = platform::sql::Exec(
      adat,
      QStringLiteral("SELECT oltasok.betegID, oltasok.indikacioAzon FROM oltasok INNER JOIN beteg USING (betegID) "
                     "WHERE oltasok.ingyenes=1 AND oltasok.oltoanyag LIKE ? AND oltasok.datum>=? AND "
                     "oltasok.datum<=? AND oltasok.datum<ADDDATE(beteg.szuldatum, INTERVAL 36 MONTH) AND "
                     "oltasok.datum>=ADDDATE(beteg.szuldatum, INTERVAL 6 MONTH) ORDER BY oltasok.datum, oltasok.id"),
      {QStringLiteral("vaxigrip junior%"), from, to});
  // Patients seen so far, in date order. Three doses of one patient give 1 in the first column and
  // 2 in the second.
  QSet<int> met;
  while (q.next()) {
    const QString id = q.value(1).toString();
    for (SummaryRow& r : rows) {
      if (r.indikacio != id) continue;
      const int patient = q.value(0).toInt();
      const std::size_t dose = met.contains(patient) ? 1 : 0;
      met.insert(patient);
      // An invalid count converts to 0, so the first increment gives 1.
      r.counts[dose] = r.counts[dose].toInt() + 1;
      break;
    }
  }
  AddTotalRow(rows, 2);
  return rows;
}

// The order matches SummaryValues: group, indication, the counts, then the row sum.
QStringList SummaryFields(Summary kind) {
  QStringList fields{QStringLiteral("Csoport"), QStringLiteral("Indikacio")};
  if (kind == Summary::Doses)
    fields << QStringLiteral("Oltas1") << QStringLiteral("Oltas2");
  else
    fields << QStringLiteral("Kor65feletti") << QStringLiteral("Kor60_64") << QStringLiteral("Kor19_59")
           << QStringLiteral("Kor3_18");
  return fields << QStringLiteral("SorOsszeg");
}

QVector<QSqlRecord> SummaryRecords(const std::vector<SummaryRow>& rows, Summary kind) {
  const QStringList fields = SummaryFields(kind);
  QVector<QSqlRecord> out;
  for (const SummaryRow& r : rows) out.push_back(Record(fields, SummaryValues(r)));
  return out;
}

platform::report::PreparedReport PrepareAgeGroupSummary(const std::vector<SummaryRow>& rows, const QDate& from,
                                                        const QDate& to) {
  // The rows must come from AgeGroupSummary, whose four counts match the AgeGroups fields.
  return PrepareSummary(QStringLiteral(":/vaccination/usage/layouts/frxFluvalABossz.xml"), Summary::AgeGroups, rows,
                        from, to);
}

platform::report::PreparedReport PrepareDoseSummary(const std::vector<SummaryRow>& rows, const QDate& from,
                                                    const QDate& to) {
  // The rows must come from DoseSummary, whose two counts match the Doses fields.
  return PrepareSummary(QStringLiteral(":/vaccination/usage/layouts/frxVaxiOssz.xml"), Summary::Doses, rows, from, to);
}

}  // namespace freevaccinations
