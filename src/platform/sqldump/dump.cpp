/*
 * Writes a restorable SQL dump. DumpDatabase opens a read-only consistent snapshot and switches
 * the session to UTC. It then writes a settings header, each base table (DROP, CREATE, then
 * batched INSERTs), the views ordered by the views they name, all triggers, and a footer that sets
 * the settings back. Table rows bypass QSqlQuery: they stream through the client library's handle,
 * and each value is formatted by its column kind straight into Writer's buffer, which hands
 * roughly 4 MiB pieces to a DumpSink. Snapshot's and RestoreZone's destructors roll back the
 * transaction and restore the zone, also when an exception leaves.
 */
#include "platform/sqldump/dump.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/privatefile.h"
#include "platform/sql/sql.h"
#include "platform/sqldump/mysqlhandle.h"

namespace platform::sqldump {
namespace {

// One INSERT holds rows up to about this size: large enough to load fast, well below the
// server's packet limit.
constexpr qsizetype kInsertBytes = 1024 * 1024;

// Chooses how AppendValue writes a value: numbers bare, binary values as hex, and text and
// temporal values quoted.
enum class ColumnKind { Number, Text, Binary, Temporal };

struct Column {
  QString name;
  ColumnKind kind;
  // Generated columns are left out of both the SELECT and the INSERT, as their values come from
  // their definitions.
  bool generated;
};

// Names come from the server's own catalogue; they are quoted so that any name stays one
// identifier.
QString Ident(const QString& name) {
  QString n = name;
  // Doubling a backtick keeps it inside the identifier: the name a`b becomes `a``b`.
  n.replace(u'`', QStringLiteral("``"));
  return u'`' + n + u'`';
}

// Any type not listed, char or enum for example, falls to Text and is written quoted.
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
  // HighPrecision keeps numeric values as the server's text instead of converting them to double,
  // so no digits are lost.
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  if (!q.exec(sql)) {
    const QSqlError e = q.lastError();
    // The server's own message is preferred. The driver's text is used only when the server gave
    // none.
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
    // SHOW FULL TABLES gives the name and then the type. Anything whose type is not VIEW is dumped
    // as a table.
    if (q.value(1).toString() == QLatin1String("VIEW"))
      o.views << q.value(0).toString();
    else
      o.tables << q.value(0).toString();
  }
  return o;
}

std::vector<Column> ReadColumns(const QSqlDatabase& db, const QString& table) {
  QSqlQuery q = sql::Exec(db,
                          QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, EXTRA FROM information_schema.COLUMNS "
                                         "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                                         "ORDER BY ORDINAL_POSITION"),
                          {table});
  std::vector<Column> columns;
  while (q.next())
    columns.push_back({q.value(0).toString(), KindOf(q.value(1).toString()),
                       q.value(2).toString().toUpper().contains(QLatin1String("GENERATED"))});
  return columns;
}

// The definer is left out: the restoring account becomes the owner, as the account that
// made the backup may not exist where it is loaded.
QString WithoutDefiner(QString statement) {
  // Matches "DEFINER=user@host", with each side backtick-quoted, single-quoted or a bare token,
  // together with the blanks before it. "CREATE DEFINER=`a`@`%` VIEW" becomes "CREATE VIEW".
  static const QRegularExpression definer(
      QStringLiteral("\\s+DEFINER\\s*=\\s*(`[^`]*`|'[^']*'|\\S+)@(`[^`]*`|'[^']*'|\\S+)"),
      QRegularExpression::CaseInsensitiveOption);
  statement.replace(definer, QString());
  return statement;
}

// Views that use other views come after them.
QStringList ViewsInOrder(const QStringList& views, const std::map<QString, QString>& definitions) {
  // Each pass moves out the first remaining view whose definition names no other remaining view by
  // its quoted name, then starts over. If v1 selects from `v2`, v2 is written first.
  QStringList ordered, left = views;
  while (!left.isEmpty()) {
    bool moved = false;
    for (int i = 0; i < left.size(); ++i) {
      // at() throws for a view without a definition. DumpDatabase reads one for every view before
      // calling this.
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

// Row streaming needs the connection's native handle, so without one the dump is refused.
MYSQL* Handle(const QSqlDatabase& db) {
  MYSQL* h = MysqlHandle(db);
  if (!h) throw sql::SqlError(QStringLiteral("Az adatmentéshez MariaDB kapcsolat kell."), 0, QString());
  return h;
}

[[noreturn]] void Fail(MYSQL* h, const QByteArray& statement) {
  throw sql::SqlError(QString::fromUtf8(mysql_error(h)), static_cast<int>(mysql_errno(h)),
                      QString::fromUtf8(statement));
}

// Gathers the dump in one large buffer and hands it on in pieces of a few megabytes.
class Writer {
 public:
  // Reserves the flush threshold plus one INSERT's size plus slack. Flushes happen only between
  // statements, so the buffer commonly passes the threshold by about one INSERT before it is
  // emptied.
  explicit Writer(DumpSink& sink) : sink_(sink) { buffer_.reserve(kFlushBytes + kInsertBytes + 64 * 1024); }
  // Lets DumpTable append rows directly, without building a QByteArray for each value.
  std::string& Buffer() { return buffer_; }
  void Put(const QByteArray& bytes) { buffer_.append(bytes.constData(), static_cast<size_t>(bytes.size())); }
  void Put(const QString& text) { Put(text.toUtf8()); }
  // Called between rows: passes the buffer on once it is large.
  void MaybeFlush() {
    if (buffer_.size() >= kFlushBytes) Flush();
  }
  void Flush() {
    if (!buffer_.empty()) sink_.Write(buffer_.data(), static_cast<qint64>(buffer_.size()));
    buffer_.clear();
  }

 private:
  static constexpr size_t kFlushBytes = 4 * 1024 * 1024;
  DumpSink& sink_;
  std::string buffer_;
};

// The same escapes as QuoteString, on the bytes the server sent.
void AppendQuoted(std::string& out, const char* s, unsigned long n) {
  // Copies each run of plain bytes in one append and puts a two-byte escape between runs. it's
  // becomes 'it\'s'.
  out.push_back('\'');
  unsigned long run = 0;
  for (unsigned long i = 0; i < n; ++i) {
    const char* escape;
    switch (s[i]) {
      case '\0': escape = "\\0"; break;
      case '\'': escape = "\\'"; break;
      case '\\': escape = "\\\\"; break;
      case '\n': escape = "\\n"; break;
      case '\r': escape = "\\r"; break;
      case '\x1a': escape = "\\Z"; break;
      default: continue;
    }
    out.append(s + run, i - run);
    out.append(escape, 2);
    run = i + 1;
  }
  out.append(s + run, n - run);
  out.push_back('\'');
}

void AppendHex(std::string& out, const char* s, unsigned long n) {
  static const char digits[] = "0123456789ABCDEF";
  const size_t at = out.size();
  // Grows the buffer once by 2 + 2n bytes and then fills it in place. The bytes 0x0A 0xFF become
  // 0x0AFF.
  out.resize(at + 2 + 2 * n);
  char* d = out.data() + at;
  *d++ = '0';
  *d++ = 'x';
  for (unsigned long i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    *d++ = digits[b >> 4];
    *d++ = digits[b & 15];
  }
}

void AppendValue(std::string& out, const char* value, unsigned long length, ColumnKind kind) {
  if (!value) {
    out.append("NULL", 4);
    return;
  }
  switch (kind) {
    case ColumnKind::Number:
      // An empty numeric text is written as 0, so the value list keeps a literal in that place.
      if (length == 0)
        out.push_back('0');
      else
        out.append(value, length);
      return;
    case ColumnKind::Binary:
      // An empty binary value is written as '', because "0x" with no digits is no literal.
      if (length == 0)
        out.append("''", 2);
      else
        AppendHex(out, value, length);
      return;
    // Dates and times as the server prints them, so that zero dates and fractions of seconds
    // come back as they are.
    case ColumnKind::Temporal:
    case ColumnKind::Text: AppendQuoted(out, value, length); return;
  }
}

struct FreeResult {
  void operator()(MYSQL_RES* r) const { mysql_free_result(r); }
};

// Writes one table: DROP and CREATE, then LOCK TABLES and DISABLE KEYS, its rows in INSERTs of
// about kInsertBytes each, then ENABLE KEYS and UNLOCK TABLES. tick runs every 10000 rows. While
// the streamed result is open, no other query may run on the connection.
void DumpTable(const QSqlDatabase& db, Writer& w, const QString& table, const std::function<void()>& tick) {
  QSqlQuery create = Query(db, QStringLiteral("SHOW CREATE TABLE ") + Ident(table));
  // Column 1 of SHOW CREATE TABLE holds the CREATE TABLE statement.
  create.next();
  w.Put(QStringLiteral("\n--\n-- Table ") + Ident(table) + QStringLiteral("\n--\n\nDROP TABLE IF EXISTS ") +
        Ident(table) + QStringLiteral(";\n") + create.value(1).toString() + QStringLiteral(";\n\n"));

  const std::vector<Column> columns = ReadColumns(db, table);
  QStringList names;
  bool anyGenerated = false;
  std::vector<ColumnKind> kinds;
  for (const Column& c : columns) {
    if (c.generated) {
      anyGenerated = true;
      continue;
    }
    names << Ident(c.name);
    kinds.push_back(c.kind);
  }
  // A table whose columns are all generated gets its definition but no rows and no lock
  // statements.
  if (names.isEmpty()) return;
  // The column list is written only when a generated column was skipped. Otherwise the values
  // follow the table's own column order, which is the order the SELECT reads.
  const std::string head = (QStringLiteral("INSERT INTO ") + Ident(table) +
                            (anyGenerated ? QStringLiteral(" (") + names.join(u',') + u')' : QString()) +
                            QStringLiteral(" VALUES ("))
                               .toUtf8()
                               .toStdString();
  w.Put(QStringLiteral("LOCK TABLES %1 WRITE;\n/*!40000 ALTER TABLE %1 DISABLE KEYS */;\n").arg(Ident(table)));

  // The rows stream from the server as they are read (never held whole by the client), each
  // value as the text the server prints.
  MYSQL* h = Handle(db);
  const QByteArray select =
      (QStringLiteral("SELECT ") + names.join(u',') + QStringLiteral(" FROM ") + Ident(table)).toUtf8();
  if (mysql_real_query(h, select.constData(), static_cast<unsigned long>(select.size())) != 0) Fail(h, select);
  std::unique_ptr<MYSQL_RES, FreeResult> result(mysql_use_result(h));
  if (!result) Fail(h, select);
  // kinds[i] is indexed by field position, so the result must have exactly the selected columns.
  const unsigned n = static_cast<unsigned>(kinds.size());
  if (mysql_num_fields(result.get()) != n) Fail(h, select);

  // Rows go straight into the Writer's buffer. statementStart marks where the open INSERT began,
  // so that its size can be measured.
  std::string& out = w.Buffer();
  size_t statementStart = 0;
  bool inStatement = false;
  qint64 count = 0;
  while (MYSQL_ROW row = mysql_fetch_row(result.get())) {
    const unsigned long* lengths = mysql_fetch_lengths(result.get());
    if (!inStatement) {
      statementStart = out.size();
      out += head;
      inStatement = true;
    } else {
      out.append(",(", 2);
    }
    for (unsigned i = 0; i < n; ++i) {
      if (i) out.push_back(',');
      AppendValue(out, row[i], lengths[i], kinds[i]);
    }
    out.push_back(')');
    // An INSERT is closed once it reaches kInsertBytes, so it holds at least one row and can pass
    // the limit by its last row. Flushing happens only after a statement is closed, so a piece
    // handed to the sink never ends inside an INSERT.
    if (out.size() - statementStart >= static_cast<size_t>(kInsertBytes)) {
      out.append(";\n", 2);
      inStatement = false;
      w.MaybeFlush();
    }
    // Repeats the current object number, so a progress display can refresh during a large table.
    if (++count % 10000 == 0) tick();
  }
  // mysql_fetch_row returns null both at the end and on an error; the error number tells the two
  // apart.
  if (mysql_errno(h) != 0) Fail(h, select);
  // Freed here so that the connection can run the next queries.
  result.reset();
  // Closes a last INSERT that stayed below the size limit.
  if (inStatement) out.append(";\n", 2);
  w.Put(QStringLiteral("/*!40000 ALTER TABLE %1 ENABLE KEYS */;\nUNLOCK TABLES;\n").arg(Ident(table)));
  w.MaybeFlush();
}

class FileSink : public DumpSink {
 public:
  explicit FileSink(const QString& fileName) : file_(fileName) {
    if (!file_.Open()) Fail();
  }
  void Write(const char* data, qint64 size) override {
    if (!file_.Write(data, size)) Fail();
  }
  void Commit() {
    if (!file_.Commit()) Fail();
  }

 private:
  [[noreturn]] void Fail() {
    throw std::runtime_error((QStringLiteral("A fájl nem írható: ") + file_.Target()).toStdString());
  }
  files::PrivateFile file_;  // private; the named file appears only when it is complete
};

// Every table is read in one consistent snapshot, as another workstation may save meanwhile:
// a visit saved half-way through the dump is either wholly in it or not at all. A transaction
// already open on the connection would be committed by the snapshot's start, so it is refused.
class Snapshot {
 public:
  explicit Snapshot(const QSqlDatabase& db) : db_(db) {
    // A nonzero @@in_transaction means a transaction is open, so the snapshot is refused before it
    // could commit that transaction.
    QSqlQuery open = Query(db_, QStringLiteral("SELECT @@in_transaction"));
    if (open.next() && open.value(0).toInt() != 0)
      throw sql::SqlError(QStringLiteral("Az adatmentés nyitott tranzakció közben nem indítható."), 0, QString());
    // The isolation level is set before START TRANSACTION, so the consistent snapshot is a
    // repeatable-read view shared by every table read afterwards. READ ONLY keeps the dump's
    // session from writing.
    Query(db_, QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
    Query(db_, QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY"));
  }
  // The result of ROLLBACK is ignored, and the query runs on every exit, including when the dump
  // throws.
  ~Snapshot() { QSqlQuery(db_).exec(QStringLiteral("ROLLBACK")); }

 private:
  const QSqlDatabase& db_;
};

}  // namespace

// Escapes each byte of the UTF-8 form. Bytes of multibyte characters never equal an escaped
// character, so they pass unchanged. A text holding a newline, such as a⏎b, becomes 'a\nb'.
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
  // The added 1 is the triggers' step, which is counted even when there are no triggers.
  return static_cast<int>(o.tables.size() + o.views.size()) + 1;
}

void DumpDatabase(const QSqlDatabase& db, const QString& fileName, const DumpProgress& progress) {
  FileSink file(fileName);
  DumpDatabase(db, file, progress);
  file.Commit();
}

void DumpDatabase(const QSqlDatabase& db, DumpSink& sink, const DumpProgress& progress) {
  Handle(db);  // before anything is written
  const Snapshot snapshot(db);
  const Objects objects = ReadObjects(db);
  const int total = static_cast<int>(objects.tables.size() + objects.views.size()) + 1;
  int number = 0;
  // next advances the number before each table, before each view and before the trigger step. tick
  // re-reports the same number from inside a table.
  auto next = [&] {
    ++number;
    if (progress.object) progress.object(number, total);
  };
  auto tick = [&] {
    if (progress.object) progress.object(number, total);
  };

  Writer w(sink);
  // The header line carries the local time the dump began, in ISO format.
  w.Put(QStringLiteral("-- Halvenor adatmentés, %1\n\n").arg(QDateTime::currentDateTime().toString(Qt::ISODate)));
  // On the loading session these save unique checks, foreign key checks, sql_mode and time zone,
  // then override them. The footer sets them back from the saved variables.
  w.Put(QByteArrayLiteral(
      "/*!40101 SET NAMES utf8mb4 */;\n"
      "/*!40014 SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0 */;\n"
      "/*!40014 SET @OLD_FOREIGN_KEY_CHECKS=@@FOREIGN_KEY_CHECKS, FOREIGN_KEY_CHECKS=0 */;\n"
      "/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */;\n"
      "/*!40103 SET @OLD_TIME_ZONE=@@TIME_ZONE, TIME_ZONE='+00:00' */;\n"));
  // Timestamps are read and written in UTC, so that they load back unchanged anywhere.
  QSqlQuery(db).exec(QStringLiteral("SET @halvenor_dump_tz = @@session.time_zone"));
  // The session's zone is saved in a user variable first; RestoreZone sets it back when
  // DumpDatabase leaves, normally or by exception. Together with the header's TIME_ZONE,
  // timestamps are read and loaded in the same zone.
  Query(db, QStringLiteral("SET SESSION time_zone = '+00:00'"));
  struct RestoreZone {
    const QSqlDatabase& db;
    ~RestoreZone() { QSqlQuery(db).exec(QStringLiteral("SET SESSION time_zone = @halvenor_dump_tz")); }
  } restoreZone{db};

  // Tables come first, so every table a view selects from exists when the view is loaded.
  for (const QString& table : objects.tables) {
    next();
    DumpTable(db, w, table, tick);
  }

  std::map<QString, QString> viewDefs;
  for (const QString& view : objects.views) {
    QSqlQuery q = Query(db, QStringLiteral("SHOW CREATE VIEW ") + Ident(view));
    q.next();
    // Every definition is read before ordering, because ViewsInOrder compares each view's
    // definition against all the others.
    viewDefs[view] = WithoutDefiner(q.value(1).toString());
  }
  for (const QString& view : ViewsInOrder(objects.views, viewDefs)) {
    next();
    // DROP TABLE IF EXISTS comes before DROP VIEW, so a load over a database where the name is a
    // table replaces it with the view.
    w.Put(QStringLiteral("\n--\n-- View ") + Ident(view) + QStringLiteral("\n--\n\nDROP TABLE IF EXISTS ") + Ident(view) +
          QStringLiteral(";\nDROP VIEW IF EXISTS ") + Ident(view) + QStringLiteral(";\n") + viewDefs[view] +
          QStringLiteral(";\n"));
  }

  // The triggers are announced as one last object, also when there are none.
  next();
  QSqlQuery triggers = sql::Exec(db, QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS "
                                                    "WHERE TRIGGER_SCHEMA = DATABASE() "
                                                    "ORDER BY EVENT_OBJECT_TABLE, ACTION_TIMING, "
                                                    "EVENT_MANIPULATION, ACTION_ORDER"));
  QStringList triggerNames;
  while (triggers.next()) triggerNames << triggers.value(0).toString();
  for (const QString& trigger : triggerNames) {
    // Column 1 holds the trigger's sql_mode and column 2 its statement. DELIMITER ;; lets a body
    // containing semicolons load as one statement in the command-line client.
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
  // Sends the rest of the buffer, which may be below the flush threshold.
  w.Flush();
}

}  // namespace platform::sqldump
