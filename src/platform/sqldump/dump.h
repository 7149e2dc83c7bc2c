#pragma once
// Writes an SQL dump of one database that RestoreFile (restore.h) or the command-line client
// loads back into an empty or populated database: every base table (dropped and recreated with
// all its rows), then the views, then the triggers. The dump names no database, so it can be
// loaded into any. It is written in UTF-8 ("SET NAMES utf8mb4"), whatever the tables' own
// character sets; the server converts back when it is loaded.
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace platform::sqldump {

struct DumpProgress {
  // Called before each object is written: objectNum counts from 1 up to objectCount (every
  // table and view is one object, the triggers together the last one). Keep it cheap; it is
  // also called now and then inside a large table with the same number.
  std::function<void(int objectNum, int objectCount)> object;
};

// Where the dump's bytes go, in pieces of a few megabytes. Write throws to stop the dump.
class DumpSink {
 public:
  virtual ~DumpSink() = default;
  virtual void Write(const char* data, qint64 size) = 0;
};

// Dumps the database db is connected to into fileName (replaced; readable by its user only),
// every table read in one consistent snapshot (as "mariadb-dump --single-transaction" does), so
// rows other connections commit meanwhile are wholly in the dump or wholly not; a connection
// inside a transaction is refused, as the snapshot would commit it. Throws
// platform::sql::SqlError for a failing query and std::runtime_error when the file cannot be
// written; a file left half-written is removed before the error leaves.
//
// db must be a MariaDB (QMYSQL) connection: the rows are streamed through the client
// library's own handle of that connection, so the progress callback must not run queries on
// it while a table is being read.
void DumpDatabase(const QSqlDatabase& db, const QString& fileName, const DumpProgress& progress = {});
// The same dump handed to sink (for example straight into a compressor).
void DumpDatabase(const QSqlDatabase& db, DumpSink& sink, const DumpProgress& progress = {});

// The number of objects DumpDatabase reports for db (tables and views + 1).
int DumpObjectCount(const QSqlDatabase& db);

// A value as an SQL string literal in a dump (quoted, with backslash escapes).
QByteArray QuoteString(const QString& value);

}  // namespace platform::sqldump
