/*
 * Builds and runs the patient-list query and turns its rows into a printout or CSV file.
 * BuildQuery starts from the patients-present condition and appends one AND clause per set
 * criterion, adding its bound values and a piece of criteria text in step. Any and Load then
 * append LIMIT or ORDER BY to that same SQL, so it has to end in the WHERE clause. Prepare loads
 * the frxBeteglista layout afresh on each call, and ExportCsv reuses it with the framing hidden.
 */
#include "patients/lists/patientlist.h"

#include <QSqlQuery>
#include <memory>

#include "core/merkunit.h"
#include "core/routines/dates.h"
#include "patients/betegsql.h"
#include "platform/programdir.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "core/records/fixedrecord.h"
#include "platform/sql/sql.h"

namespace patientlist {

QStringList SexItems(const QString& editionCode) {
  if (editionCode == QStringLiteral("GY"))
    return {QStringLiteral("Mind"), QStringLiteral("Fiú"), QStringLiteral("Lány")};
  return {QStringLiteral("Mind"), QStringLiteral("Férfi"), QStringLiteral("Nő")};
}

const QStringList& AtRiskItems() {
  // Built once, on first use; a category's stored VESZELY number is its index + 1, so "nem" is 1.
  static const QStringList items = {
      QStringLiteral("nem"),
      QStringLiteral("szoc. helyzet"),
      QStringLiteral("koraszülött"),
      QStringLiteral("légzőszervi bet."),
      QStringLiteral("kardiológiai bet."),
      QStringLiteral("idegrendszeri bet."),
      QStringLiteral("húgy-ivarszervi bet."),
      QStringLiteral("gastroenterológiai bet."),
      QStringLiteral("mozgásszervi bet."),
      QStringLiteral("érzékszervi bet."),
      QStringLiteral("endokrin bet."),
      QStringLiteral("anyagcsere bet."),
      QStringLiteral("haematológiai bet."),
      QStringLiteral("daganatos bet."),
      QStringLiteral("immunológiai bet."),
  };
  return items;
}

ListQuery BuildQuery(const Criteria& c) {
  ListQuery q;
  const betegsql::Condition present = betegsql::Present();
  q.sql = QStringLiteral(
              "SELECT nev, szuldatum, concat(substr(TAJ,1,3), '-', substr(taj,4,3), '-', substr(taj,-3)) as taj, "
              "cim, amb, veszely FROM beteg WHERE ") +
          present.sql;
  q.values = present.values;
  // Keeps SQL, values and criteria text in step, and each piece of text ends in ", ". A from-date
  // of 2000.01.01 and the address "Fő u" give "SZULDATUM>=? AND CIM LIKE ?" with the values
  // (2000-01-01, "Fő u%") and the text "szül. dátum 2000.01.01 vagy utáni, lakcím: Fő u, ".
  auto add = [&q](const QString& sql, const QVariantList& values, const QString& text) {
    q.sql += QStringLiteral(" AND ") + sql;
    q.values += values;
    q.feltetel += text;
  };
  if (!c.fromDate.isEmpty())
    add(QStringLiteral("SZULDATUM>=?"), {merkunit::ParseDateHu(c.fromDate)},
        QStringLiteral("szül. dátum ") + c.fromDate + QStringLiteral(" vagy utáni, "));
  if (!c.toDate.isEmpty())
    add(QStringLiteral("SZULDATUM<=?"), {merkunit::ParseDateHu(c.toDate)},
        QStringLiteral("szül. dátum ") + c.toDate + QStringLiteral(" vagy előbbi, "));
  // Addresses that begin with the text; its % and _ are taken literally.
  if (!c.address.trimmed().isEmpty())
    add(QStringLiteral("CIM LIKE ?"), {platform::sql::EscapeLike(c.address) + u'%'},
        QStringLiteral("lakcím: ") + c.address + QStringLiteral(", "));
  // Index 0 ("Mind") adds no condition; indexes 1 and 2 are compared with nem as the strings "1"
  // and "2".
  if (c.sexIndex == 1 || c.sexIndex == 2)
    add(QStringLiteral("nem=?"), {QString::number(c.sexIndex)}, c.sexText + QStringLiteral(", "));
  // Kind::Both adds nothing, so ambulant and enrolled patients both stay in the list.
  if (c.kind == Kind::Enrolled) {
    const betegsql::Condition notAmbulant = betegsql::NotAmbulant();
    add(notAmbulant.sql, notAmbulant.values, QStringLiteral("praxisbeli, "));
  } else if (c.kind == Kind::Ambulant) {
    const betegsql::Condition ambulant = betegsql::IsAmbulant();
    add(ambulant.sql, ambulant.values, QStringLiteral("ambuláns, "));
  }
  if (c.atRisk)
    add(QStringLiteral("VESZELY=?"), {c.atRiskIndex + 1},
        QStringLiteral("veszélyeztetettség: ") + c.atRiskText + QStringLiteral(", "));
  return q;
}

bool Any(const QSqlDatabase& db, const ListQuery& query) {
  return platform::sql::Exec(db, query.sql + QStringLiteral(" LIMIT 1"), query.values).next();
}

std::vector<Row> Load(const QSqlDatabase& db, const ListQuery& query, SortKey sort) {
  // The second key keeps rows of equal names or birth dates in one order from sort to sort.
  const QString order = sort == SortKey::Name ? QStringLiteral(" ORDER BY nev, szuldatum")
                                              : QStringLiteral(" ORDER BY szuldatum, nev");
  QSqlQuery q = platform::sql::Exec(db, query.sql + order, query.values);
  std::vector<Row> rows;
  while (q.next()) {
    // Columns are read by position, in the order of BuildQuery's SELECT: nev, szuldatum, taj, cim,
    // amb, veszely.
    Row r;
    r.nev = q.value(0).toString();
    r.szuldatum = q.value(1).toDate();
    r.taj = q.value(2).toString();
    r.cim = q.value(3).toString();
    r.amb = q.value(4).toString();
    r.veszely = q.value(5).toInt();
    rows.push_back(std::move(r));
  }
  return rows;
}

QString WindowCaption(int rows) {
  return QStringLiteral("Beteglista   (összesen: ") + QString::number(rows) + u')';
}

platform::report::PreparedReport Prepare(const std::vector<Row>& rows, const QString& feltetel, bool forExport) {
  auto report = platform::report::Report::Load(QStringLiteral(":/patients/lists/layouts/frxBeteglista.xml"));
  auto data = std::make_shared<platform::report::TableDataset>(
      QStringList{QStringLiteral("nev"), QStringLiteral("szuldatum"), QStringLiteral("taj"), QStringLiteral("cim")});
  // Dates go out as DisplayDateHu text; amb and veszely are not put into the dataset.
  for (const Row& r : rows) data->AddRow({r.nev, merkunit::DisplayDateHu(r.szuldatum), r.taj, r.cim});
  report->SetDataset(QStringLiteral("beteglista"), data);
  report->SetVariable(QStringLiteral("cég"), merkunit::OperatorName);
  report->SetVariable(QStringLiteral("cégcim"), merkunit::OperatorAddress);
  report->SetVariable(QStringLiteral("feltétel"), feltetel);
  report->SetVariable(QStringLiteral("összbeteg"), static_cast<int>(rows.size()));
  if (forExport) {
    report->GetBand(QStringLiteral("ReportTitle1")).visible = false;
    report->GetBand(QStringLiteral("ReportSummary1")).visible = false;
    report->GetBand(QStringLiteral("PageFooter1")).visible = false;
    report->GetObject(QStringLiteral("RowFrame")).visible = false;
  }
  return report->Prepare();
}

QString CsvFileName(const QString& feltetel) {
  QString name = feltetel;
  for (QChar& ch : name)
    if (ch.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(ch)) ch = u'_';
  return QStringLiteral("Beteglista-") + name + QStringLiteral(".csv");
}

QString CsvPath(const QString& feltetel) {
  return platform::ProgramDir() + QStringLiteral("jelentes/") + CsvFileName(feltetel);
}

bool ExportCsv(const std::vector<Row>& rows, const QString& feltetel, const QString& path) {
  // The CSV is made from the export form of the printout, so its columns are those of the layout's
  // table.
  return records::WriteWhole(path, platform::report::CsvBytes(Prepare(rows, feltetel, true)));
}

}  // namespace patientlist
