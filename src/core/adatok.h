#pragma once
// The data module: the program's four database connections. Dialogs run their own bound
// queries on these connections; only the login and the practice switch point them elsewhere.
#include <QSqlDatabase>
#include <QString>

struct TConnectionTarget {
  QString server;
  int port = 3307;
  QString user;
  QString password;
  QString database;
};

class Tadatok {
 public:
  static inline const QString TorzsConnection = QStringLiteral("TorzsConnection");
  static inline const QString AdatConnection = QStringLiteral("AdatConnection");
  static inline const QString RendelConnection = QStringLiteral("RendelConnection");
  static inline const QString IPConnection = QStringLiteral("IPConnection");

  // Seconds a visit-row lock waits for another workstation before giving up with 1205.
  static constexpr int kRendelLockWaitSeconds = 3;

  Tadatok();
  ~Tadatok();
  Tadatok(const Tadatok&) = delete;
  Tadatok& operator=(const Tadatok&) = delete;

  // Points IPConnection at the central server with the central account (site settings) and
  // leaves AdatConnection disconnected.
  void DataModuleCreate();

  // The connections, opened on first use (a failure to open throws platform::sql::SqlError).
  QSqlDatabase Torzs() const { return Get(TorzsConnection); }
  QSqlDatabase Adat() const { return Get(AdatConnection); }
  QSqlDatabase Rendel() const { return Get(RendelConnection); }
  QSqlDatabase IP() const { return Get(IPConnection); }

  // Settings of a connection: set by the login and the practice switch only.
  void SetTarget(const QString& connection, const TConnectionTarget& target);
  TConnectionTarget Target(const QString& connection) const;
  // Opens the connection now (TorzsConnection stays connected); throws SqlError.
  void Connect(const QString& connection);
  void Disconnect(const QString& connection);
  bool Connected(const QString& connection) const;

  // The local server's account, kept in the site settings.
  static QString LocalUser();
  static QString LocalPassword();
  // The central server.
  static QString CentralHost();
  static int CentralPort();
  static QString CentralUser();
  static QString CentralPassword();

 private:
  QSqlDatabase Get(const QString& connection) const;
};

// The one instance, created at start-up.
inline Tadatok* adatok = nullptr;
