/*
 * Maps the post register's six columns to titles and database column names, converts an Entry
 * between its fields and nullable column values, and reads, inserts, updates and deletes rows of
 * the iktato table. A view narrows by direction through Where, which Read and DeleteUndated both
 * append to their statement. Listed builds the copy of a row, as last listed, that Update writes
 * one column over inside a transaction.
 */
#include "patients/postregister/postregister.h"

#include <QSqlQuery>

#include "platform/sql/sql.h"

namespace postregister {
namespace {
// Both arrays are indexed by the Col constants, so their order must match them.
const char* const kTitles[kColumnCount] = {"Ikt. szám", "Dátum", "KI/BE", "Honnan", "Hova", "Levél tárgya"};
const char* const kColumns[kColumnCount] = {"IKT_SZAM", "DATUM", "JEL", "HONNAN", "HOVA", "TARGY"};

// A NULL becomes an empty string, so Entry's text fields are never null; TextOrNull turns an empty
// text back into NULL when written.
QString Text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
QVariant TextOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// The view's condition on the direction, with its value.
QString Where(View view, QVariantList* values) {
  // The All view has no direction, so it adds neither a condition nor a value.
  const QString direction = DirectionOf(view);
  if (direction.isEmpty()) return {};
  *values << direction;
  // The leading " AND" relies on each caller's statement already having a WHERE clause.
  return QStringLiteral(" AND JEL=?");
}
}  // namespace

QString Title(int column) { return QString::fromUtf8(kTitles[column]); }
QString ColumnName(int column) { return QString::fromLatin1(kColumns[column]); }

bool Shown(View view, int column) {
  // Outgoing hides ColHonnan and Incoming hides ColHova; All shows every column.
  if (column == ColHonnan) return view != View::Outgoing;
  if (column == ColHova) return view != View::Incoming;
  return true;
}

QString DirectionOf(View view) {
  switch (view) {
    case View::Outgoing: return QStringLiteral("KI");
    case View::Incoming: return QStringLiteral("BE");
    default: return {};
  }
}

// For example, " ki" becomes "KI".
QString NormalDirection(const QString& text) { return text.trimmed().toUpper(); }

QVariant Entry::Value(int column) const {
  switch (column) {
    case ColIktSzam: return TextOrNull(iktSzam);
    case ColDatum: return datum.isValid() ? QVariant(datum) : QVariant();
    case ColJel: return TextOrNull(jel);
    case ColHonnan: return TextOrNull(honnan);
    case ColHova: return TextOrNull(hova);
    case ColTargy: return TextOrNull(targy);
  }
  return {};
}

void Entry::Set(int column, const QVariant& value) {
  switch (column) {
    case ColIktSzam: iktSzam = Text(value); break;
    case ColDatum: datum = value.toDate(); break;
    case ColJel: jel = NormalDirection(Text(value)); break;
    case ColHonnan: honnan = Text(value); break;
    case ColHova: hova = Text(value); break;
    case ColTargy: targy = Text(value); break;
  }
}

// jel is not counted, so a new row preset to the view's direction with nothing else typed stays
// empty, and PostRow removes it.
bool Entry::HasContent() const {
  return !iktSzam.trimmed().isEmpty() || datum.isValid() || !honnan.trimmed().isEmpty() ||
         !hova.trimmed().isEmpty() || !targy.trimmed().isEmpty();
}

std::vector<Entry> Read(const QSqlDatabase& db, View view) {
  QVariantList values;
  const QString where = Where(view, &values);
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT id, IKT_SZAM, DATUM, JEL, HONNAN, HOVA, TARGY FROM iktato WHERE 1=1") + where +
              QStringLiteral(" ORDER BY id"),
      values);
  std::vector<Entry> rows;
  while (q.next())
    rows.push_back({q.value(0).toInt(), Text(q.value(1)), q.value(2).toDate(), Text(q.value(3)), Text(q.value(4)),
                    Text(q.value(5)), Text(q.value(6))});
  return rows;
}

int Insert(const QSqlDatabase& db, const Entry& entry) {
  platform::sql::RowWriter w(db, QStringLiteral("iktato"));
  for (int c = 0; c < kColumnCount; ++c) w.Set(ColumnName(c), entry.Value(c));
  return int(w.Insert());
}

platform::sql::ReadCopy Listed(View view, const Entry& entry) {
  platform::sql::ReadCopy copy(QStringLiteral("iktato"), {{QStringLiteral("id"), entry.id}});
  for (int c = 0; c < kColumnCount; ++c)
    if (Shown(view, c)) copy.Keep(ColumnName(c), entry.Value(c), Title(c));
  return copy;
}

void Update(const QSqlDatabase& db, const platform::sql::ReadCopy& listed, int column, const QVariant& value) {
  platform::sql::Transaction transaction(db);
  platform::sql::RowWriter w(db, QStringLiteral("iktato"));
  w.Set(ColumnName(column), value);
  w.Update(listed);
  // An SqlError thrown by w.Update skips Commit; setData catches it.
  transaction.Commit();
}

int DeleteUndated(const QSqlDatabase& db, View view) {
  QVariantList values;
  const QString where = Where(view, &values);
  QSqlQuery q = platform::sql::Exec(db, QStringLiteral("DELETE FROM iktato WHERE DATUM IS NULL") + where, values);
  return q.numRowsAffected();
}

}  // namespace postregister
