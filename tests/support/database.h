#pragma once
// One MariaDB server per test process, started on first use on a free loopback port in a
// temporary data directory and removed when the process ends. Suites ask for fresh
// databases loaded from db/.
#include <QSqlDatabase>
#include <QString>

namespace testsupport {

struct ServerInfo {
  QString host = QStringLiteral("127.0.0.1");
  int port = 0;  // at most four digits, as the connection files keep it
  QString user = QStringLiteral("root");
  QString password;  // empty on the test server
};

// Starts the server if needed; fails the test (and returns port 0) when it cannot.
const ServerInfo& Server();

// The kinds of db/: "practice", "torzsek", "common".
// Drops the database if present and loads it anew from db/<kind>/.
void FreshDatabase(const QString& name, const QString& kind);

// The usual trio: practice database `name`, Torzsek and Common, all fresh.
inline constexpr const char* kPracticeDb = "halvenor_test";
void FreshAllDatabases(const QString& practiceDb = QString::fromLatin1(kPracticeDb));

// Opens (or reopens) a named connection to the test server as root.
QSqlDatabase Connect(const QString& connectionName, const QString& database,
                     int lockWaitTimeout = 0);

// Source tree root (db/, scripts/).
QString SourceDir();

// Stops the server and removes its data directory; called at process end.
void ShutdownServer();

}  // namespace testsupport
