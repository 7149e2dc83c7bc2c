/*
 * Lists every stored kabszer notice for the register grid and its printout. RegisterColumns is the
 * single column list. The grid shows those columns, and PrepareKabszernyilv copies exactly those
 * fields, in that order, from each read row into the qKabszer dataset, so changing the list
 * changes both.
 */
#include "medication/narcotics/narcoticregister.h"

#include "platform/report/report.h"
#include "platform/sql/sql.h"

namespace kabszer_nyilv {

QVector<platform::ui::GridColumn> RegisterColumns() {
  return {{QStringLiteral("KODSZAM"), QStringLiteral("Értesítő kódszáma"), 120},
          {QStringLiteral("TAJ"), QStringLiteral("TAJ"), 90},
          {QStringLiteral("GYOGYSZER"), QStringLiteral("Szer neve"), 200, false, false, true},
          {QStringLiteral("ADAGOLAS"), QStringLiteral("Adagolás"), 120, false, false, true},
          {QStringLiteral("ELSODAT"), QStringLiteral("Kezelés első napja"), 120},
          {QStringLiteral("RENDELTM"), QStringLiteral("Egy alkalommal rendelt menny."), 190, false, false, true},
          {QStringLiteral("GYAKORISAG"), QStringLiteral("Rendelés gyakorisága"), 150}};
}

QVector<QSqlRecord> ReadRegister(const QSqlDatabase& db) {
  QSqlQuery q = platform::sql::Exec(db, QStringLiteral("select * from kabszer order by ID"));
  QVector<QSqlRecord> rows;
  while (q.next()) rows << q.record();
  return rows;
}

platform::report::PreparedReport PrepareKabszernyilv(const QVector<QSqlRecord>& rows, const QString& practiceName,
                                                     const QString& practiceAddress) {
  auto report = platform::report::Report::Load(QStringLiteral(":/medication/narcotics/layouts/frxKabszernyilv.xml"));
  QStringList fields;
  // The dataset's field names come from the grid columns, so the layout must refer to these names.
  for (const platform::ui::GridColumn& c : RegisterColumns()) fields << c.field;
  auto data = std::make_shared<platform::report::TableDataset>(fields);
  for (const QSqlRecord& r : rows) {
    QVariantList values;
    // A field that a record lacks gives an invalid QVariant here instead of failing. The rows keep
    // the order they were passed in.
    for (const QString& f : fields) values << r.value(f);
    data->AddRow(values);
  }
  report->SetDataset(QStringLiteral("qKabszer"), data);
  report->SetVariable(QStringLiteral("praxisnév"), practiceName);
  report->SetVariable(QStringLiteral("praxiscím"), practiceAddress);
  return report->Prepare();
}

}  // namespace kabszer_nyilv
