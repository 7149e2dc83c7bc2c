/*
 * Provides a MariaDB server for tests and brings named databases back to the state their db/<kind>
 * scripts load. Server() picks once per process: a port from the environment, a slot from a shared
 * pool held by a file lock, or a server of its own in a temporary folder, and records the result
 * in one ServerState. FreshDatabase compares a database's schema, checksums, counters and routines
 * with a baseline saved after the last full load. If only rows of tables filled by plain inserts
 * differ, it refills those tables; otherwise it drops and reloads the database and saves a new
 * baseline.
 */
#include "support/database.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include "platform/sql/sql.h"

namespace testsupport {
namespace {

// KillOwnServer reads only ownRunning and ownPath, with no Qt types, and clears the flag with
// exchange so it acts at most once.
struct ServerState {
  ServerInfo info;
  std::atomic<bool> ownRunning{false};
  std::string ownPath;  // set before ownRunning
  std::unique_ptr<QTemporaryDir> ownDir;  // set when this process started its own server
  QString baselineDir;                    // where the state of freshly loaded databases is kept
  // Server() tries to start a server only once per process; every later call returns whatever was
  // found then.
  bool tried = false;
};

ServerState& State() {
  static ServerState s;
  return s;
}

// FreshDatabase reuses this one loader connection, and ShutdownServer closes it.
const QString kLoaderConnection = QStringLiteral("testsupport_loader");

// A free port of at most four digits: the connection files keep a port in four characters.
int FreePort() {
  // Picks a random port from 4000 to 9999 and checks it by listening on it; the probe stops
  // listening when destroyed. After 200 busy ports it gives 0.
  for (int attempt = 0; attempt < 200; ++attempt) {
    const int port = 4000 + QRandomGenerator::global()->bounded(6000);
    QTcpServer probe;
    if (probe.listen(QHostAddress::LocalHost, static_cast<quint16>(port))) return port;
  }
  return 0;
}

bool RunScript(const QString& program, const QStringList& args, QString* output) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  // The tests' Hungarian locale need not exist on the machine; the scripts don't need it.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  p.setProcessEnvironment(env);
  p.start(program, args);
  // A script that is still running after two minutes is killed and counts as a failure.
  if (!p.waitForFinished(120000)) {
    p.kill();
    *output = QStringLiteral("timed out: ") + program;
    return false;
  }
  *output = QString::fromLocal8Bit(p.readAll());
  // Succeeds only on a normal exit with code 0; output holds stdout and stderr together.
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Starts a server in dir on a free port; two processes may pick the same port at once, so a
// failed start is tried again on another.
int StartServer(const QString& dir, QString* out) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int port = FreePort();
    // A failed search for a free port still uses up one of the three attempts.
    if (port == 0) continue;
    if (RunScript(SourceDir() + "/scripts/mariadb-local", {"start", QString::number(port), dir}, out))
      return port;
  }
  return 0;
}

// Tries to connect as root without a password; the probe connection is closed whether or not it
// opened.
bool Responds(int port) {
  platform::sql::ConnectionParams p;
  p.port = port;
  p.user = QStringLiteral("root");
  const QString name = QStringLiteral("testsupport_probe");
  bool ok = true;
  try {
    platform::sql::Open(name, p);
  } catch (const platform::sql::SqlError&) {
    ok = false;
  }
  platform::sql::Close(name);
  return ok;
}

// Kills a server left in a slot folder, if its process is still the slot's server.
void KillSlotServer(const QString& slotDir) {
  QFile pidFile(slotDir + "/mysqld.pid");
  if (!pidFile.open(QIODevice::ReadOnly)) return;
  const int pid = QString::fromLatin1(pidFile.readAll()).trimmed().toInt();
  QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
  // Kills the process only if its command line contains the slot folder, so a recycled pid that
  // now belongs to another process is left alone.
  if (pid > 0 && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(QFile::encodeName(slotDir)))
    ::kill(pid, SIGKILL);
}

