#include "support/database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <memory>

#include "platform/sql/sql.h"

namespace testsupport {
namespace {

struct ServerState {
  ServerInfo info;
  std::unique_ptr<QTemporaryDir> dir;
  bool tried = false;
};

ServerState& State() {
  static ServerState s;
  return s;
}

// A free port of at most four digits: the connection files keep a port in four characters.
int FreePort() {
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
  if (!p.waitForFinished(120000)) {
    p.kill();
    *output = QStringLiteral("timed out: ") + program;
    return false;
  }
  *output = QString::fromLocal8Bit(p.readAll());
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

QString SourceDir() {
  QString env = qEnvironmentVariable("HALVENOR_SOURCE_DIR");
  return env.isEmpty() ? QStringLiteral(HALVENOR_SOURCE_DIR_DEFAULT) : env;
}

const ServerInfo& Server() {
  ServerState& s = State();
  if (s.tried) {
    EXPECT_NE(s.info.port, 0) << "the test MariaDB server did not start";
    return s.info;
  }
  s.tried = true;
  // A developer may point tests at a running server to save the start-up time.
  if (int port = qEnvironmentVariableIntValue("HALVENOR_TEST_DB_PORT"); port > 0) {
    s.info.port = port;
    return s.info;
  }
  s.dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/halvenor-db-XXXXXX");
  int port = FreePort();
  QString out;
  if (!s.dir->isValid() || port == 0 ||
      !RunScript(SourceDir() + "/scripts/mariadb-local",
                 {"start", QString::number(port), s.dir->path()}, &out)) {
    ADD_FAILURE() << "cannot start MariaDB: " << out.toStdString();
    return s.info;
  }
  s.info.port = port;
  return s.info;
}

void ShutdownServer() {
  ServerState& s = State();
  if (!s.dir || s.info.port == 0) return;
  QString out;
  RunScript(SourceDir() + "/scripts/mariadb-local",
            {"stop", QString::number(s.info.port), s.dir->path()}, &out);
  s.dir.reset();
  s.info.port = 0;
}

void FreshDatabase(const QString& name, const QString& kind) {
  const ServerInfo& info = Server();
  if (info.port == 0) return;
  QString out;
  if (!RunScript(SourceDir() + "/db/load",
                 {"--fresh", info.host, QString::number(info.port), info.user, name, kind}, &out))
    ADD_FAILURE() << "cannot load database " << name.toStdString() << ": " << out.toStdString();
}

void FreshAllDatabases(const QString& practiceDb) {
  FreshDatabase(practiceDb, QStringLiteral("practice"));
  FreshDatabase(QStringLiteral("Torzsek"), QStringLiteral("torzsek"));
  FreshDatabase(QStringLiteral("Common"), QStringLiteral("common"));
}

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

}  // namespace testsupport
