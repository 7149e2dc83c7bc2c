/*
 * Works out where the data module's connections point at login and at a practice switch, and
 * performs the switch. EntryOfLine and PortNumber turn a connection-list line into database,
 * server and numeric port. LoginTargets builds the master-data and practice-data targets from
 * these, swapping in the central port and account when the server is the central host.
 * PraxisvaltMenuClick picks the entry after the current database, points AdatConnection and
 * RendelConnection at it, reloads the practice record and scan folder, and clears the current
 * patient; on any exception it restores the previous target.
 */
#include "core/login/praxisvaltas.h"

#include <QFileInfo>
#include <stdexcept>

#include "core/currentpatient.h"
#include "core/login/connlist.h"
#include "core/merkunit.h"
#include "platform/inifile.h"
#include "platform/programdir.h"
#include "platform/settings.h"
#include "platform/ui/messages.h"

namespace praxisvaltas {
namespace {

// Database and server stay as given; only port, user and password are replaced with the central
// account's.
TConnectionTarget CentralAccount(TConnectionTarget t) {
  t.port = Tadatok::CentralPort();
  t.user = Tadatok::CentralUser();
  t.password = Tadatok::CentralPassword();
  return t;
}

}  // namespace

// Only database, server and port of the parsed record are kept; exceptions from parsing reach the
// caller.
TEntry EntryOfLine(const QString& line) {
  const connlist::ConnectionRecord r = connlist::ParseConnectionLine(line);
  return {r.Database, r.Server, r.Port};
}

// The text is trimmed first, so " 3306 " gives 3306, while "abc", "-1" or "70000" throw with the
// text in the message.
int PortNumber(const QString& text) {
  bool ok = false;
  const int port = text.trimmed().toInt(&ok);
  if (!ok || port < 0 || port > 65535)
    throw std::invalid_argument(
        QStringLiteral("'%1' nem érvényes portszám").arg(text).toStdString());
  return port;
}

QString CentralIp() { return platform::SiteSetting(QStringLiteral("CentralIp")); }

// Only an exact match with a non-empty CentralIp is renamed; with the setting empty, every server
// is returned unchanged.
QString ServerName(const QString& server) {
  const QString ip = CentralIp();
  return !ip.isEmpty() && server == ip ? Tadatok::CentralHost() : server;
}

// An empty central host matches nothing, not even an empty server.
bool IsCentralHost(const QString& server) {
  const QString host = Tadatok::CentralHost();
  return !host.isEmpty() && server == host;
}

TLoginTargets LoginTargets(const TEntry& entry) {
  // A bad port throws here, before any target is built.
  const int port = PortNumber(entry.port);
  TLoginTargets t;
  // Master data keep the server exactly as listed, while the practice data get the translated
  // name, so only adat is tested against the central host below.
  t.torzs = {entry.server, port, Tadatok::LocalUser(), Tadatok::LocalPassword(),
             QStringLiteral("Torzsek")};
  t.adat = {ServerName(entry.server), port, Tadatok::LocalUser(), Tadatok::LocalPassword(),
            entry.database};
  // Example: a line naming the central IP gives adat the central host with the central port and
  // account, and torzs becomes localhost:3307.
  if (IsCentralHost(t.adat.server)) {
    t.adat = CentralAccount(t.adat);
    // Master data always come from the workstation's own server then.
    t.torzs.server = QStringLiteral("localhost");
    t.torzs.port = 3307;
  }
  return t;
}

TConnectionTarget SwitchTarget(const TEntry& entry) { return LoginTargets(entry).adat; }

// With three lines whose current database is at index 2 the result is 0, at index 0 it is 1, and
// when absent it is 0; with duplicates the first match wins.
int NextEntryIndex(const QStringList& list, const QString& database) {
  if (list.isEmpty()) return -1;
  for (int i = 0; i < list.size(); ++i) {
    try {
      if (EntryOfLine(list[i]).database == database) return (i + 1) % list.size();
    } catch (const std::exception&) {
      // a malformed line is never the current one
    }
  }
  return 0;
}

bool PracticeDataMenuEnabled() {
  using namespace merkunit;
  // The service login always enables the item, and a substitute login always disables it; only
  // other logins depend on the database.
  if (ServiceLogin) return true;
  if (SubstituteLogin) return false;
  return adatok->Target(Tadatok::AdatConnection).database == LoginDatabaseName;
}

TSwitchResult PraxisvaltMenuClick() {
  using namespace merkunit;
  // Saved before anything changes, so the catch block can restore it.
  const TConnectionTarget previous = adatok->Target(Tadatok::AdatConnection);
  TSwitchResult result;
  try {
    const int next = NextEntryIndex(ConnectionList, previous.database);
    // An empty list goes through the same warning and restore path as a failed connection.
    if (next < 0) throw std::runtime_error("empty connection list");
    const TConnectionTarget target = SwitchTarget(EntryOfLine(ConnectionList[next]));
    adatok->SetTarget(Tadatok::AdatConnection, target);
    adatok->SetTarget(Tadatok::RendelConnection, target);
    LoadPracticeData();
    LoadScanDirSetting();
    // When the local settings file exists, its scandir entry in the provider's section replaces
    // ScanDir, defaulting to the program folder plus "scan" plus ProviderCode.
    if (QFileInfo::exists(LocalSettingsPath())) {
      platform::IniFile ini(LocalSettingsPath());
      ScanDir = ini.ReadString(ProviderCode, QStringLiteral("scandir"),
                               platform::ProgramDir() + "scan" + ProviderCode);
    }
    // Cleared only after the new practice has loaded, so a patient of the previous practice does
    // not stay current.
    currentpatient::Clear();
    result.switched = true;
    result.onLoginDatabase = target.database == LoginDatabaseName;
    result.centralServer = IsCentralHost(target.server);
  } catch (const std::exception&) {
    platform::ui::ShowWarning(QString::fromUtf8(kSwitchFailed), QStringLiteral("Hiba!"));
    // The result fields are then taken from the restored previous target, so the window keeps the
    // look of the practice it stays on.
    adatok->Disconnect(Tadatok::AdatConnection);
    adatok->SetTarget(Tadatok::AdatConnection, previous);
    adatok->SetTarget(Tadatok::RendelConnection, previous);
    result.switched = false;
    result.onLoginDatabase = previous.database == LoginDatabaseName;
    result.centralServer = IsCentralHost(previous.server);
  }
  return result;
}

}  // namespace praxisvaltas