// Takes the first free slot of the pool and returns its server's port (0: none). The lock is
// never released by hand: it goes with the process, also when the process is killed.
int TakePoolSlot(const QString& pool, QString* slotDir, QString* out) {
  // Each slot has a lock file; the descriptor of a taken lock is deliberately left open, and that
  // keeps the slot held for the life of the process.
  for (int slot = 0; slot < 64; ++slot) {
    const QString lockPath = QStringLiteral("%1/slot-%2.lock").arg(pool).arg(slot);
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
      *out = QStringLiteral("cannot open ") + lockPath;
      return 0;
    }
    // Another process holds this slot, so the next one is tried.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      continue;
    }
    *slotDir = QStringLiteral("%1/slot-%2").arg(pool).arg(slot);
    QDir().mkpath(*slotDir);
    QFile portFile(*slotDir + "/port");
    if (portFile.open(QIODevice::ReadOnly)) {
      const int port = QString::fromLatin1(portFile.readAll()).trimmed().toInt();
      portFile.close();
      // A slot whose server still answers is reused as it is, keeping its databases and baselines.
      if (port > 0 && Responds(port)) return port;
    }
    // The slot's server died, or its start was cut short: a new one, from scratch.
    KillSlotServer(*slotDir);
    QDir(*slotDir).removeRecursively();
    QDir().mkpath(*slotDir);
    const int port = StartServer(*slotDir, out);
    if (port == 0) return 0;
    // The port is written only after a successful start, so a port file with no live server leads
    // to the restart above.
    if (portFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) portFile.write(QByteArray::number(port));
    return port;
  }
  *out = QStringLiteral("every slot of the server pool is taken");
  return 0;
}

// ---- Loading db/<kind> ------------------------------------------------------------------------

enum class StatementKind { CreateTable, Insert, Other };

struct Statement {
  QString text;
  StatementKind kind = StatementKind::Other;
  QString table = {};  // lower case, for CreateTable and Insert
};

struct KindScript {
  std::vector<Statement> statements;
  // Any statement that is neither a CREATE TABLE nor a plain INSERT clears this flag, and then
  // FreshDatabase always reloads the whole database.
  bool rowsRestorable = true;  // only CREATE TABLE and plain INSERT: a table's rows can be put back alone
  QString error;
};

// Splits a script at the semicolons outside quotes and comments; line comments are dropped.
QStringList SplitStatements(const QString& sql) {
  QStringList out;
  QString current;
  const qsizetype n = sql.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = sql[i];
    const QChar next = i + 1 < n ? sql[i + 1] : QChar();
    if ((c == u'-' && next == u'-' && (i + 2 >= n || sql[i + 2].isSpace())) || c == u'#') {
      while (i < n && sql[i] != u'\n') ++i;
      current += u'\n';
    } else if (c == u'/' && next == u'*') {
      const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
      // An unclosed block comment runs to the end of the script.
      const qsizetype stop = end < 0 ? n : end + 2;
      current += sql.mid(i, stop - i);
      i = stop - 1;
    } else if (c == u'\'' || c == u'"' || c == u'`') {
      current += c;
      for (++i; i < n; ++i) {
        current += sql[i];
        // A backslash escapes the next character, except inside backticks.
        if (sql[i] == u'\\' && c != u'`' && i + 1 < n) {
          current += sql[++i];
        } else if (sql[i] == c) {
          // A doubled quote stands for one quote character inside the string, so the string goes
          // on.
          if (i + 1 < n && sql[i + 1] == c) {
            current += sql[++i];
          } else {
            break;
          }
        }
      }
    } else if (c == u';') {
      if (!current.trimmed().isEmpty()) out << current.trimmed();
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.trimmed().isEmpty()) out << current.trimmed();
  return out;
}

