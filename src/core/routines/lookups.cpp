/*
 * Reads single values from the Torzs and Adat connections of the global Tadatok module with bound
 * queries. Every lookup reaches the module through Module(), so none may run before the module
 * exists. Each two-argument overload only stores the result of its value-returning version in the
 * out parameter.
 */
#include "core/routines/lookups.h"

#include <QSqlQuery>

#include <stdexcept>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "platform/sql/sql.h"
#include "platform/ui/messages.h"

namespace merkunit {

namespace {

// Throws std::logic_error rather than dereferencing the global when the module has not been
// created.
Tadatok& Module() {
  if (!adatok) throw std::logic_error("Tadatok is not created");
  return *adatok;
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
  // A name is split at its first dot: the part after it is the table and the part before it the
  // schema. "adat.szures" gives table szures in schema adat.
  const QString name = dot < 0 ? table : table.mid(dot + 1);
  QString sql = QStringLiteral(
      "SELECT COUNT(*) FROM information_schema.COLUMNS "
      "WHERE UPPER(TABLE_NAME)=UPPER(?) AND UPPER(COLUMN_NAME)=? AND ");
  QVariantList values{name, column.toUpper()};
  // Without a schema, the connection's current database is searched.
  if (dot < 0) {
    sql += QStringLiteral("TABLE_SCHEMA=DATABASE()");
  } else {
    sql += QStringLiteral("UPPER(TABLE_SCHEMA)=UPPER(?)");
    values << table.left(dot);
  }
  QSqlQuery q = platform::sql::Exec(db, sql, values);
  // COUNT(*) returns one row, and the result is true only when that count is positive.
  return q.next() && q.value(0).toInt() > 0;
}

}  // namespace merkunit
