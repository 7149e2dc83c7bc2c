#include "core/routines/dbhelpers.h"

#include "core/merkunit.h"
#include <QSqlField>
#include <QSqlQuery>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "platform/ui/messages.h"

namespace merkunit {

namespace {

Tadatok& Module() {
  if (!adatok) throw std::logic_error("Tadatok is not created");
  return *adatok;
}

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

QString LookupBno(const QString& code, bool silent) {
  if (code.trimmed().isEmpty()) return QString();
  QSqlQuery q = platform::sql::Exec(Module().Torzs(), QStringLiteral("select * from BNO WHERE bnoid=?"),
                                    {code.toUpper()});
  if (!q.next()) {
    if (!silent) platform::ui::ShowWarning(QString::fromUtf8(kBadBnoCode), QStringLiteral("Figyelem!"));
    return QStringLiteral("-");
  }
  return q.value(QStringLiteral("NEV")).toString();
}

void LookupBno(const QString& code, bool silent, QString& name) { name = LookupBno(code, silent); }

QDate LastScreeningDate() {
  QSqlQuery q =
      platform::sql::Exec(Module().Adat(), QStringLiteral("select * from szures WHERE betegID=? order by datum"),
                          {currentpatient::Get().CurrentPatientId});
  QDate last;
  while (q.next()) last = q.value(QStringLiteral("Datum")).toDate();
  return last;
}

QString DoctorNameByStamp(const QString& stamp) {
  QSqlQuery q = platform::sql::Exec(Module().Adat(), QStringLiteral("select * from orvosok"));
  while (q.next()) {
    // Exact, letter case included (the server's collation would ignore it).
    if (q.value(QStringLiteral("pecsetszam")).toString() == stamp)
      return q.value(QStringLiteral("Orvosnev")).toString();
  }
  return QString();
}

void DoctorNameByStamp(const QString& stamp, QString& name) { name = DoctorNameByStamp(stamp); }

bool ColumnExists(const QString& table, const QString& column, const QSqlDatabase& db) {
  const qsizetype dot = table.indexOf(u'.');
  const QString name = dot < 0 ? table : table.mid(dot + 1);
  QString sql = QStringLiteral(
      "SELECT COUNT(*) FROM information_schema.COLUMNS "
      "WHERE UPPER(TABLE_NAME)=UPPER(?) AND UPPER(COLUMN_NAME)=? AND ");
  QVariantList values{name, column.toUpper()};
  if (dot < 0) {
    sql += QStringLiteral("TABLE_SCHEMA=DATABASE()");
  } else {
    sql += QStringLiteral("UPPER(TABLE_SCHEMA)=UPPER(?)");
    values << table.left(dot);
  }
  QSqlQuery q = platform::sql::Exec(db, sql, values);
  return q.next() && q.value(0).toInt() > 0;
}

platform::sql::RowWriter CopyCurrentRecordAsNew(const QSqlDatabase& db, const QString& table,
                                                const QSqlRecord& current) {
  QuoteIdentifier(table);
  platform::sql::RowWriter writer(db, table);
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
  if (k > 0) {
    QSqlField keyField = rec.field(k);
    rec.remove(k);
    rec.insert(0, keyField);
  }
  return CopyCurrentRecordAsNew(db, table, rec);
}

}  // namespace merkunit
