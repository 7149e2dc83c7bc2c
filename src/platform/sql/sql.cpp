#include "platform/sql/sql.h"
#include "platform/sql/rowguard.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

#include "platform/sql/storabletext.h"

namespace platform::sql {
namespace {

// The server or the link is gone: the session (its settings, its transaction) went with it.
bool IsConnectionLost(int code) {
  return code == 2006 || code == 2013 || code == 2055 || code == 1927 || code == 4031;
}

// The column the server names in a refusal of one value ("… for column 'X' at row 1", or
// "… for column `db`.`t`.`X` at row 1").
QString RefusedColumn(const QString& text) {
  static const QRegularExpression column(QStringLiteral("column [`']?(?:[^`']*[`']\\.[`'])*([^`']+)[`']? at row"));
  const QRegularExpressionMatch m = column.match(text);
  return m.hasMatch() ? m.captured(1) : QString();
}

// A value the table cannot hold is the user's to mend: it is told in Hungarian, naming the field
// as the statement writes it, like a character latin2 lacks.
QString UserText(int code, const QString& serverText) {
  const QString column = RefusedColumn(serverText);
  if (column.isEmpty()) return serverText;
  switch (code) {
    case 1406:  // data too long
      return QStringLiteral("A(z) „%1” mezőbe írt szöveg hosszabb, mint amennyit az adatbázis tárolni tud. "
                            "Rövidítse le, majd rögzítsen újra!").arg(column);
    case 1264:  // out of range
      return QStringLiteral("A(z) „%1” mezőbe írt szám túl nagy az adatbázis számára. Javítsa, majd rögzítsen újra!")
          .arg(column);
    default:
      return serverText;
  }
}

SqlError ErrorOf(const QSqlError& e, const QString& statement) {
  bool ok = false;
  int code = e.nativeErrorCode().toInt(&ok);
  QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
  return SqlError(ok ? UserText(code, text) : text, ok ? code : 0, statement);
}

}  // namespace

SqlError::SqlError(const QString& message, int nativeCode, QString statement)
    : std::runtime_error(message.toStdString()), nativeCode_(nativeCode),
      statement_(std::move(statement)) {}

QSqlDatabase Open(const QString& connectionName, const ConnectionParams& p) {
  if (QSqlDatabase::contains(connectionName)) {
    QSqlDatabase old = QSqlDatabase::database(connectionName, false);
    old.close();
  }
  QSqlDatabase db = QSqlDatabase::contains(connectionName)
                        ? QSqlDatabase::database(connectionName, false)
                        : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
  db.setHostName(p.host);
  db.setPort(p.port);
  db.setUserName(p.user);
  db.setPassword(p.password);
  db.setDatabaseName(p.database);
  db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10;CLIENT_FOUND_ROWS"));
  if (!db.open()) throw ErrorOf(db.lastError(), QString());
  ConfigureSession(db, p.lockWaitTimeout);
  return db;
}

void ConfigureSession(QSqlDatabase& db, int lockWaitTimeout) {
  Exec(db, QStringLiteral("SET NAMES utf8mb4"));
  Exec(db, QStringLiteral("SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,"
                          "NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION'"));
  if (lockWaitTimeout > 0)
    Exec(db, QStringLiteral("SET SESSION innodb_lock_wait_timeout = ?"), {lockWaitTimeout});
}

void Close(const QString& connectionName) {
  if (!QSqlDatabase::contains(connectionName)) return;
  {
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(connectionName);
}

QSqlQuery Exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  auto fail = [&] {
    SqlError e = ErrorOf(q.lastError(), sql);
    // A lost connection is closed, so that whoever opens it next starts a whole new session
    // with its settings (the driver's own silent reconnect would run without them).
    if (IsConnectionLost(e.NativeCode())) QSqlDatabase(db).close();
    return e;
  };
  // A text latin2 cannot hold is refused before anything runs, in the user's language.
  CheckStorable(sql, values);
  if (!q.prepare(sql)) throw fail();
  for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
  if (!q.exec()) throw fail();
  return q;
}

QVariant Scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
  QSqlQuery q = Exec(db, sql, values);
  return q.next() ? q.value(0) : QVariant();
}

