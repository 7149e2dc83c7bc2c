#pragma once
// Where the login and the practice switch point the data module's connections, and the
// practice switch itself (main menu "Praxisváltás"): the next practice of the connection list.
#include <QString>
#include <QStringList>

#include "core/adatok.h"

namespace praxisvaltas {

// The fields of a connection-list line that the connections use.
struct TEntry {
  QString database;
  QString server;
  QString port;  // as the list holds it; converted when the connections are set
};

// The entry of a connection-list line; throws std::exception on a malformed line.
TEntry EntryOfLine(const QString& line);

// The port text as a number; throws std::invalid_argument when it is not one.
int PortNumber(const QString& text);
// The central server's IP address (site setting CentralIp); a list naming it means the
// central host.
QString CentralIp();
// The server as the connections name it: the central IP address becomes the central host.
QString ServerName(const QString& server);
bool IsCentralHost(const QString& server);

struct TLoginTargets {
  TConnectionTarget torzs;
  TConnectionTarget adat;  // RendelConnection gets the same
};
// At login: the practice database on the entry's server and port with the local account;
// a centrally hosted practice on the central port with the central account, its master data
// then from the workstation's local server. Throws std::invalid_argument on a bad port.
TLoginTargets LoginTargets(const TEntry& entry);
// At a practice switch: the practice database as at login (master data are not moved).
TConnectionTarget SwitchTarget(const TEntry& entry);

// Index of the entry after the one whose database is `database` (exact), wrapping to the
// first; the first entry when none has it; -1 for an empty list.
int NextEntryIndex(const QStringList& connectionList, const QString& database);

struct TSwitchResult {
  bool switched = false;         // false: the error was shown, the previous practice restored
  bool onLoginDatabase = true;   // normal window colour; otherwise medium grey
  bool centralServer = false;    // hide the background picture
};

// The practice switch: AdatConnection and RendelConnection to the next entry, the practice
// record and the scan folder read, the current patient cleared. On any error shows
// "Nem sikerült a másik adatbázishoz kapcsolódni." and restores the previous connection. The
// main window then writes its caption, colour, background and PraxisadatokMenu from the result
// (PracticeDataMenuEnabled).
TSwitchResult PraxisvaltMenuClick();

// Whether the practice data menu item is available now: never on a practice other than the
// login database (except for the service login), and not for a substitute (except with the
// service code).
bool PracticeDataMenuEnabled();

inline const char* const kSwitchFailed = "Nem sikerült a másik adatbázishoz kapcsolódni.";

}  // namespace praxisvaltas
