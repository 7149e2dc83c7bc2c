#include "platform/sqldump/dump.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>
#include <vector>

#include "platform/sql/sql.h"

namespace platform::sqldump {
namespace {

// One INSERT holds rows up to about this size: large enough to load fast, well below the
// server's packet limit.
constexpr qsizetype kInsertBytes = 1024 * 1024;
// Rows read at a time from a table with an integer key.
constexpr int kSliceRows = 20000;

enum class ColumnKind { Number, Text, Binary, Temporal };

struct Column {
  QString name;
  ColumnKind kind;
  bool generated;
  bool primary;
  bool integer;
};

// Names come from the server's own catalogue; they are quoted so that any name stays one
// identifier.
QString Ident(const QString& name) {
  QString n = name;
  n.replace(u'`', QStringLiteral("``"));
  return u'`' + n + u'`';
}

ColumnKind KindOf(const QString& dataType) {
  static const QStringList numbers{"tinyint", "smallint", "mediumint", "int", "integer", "bigint",
                                   "decimal", "numeric", "float", "double", "real"};
  static const QStringList binary{"binary", "varbinary", "tinyblob", "blob", "mediumblob", "longblob",
                                  "bit", "geometry", "point", "linestring", "polygon", "multipoint",
                                  "multilinestring", "multipolygon", "geometrycollection"};
  static const QStringList temporal{"date", "time", "datetime", "timestamp", "year"};
  const QString t = dataType.toLower();
  if (numbers.contains(t)) return ColumnKind::Number;
  if (binary.contains(t)) return ColumnKind::Binary;
  if (temporal.contains(t)) return ColumnKind::Temporal;
  return ColumnKind::Text;
}

// A plain (text-protocol) query: numbers arrive exactly as the server prints them.
QSqlQuery Query(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  if (!q.exec(sql)) {
    const QSqlError e = q.lastError();
    throw sql::SqlError(e.databaseText().isEmpty() ? e.text() : e.databaseText(),
                        e.nativeErrorCode().toInt(), sql);
  }
  return q;
}

struct Objects {
  QStringList tables;
  QStringList views;
};

Objects ReadObjects(const QSqlDatabase& db) {
  Objects o;
  QSqlQuery q = Query(db, QStringLiteral("SHOW FULL TABLES"));
  while (q.next()) {
    if (q.value(1).toString() == QLatin1String("VIEW"))
      o.views << q.value(0).toString();
    else
      o.tables << q.value(0).toString();
  }
  return o;
}

std::vector<Column> ReadColumns(const QSqlDatabase& db, const QString& table) {
  QSqlQuery q = sql::Exec(db,
                          QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, EXTRA, COLUMN_KEY FROM information_schema.COLUMNS "
                                         "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                                         "ORDER BY ORDINAL_POSITION"),
                          {table});
  std::vector<Column> columns;
  while (q.next()) {
    const QString extra = q.value(2).toString().toUpper();
    columns.push_back({q.value(0).toString(), KindOf(q.value(1).toString()),
                       extra.contains(QLatin1String("GENERATED")), q.value(3).toString() == QLatin1String("PRI"),
                       QStringList{"tinyint", "smallint", "mediumint", "int", "integer", "bigint"}.contains(
                           q.value(1).toString().toLower())});
  }
  return columns;
}

// The definer is left out: the restoring account becomes the owner, as the account that
// made the backup may not exist where it is loaded.
QString WithoutDefiner(QString statement) {
  static const QRegularExpression definer(
      QStringLiteral("\\s+DEFINER\\s*=\\s*(`[^`]*`|'[^']*'|\\S+)@(`[^`]*`|'[^']*'|\\S+)"),
      QRegularExpression::CaseInsensitiveOption);
  statement.replace(definer, QString());
  return statement;
}

// Views that use other views come after them.
QStringList ViewsInOrder(const QStringList& views, const std::map<QString, QString>& definitions) {
  QStringList ordered, left = views;
  while (!left.isEmpty()) {
    bool moved = false;
    for (int i = 0; i < left.size(); ++i) {
      const QString& def = definitions.at(left[i]);
      bool waits = false;
      for (const QString& other : left)
        if (other != left[i] && def.contains(Ident(other), Qt::CaseInsensitive)) waits = true;
      if (!waits) {
        ordered << left.takeAt(i);
        moved = true;
        break;
      }
    }
    if (!moved) ordered << left.takeFirst();  // a cycle cannot exist; keep going regardless
  }
  return ordered;
}

class Writer {
 public:
  explicit Writer(const QString& fileName) : file_(fileName) {
    if (!file_.open(QIODevice::WriteOnly))
      throw std::runtime_error((QStringLiteral("A fájl nem írható: ") + fileName).toStdString());
  }
  void Put(const QByteArray& bytes) {
    buffer_ += bytes;
    if (buffer_.size() >= 4 * 1024 * 1024) Flush();
  }
  void Put(const QString& text) { Put(text.toUtf8()); }
  void Flush() {
    if (!buffer_.isEmpty() && file_.write(buffer_) != buffer_.size())
      throw std::runtime_error((QStringLiteral("A fájl nem írható: ") + file_.fileName()).toStdString());
    buffer_.clear();
  }
  void Commit() {
    Flush();
    if (!file_.commit())
      throw std::runtime_error((QStringLiteral("A fájl nem írható: ") + file_.fileName()).toStdString());
  }

