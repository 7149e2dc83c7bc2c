/*
 * Keeps four named MySQL connections in Qt's connection registry and opens them lazily. SetTarget
 * stores where a connection points and closes it when that target changes. Get opens a closed
 * connection and configures its session, throwing SqlError when the open fails. Disconnect closes
 * one connection, rolling back first on the Rendel connection. Credentials and the central host
 * come from site settings with fixed defaults.
 */
#include "core/adatok.h"

#include <QSqlError>

#include "platform/settings.h"
#include "platform/sql/sql.h"

namespace {
// A single static list, so constructor and destructor go over the same four names.
const QStringList& AllConnections() {
  static const QStringList all{Tadatok::TorzsConnection, Tadatok::AdatConnection,
                               Tadatok::RendelConnection, Tadatok::IPConnection};
  return all;
}
}  // namespace

Tadatok::Tadatok() {
  for (const QString& name : AllConnections()) {
    // A name is registered only once, so the registry entry is reused if another Tadatok is
    // constructed.
    if (!QSqlDatabase::contains(name)) QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    QSqlDatabase db = QSqlDatabase::database(name, false);
    // No silent reconnect in the driver: it would come back without the session settings (and
    // without a transaction in progress). A statement that meets a dropped connection fails and
    // closes it; the next Get() opens a new one and configures it.
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10;CLIENT_FOUND_ROWS"));
  }
  // The Torzs connection always points at the local server on port 3307.
  SetTarget(TorzsConnection, {QStringLiteral("localhost"), 3307, LocalUser(), LocalPassword(),
                              QStringLiteral("Torzsek")});
}

Tadatok::~Tadatok() {
  for (const QString& name : AllConnections()) platform::sql::Close(name);
}

void Tadatok::DataModuleCreate() {
  // Points the IP connection at the central server from site settings.
  SetTarget(IPConnection, {CentralHost(), CentralPort(), CentralUser(), CentralPassword(),
                           QStringLiteral("Common")});
  // The Adat connection is closed, so its next Get opens afresh.
  Disconnect(AdatConnection);
}

void Tadatok::SetTarget(const QString& connection, const TConnectionTarget& t) {
  QSqlDatabase db = QSqlDatabase::database(connection, false);
  // Closes only when the target differs, so an unchanged target keeps the open connection and its
  // session.
  if (db.isOpen() && (db.hostName() != t.server || db.port() != t.port || db.userName() != t.user ||
                      db.password() != t.password || db.databaseName() != t.database))
    db.close();
  db.setHostName(t.server);
  db.setPort(t.port);
  db.setUserName(t.user);
  db.setPassword(t.password);
  db.setDatabaseName(t.database);
}

TConnectionTarget Tadatok::Target(const QString& connection) const {
  QSqlDatabase db = QSqlDatabase::database(connection, false);
  return {db.hostName(), db.port(), db.userName(), db.password(), db.databaseName()};
}

void Tadatok::Connect(const QString& connection) { Get(connection); }

void Tadatok::Disconnect(const QString& connection) {
  QSqlDatabase db = QSqlDatabase::database(connection, false);
  if (db.isOpen()) {
    // Uncommitted work on the Rendel connection is rolled back before the close.
    if (connection == RendelConnection) db.rollback();
    db.close();
  }
}

bool Tadatok::Connected(const QString& connection) const {
  return QSqlDatabase::database(connection, false).isOpen();
}

QSqlDatabase Tadatok::Get(const QString& connection) const {
  QSqlDatabase db = QSqlDatabase::database(connection, false);
  if (!db.isOpen()) {
    if (!db.open()) {
      const QSqlError e = db.lastError();
      // Prefers the server's own error text and falls back to Qt's general text.
      throw platform::sql::SqlError(e.databaseText().isEmpty() ? e.text() : e.databaseText(),
                                    e.nativeErrorCode().toInt(), QString());
    }
    // Configured after every open, because a new connection lacks the session settings. Rendel
    // gets kRendelLockWaitSeconds; the others get 0.
    platform::sql::ConfigureSession(db, connection == RendelConnection ? kRendelLockWaitSeconds : 0);
  }
  return db;
}

// The local user defaults to "root"; the central port below defaults to 3306.
QString Tadatok::LocalUser() { return platform::SiteSetting(QStringLiteral("LocalDbUser"), QStringLiteral("root")); }
QString Tadatok::LocalPassword() { return platform::SiteSetting(QStringLiteral("LocalDbPassword")); }
QString Tadatok::CentralHost() { return platform::SiteSetting(QStringLiteral("CentralHost")); }
int Tadatok::CentralPort() { return platform::SiteSettingInt(QStringLiteral("CentralPort"), 3306); }
QString Tadatok::CentralUser() { return platform::SiteSetting(QStringLiteral("CentralUser")); }
QString Tadatok::CentralPassword() { return platform::SiteSetting(QStringLiteral("CentralPassword")); }
