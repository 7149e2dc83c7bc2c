#include "core/backup/restorejob.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <vector>

#include "core/routines/system.h"
#include "platform/busy.h"
#include "platform/sql/sql.h"
#include "platform/sqldump/restore.h"
#include "platform/ziparchive.h"

namespace restorejob {
namespace {

using platform::sql::Exec;

void Step(const TFeedback& f, const QString& text) {
  if (f.step) f.step(text);
  platform::KeepAlive();
}

void Gauge(const TFeedback& f, qint64 position, qint64 maximum) {
  if (f.gauge) f.gauge(position, maximum);
}

// Names come from the server's catalogue; quoted so that each stays one identifier.
QString Ident(const QString& name) {
  QString n = name;
  n.replace(u'`', QStringLiteral("``"));
  return u'`' + n + u'`';
}

QString Qualified(const QString& db, const QString& object) { return Ident(db) + u'.' + Ident(object); }

void Plain(const QSqlDatabase& db, const QString& statement) {
  QSqlQuery q(db);
  if (!q.exec(statement)) {
    const QSqlError e = q.lastError();
    throw platform::sql::SqlError(e.databaseText().isEmpty() ? e.text() : e.databaseText(),
                                  e.nativeErrorCode().toInt(), statement);
  }
}

QStringList Names(const QSqlDatabase& db, const QString& sql, const QString& schema) {
  QSqlQuery q = Exec(db, sql, {schema});
  QStringList names;
  while (q.next()) names << q.value(0).toString();
  return names;
}

QStringList BaseTables(const QSqlDatabase& db, const QString& schema) {
  return Names(db,
               QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                              "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"),
               schema);
}

// Views and triggers as they can be made again in their database.
struct TRoutines {
  struct View {
    QString name, definition;
  };
  struct Trigger {
    QString name, sqlMode, definition;
  };
  std::vector<View> views;
  std::vector<Trigger> triggers;
};

QString WithoutDefiner(QString statement) {
  static const QRegularExpression definer(
      QStringLiteral("\\s+DEFINER\\s*=\\s*(`[^`]*`|'[^']*'|\\S+)@(`[^`]*`|'[^']*'|\\S+)"),
      QRegularExpression::CaseInsensitiveOption);
  return statement.replace(definer, QString());
}

// Read on a connection whose current database is `schema`, so view definitions name their
// tables without the database and can be made in another one.
TRoutines ReadRoutines(const QSqlDatabase& conn, const QString& schema) {
  TRoutines r;
  const QStringList views = Names(
      conn, QStringLiteral("SELECT TABLE_NAME FROM information_schema.VIEWS WHERE TABLE_SCHEMA = ? ORDER BY TABLE_NAME"),
      schema);
  for (const QString& v : views) {
    QSqlQuery q(conn);
    if (!q.exec(QStringLiteral("SHOW CREATE VIEW ") + Qualified(schema, v)) || !q.next())
      throw platform::sql::SqlError(q.lastError().text(), q.lastError().nativeErrorCode().toInt(), q.lastQuery());
    r.views.push_back({v, WithoutDefiner(q.value(1).toString())});
  }
  const QStringList triggers =
      Names(conn,
            QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = ? "
                           "ORDER BY EVENT_OBJECT_TABLE, ACTION_TIMING, EVENT_MANIPULATION, ACTION_ORDER"),
            schema);
  for (const QString& t : triggers) {
    QSqlQuery q(conn);
    if (!q.exec(QStringLiteral("SHOW CREATE TRIGGER ") + Qualified(schema, t)) || !q.next())
      throw platform::sql::SqlError(q.lastError().text(), q.lastError().nativeErrorCode().toInt(), q.lastQuery());
    r.triggers.push_back({t, q.value(1).toString(), WithoutDefiner(q.value(2).toString())});
  }
  return r;
}

void DropRoutines(const QSqlDatabase& conn, const QString& schema, const TRoutines& r) {
  for (const auto& t : r.triggers) Plain(conn, QStringLiteral("DROP TRIGGER IF EXISTS ") + Qualified(schema, t.name));
  for (const auto& v : r.views) Plain(conn, QStringLiteral("DROP VIEW IF EXISTS ") + Qualified(schema, v.name));
}