const KindScript& Script(const QString& kind) {
  // Each kind is read only once. A kind that failed stays cached with its error, and std::map
  // keeps the returned reference valid.
  static std::map<QString, KindScript> cache;
  auto it = cache.find(kind);
  if (it != cache.end()) return it->second;
  KindScript& script = cache[kind];
  const QDir dir(SourceDir() + "/db/" + kind);
  if (!dir.exists()) {
    script.error = QStringLiteral("no such kind: ") + kind;
    return script;
  }
  static const QRegularExpression create(
      QStringLiteral(R"(^CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?`?(\w+)`?)"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression insert(QStringLiteral(R"(^INSERT\s+(?:IGNORE\s+)?INTO\s+`?(\w+)`?)"),
                                         QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression select(QStringLiteral(R"(\bSELECT\b)"), QRegularExpression::CaseInsensitiveOption);
  // Files run in name order, so their order sets the order of the statements.
  for (const QString& file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
    QFile f(dir.filePath(file));
    if (!f.open(QIODevice::ReadOnly)) {
      script.error = QStringLiteral("cannot read ") + f.fileName();
      return script;
    }
    for (const QString& text : SplitStatements(QString::fromUtf8(f.readAll()))) {
      Statement st{text};
      if (auto m = create.match(text); m.hasMatch()) {
        st.kind = StatementKind::CreateTable;
        st.table = m.captured(1).toLower();
      } else if (auto m2 = insert.match(text); m2.hasMatch() && !select.match(text).hasMatch()) {
        st.kind = StatementKind::Insert;
        st.table = m2.captured(1).toLower();
      } else {
        script.rowsRestorable = false;
      }
      script.statements.push_back(std::move(st));
    }
  }
  return script;
}

// Runs one statement as written (no placeholders: the scripts hold literals only).
void Run(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  // Throws SqlError with the driver's message, the native code and the statement text.
  if (!q.exec(sql)) throw platform::sql::SqlError(q.lastError().text(), q.lastError().nativeErrorCode().toInt(), sql);
}

QString Quoted(const QString& identifier) {
  // Wraps the name in backticks and doubles any backtick inside, so a`b becomes `a``b`.
  return u'`' + QString(identifier).replace(u'`', QStringLiteral("``")) + u'`';
}

// ---- What a database holds, to tell a fresh one from a used one ------------------------------

struct DatabaseState {
  QString kind;
  QString database;                     // SHOW CREATE DATABASE
  QMap<QString, QString> schema;        // table -> SHOW CREATE TABLE without its AUTO_INCREMENT=
  QMap<QString, qlonglong> autoIncrement;
  QMap<QString, QString> checksum;
  QString routines;                     // triggers, routines and events, which a fresh load has none of

  // The defaulted comparison checks every field, so any difference in kind, schema, counters,
  // checksums or routines counts.
  bool operator==(const DatabaseState&) const = default;
};

// The field order must match the reader below, since baselines are read back in that order.
QDataStream& operator<<(QDataStream& out, const DatabaseState& s) {
  return out << s.kind << s.database << s.schema << s.autoIncrement << s.checksum << s.routines;
}
QDataStream& operator>>(QDataStream& in, DatabaseState& s) {
  return in >> s.kind >> s.database >> s.schema >> s.autoIncrement >> s.checksum >> s.routines;
}

// A failed query or an empty result gives an empty string, which ReadState treats as a missing
// database.
QString Single(QSqlDatabase& db, const QString& sql, int column) {
  QSqlQuery q(db);
  if (!q.exec(sql) || !q.next()) return QString();
  return q.value(column).toString();
}

// Reads the state of database name; false when it does not exist.
bool ReadState(QSqlDatabase& db, const QString& name, DatabaseState* state) {
  state->database = Single(db, QStringLiteral("SHOW CREATE DATABASE ") + Quoted(name), 1);
  if (state->database.isEmpty()) return false;
  QStringList tables;
  {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT TABLE_NAME, TABLE_TYPE FROM information_schema.TABLES "
                             "WHERE TABLE_SCHEMA = ? ORDER BY TABLE_NAME"));
    q.addBindValue(name);
    if (!q.exec()) return false;
    while (q.next()) {
      const QString table = q.value(0).toString().toLower();
      // Views are recorded together with routines, not as tables, so they have no checksum or
      // schema entry.
      if (q.value(1).toString() == QLatin1String("BASE TABLE")) tables << table;
      else state->routines += QStringLiteral("view ") + table + u'\n';
    }
  }
  static const QRegularExpression autoInc(QStringLiteral(R"( AUTO_INCREMENT=(\d+))"));
  for (const QString& table : tables) {
    QString create = Single(db, QStringLiteral("SHOW CREATE TABLE %1.%2").arg(Quoted(name), Quoted(table)), 1);
    const auto m = autoInc.match(create);
    // The counter is kept apart and removed from the schema text, so a table with the same columns
    // but a different counter differs only in autoIncrement. For example, "AUTO_INCREMENT=42"
    // gives 42 here, and a table without the clause counts as 1.
    state->autoIncrement[table] = m.hasMatch() ? m.captured(1).toLongLong() : 1;
    state->schema[table] = create.remove(autoInc);
  }
  if (!tables.isEmpty()) {
    QStringList list;
    for (const QString& table : tables) list << Quoted(name) + u'.' + Quoted(table);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CHECKSUM TABLE ") + list.join(u','))) return false;
    while (q.next()) state->checksum[q.value(0).toString().section(u'.', 1).toLower()] = q.value(1).toString();
  }
  QSqlQuery q(db);
  q.prepare(QStringLiteral(
      "SELECT CONCAT('trigger ', TRIGGER_NAME, ' ', ACTION_STATEMENT) FROM information_schema.TRIGGERS "
      "WHERE TRIGGER_SCHEMA = ? UNION ALL "
      "SELECT CONCAT('routine ', ROUTINE_NAME) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = ? "
      "UNION ALL SELECT CONCAT('event ', EVENT_NAME) FROM information_schema.EVENTS WHERE EVENT_SCHEMA = ?"));
  q.addBindValue(name);
  q.addBindValue(name);
  q.addBindValue(name);
  if (!q.exec()) return false;
  while (q.next()) state->routines += q.value(0).toString() + u'\n';
  return true;
}

// Gives an empty path when there is no baseline folder, as with a server given by port; then every
// FreshDatabase does a full reload.
QString BaselinePath(const QString& name) {
  return State().baselineDir.isEmpty() ? QString() : State().baselineDir + u'/' + name.toLower() + ".state";
}

bool ReadBaseline(const QString& name, DatabaseState* state) {
  QFile f(BaselinePath(name));
  if (BaselinePath(name).isEmpty() || !f.open(QIODevice::ReadOnly)) return false;
  QDataStream in(&f);
  in >> *state;
  // A short or damaged file fails the stream status, and that case counts as having no baseline.
  return in.status() == QDataStream::Ok;
}

void WriteBaseline(const QString& name, const DatabaseState& state) {
  if (BaselinePath(name).isEmpty()) return;
  QDir().mkpath(State().baselineDir);
  // QSaveFile writes beside the target and replaces it only on commit, so a reader never meets
  // half a baseline.
  QSaveFile f(BaselinePath(name));
  if (!f.open(QIODevice::WriteOnly)) return;
  QDataStream out(&f);
  out << state;
  f.commit();
}

void RemoveBaseline(const QString& name) {
  if (!BaselinePath(name).isEmpty()) QFile::remove(BaselinePath(name));
}

// Drops the database and runs the kind's script into it, as db/load does.
void LoadAnew(QSqlDatabase& db, const QString& name, const KindScript& script) {
  // The old baseline goes first, so if the load throws halfway, no baseline describes a partly
  // loaded database.
  RemoveBaseline(name);
  Run(db, QStringLiteral("DROP DATABASE IF EXISTS ") + Quoted(name));
  Run(db, QStringLiteral("CREATE DATABASE %1 CHARACTER SET latin2 COLLATE latin2_hungarian_ci").arg(Quoted(name)));
  Run(db, QStringLiteral("USE ") + Quoted(name));
  for (const Statement& st : script.statements) Run(db, st.text);
}

// Puts back the rows of the tables whose rows alone differ from a fresh load; false when
// anything else differs.
bool RestoreRows(QSqlDatabase& db, const QString& name, const KindScript& script, const DatabaseState& now,
                 const DatabaseState& fresh) {
  // Refilling rows is done only when the schema, the database definition and the routines all
  // equal the fresh load's.
  if (!script.rowsRestorable || now.database != fresh.database || now.schema != fresh.schema ||
      now.routines != fresh.routines)
    return false;
  QStringList changed;
  // The schemas are equal, so both states list the same tables; a table is refilled if its
  // checksum or its counter has changed.
  for (auto it = fresh.schema.cbegin(); it != fresh.schema.cend(); ++it)
    if (now.checksum.value(it.key()) != fresh.checksum.value(it.key()) ||
        now.autoIncrement.value(it.key()) != fresh.autoIncrement.value(it.key()))
      changed << it.key();
  if (changed.isEmpty()) return true;
  Run(db, QStringLiteral("USE ") + Quoted(name));
  // Foreign key checks are switched off so tables can be emptied and refilled in any order; they
  // are switched back on even when a statement throws, and the error is passed on.
  Run(db, QStringLiteral("SET SESSION FOREIGN_KEY_CHECKS = 0"));
  try {
    for (const QString& table : changed) {
      Run(db, QStringLiteral("DELETE FROM ") + Quoted(table));
      // The table is empty at this point, so resetting the counter lets the rows inserted again
      // get the same IDs a fresh load gives.
      if (fresh.schema.value(table).contains(QLatin1String("AUTO_INCREMENT")))
        Run(db, QStringLiteral("ALTER TABLE %1 AUTO_INCREMENT = 1").arg(Quoted(table)));
      for (const Statement& st : script.statements)
        if (st.kind == StatementKind::Insert && st.table == table) Run(db, st.text);
    }
  } catch (...) {
    Run(db, QStringLiteral("SET SESSION FOREIGN_KEY_CHECKS = 1"));
    throw;
  }
  Run(db, QStringLiteral("SET SESSION FOREIGN_KEY_CHECKS = 1"));
  DatabaseState after;
  after.kind = fresh.kind;
  // The state is read again to confirm the result; if it still differs, the caller reloads the
  // whole database.
  return ReadState(db, name, &after) && after == fresh;
}

}  // namespace

