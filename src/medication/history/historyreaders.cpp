/*
 * Reads and deletes rows in the practice's recept table and looks up magi recipes, always on the
 * connection the caller passes in. ReadPatientPrescriptions adds a computed jogcimtext field to
 * each row before sorting the rows by date.
 */
#include "medication/history/historyreaders.h"

#include <QSqlField>
#include <QSqlQuery>

#include "medication/history/historyrules.h"
#include "platform/sql/sql.h"

namespace irtgysz {

QVector<QSqlRecord> ReadPatientPrescriptions(const QSqlDatabase& adat, int betegId) {
  QSqlQuery q = platform::sql::Exec(adat, QStringLiteral("SELECT * FROM recept WHERE betegID=? ORDER BY ID"), {betegId});
  QVector<QSqlRecord> rows;
  while (q.next()) {
    QSqlRecord row = q.record();
    // JogcimText returns a null string for an unknown code; it is stored as a null QVariant so the
    // column stays NULL rather than empty text.
    const QString text = JogcimText(row.value(QStringLiteral("jogcim")).toString());
    QSqlField field(QStringLiteral("jogcimtext"), QMetaType(QMetaType::QString));
    field.setValue(text.isNull() ? QVariant() : QVariant(text));
    row.append(field);
    rows.push_back(row);
  }
  // Because ORDER BY ID came first and the sort is stable, rows of the same date stay in ID order.
  SortHistory(rows, Order::ByDate);
  return rows;
}

int DeletePrescription(const QSqlDatabase& adat, int id) {
  return platform::sql::Run(adat, QStringLiteral("DELETE FROM recept WHERE ID=?"), {id});
}

QSqlRecord ReadMagiByName(const QSqlDatabase& adat, const QString& name) {
  QSqlQuery q = platform::sql::Exec(adat, QStringLiteral("SELECT * FROM magi WHERE MAGINEVE=? ORDER BY ID LIMIT 1"), {name});
  return q.next() ? q.record() : QSqlRecord();
}

}  // namespace irtgysz