// Makes the views and triggers on conn, whose current database is their new home. A view that
// uses another view waits for it: rounds repeat while any view could be made.
void MakeRoutines(const QSqlDatabase& conn, const TRoutines& r) {
  std::vector<TRoutines::View> left = r.views;
  while (!left.empty()) {
    std::vector<TRoutines::View> failed;
    std::exception_ptr lastError;
    for (const auto& v : left) {
      try {
        Plain(conn, v.definition);
      } catch (const platform::sql::SqlError&) {
        failed.push_back(v);
        lastError = std::current_exception();
      }
    }
    if (failed.size() == left.size()) std::rethrow_exception(lastError);
    left = std::move(failed);
  }
  if (r.triggers.empty()) return;
  Plain(conn, QStringLiteral("SET @halvenor_mode = @@SESSION.sql_mode"));
  for (const auto& t : r.triggers) {
    Exec(conn, QStringLiteral("SET SESSION sql_mode = ?"), {t.sqlMode});
    Plain(conn, t.definition);
  }
  Plain(conn, QStringLiteral("SET SESSION sql_mode = @halvenor_mode"));
}

// One statement, so the server exchanges all tables at once or none.
void MoveTables(const QSqlDatabase& conn, const std::vector<std::pair<QString, QString>>& moves) {
  if (moves.empty()) return;
  QStringList parts;
  for (const auto& [from, to] : moves) parts << from + QStringLiteral(" TO ") + to;
  Plain(conn, QStringLiteral("RENAME TABLE ") + parts.join(QStringLiteral(", ")));
}

std::vector<std::pair<QString, QString>> Moves(const QStringList& tables, const QString& from, const QString& to) {
  std::vector<std::pair<QString, QString>> m;
  for (const QString& t : tables) m.push_back({Qualified(from, t), Qualified(to, t)});
  return m;
}

// A second connection like db's, to another database; removed with the object.
class SideConnection {
 public:
  SideConnection(const QSqlDatabase& like, const QString& database) {
    name_ = QStringLiteral("Visszatoltes-") + QUuid::createUuid().toString(QUuid::Id128);
    db_ = QSqlDatabase::cloneDatabase(like, name_);
    db_.setDatabaseName(database);
    if (!db_.open()) {
      const QSqlError e = db_.lastError();
      db_ = QSqlDatabase();
      QSqlDatabase::removeDatabase(name_);
      throw platform::sql::SqlError(e.databaseText().isEmpty() ? e.text() : e.databaseText(),
                                    e.nativeErrorCode().toInt(), QString());
    }
    platform::sql::ConfigureSession(db_);
    // Another workstation's open visit holds its tables: wait a while, not for ever.
    Plain(db_, QStringLiteral("SET SESSION lock_wait_timeout = 120"));
  }
  ~SideConnection() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
  }
  const QSqlDatabase& Db() const { return db_; }

 private:
  QString name_;
  QSqlDatabase db_;
};

void DropDatabase(const QSqlDatabase& conn, const QString& name) {
  try {
    Plain(conn, QStringLiteral("DROP DATABASE IF EXISTS ") + Ident(name));
  } catch (const platform::sql::SqlError&) {
    // Left for the next restore, which drops it first.
  }
}

void CreateLike(const QSqlDatabase& conn, const QString& name, const QString& model) {
  QSqlQuery q = Exec(conn,
                     QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME, DEFAULT_COLLATION_NAME "
                                    "FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"),
                     {model});
  QString create = QStringLiteral("CREATE DATABASE ") + Ident(name);
  static const QRegularExpression word(QStringLiteral("^\\w+$"));
  if (q.next() && word.match(q.value(0).toString()).hasMatch() && word.match(q.value(1).toString()).hasMatch())
    create += QStringLiteral(" CHARACTER SET ") + q.value(0).toString() + QStringLiteral(" COLLATE ") +
              q.value(1).toString();
  Plain(conn, QStringLiteral("DROP DATABASE IF EXISTS ") + Ident(name));
  Plain(conn, create);
}

}  // namespace