QString SourceDir() {
  // The environment variable overrides the built-in default folder.
  QString env = qEnvironmentVariable("HALVENOR_SOURCE_DIR");
  return env.isEmpty() ? QStringLiteral(HALVENOR_SOURCE_DIR_DEFAULT) : env;
}

const ServerInfo& Server() {
  ServerState& s = State();
  if (s.tried) {
    // After a failed start, each later call makes the calling test fail too, instead of letting it
    // run without a server.
    EXPECT_NE(s.info.port, 0) << "the test MariaDB server did not start";
    return s.info;
  }
  s.tried = true;
  // A developer may point tests at a running server to save the start-up time.
  if (int port = qEnvironmentVariableIntValue("HALVENOR_TEST_DB_PORT"); port > 0) {
    s.info.port = port;
    return s.info;
  }
  QString out;
  if (const QString pool = qEnvironmentVariable("HALVENOR_TEST_DB_POOL"); !pool.isEmpty()) {
    QDir().mkpath(pool);
    QString slotDir;
    s.info.port = TakePoolSlot(pool, &slotDir, &out);
    if (s.info.port == 0) {
      ADD_FAILURE() << "cannot start MariaDB in the pool " << pool.toStdString() << ": " << out.toStdString();
    } else {
      // Baselines stay in the slot, so a later process that takes the same slot can restore rows
      // at once.
      s.baselineDir = slotDir + "/baseline";
    }
    return s.info;
  }
  s.ownDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/halvenor-db-XXXXXX");
  const int port = s.ownDir->isValid() ? StartServer(s.ownDir->path(), &out) : 0;
  if (port == 0) {
    ADD_FAILURE() << "cannot start MariaDB: " << out.toStdString();
    return s.info;
  }
  s.info.port = port;
  s.baselineDir = s.ownDir->path() + "/baseline";
  // ownPath is set before ownRunning becomes true, so KillOwnServer never sees the flag without
  // the path.
  s.ownPath = QFile::encodeName(s.ownDir->path()).toStdString();
  s.ownRunning = true;
  return s.info;
}

