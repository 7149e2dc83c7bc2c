#pragma once
// The test MariaDB server. Run alone, a test process starts its own server on first use on a
// free loopback port in a temporary data directory and removes it when the process ends.
// Under CTest (HALVENOR_TEST_DB_POOL names the pool folder) the servers are shared: a process
// takes a free slot of the pool by an exclusive lock held for its lifetime, starting the slot's
// server if nobody has yet, and leaves it running for the next process; the pool's clean-up
// test stops them all. Suites ask for fresh databases loaded from db/.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace testsupport {

struct ServerInfo {
  QString host = QStringLiteral("127.0.0.1");
  int port = 0;  // at most four digits, as the connection files keep it
  QString user = QStringLiteral("root");
  QString password;  // empty on the test server
};

// Starts (or takes) the server if needed; fails the test (and returns port 0) when it cannot.
const ServerInfo& Server();

// The kinds of db/: "practice", "torzsek", "common".
// Makes the database exactly as db/<kind>/ loads it: a database whose tables differ from that
// only in their rows gets its rows back, anything else is dropped and loaded anew.
void FreshDatabase(const QString& name, const QString& kind);

// The usual trio: practice database `name`, Torzsek and Common, all fresh.
inline constexpr const char* kPracticeDb = "halvenor_test";
void FreshAllDatabases(const QString& practiceDb = QString::fromLatin1(kPracticeDb));

// Opens (or reopens) a named connection to the test server as root.
QSqlDatabase Connect(const QString& connectionName, const QString& database,
                     int lockWaitTimeout = 0);

// Source tree root (db/, scripts/).
QString SourceDir();

// Stops the process's own server and removes its data directory; called at process end.
// A pool server stays up for the next test.
void ShutdownServer();

// For a process about to end abruptly (a hang): kills its own server at once and removes its
// data directory; safe from any thread. A pool server is left to the pool.
void KillOwnServer();

// Every row of the query as "value|value|<NULL>", for comparing a table before and after.
QStringList RowTexts(const QSqlDatabase& db, const QString& sql);

}  // namespace testsupport
