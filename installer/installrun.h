#pragma once
// The installer's whole run, apart from its windows: choose the server, read dbname.ini, then
// create the databases and restore their dumps ("i") or drop them ("u"), and report the end
// with a message. Runs on the GUI thread; the windows follow it through RunView.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "installer/connsources.h"
#include "installer/dbnameini.h"
#include "platform/busy.h"
#include "platform/sql/sql.h"

namespace kestrane {

inline const QString kCaptionError = QStringLiteral("Hiba");
inline const QString kCaptionDone = QStringLiteral("Kész");
inline const QString kTextDone = QStringLiteral("Az adatbázis telepítés elkészült.");
inline const QString kTextNoIni = QStringLiteral("A dbname.ini fájl hiányzik!");
inline const QString kTextIniHeads = QStringLiteral("Az ini fájl opciók hiányosak!");
inline const QString kTextNoDump = QStringLiteral("Nem létező dump file: ");
inline const QString kTextNoEntryDump =
    QStringLiteral("Nem létező dump file a kódfájl megnevezése szerint: ");
inline const QString kTextGeneral =
    QStringLiteral("Hiba történt az adatbázis telepítés során! A telepítés leáll.\r");

// The Qt connection the run works on.
inline const QString kConnectionName = QStringLiteral("Connection");
// The master-data database that per-entry uninstall keeps and per-entry install restores last.
inline const QString kTorzsek = QStringLiteral("Torzsek");

// Database names reach CREATE and DROP only as plain identifiers (letters, digits, "_").
bool IsPlainIdentifier(const QString& name);
// The statements of the run; throw std::runtime_error for a name that is not plain.
QString CreateDatabaseSql(const QString& name);
QString DropDatabaseSql(const QString& name);

// What the windows show; any hook may be left empty.
struct RunView {
  std::function<void()> showProgress;  // the progress window comes up
  std::function<void()> hideProgress;  // before every message
  std::function<void()> beginUninstall;
  std::function<void(int)> setGauge;
  // While a dump is restored: the connection's current database and the percentage.
  std::function<void(const QString& database, int percent)> restoreProgress;
};

class InstallerRun {
 public:
  explicit InstallerRun(RunView view = {});
  ~InstallerRun();
  InstallerRun(const InstallerRun&) = delete;
  InstallerRun& operator=(const InstallerRun&) = delete;

  // The run for the command-line parameters (without the program's name): "i" installs,
  // "u" uninstalls, anything else does nothing. Files are looked for in the program folder.
  // True when it ended with the completion message, false after an error message.
  bool Execute(const QStringList& params);

  bool PerEntryMode() const { return perEntry_; }
  const SwitchList& Entries() const { return entries_; }
  const DbNameLists& Lists() const { return lists_; }

 private:
  void ChooseServer();
  bool Install();
  bool Uninstall();
  void Connect();
  void Disconnect();
  void UseEntryServer(const SwitchEntry& entry);
  void Restore(const QString& path);
  bool Fail(const QString& text);

  RunView view_;
  std::optional<platform::BusyCursor> busy_;
  platform::sql::ConnectionParams conn_;
  QString folder_;
  bool perEntry_ = false;
  SwitchList entries_;
  DbNameLists lists_;
};

}  // namespace kestrane