void ShutdownServer() {
  ServerState& s = State();
  platform::sql::Close(kLoaderConnection);
  // Stops only a server this process started; a pool server is left running for the next process
  // that takes its slot.
  if (!s.ownDir || s.info.port == 0) return;
  s.ownRunning = false;
  QString out;
  RunScript(SourceDir() + "/scripts/mariadb-local", {"stop", QString::number(s.info.port), s.ownDir->path()}, &out);
  s.ownDir.reset();
  s.info.port = 0;
}

void KillOwnServer() {
  ServerState& s = State();
  // The exchange makes a second call, or a call after ShutdownServer, do nothing.
  if (!s.ownRunning.exchange(false)) return;
  std::ifstream pidFile(s.ownPath + "/mysqld.pid");
  if (pid_t pid = 0; pidFile >> pid && pid > 0) ::kill(pid, SIGKILL);
  std::error_code ignored;
  // Removes the server's folder; any error is ignored.
  std::filesystem::remove_all(s.ownPath, ignored);
}

void FreshDatabase(const QString& name, const QString& kind) {
  // The name is put into SQL and into the baseline file name, so only letters, digits and
  // underscores are allowed.
  static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
  if (!plainName.match(name).hasMatch()) {
    ADD_FAILURE() << "bad database name: " << name.toStdString();
    return;
  }
  const KindScript& script = Script(kind);
  if (!script.error.isEmpty()) {
    ADD_FAILURE() << script.error.toStdString();
    return;
  }
  if (Server().port == 0) return;
  try {
    QSqlDatabase db = QSqlDatabase::contains(kLoaderConnection) ? QSqlDatabase::database(kLoaderConnection)
                                                                : Connect(kLoaderConnection, QString());
    DatabaseState fresh;
    DatabaseState now;
    now.kind = kind;
    // Takes the quick path only when a baseline of the same kind exists, the database exists, and
    // refilling its rows brings it back to that baseline.
    if (ReadBaseline(name, &fresh) && fresh.kind == kind && ReadState(db, name, &now) &&
        RestoreRows(db, name, script, now, fresh))
      return;
    LoadAnew(db, name, script);
    // ReadBaseline may have filled this state with values from the old baseline, so it is cleared
    // before the new state is read.
    fresh = DatabaseState{};
    fresh.kind = kind;
    // A new baseline is written only if the fresh state could be read in full.
    if (ReadState(db, name, &fresh)) WriteBaseline(name, fresh);
  } catch (const platform::sql::SqlError& e) {
    ADD_FAILURE() << "cannot load database " << name.toStdString() << " from db/" << kind.toStdString() << ": "
                  << e.what();
  }
}

