#include "platform/sql/sql.h"
#include "platform/sql/rowguard.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

#include "platform/sql/storablenumber.h"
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

// The server's refusals of one value that the user has to mend.
bool IsRefusedValue(int code) {
  switch (code) {
    case 1264:  // out of range
    case 1265:  // data truncated (a text that is no number of the column's kind, a word no ENUM has)
    case 1292:  // incorrect date or time value
    case 1366:  // incorrect string, integer or decimal value
    case 1406:  // data too long
      return true;
    default:
      return false;
  }
}

// A value the table cannot hold is the user's to mend: it is told in Hungarian, naming the field by
// its caption where the dialog gave one (FieldCaptions), by the column otherwise, like a character
// latin2 lacks.
QString UserText(int code, const QString& serverText, const QString& field) {
  switch (code) {
    case 1406:
      return QStringLiteral("A(z) „%1” mezőbe írt szöveg hosszabb, mint amennyit az adatbázis tárolni tud. "
                            "Rövidítse le, majd rögzítsen újra!").arg(field);
    case 1264:
      return QStringLiteral("A(z) „%1” mezőbe írt szám túl nagy az adatbázis számára. Javítsa, majd rögzítsen újra!")
          .arg(field);
    case 1366:
      if (serverText.contains(QStringLiteral("integer value"), Qt::CaseInsensitive))
        return NotANumberText(field, NotANumber::Kind::Whole);
      if (serverText.contains(QStringLiteral("decimal value"), Qt::CaseInsensitive) ||
          serverText.contains(QStringLiteral("double value"), Qt::CaseInsensitive))
        return NotANumberText(field, NotANumber::Kind::Decimal);
      [[fallthrough]];
    default:
      return QStringLiteral("A(z) „%1” mezőbe írt érték nem tárolható az adatbázisban. Javítsa, majd rögzítsen újra!")
          .arg(field);
  }
}

// The error of a failed statement: a refusal of one value the server names by its column is a
// RefusedValue, anything else an SqlError with the server's own text.
[[noreturn]] void Raise(const QSqlError& e, const QString& statement) {
  bool ok = false;
  const int code = e.nativeErrorCode().toInt(&ok);
  const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
  if (ok && IsRefusedValue(code)) {
    const QString column = RefusedColumn(text);
    if (!column.isEmpty())
      throw RefusedValue(UserText(code, text, FieldCaptions::Of(column)), code, statement, column);
  }
  throw SqlError(text, ok ? code : 0, statement);
}

// The per-thread stack of caption scopes, innermost last.
thread_local std::vector<const QList<std::pair<QString, QString>>*> captionScopes;

}  // namespace

SqlError::SqlError(const QString& message, int nativeCode, QString statement)
    : std::runtime_error(message.toStdString()), nativeCode_(nativeCode),
      statement_(std::move(statement)) {}

RefusedValue::RefusedValue(const QString& message, int nativeCode, QString statement, QString column)
    : SqlError(message, nativeCode, std::move(statement)), column_(std::move(column)) {}

FieldCaptions::FieldCaptions(QList<std::pair<QString, QString>> captions) : captions_(std::move(captions)) {
  captionScopes.push_back(&captions_);
}

FieldCaptions::~FieldCaptions() {
  // Scopes end in the reverse order of their start, as objects of one thread do.
  if (!captionScopes.empty() && captionScopes.back() == &captions_) captionScopes.pop_back();
}

QString FieldCaptions::Of(const QString& column) {
  for (auto scope = captionScopes.rbegin(); scope != captionScopes.rend(); ++scope)
    for (const auto& [c, caption] : **scope)
      if (c.compare(column, Qt::CaseInsensitive) == 0 && !caption.isEmpty()) return caption;
  return column;
}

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
  if (!db.open()) Raise(db.lastError(), QString());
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
    const QSqlError e = q.lastError();
    // A lost connection is closed, so that whoever opens it next starts a whole new session
    // with its settings (the driver's own silent reconnect would run without them).
    if (IsConnectionLost(e.nativeErrorCode().toInt())) QSqlDatabase(db).close();
    Raise(e, sql);
  };
  // A text latin2 cannot hold is refused before anything runs, in the user's language.
  CheckStorable(sql, values);
  if (!q.prepare(sql)) fail();
  for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
  if (!q.exec()) fail();
  return q;
}

QVariant Scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
  QSqlQuery q = Exec(db, sql, values);
  return q.next() ? q.value(0) : QVariant();
}

int Run(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
  return Exec(db, sql, values).numRowsAffected();
}

QHash<QString, int> TextColumnLengths(const QSqlDatabase& db, const QString& table) {
  QHash<QString, int> lengths;
  QSqlQuery q = Exec(db,
                     QStringLiteral("SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS "
                                    "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                                    "AND CHARACTER_MAXIMUM_LENGTH IS NOT NULL"),
                     {table});
  while (q.next()) {
    const qint64 length = q.value(1).toLongLong();
    // A TEXT column's limit counts bytes and is beyond any edit's; int's range holds the rest.
    if (length > 0 && length < 65535) lengths.insert(q.value(0).toString().toLower(), int(length));
  }
  return lengths;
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
  if (!db_.transaction()) Raise(db_.lastError(), QStringLiteral("START TRANSACTION"));
  open_ = true;
}

Transaction::~Transaction() {
  if (open_) db_.rollback();
}

void Transaction::Commit() {
  if (!db_.commit()) Raise(db_.lastError(), QStringLiteral("COMMIT"));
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
  // The copy knows each column by the name the user knows it: a refused value is named so too,
  // unless the caller's own scope names it already (the caption the dialog shows comes first).
  QList<std::pair<QString, QString>> labels;
  for (const ReadCopy::Kept& c : read.Columns())
    if (FieldCaptions::Of(c.column) == c.column) labels.append({c.column, c.label});
  const FieldCaptions named(labels);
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
