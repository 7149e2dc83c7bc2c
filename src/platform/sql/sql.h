#pragma once
// Database access: every value reaches SQL as a bound parameter. Identifiers (tables and
// columns) come only from fixed lists in code, never from input.
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform::sql {

class ReadCopy;

// A failed statement. nativeCode is the server's error number (1205 lock-wait timeout...).
class SqlError : public std::runtime_error {
 public:
  SqlError(const QString& message, int nativeCode, QString statement);
  int NativeCode() const { return nativeCode_; }
  const QString& Statement() const { return statement_; }
  QString Message() const { return QString::fromUtf8(what()); }

 private:
  int nativeCode_;
  QString statement_;
};

// A value of a write that the user has to mend: a character the database cannot hold or a number
// field holding no number (refused before anything was written), or a value the server refused for
// its column (a text too long, a number out of range or of another kind). Message() is the
// Hungarian text for the user, naming the field, shown as it is; the dialog stays open with what
// was typed.
class RefusedValue : public SqlError {
 public:
  // `column` is the column the value was meant for, as the statement names it; empty where the
  // refusal does not say.
  RefusedValue(const QString& message, int nativeCode, QString statement, QString column = {});
  const QString& Column() const { return column_; }

 private:
  QString column_;
};

// While one lives, a refused value of one of its columns is named by the field's caption, the
// text the user sees beside the field or above the grid's column ("Signatura"), rather than by the
// column (SIGNAT). A dialog keeps one around its store; scopes nest, the innermost that knows the
// column wins. Per thread.
class FieldCaptions {
 public:
  // Pairs of column (any case) and caption.
  explicit FieldCaptions(QList<std::pair<QString, QString>> captions);
  FieldCaptions(std::initializer_list<std::pair<QString, QString>> captions)
      : FieldCaptions(QList<std::pair<QString, QString>>(captions)) {}
  ~FieldCaptions();
  FieldCaptions(const FieldCaptions&) = delete;
  FieldCaptions& operator=(const FieldCaptions&) = delete;
  // The caption the innermost scope gives the column; the column itself when none does.
  static QString Of(const QString& column);

 private:
  QList<std::pair<QString, QString>> captions_;
};

inline constexpr int kLockWaitTimeout = 1205;
inline constexpr int kDeadlock = 1213;
inline constexpr int kDuplicateKey = 1062;

struct ConnectionParams {
  QString host = QStringLiteral("127.0.0.1");
  int port = 3306;
  QString user;
  QString password;
  QString database;  // may be empty
  // Seconds a statement waits for a row lock before error 1205; 0 leaves the server's value.
  int lockWaitTimeout = 0;
};

// Adds (or replaces) the named connection and opens it; throws SqlError when it cannot.
QSqlDatabase Open(const QString& connectionName, const ConnectionParams& params);
// The session every connection needs: utf8mb4 on the wire, the sql_mode the SQL relies on.
void ConfigureSession(QSqlDatabase& db, int lockWaitTimeout = 0);
// Closes and removes the named connection.
void Close(const QString& connectionName);

// Prepares, binds the values in order, executes; throws SqlError. When the connection was lost
// it is closed as well, so that its owner opens a new one (with ConfigureSession) next time.
QSqlQuery Exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
// The first column of the first row, or an invalid QVariant when there is none.
QVariant Scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
// Rows affected.
int Run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// For LIKE patterns built from user text: escapes \ % _ (MariaDB's default escape is '\').
QString EscapeLike(const QString& text);

// The declared length in characters of each text column of a table (CHAR, VARCHAR, TEXT), keyed
// by the column's name in lower case: the limit of an edit that writes into it.
QHash<QString, int> TextColumnLengths(const QSqlDatabase& db, const QString& table);

// NULL for an empty text: empty fields are stored as NULL, which older rows and reports expect.
QVariant NullIfEmpty(const QString& text);
// The text a stored value is shown as: empty for NULL, where a number column would read "0".
QString ShownText(const QVariant& value);

// A transaction that rolls back unless committed.
class Transaction {
 public:
  explicit Transaction(QSqlDatabase db);
  ~Transaction();
  void Commit();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  QSqlDatabase db_;
  bool open_ = false;
};

// A server-side named lock (GET_LOCK), one per practice database: `name` is suffixed with the
// connection's database, so two practices on one server never wait for each other. Serialises
// a read-then-write (a next number) across workstations, also where no row exists yet to lock.
// Held until the object ends; a lost connection releases it on the server. Throws SqlError
// (kLockWaitTimeout, with `busyMessage`) when another workstation holds it longer than
// `waitSeconds`.
class NamedLock {
 public:
  NamedLock(QSqlDatabase db, const QString& name, int waitSeconds, const QString& busyMessage);
  ~NamedLock();
  NamedLock(NamedLock&& other) noexcept;
  NamedLock(const NamedLock&) = delete;
  NamedLock& operator=(const NamedLock&) = delete;
  NamedLock& operator=(NamedLock&&) = delete;

 private:
  QSqlDatabase db_;
  QString name_;
};

// One row's writes for the append-or-edit / apply pattern: set the columns, then Insert(),
// InsertFirst(), Update() with the copy of the row the values were read from, or Overwrite().
// Column and table names must be fixed in code.
class RowWriter {
 public:
  RowWriter(QSqlDatabase db, QString table);
  RowWriter& Set(const QString& column, const QVariant& value);
  bool IsEmpty() const { return values_.empty(); }
  // Returns the new row's auto-increment id (0 when the table has none).
  qint64 Insert();
  // Insert() of a row keyed uniquely that a dialog found missing when it opened: a duplicate key
  // means another workstation stored it first (WriteConflict, StoredFirst; nothing written).
  qint64 InsertFirst();
  // Writes the row back over the copy it was read as (platform/sql/rowguard.h): inside the
  // caller's transaction, only while every column of the copy still holds its read value;
  // WriteConflict otherwise, with nothing written. A value refused is named by its label in the
  // copy where no FieldCaptions of the caller names it.
  void Update(const ReadCopy& read);
  // UPDATE ... WHERE keyColumn = key whatever the row holds now: for values that come from no
  // copy read earlier (a state moved under the row's lock, a number taken under a named lock).
  // Returns rows affected.
  int Overwrite(const QString& keyColumn, const QVariant& key);
  void Clear() { values_.clear(); }

 private:
  // UPDATE ... SET the columns set WHERE `where` (its marks bound to whereValues); rows affected.
  int UpdateWhere(const QString& where, const QVariantList& whereValues);

  QSqlDatabase db_;
  QString table_;
  std::vector<std::pair<QString, QVariant>> values_;
};

}  // namespace platform::sql