void FreshAllDatabases(const QString& practiceDb) {
  FreshDatabase(practiceDb, QStringLiteral("practice"));
  FreshDatabase(QStringLiteral("Torzsek"), QStringLiteral("torzsek"));
  FreshDatabase(QStringLiteral("Common"), QStringLiteral("common"));
}

// Every connection goes to the server Server() chose, and the lock wait timeout is passed on to
// the connection settings.
QSqlDatabase Connect(const QString& connectionName, const QString& database, int lockWaitTimeout) {
  const ServerInfo& info = Server();
  platform::sql::ConnectionParams p;
  p.host = info.host;
  p.port = info.port;
  p.user = info.user;
  p.password = info.password;
  p.database = database;
  p.lockWaitTimeout = lockWaitTimeout;
  return platform::sql::Open(connectionName, p);
}

QStringList RowTexts(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  // A failed query adds a test failure and gives no rows.
  if (!q.exec(sql)) ADD_FAILURE() << q.lastError().text().toStdString();
  QStringList rows;
  while (q.next()) {
    QStringList cols;
    for (int i = 0; i < q.record().count(); ++i)
      cols << (q.value(i).isNull() ? QStringLiteral("<NULL>") : q.value(i).toString());
    rows << cols.join(u'|');
  }
  return rows;
}

}  // namespace testsupport
