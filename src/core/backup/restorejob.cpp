#include "core/backup/restorejob.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/backup/backupnames.h"
#include "core/routines/system.h"
#include "platform/busy.h"
#include "platform/privatefile.h"
#include "platform/sql/sql.h"
#include "platform/sqldump/dumpscope.h"
#include "platform/sqldump/restore.h"
#include "platform/ziparchive.h"

namespace restorejob {
namespace {

using platform::sql::Exec;
using platform::sql::Scalar;

// The rows of the large tables (visits are most of a practice) load over this many connections
// beside the one that runs everything else.
constexpr int kLoaders = 4;

// Putting the old state back waits as long as an ordinary statement would.
constexpr int kPutBackLockWait = 120;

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

// Makes the views and triggers on conn, whose current database is their new home; each one made
// is noted in `made`. A view that uses another view waits for it: rounds repeat while any view
// could be made.
void MakeRoutines(const QSqlDatabase& conn, const TRoutines& r, TRoutines* made = nullptr) {
  std::vector<TRoutines::View> left = r.views;
  while (!left.empty()) {
    std::vector<TRoutines::View> failed;
    std::exception_ptr lastError;
    for (const auto& v : left) {
      try {
        Plain(conn, v.definition);
        if (made) made->views.push_back(v);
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
  struct RestoreMode {
    const QSqlDatabase& conn;
    ~RestoreMode() { QSqlQuery(conn).exec(QStringLiteral("SET SESSION sql_mode = @halvenor_mode")); }
  } restoreMode{conn};
  for (const auto& t : r.triggers) {
    Exec(conn, QStringLiteral("SET SESSION sql_mode = ?"), {t.sqlMode});
    Plain(conn, t.definition);
    if (made) made->triggers.push_back(t);
  }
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

void SetLockWait(const QSqlDatabase& conn, int seconds) {
  Plain(conn, QStringLiteral("SET SESSION lock_wait_timeout = ") + QString::number(std::max(1, seconds)));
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
    SetLockWait(db_, kPutBackLockWait);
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

bool DropDatabase(const QSqlDatabase& conn, const QString& name) {
  try {
    Plain(conn, QStringLiteral("DROP DATABASE IF EXISTS ") + Ident(name));
    return true;
  } catch (const platform::sql::SqlError&) {
    return false;  // left for the next start, which drops it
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

// One restore of a practice database at a time, across workstations: a server lock held while
// it runs, which the start-up clean-up also asks for.
class RestoreLock {
 public:
  RestoreLock(const QSqlDatabase& conn, const QString& practice) : conn_(conn) {
    name_ = QStringLiteral("halvenor-visszatoltes-") + practice.toLower();
    held_ = Scalar(conn_, QStringLiteral("SELECT GET_LOCK(?, 0)"), {name_}).toInt() == 1;
  }
  ~RestoreLock() {
    if (!held_) return;
    try {
      Exec(conn_, QStringLiteral("DO RELEASE_LOCK(?)"), {name_});
    } catch (const platform::sql::SqlError&) {
      // The server lets it go with the connection anyway.
    }
  }
  bool Held() const { return held_; }

 private:
  const QSqlDatabase& conn_;
  QString name_;
  bool held_ = false;
};

const QString kBusy = QStringLiteral(
    "Egy másik munkaállomás használja az adatbázis tábláit (például nyitott rendelési lap). "
    "Zárja be a programot a többi gépen, majd próbálja újra.");

bool IsLockWait(const platform::sql::SqlError& e) {
  return e.NativeCode() == platform::sql::kLockWaitTimeout || e.NativeCode() == platform::sql::kDeadlock;
}

// Finds tables another workstation holds before anything is loaded: every base table is locked
// for writing and let go at once, waiting a short while for each.
void FindBlockers(const QSqlDatabase& conn, const QStringList& tables) {
  if (tables.isEmpty()) return;
  QStringList parts;
  for (const QString& t : tables) parts << Ident(t) + QStringLiteral(" WRITE");
  try {
    Plain(conn, QStringLiteral("LOCK TABLES ") + parts.join(QStringLiteral(", ")));
  } catch (const platform::sql::SqlError& e) {
    if (IsLockWait(e)) throw RestoreError(kBusy);
    throw;
  }
  Plain(conn, QStringLiteral("UNLOCK TABLES"));
}

// Every database a dump loaded into `scratch` must not name.
QStringList OtherDatabases(const QSqlDatabase& conn, const QString& practice, const QString& scratch) {
  QStringList names{practice, QStringLiteral("mysql"), QStringLiteral("information_schema"),
                    QStringLiteral("performance_schema"), QStringLiteral("sys"), QStringLiteral("torzsek"),
                    QStringLiteral("common"), PreviousName(practice)};
  QSqlQuery q = Exec(conn, QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA"));
  while (q.next()) names << q.value(0).toString();
  QStringList others;
  for (const QString& n : names)
    if (n.compare(scratch, Qt::CaseInsensitive) != 0 && !others.contains(n, Qt::CaseInsensitive)) others << n;
  return others;
}

QStringList Missing(const QStringList& wanted, const QStringList& tables) {
  QStringList missing;
  for (const QString& t : wanted)
    if (!tables.contains(t, Qt::CaseInsensitive)) missing << t;
  return missing;
}

}  // namespace

const QStringList& CoreTables() {
  static const QStringList tables{QStringLiteral("praxadat"), QStringLiteral("beteg"), QStringLiteral("rendel")};
  return tables;
}

QString ScratchName(const QString& db) { return db.left(50) + QStringLiteral("_visszatolt"); }
QString PreviousName(const QString& db) { return db.left(50) + QStringLiteral("_elozo"); }

void LoadDump(const QSqlDatabase& db, QIODevice& dump, const TFeedback& feedback, int lockWaitSeconds) {
  const QString practice = db.databaseName();
  const QString scratch = ScratchName(practice);
  const QString previous = PreviousName(practice);

  SideConnection admin(db, practice);
  const RestoreLock lock(admin.Db(), practice);
  if (!lock.Held()) throw RestoreError(QStringLiteral("Egy másik munkaállomás éppen visszatöltést végez."));
  SetLockWait(admin.Db(), lockWaitSeconds);
  FindBlockers(admin.Db(), BaseTables(admin.Db(), practice));

  Step(feedback, QStringLiteral("Adatok betöltése az adatbázisba..."));
  Gauge(feedback, 0, 100);
  CreateLike(admin.Db(), scratch, practice);
  struct DropScratch {
    const QSqlDatabase& conn;
    QString name;
    ~DropScratch() { DropDatabase(conn, name); }
  } dropScratch{admin.Db(), scratch};

  TRoutines incoming;
  {
    SideConnection load(db, scratch);
    // One statement per query: nothing runs that the check below did not read as a statement.
    platform::sqldump::SetMultiStatements(load.Db(), false);
    const platform::sqldump::DumpScope scope(OtherDatabases(admin.Db(), practice, scratch));
    platform::Progress progress([&](int percent) { Gauge(feedback, percent, 100); });
    platform::sqldump::RestoreDevice(load.Db(), dump, &progress,
                                     {platform::sqldump::DumpEncoding::Auto, &scope, kLoaders});
    incoming = ReadRoutines(load.Db(), scratch);
  }

  const QStringList incomingTables = BaseTables(admin.Db(), scratch);
  if (const QStringList missing = Missing(CoreTables(), incomingTables); !missing.isEmpty())
    throw RestoreError(QStringLiteral("Az adatmentésből hiányoznak a praxis alaptáblái (") +
                       missing.join(QStringLiteral(", ")) +
                       QStringLiteral("): ez nem a praxis teljes adatmentése."));

  // The backup loaded whole: now the practice database is exchanged for it.
  const TRoutines current = ReadRoutines(admin.Db(), practice);
  const QStringList currentTables = BaseTables(admin.Db(), practice);
  CreateLike(admin.Db(), previous, practice);
  bool keepPrevious = false;
  struct DropPrevious {
    const QSqlDatabase& conn;
    QString name;
    const bool& keep;
    ~DropPrevious() {
      if (!keep) DropDatabase(conn, name);
    }
  } dropPrevious{admin.Db(), previous, keepPrevious};

  DropRoutines(admin.Db(), scratch, incoming);
  TRoutines dropped, made;
  bool moved = false;
  auto in = Moves(incomingTables, scratch, practice);
  try {
    // Each step is noted as it succeeds, so a failure undoes exactly what was done.
    for (const auto& t : current.triggers) {
      Plain(admin.Db(), QStringLiteral("DROP TRIGGER IF EXISTS ") + Qualified(practice, t.name));
      dropped.triggers.push_back(t);
    }
    for (const auto& v : current.views) {
      Plain(admin.Db(), QStringLiteral("DROP VIEW IF EXISTS ") + Qualified(practice, v.name));
      dropped.views.push_back(v);
    }
    auto moves = Moves(currentTables, practice, previous);
    moves.insert(moves.end(), in.begin(), in.end());
    MoveTables(admin.Db(), moves);
    moved = true;
    MakeRoutines(admin.Db(), incoming, &made);
    const QStringList now = BaseTables(admin.Db(), practice);
    if (!Missing(incomingTables, now).isEmpty() || !Missing(CoreTables(), now).isEmpty())
      throw RestoreError(QStringLiteral("A visszatöltött táblák nem kerültek a helyükre."));
  } catch (...) {
    // Back to the database as it was before the restore, waiting longer for what is held.
    try {
      SetLockWait(admin.Db(), kPutBackLockWait);
      DropRoutines(admin.Db(), practice, made);
      if (moved) {
        auto back = Moves(incomingTables, practice, scratch);
        const auto old = Moves(currentTables, previous, practice);
        back.insert(back.end(), old.begin(), old.end());
        MoveTables(admin.Db(), back);
      }
      MakeRoutines(admin.Db(), dropped);
    } catch (...) {
      keepPrevious = true;
      throw RestoreError(QStringLiteral("A visszatöltés félbeszakadt, és a korábbi állapot sem állt helyre teljesen. "
                                        "A korábbi táblák a(z) ") +
                         previous + QStringLiteral(" adatbázisban megmaradtak; hívja a rendszergazdát."),
                         false);
    }
    try {
      throw;
    } catch (const platform::sql::SqlError& e) {
      if (IsLockWait(e)) throw RestoreError(kBusy);
      throw;
    }
  }
  Gauge(feedback, 100, 100);
}

void CheckArchivePractice(const QString& archive, const QString& practiceCode) {
  const QString recorded = backupnames::PracticeInComment(platform::zip::ArchiveComment(archive));
  if (recorded.isEmpty() || practiceCode.trimmed().isEmpty()) return;
  if (recorded.compare(practiceCode.trimmed(), Qt::CaseInsensitive) != 0)
    throw RestoreError(QStringLiteral("Ez az adatmentés egy másik praxisé (szolgálati kód: ") + recorded +
                       QStringLiteral("), ebbe a praxisba (") + practiceCode.trimmed() +
                       QStringLiteral(") nem tölthető vissza."));
}

void RestoreDatabase(const QSqlDatabase& db, const QString& archive, const QString& dumpName,
                     const QString& password, const QString& practiceCode, const TFeedback& feedback) {
  Step(feedback, QStringLiteral("Adatmentés kibontása..."));
  Gauge(feedback, 0, 100);
  CheckArchivePractice(archive, practiceCode);
  const std::unique_ptr<QIODevice> member = platform::zip::OpenMember(archive, dumpName, password);
  try {
    LoadDump(db, *member, feedback);
  } catch (const platform::sqldump::UnreadableDump& e) {
    // The archive broke half-way: told as an archive that cannot be read.
    throw platform::zip::ZipError(e.what());
  } catch (...) {
    // A damaged member may have given garbage that failed as SQL before its checksum was
    // reached: read it to its end, so a damaged archive is told as one.
    char buffer[64 * 1024];
    while (!member->atEnd())
      if (member->read(buffer, sizeof buffer) <= 0) break;
    if (!member->atEnd()) throw platform::zip::ZipError(member->errorString().toStdString());
    throw;
  }
}

QString FailureText(std::exception_ptr error) {
  QString why;
  try {
    std::rethrow_exception(error);
  } catch (const RestoreError& e) {
    if (!e.Unchanged()) return QStringLiteral("A visszatöltés nem sikerült!\r") + e.Text();
    why = e.Text();
  } catch (const platform::sql::SqlError& e) {
    why = e.Message();
  } catch (const std::exception& e) {
    why = QString::fromUtf8(e.what());
  } catch (...) {
    why = QStringLiteral("Ismeretlen hiba történt.");
  }
  return QStringLiteral("A visszatöltés nem sikerült, a praxis adatai nem változtak.\r") + why;
}

void ExtractScans(const QString& archive, const QString& scanDir, const QString& password,
                  const QString& practiceCode, const TFeedback& feedback) {
  Gauge(feedback, 0, 100);
  Step(feedback, QStringLiteral("A szkennelt leletek betöltése..."));
  CheckArchivePractice(archive, practiceCode);
  platform::zip::ExtractAll(archive, scanDir, password, [&](int percent) { Gauge(feedback, percent, 100); });
}

void ClearLeftovers(const QSqlDatabase& db, const QString& programDir, const QString& dumpFile) {
  QFile::remove(QDir(programDir).filePath(dumpFile));
  platform::files::RemoveLeftovers(programDir);
  const QString practice = db.databaseName();
  if (practice.isEmpty()) return;
  const RestoreLock lock(db, practice);
  if (!lock.Held()) return;  // a restore is running on another workstation
  DropDatabase(db, ScratchName(practice));
  // The previous tables go only when the practice database is whole; else they are what is left.
  if (Missing(CoreTables(), BaseTables(db, practice)).isEmpty()) DropDatabase(db, PreviousName(practice));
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
