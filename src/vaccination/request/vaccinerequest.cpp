/*
 * Computes the quarterly vaccine request and turns it into stored and printed forms. Compute walks
 * the registered children for each month of the quarter and counts each schedule slot that falls
 * due in that month with no recorded dose, and it also collects one list entry per counted child
 * and slot. Fill maps those counts onto the four worksheet rows through kRequests, and
 * ReadWorksheet and WriteWorksheet move those rows to and from the oltigeny table. The index s * 3
 * + m links the slot-major CountColumns, the counts array and the table columns.
 */
#include "vaccination/request/vaccinerequest.h"

#include <QSqlQuery>
#include <algorithm>

#include "core/merkunit.h"
#include "core/records/fixedrecord.h"
#include "core/routines/dates.h"
#include "platform/programdir.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"

namespace vaccinerequest {
namespace {

// Per slot in schedule order: its columns' prefix, the vaccine the list names and the worksheet
// rows (by key) whose columns it fills.
struct SlotRequest {
  const char* prefix;
  const char* vaccine;
  // Worksheet keys 1 to 4, so a slot can fill two rows. For example, HO2 adds its counts to both
  // rows 1 and 4.
  std::array<int, 2> rows;  // 0: none
};
// Indexed in the same order as schedule::Slots(), so entry s describes slot s.
const std::array<SlotRequest, schedule::kSlots> kRequests = {{
    {"HO2", "Pentaxim + Prevenar", {1, 4}},
    {"HO3", "Pentaxim", {1, 0}},
    {"HO4", "Pentaxim + Prevenar", {1, 4}},
    {"HO12", "Prevenar", {4, 0}},
    {"HO15", "MMR", {2, 0}},
    {"HO18", "Pentaxim", {1, 0}},
    {"EV6", "Tetraxim", {3, 0}},
}};
// One suffix per month of the quarter, in order.
const char* const kMonthSuffix[] = {"_I", "_II", "_III"};

// "2hó" has "hó" at positions 1 and 2, so it becomes " 2hó", while "12hó" and "6év" stay
// unchanged. As text, " 2hó" then sorts before "12hó", and "6év" sorts after "18hó".
QString AgeLabel(const schedule::Slot& slot) {
  const QString label = QString::fromUtf8(slot.label);
  return label.mid(1, 2) == QStringLiteral("hó") ? u' ' + label : label;
}

}  // namespace

Quarter DefaultQuarter(const QDate& today) {
  // Quarter of the current month: May gives (5 - 1) / 3 + 1 = 2, so the default is quarter 3 of
  // the same year.
  const int current = (today.month() - 1) / 3 + 1;
  return current == 4 ? Quarter{today.year() + 1, 1} : Quarter{today.year(), current + 1};
}

std::array<Month, 3> Months(const Quarter& q) {
  std::array<Month, 3> months;
  for (int i = 0; i < 3; ++i) {
    // Quarter 2 starts at month 4. The last day is the first day plus the month's length minus 1,
    // so 1 April gives 30 April.
    const QDate first(q.year, (q.quarter - 1) * 3 + i + 1, 1);
    months[i] = {first, first.addDays(first.daysInMonth() - 1)};
  }
  return months;
}

Computation Compute(const std::vector<schedule::Child>& children, const schedule::Doses& doses, const Quarter& q,
                    const std::function<void()>& progress) {
  Computation c;
  const auto months = Months(q);
  for (int m = 0; m < 3; ++m) {
    for (const schedule::Child& child : children) {
      for (int s = 0; s < schedule::kSlots; ++s) {
        const schedule::Slot& slot = schedule::Slots()[s];
        const QDate due = schedule::SlotDate(slot, child.birth);
        // A slot counts in a month when its due day lies within that month, both ends included,
        // and the child has no recorded dose for it. A child with no birth date gets a null due
        // day and is never counted.
        if (!due.isValid() || due < months[m].first || due > months[m].last || doses.Has(child.id, slot.code)) continue;
        ++c.counts[m][s];
        c.list.push_back({merkunit::ProgramFormatSettings.locale.monthName(months[m].first.month(), QLocale::LongFormat),
                          months[m].first.month(), AgeLabel(slot), QString::fromUtf8(kRequests[s].vaccine), child.name,
                          child.taj, child.birth, child.address});
      }
      // Called once per child per month, which is the 3 × children total the gauge expects.
      if (progress) progress();
    }
  }
  // The sort is stable, so entries that tie on month, age label text and birth date keep the order
  // in which the children were read.
  std::stable_sort(c.list.begin(), c.list.end(), [](const ListEntry& a, const ListEntry& b) {
    if (a.honapszama != b.honapszama) return a.honapszama < b.honapszama;
    if (a.oltaskor != b.oltaskor) return a.oltaskor < b.oltaskor;
    return a.szuldatum < b.szuldatum;
  });
  return c;
}

const QStringList& CountColumns() {
  // Built once, prefix-major: HO2_I, HO2_II, HO2_III, HO3_I and so on, which gives 21 names.
  static const QStringList columns = [] {
    QStringList list;
    for (const SlotRequest& r : kRequests)
      for (const char* suffix : kMonthSuffix) list << QString::fromLatin1(r.prefix) + QString::fromLatin1(suffix);
    return list;
  }();
  return columns;
}

Worksheet Fill(const Worksheet& read, const Computation& c) {
  Worksheet sheet;
  // Every row starts with empty counts and no need, so columns of slots that do not feed a row are
  // written back as empty.
  for (int r = 0; r < kWorksheetRows; ++r) sheet[r] = {read[r].key, read[r].oltoanyag, {}, std::nullopt};
  for (int s = 0; s < schedule::kSlots; ++s)
    for (int key : kRequests[s].rows) {
      if (key == 0) continue;
      // Assumes the row at index key - 1 has that key, which ReadWorksheet's placement by sorszam
      // provides.
      WorksheetRow& row = sheet[key - 1];
      for (int m = 0; m < 3; ++m) row.counts[s * 3 + m] = c.counts[m][s];
      // The need accumulates over every slot feeding the row. Row 1 sums HO2, HO3, HO4 and HO18
      // over all three months. All four keys occur in kRequests, so every row gets a need.
      int need = row.szukseglet.value_or(0);
      for (int m = 0; m < 3; ++m) need += c.counts[m][s];
      row.szukseglet = need;
    }
  return sheet;
}

std::optional<Worksheet> ReadWorksheet(const QSqlDatabase& torzs) {
  QSqlQuery q = platform::sql::Exec(
      torzs, QStringLiteral("SELECT sorszam, OLTOANYAG, %1, SZUKSEGLET FROM oltigeny WHERE sorszam BETWEEN 1 AND 4 "
                            "ORDER BY sorszam")
                 .arg(CountColumns().join(QStringLiteral(", "))));
  Worksheet sheet;
  int found = 0;
  while (q.next()) {
    // The BETWEEN filter keeps sorszam - 1 inside the four-row array.
    WorksheetRow& row = sheet[q.value(0).toInt() - 1];
    row.key = q.value(0).toInt();
    row.oltoanyag = q.value(1).toString();
    for (int i = 0; i < 21; ++i)
      row.counts[i] = q.value(2 + i).isNull() ? std::nullopt : std::optional<int>(q.value(2 + i).toInt());
    row.szukseglet = q.value(23).isNull() ? std::nullopt : std::optional<int>(q.value(23).toInt());
    ++found;
  }
  if (found != kWorksheetRows) return std::nullopt;
  return sheet;
}

void WriteWorksheet(const QSqlDatabase& torzs, const Worksheet& sheet) {
  platform::sql::Transaction tx(torzs);
  for (const WorksheetRow& row : sheet) {
    platform::sql::RowWriter w(torzs, QStringLiteral("oltigeny"));
    for (int i = 0; i < 21; ++i) w.Set(CountColumns()[i], row.counts[i] ? QVariant(*row.counts[i]) : QVariant());
    w.Set(QStringLiteral("SZUKSEGLET"), row.szukseglet ? QVariant(*row.szukseglet) : QVariant());
    // Each row's columns overwrite the table row whose sorszam equals the row's key.
    w.Overwrite(QStringLiteral("sorszam"), row.key);
  }
  tx.Commit();
}

QString PeriodText(const Quarter& q) {
  return QString::number(q.year) + QStringLiteral(".  ") + QString::number(q.quarter) + QStringLiteral(". negyedév");
}

platform::report::PreparedReport PrepareOltigeny(const Worksheet& sheet, const PrintHeader& header) {
  using namespace platform::report;
  auto report = Report::Load(QStringLiteral(":/vaccination/request/layouts/frxOltigeny.xml"));
  QStringList fields = {QStringLiteral("OLTOANYAG")};
  // The field list matches the order of the values appended per row below.
  fields << CountColumns() << QStringLiteral("SZUKSEGLET");
  auto data = std::make_shared<TableDataset>(fields);
  for (const WorksheetRow& row : sheet) {
    QVariantList values = {row.oltoanyag};
    for (const auto& v : row.counts) values << (v ? QVariant(*v) : QVariant());
    values << (row.szukseglet ? QVariant(*row.szukseglet) : QVariant());
    data->AddRow(values);
  }
  report->SetDataset(QStringLiteral("OltigenySrc"), data);
  report->SetVariable(QStringLiteral("praxisnév"), header.praxisnev);
  report->SetVariable(QStringLiteral("praxiscim"), header.praxiscim);
  report->SetVariable(QStringLiteral("időszak"), header.idoszak);
  report->SetVariable(QStringLiteral("orvos"), header.orvos);
  return report->Prepare();
}

platform::report::PreparedReport PrepareIgenyLista(const std::vector<ListEntry>& list, const PrintHeader& header,
                                                   bool forExport) {
  using namespace platform::report;
  auto report = Report::Load(QStringLiteral(":/vaccination/request/layouts/frxIgenyLista.xml"));
  // The CSV gets these six columns. The age label and the month number are not among them.
  auto data = std::make_shared<TableDataset>(QStringList{QStringLiteral("honap"), QStringLiteral("oltoanyag"),
                                                         QStringLiteral("nev"), QStringLiteral("szuldatum"),
                                                         QStringLiteral("taj"), QStringLiteral("lakcim")});
  for (const ListEntry& e : list)
    data->AddRow({e.honap, e.oltoanyag, e.nev, merkunit::DisplayDateHu(e.szuldatum), e.taj, e.lakcim});
  report->SetDataset(QStringLiteral("ListaSrc"), data);
  report->SetVariable(QStringLiteral("praxisnév"), header.praxisnev);
  report->SetVariable(QStringLiteral("praxiscim"), header.praxiscim);
  report->SetVariable(QStringLiteral("időszak"), header.idoszak);
  report->SetVariable(QStringLiteral("orvos"), header.orvos);
  if (forExport) {
    // Only the export hides these bands, so the CSV holds just the data rows.
    report->GetBand(QStringLiteral("ReportTitle1")).visible = false;
    report->GetBand(QStringLiteral("Header1")).visible = false;
  }
  return report->Prepare();
}

QString CsvPath() { return platform::ProgramDir() + QStringLiteral("jelentes/oltoanyag_igeny.csv"); }

bool ExportList(const std::vector<ListEntry>& list, const QString& path) {
  // An empty header is enough because the export hides the bands that show it.
  return records::WriteWhole(path, platform::report::CsvBytes(PrepareIgenyLista(list, {}, true)));
}

}  // namespace vaccinerequest
