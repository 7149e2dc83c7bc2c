/*
 * Builds a writer for a new row, pre-filled from an existing row. The key-based overload fetches
 * the row with a bound SELECT and moves its key column to position 0. It then passes the record to
 * the record-based overload, which copies every field but the first. Table and key names go
 * through QuoteIdentifier, which throws std::invalid_argument for anything other than letters,
 * digits, underscores and at most one dot.
 */
#include "core/routines/rowcopy.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QStringList>

#include <stdexcept>

namespace merkunit {

namespace {

// An identifier from code, checked and quoted (`a` or `db`.`table`).
QString QuoteIdentifier(const QString& name) {
  static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9_]+(\\.[A-Za-z0-9_]+)?$"));
  if (!ok.match(name).hasMatch())
    throw std::invalid_argument("not an identifier: " + name.toStdString());
  QStringList parts = name.split(u'.');
  for (QString& p : parts) p = u'`' + p + u'`';
  return parts.join(u'.');
}

}  // namespace

platform::sql::RowWriter CopyCurrentRecordAsNew(const QSqlDatabase& db, const QString& table,
                                                const QSqlRecord& current) {
  // Called only for its check, so a bad table name throws before any writer is made.
  QuoteIdentifier(table);
  platform::sql::RowWriter writer(db, table);
  // Field 0 is skipped as the key, so the record's column order decides which column is left out.
  for (int i = 1; i < current.count(); ++i) writer.Set(current.fieldName(i), current.value(i));
  return writer;
}

platform::sql::RowWriter CopyCurrentRecordAsNew(const QSqlDatabase& db, const QString& table,
                                                const QString& keyColumn, const QVariant& key) {
  const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(QuoteIdentifier(table), QuoteIdentifier(keyColumn));
  QSqlQuery q = platform::sql::Exec(db, sql, {key});
  if (!q.next()) throw platform::sql::SqlError(QStringLiteral("Nincs ilyen sor: %1").arg(key.toString()), 0, sql);
  QSqlRecord rec = q.record();
  // The key column goes first, whatever the table's column order.
  const int k = rec.indexOf(keyColumn);
  // When k is 0 nothing needs to move. When the key column is not in the result (k < 0) the order
  // is kept, and the row's first column is the one left out.
  if (k > 0) {
    QSqlField keyField = rec.field(k);
    rec.remove(k);
    rec.insert(0, keyField);
  }
  return CopyCurrentRecordAsNew(db, table, rec);
}

}  // namespace merkunit