int Run(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
  return Exec(db, sql, values).numRowsAffected();
}

QString ShownText(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

QString EscapeLike(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (c == '\\' || c == '%' || c == '_') out += '\\';
    out += c;
  }
  return out;
}

QVariant NullIfEmpty(const QString& text) {
  return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

Transaction::Transaction(QSqlDatabase db) : db_(std::move(db)) {
  if (!db_.transaction()) throw ErrorOf(db_.lastError(), QStringLiteral("START TRANSACTION"));
  open_ = true;
}

Transaction::~Transaction() {
  if (open_) db_.rollback();
}

void Transaction::Commit() {
  if (!db_.commit()) throw ErrorOf(db_.lastError(), QStringLiteral("COMMIT"));
  open_ = false;
}

RowWriter::RowWriter(QSqlDatabase db, QString table) : db_(std::move(db)), table_(std::move(table)) {}

RowWriter& RowWriter::Set(const QString& column, const QVariant& value) {
  for (auto& [c, v] : values_)
    if (c.compare(column, Qt::CaseInsensitive) == 0) {
      v = value;
      return *this;
    }
  values_.emplace_back(column, value);
  return *this;
}

qint64 RowWriter::Insert() {
  QStringList cols, marks;
  QVariantList vals;
  for (const auto& [c, v] : values_) {
    cols << '`' + c + '`';
    marks << QStringLiteral("?");
    vals << v;
  }
  const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table_, cols.join(','), marks.join(','));
  QSqlQuery q = Exec(db_, sql, vals);
  return q.lastInsertId().toLongLong();
}

qint64 RowWriter::InsertFirst() {
  try {
    return Insert();
  } catch (const SqlError& e) {
    if (e.NativeCode() == kDuplicateKey) throw WriteConflict(WriteConflict::Kind::StoredFirst, table_, {});
    throw;
  }
}

void RowWriter::Update(const ReadCopy& read) {
  VerifyUnchanged(db_, read);
  UpdateWhere(KeyCondition(read.Key()), KeyValues(read.Key()));
}

int RowWriter::Overwrite(const QString& keyColumn, const QVariant& key) {
  return UpdateWhere(QStringLiteral("`%1`=?").arg(keyColumn), {key});
}

int RowWriter::UpdateWhere(const QString& where, const QVariantList& whereValues) {
  if (values_.empty()) return 0;
  QStringList sets;
  QVariantList vals;
  for (const auto& [c, v] : values_) {
    sets << '`' + c + "`=?";
    vals << v;
  }
  vals << whereValues;
  return Run(db_, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table_, sets.join(','), where), vals);
}

NamedLock::NamedLock(QSqlDatabase db, const QString& name, int waitSeconds, const QString& busyMessage)
    : db_(std::move(db)), name_(name) {
  const QVariant got =
      Scalar(db_, QStringLiteral("SELECT GET_LOCK(CONCAT(?, DATABASE()), ?)"), {name_ + u'.', waitSeconds});
  if (got.isNull() || got.toInt() != 1)
    throw SqlError(busyMessage, kLockWaitTimeout, QStringLiteral("GET_LOCK"));
}

NamedLock::NamedLock(NamedLock&& other) noexcept : db_(other.db_), name_(std::move(other.name_)) {
  other.name_.clear();
}

NamedLock::~NamedLock() {
  if (name_.isEmpty()) return;
  try {
    Scalar(db_, QStringLiteral("SELECT RELEASE_LOCK(CONCAT(?, DATABASE()))"), {name_ + u'.'});
  } catch (...) {
    // A lost connection releases the lock on the server by itself.
  }
}

}  // namespace platform::sql
