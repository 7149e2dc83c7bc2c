#pragma once
// Restores an SQL dump (mariadb-dump output, or any script of plain SQL) on an open
// connection, statement by statement, reporting the share of the file done.
//
// Statements are cut on the dump's bytes and each is decoded in the character set the dump
// declares for it at that point, as the server would read it from the command-line client:
// "SET NAMES x", "SET CHARACTER SET x" and "SET character_set_client = x" (also restored from
// a saved @variable, as mariadb-dump does around views and triggers, whose bodies it writes in
// their own character set). Those statements are not executed: the connection keeps speaking
// utf8mb4 and the server converts into each column's character set (latin2 for our databases).
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringView>
#include <functional>
#include <map>
#include <stdexcept>

class QIODevice;

namespace platform {
class Progress;
}

namespace platform::sqldump {

enum class DumpEncoding {
  Auto,  // a "SET NAMES x" near the top names it; else UTF-8 when the bytes are valid UTF-8, else
         // latin2
  Utf8,
  Latin2,
  Cp1250,
};

// What Auto resolves to for a dump held in memory.
DumpEncoding DetectEncoding(const QByteArray& dump);
// The encoding a character-set name stands for; Auto for one we do not read.
DumpEncoding EncodingOfCharset(const QString& name);
QString Decode(const QByteArray& bytes, DumpEncoding encoding);

// Follows the client character set a dump declares as its statements go by.
class ClientCharset {
 public:
  explicit ClientCharset(DumpEncoding initial) : current_(initial) {}
  // Takes note of a statement; true when it only sets the client's (or the results')
  // character set and so must not be run on our utf8mb4 connection.
  bool Apply(const QString& statement);
  DumpEncoding Current() const { return current_; }

 private:
  DumpEncoding current_;
  std::map<QString, DumpEncoding> saved_;  // @variables holding a saved character_set_client
};

class DumpScope;

// Thrown when a statement is refused before it runs (by the scope, or because it sets an SQL mode
// in which the server would read quotes otherwise than the statements are cut).
class RefusedStatement : public std::runtime_error {
 public:
  RefusedStatement(const QString& reason, const QString& statement);
  const QString& Reason() const { return reason_; }
  const QString& Statement() const { return statement_; }

 private:
  QString reason_, statement_;
};

// Thrown when the dump cannot be read to its end (a damaged archive member, a broken drive).
class UnreadableDump : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs every statement of the file on db (through the client library's own handle when db is a
// MariaDB connection; the statements are cut on a second thread while the server runs the
// previous one). Throws platform::sql::SqlError on the first failing
// statement (also one inside a statement that holds several), RefusedStatement for one refused
// before it runs, UnreadableDump when the file cannot be read to its end, and std::runtime_error
// when it cannot be opened, ends inside quotes or a comment, or holds no statement. progress, if given, receives 0..100 as the file is
// worked through (and keeps the event loop alive).
struct RestoreOptions {
  DumpEncoding encoding = DumpEncoding::Auto;
  // Every statement is read against it as it is cut; the first one it refuses stops the restore
  // before it runs.
  const DumpScope* scope = nullptr;
  // Connections beside db (of a MariaDB server) that load the rows of tables the dump made, side
  // by side: every other statement keeps its place on db, once the rows handed out before it
  // are in; each one's session follows the dump's SETs. A transaction, a trigger, a lock of
  // several tables or a SET a loader cannot take sends the rest through db alone.
  int loaders = 0;
};
void RestoreFile(const QSqlDatabase& db, const QString& fileName, Progress* progress = nullptr,
                 DumpEncoding encoding = DumpEncoding::Auto);
void RestoreDevice(const QSqlDatabase& db, QIODevice& device, Progress* progress = nullptr,
                   const RestoreOptions& options = {});

// Lets the connection run one statement per query only (off), or several again (on): a piece
// that holds several statements then fails instead of running statements nobody read apart.
void SetMultiStatements(const QSqlDatabase& db, bool on);
// Runs a script held as text (statements split as in a dump).
void RunScript(const QSqlDatabase& db, const QString& script);

}  // namespace platform::sqldump