 private:
  QSaveFile file_;  // the named file appears only when it is complete
  QByteArray buffer_;
};

void AppendValue(QByteArray& out, const QVariant& v, ColumnKind kind) {
  if (v.isNull()) {
    out += "NULL";
    return;
  }
  switch (kind) {
    case ColumnKind::Number: {
      const QByteArray n = v.toString().toLatin1();
      out += n.isEmpty() ? QByteArray("0") : n;
      return;
    }
    case ColumnKind::Binary: {
      const QByteArray hex = v.toString().toLatin1();
      if (hex.isEmpty())
        out += "''";
      else
        out += "0x" + hex;
      return;
    }
    case ColumnKind::Temporal:
    case ColumnKind::Text: out += QuoteString(v.toString()); return;
  }
}

void DumpTable(const QSqlDatabase& db, Writer& w, const QString& table, const std::function<void()>& tick) {
  QSqlQuery create = Query(db, QStringLiteral("SHOW CREATE TABLE ") + Ident(table));
  create.next();
  w.Put(QStringLiteral("\n--\n-- Table ") + Ident(table) + QStringLiteral("\n--\n\nDROP TABLE IF EXISTS ") +
        Ident(table) + QStringLiteral(";\n") + create.value(1).toString() + QStringLiteral(";\n\n"));

  const std::vector<Column> columns = ReadColumns(db, table);
  QStringList select, names;
  bool anyGenerated = false;
  std::vector<ColumnKind> kinds;
  for (const Column& c : columns) {
    if (c.generated) {
      anyGenerated = true;
      continue;
    }
    names << Ident(c.name);
    kinds.push_back(c.kind);
    switch (c.kind) {
      case ColumnKind::Binary: select << QStringLiteral("HEX(%1)").arg(Ident(c.name)); break;
      // As text, so that zero dates and fractions of seconds come back as they are.
      case ColumnKind::Temporal: select << QStringLiteral("CAST(%1 AS CHAR)").arg(Ident(c.name)); break;
      default: select << Ident(c.name);
    }
  }
  if (names.isEmpty()) return;
  const QByteArray head = (QStringLiteral("INSERT INTO ") + Ident(table) +
                           (anyGenerated ? QStringLiteral(" (") + names.join(u',') + u')' : QString()) +
                           QStringLiteral(" VALUES "))
                              .toUtf8();
  w.Put(QStringLiteral("LOCK TABLES %1 WRITE;\n/*!40000 ALTER TABLE %1 DISABLE KEYS */;\n").arg(Ident(table)));
  // A table with a single integer key is read in slices along it: the client holds each
  // answer whole, and one slice at a time keeps that small.
  int keyIndex = -1, keys = 0;
  for (const Column& c : columns) keys += c.primary ? 1 : 0;
  for (int i = 0, j = 0; i < static_cast<int>(columns.size()); ++i) {
    if (columns[i].generated) continue;
    if (keys == 1 && columns[i].primary && columns[i].integer) {
      keyIndex = j;
    }
    ++j;
  }
  const QString base = QStringLiteral("SELECT ") + select.join(u',') + QStringLiteral(" FROM ") + Ident(table);
  QByteArray statement;
  qint64 count = 0;
  const int n = static_cast<int>(kinds.size());
  QVariant lastKey;
  auto readAll = [&](QSqlQuery& rows) {
    qint64 seen = 0;
    while (rows.next()) {
      statement += statement.isEmpty() ? head + '(' : QByteArray(",(");
      for (int i = 0; i < n; ++i) {
        if (i) statement += ',';
        AppendValue(statement, rows.value(i), kinds[i]);
      }
      statement += ')';
      if (statement.size() >= kInsertBytes) {
        w.Put(statement + ";\n");
        statement.clear();
      }
      if (keyIndex >= 0) lastKey = rows.value(keyIndex);
      ++seen;
      if (++count % 10000 == 0) tick();
    }
    if (rows.lastError().isValid())
      throw sql::SqlError(rows.lastError().text(), rows.lastError().nativeErrorCode().toInt(), rows.lastQuery());
    return seen;
  };
  if (keyIndex < 0) {
    QSqlQuery rows = Query(db, base);
    readAll(rows);
  } else {
    const QString key = names[keyIndex];
    for (;;) {
      QSqlQuery rows(db);
      rows.setForwardOnly(true);
      rows.setNumericalPrecisionPolicy(QSql::HighPrecision);
      const QString sql = base + (lastKey.isValid() ? QStringLiteral(" WHERE ") + key + QStringLiteral(" > ?") : QString()) +
                          QStringLiteral(" ORDER BY ") + key + QStringLiteral(" LIMIT %1").arg(kSliceRows);
      if (!rows.prepare(sql)) throw sql::SqlError(rows.lastError().text(), rows.lastError().nativeErrorCode().toInt(), sql);
      if (lastKey.isValid()) rows.addBindValue(lastKey);
      if (!rows.exec()) throw sql::SqlError(rows.lastError().databaseText(), rows.lastError().nativeErrorCode().toInt(), sql);
      if (readAll(rows) < kSliceRows) break;
    }
  }
  if (!statement.isEmpty()) w.Put(statement + ";\n");
  w.Put(QStringLiteral("/*!40000 ALTER TABLE %1 ENABLE KEYS */;\nUNLOCK TABLES;\n").arg(Ident(table)));
}

}  // namespace

QByteArray QuoteString(const QString& value) {
  const QByteArray utf8 = value.toUtf8();
  QByteArray out;
  out.reserve(utf8.size() + 2);
  out += '\'';
  for (char c : utf8) {
    switch (c) {
      case '\0': out += "\\0"; break;
      case '\'': out += "\\'"; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\x1a': out += "\\Z"; break;
      default: out += c;
    }
  }
  out += '\'';
  return out;
}

int DumpObjectCount(const QSqlDatabase& db) {
  const Objects o = ReadObjects(db);
  return static_cast<int>(o.tables.size() + o.views.size()) + 1;
}

void DumpDatabase(const QSqlDatabase& db, const QString& fileName, const DumpProgress& progress) {
  const Objects objects = ReadObjects(db);
  const int total = static_cast<int>(objects.tables.size() + objects.views.size()) + 1;
  int number = 0;
  auto next = [&] {
    ++number;
    if (progress.object) progress.object(number, total);
  };
  auto tick = [&] {
    if (progress.object) progress.object(number, total);
  };

  Writer w(fileName);
  w.Put(QStringLiteral("-- Halvenor adatmentés, %1\n\n").arg(QDateTime::currentDateTime().toString(Qt::ISODate)));
  w.Put(QByteArrayLiteral(
      "/*!40101 SET NAMES utf8mb4 */;\n"
      "/*!40014 SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0 */;\n"
      "/*!40014 SET @OLD_FOREIGN_KEY_CHECKS=@@FOREIGN_KEY_CHECKS, FOREIGN_KEY_CHECKS=0 */;\n"
      "/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */;\n"
      "/*!40103 SET @OLD_TIME_ZONE=@@TIME_ZONE, TIME_ZONE='+00:00' */;\n"));
  // Timestamps are read and written in UTC, so that they load back unchanged anywhere.
  QSqlQuery(db).exec(QStringLiteral("SET @halvenor_dump_tz = @@session.time_zone"));
  Query(db, QStringLiteral("SET SESSION time_zone = '+00:00'"));
  struct RestoreZone {
    const QSqlDatabase& db;
    ~RestoreZone() { QSqlQuery(db).exec(QStringLiteral("SET SESSION time_zone = @halvenor_dump_tz")); }
  } restoreZone{db};

  for (const QString& table : objects.tables) {
    next();
    DumpTable(db, w, table, tick);
  }

  std::map<QString, QString> viewDefs;
  for (const QString& view : objects.views) {
    QSqlQuery q = Query(db, QStringLiteral("SHOW CREATE VIEW ") + Ident(view));
    q.next();
    viewDefs[view] = WithoutDefiner(q.value(1).toString());
  }
  for (const QString& view : ViewsInOrder(objects.views, viewDefs)) {
    next();
    w.Put(QStringLiteral("\n--\n-- View ") + Ident(view) + QStringLiteral("\n--\n\nDROP TABLE IF EXISTS ") + Ident(view) +
          QStringLiteral(";\nDROP VIEW IF EXISTS ") + Ident(view) + QStringLiteral(";\n") + viewDefs[view] +
          QStringLiteral(";\n"));
  }

  next();
  QSqlQuery triggers = sql::Exec(db, QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS "
                                                    "WHERE TRIGGER_SCHEMA = DATABASE() "
                                                    "ORDER BY EVENT_OBJECT_TABLE, ACTION_TIMING, "
                                                    "EVENT_MANIPULATION, ACTION_ORDER"));
  QStringList triggerNames;
  while (triggers.next()) triggerNames << triggers.value(0).toString();
  for (const QString& trigger : triggerNames) {
    QSqlQuery q = Query(db, QStringLiteral("SHOW CREATE TRIGGER ") + Ident(trigger));
    q.next();
    // The trigger runs under the sql_mode it was made with; its body is written as made.
    w.Put(QStringLiteral("\n--\n-- Trigger ") + Ident(trigger) + QStringLiteral("\n--\n\nDROP TRIGGER IF EXISTS ") +
          Ident(trigger) + QStringLiteral(";\nSET SESSION SQL_MODE=") +
          QString::fromUtf8(QuoteString(q.value(1).toString())) + QStringLiteral(";\nDELIMITER ;;\n") +
          WithoutDefiner(q.value(2).toString()) + QStringLiteral(";;\nDELIMITER ;\n"));
  }

  w.Put(QByteArrayLiteral(
      "\n/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;\n"
      "/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;\n"
      "/*!40014 SET FOREIGN_KEY_CHECKS=@OLD_FOREIGN_KEY_CHECKS */;\n"
      "/*!40014 SET UNIQUE_CHECKS=@OLD_UNIQUE_CHECKS */;\n"
      "\n-- vége\n"));
  w.Commit();
}

}  // namespace platform::sqldump