QString ScratchName(const QString& db) { return db.left(50) + QStringLiteral("_visszatolt"); }

void ExtractDump(const QString& archive, const QString& dumpName, const QString& dumpFile, const QString& password,
                 const TFeedback& feedback) {
  Step(feedback, QStringLiteral("Adatmentés kibontása..."));
  Gauge(feedback, 0, 100);
  platform::zip::ExtractMember(archive, dumpName, dumpFile, password,
                               [&](int percent) { Gauge(feedback, percent, 100); });
}

void LoadDump(const QSqlDatabase& db, const QString& dumpFile, const TFeedback& feedback) {
  Step(feedback, QStringLiteral("Adatok betöltése az adatbázisba..."));
  Gauge(feedback, 0, 100);
  const QString practice = db.databaseName();
  const QString scratch = ScratchName(practice);
  const QString previous = practice.left(50) + QStringLiteral("_elozo");

  SideConnection admin(db, practice);
  CreateLike(admin.Db(), scratch, practice);
  struct DropScratch {
    const QSqlDatabase& conn;
    QString name;
    ~DropScratch() { DropDatabase(conn, name); }
  } dropScratch{admin.Db(), scratch};

  TRoutines incoming;
  {
    SideConnection load(db, scratch);
    platform::Progress progress([&](int percent) { Gauge(feedback, percent, 100); });
    platform::sqldump::RestoreFile(load.Db(), dumpFile, &progress);
    incoming = ReadRoutines(load.Db(), scratch);
  }

  // The backup loaded whole: now the practice database is exchanged for it.
  const TRoutines current = ReadRoutines(admin.Db(), practice);
  const QStringList currentTables = BaseTables(admin.Db(), practice);
  const QStringList incomingTables = BaseTables(admin.Db(), scratch);
  CreateLike(admin.Db(), previous, practice);
  struct DropPrevious {
    const QSqlDatabase& conn;
    QString name;
    ~DropPrevious() { DropDatabase(conn, name); }
  } dropPrevious{admin.Db(), previous};

  DropRoutines(admin.Db(), scratch, incoming);
  DropRoutines(admin.Db(), practice, current);
  auto moves = Moves(currentTables, practice, previous);
  const auto in = Moves(incomingTables, scratch, practice);
  moves.insert(moves.end(), in.begin(), in.end());
  try {
    MoveTables(admin.Db(), moves);
  } catch (...) {
    MakeRoutines(admin.Db(), current);
    throw;
  }
  try {
    MakeRoutines(admin.Db(), incoming);
  } catch (...) {
    // Back to the database as it was before the restore.
    DropRoutines(admin.Db(), practice, incoming);
    auto back = Moves(incomingTables, practice, scratch);
    const auto old = Moves(currentTables, previous, practice);
    back.insert(back.end(), old.begin(), old.end());
    MoveTables(admin.Db(), back);
    MakeRoutines(admin.Db(), current);
    throw;
  }
  Gauge(feedback, 100, 100);
}

void ExtractScans(const QString& archive, const QString& scanDir, const QString& password,
                  const TFeedback& feedback) {
  Gauge(feedback, 0, 100);
  Step(feedback, QStringLiteral("A szkennelt leletek betöltése..."));
  platform::zip::ExtractAll(archive, scanDir, password, [&](int percent) { Gauge(feedback, percent, 100); });
}

QDateTime RemoteArchiveTime(const platform::ftp::Server& server, const QString& name) {
  return platform::ftp::RemoteTime(server, name);
}

bool DownloadArchive(const platform::ftp::Server& server, const QString& name, const QString& localFile,
                     const QString& what, const TFeedback& feedback) {
  Step(feedback, what + QStringLiteral(" letöltése az internetes tárhelyről"));
  const qint64 size = platform::ftp::RemoteSize(server, name);
  Gauge(feedback, 0, size > 0 ? size : 100);
  platform::ftp::Download(server, name, localFile, [&](qint64 done, qint64) { Gauge(feedback, done, size); });
  return size >= 0 && merkunit::FileSizeOf(localFile) == size;
}

}  // namespace restorejob
