/*
 * Runs the installation on one named Qt connection. Execute resets the run's state, ChooseServer
 * fills conn_, dbname.ini is parsed into lists_, and then Install or Uninstall does the work. Each
 * switch of server or database follows the same order: Disconnect, change conn_, Connect. There
 * are two modes. In list mode, the names from dbname.ini are used on a single server. In per-entry
 * mode (perEntry_), each DBSwitch.dat entry names its own server and database. A std::exception
 * thrown anywhere in the run, including Abort, is caught in Execute and reported through Fail.
 */
#include "installer/installrun.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>

#include "platform/programdir.h"
#include "platform/settings.h"
#include "platform/sqldump/restore.h"
#include "platform/ui/messages.h"

namespace kestrane {
namespace {

const QString kRootUser = QStringLiteral("root");

// Stops the run; it ends with the general error message.
[[noreturn]] void Abort(const QString& text) { throw std::runtime_error(text.toStdString()); }

QString RootPassword() { return platform::SiteSetting(QStringLiteral("LocalDbPassword")); }
int LocalPort() { return platform::SiteSettingInt(QStringLiteral("LocalDbPort"), 3307); }
QString LocalHost() {
  return platform::SiteSetting(QStringLiteral("LocalDbHost"), QStringLiteral("localhost"));
}

bool IsFile(const QString& path) { return QFileInfo(path).isFile(); }

// A dump is taken from the installer's folder only: its name is a bare file name.
bool IsBareFileName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(u'/') && !name.contains(u'\\');
}

}  // namespace

// The pattern is anchored, so the whole name must be 1 to 64 letters, digits or underscores. For
// example, "kp_1" passes, while "kp-1" and an empty name fail.
bool IsPlainIdentifier(const QString& name) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
  return re.match(name).hasMatch();
}

// The name is checked before it is placed inside backticks, so a refused name aborts the run
// instead of reaching the server.
QString CreateDatabaseSql(const QString& name) {
  if (!IsPlainIdentifier(name)) Abort(QStringLiteral("Érvénytelen adatbázisnév: ") + name);
  return QStringLiteral(
             "CREATE DATABASE IF NOT EXISTS `%1` CHARACTER SET latin2 "
             "COLLATE latin2_hungarian_ci;")
      .arg(name);
}

QString DropDatabaseSql(const QString& name) {
  if (!IsPlainIdentifier(name)) Abort(QStringLiteral("Érvénytelen adatbázisnév: ") + name);
  return QStringLiteral("DROP DATABASE IF EXISTS `%1`;").arg(name);
}

InstallerRun::InstallerRun(RunView view) : view_(std::move(view)) {}

// The named connection is closed when the run object goes away, whichever way the run ended.
InstallerRun::~InstallerRun() { platform::sql::Close(kConnectionName); }

void InstallerRun::Connect() { platform::sql::Open(kConnectionName, conn_); }

void InstallerRun::Disconnect() {
  if (QSqlDatabase::contains(kConnectionName))
    QSqlDatabase::database(kConnectionName, false).close();
}

// The connection starts from the site settings (port 3307 when unset, user root). A prg.dat file
// takes precedence over DBSwitch.dat. prg.dat supplies the host, and its empty user or password
// falls back to root or the setting, but the port stays the local one. With DBSwitch.dat no
// connection is opened here; UseEntryServer opens one for each entry.
void InstallerRun::ChooseServer() {
  conn_ = {};
  conn_.host = LocalHost();
  conn_.port = LocalPort();
  conn_.user = kRootUser;
  conn_.password = RootPassword();
  if (IsFile(folder_ + QStringLiteral("prg.dat"))) {
    QString first, server, user, password;
    ReadPrgDat(folder_ + QStringLiteral("prg.dat"), first, server, user, password);
    Disconnect();
    conn_.host = server;
    conn_.user = user.isEmpty() ? kRootUser : user;
    conn_.password = password.isEmpty() ? RootPassword() : password;
    Connect();
  } else if (IsFile(folder_ + QStringLiteral("DBSwitch.dat"))) {
    perEntry_ = true;
    entries_ = ReadDBSwitch(folder_ + QStringLiteral("DBSwitch.dat"));
  } else {
    Disconnect();
    Connect();
  }
}

// The port text must convert fully: "3306" gives 3306, while "33a6" aborts the run.
void InstallerRun::UseEntryServer(const SwitchEntry& entry) {
  bool ok = false;
  const int port = entry.Object.Port.toInt(&ok);
  if (!ok) Abort(QStringLiteral("Érvénytelen portszám: ") + entry.Object.Port);
  Disconnect();
  conn_.host = entry.Object.IP;
  conn_.user = kRootUser;
  conn_.password = RootPassword();
  conn_.port = port;
  // Each entry's server is reached without a database: the previous entry's may not be there.
  conn_.database.clear();
  Connect();
}

// The database name is captured by value when the restore starts, and the progress hook receives
// it with each percentage.
void InstallerRun::Restore(const QString& path) {
  const QString database = conn_.database;
  platform::Progress progress([this, database](int percent) {
    if (view_.restoreProgress) view_.restoreProgress(database, percent);
  });
  platform::sqldump::RestoreFile(QSqlDatabase::database(kConnectionName, false), path, &progress);
}

// In list mode every CREATE runs in one script first. After that, dumps[n] is restored into
// create[n]. For example, with create {a, b} and dumps {x.sql}, x.sql goes into a and b stays
// empty; a second dump with only one name aborts.
bool InstallerRun::Install() {
  if (!perEntry_) {
    if (lists_.create.isEmpty())
      Abort(QStringLiteral("Nincs létrehozandó adatbázis a dbname.ini fájlban."));
    QString script;
    for (const QString& name : lists_.create) script += CreateDatabaseSql(name) + '\n';
    platform::sqldump::RunScript(QSqlDatabase::database(kConnectionName, false), script);
    if (lists_.dumps.isEmpty()) Abort(QStringLiteral("Nincs dump fájl a dbname.ini fájlban."));
    for (qsizetype n = 0; n < lists_.dumps.size(); ++n) {
      const QString& dump = lists_.dumps[n];
      Disconnect();
      if (n >= lists_.create.size())
        Abort(QStringLiteral("A(z) %1 dump fájlhoz nincs létrehozandó adatbázis.").arg(dump));
      conn_.database = lists_.create[n];
      Connect();
      // A dump given with a path, or one that is missing from the folder, ends the run through
      // Fail. That path shows the message and returns false rather than throwing.
      if (!IsBareFileName(dump) || !IsFile(folder_ + dump)) return Fail(kTextNoDump + dump);
      Restore(folder_ + dump);
    }
    return true;
  }

  // The CREATE text is built before switching servers, so a bad name aborts before any connection
  // change. The database is created over a connection without a database, and then the connection
  // reopens on it. The dump is named after the database, for example "kp1" loads "kp1.SQL".
  for (const SwitchEntry& entry : entries_) {
    const QString& database = entry.Object.Database;
    const QString create = CreateDatabaseSql(database);
    UseEntryServer(entry);
    platform::sqldump::RunScript(QSqlDatabase::database(kConnectionName, false), create);
    Disconnect();
    conn_.database = database;
    Connect();
    const QString dump = database + QStringLiteral(".SQL");
    if (!IsFile(folder_ + dump)) return Fail(kTextNoEntryDump + dump);
    Restore(folder_ + dump);
  }
  // The Torzsek dump is optional. It is restored into "torzsek" on whichever server the connection
  // last pointed at.
  const QString torzsekDump = kTorzsek + QStringLiteral(".SQL");
  if (IsFile(folder_ + torzsekDump)) {
    Disconnect();
    conn_.database = kTorzsek.toLower();
    Connect();
    Restore(folder_ + torzsekDump);
  }
  return true;
}

// The beginUninstall hook runs before any DROP. List mode sends every DROP in one script.
// Per-entry mode visits each entry's server and skips the entry whose database matches kTorzsek
// exactly, with case counted.
bool InstallerRun::Uninstall() {
  if (view_.beginUninstall) view_.beginUninstall();
  platform::KeepAlive();
  if (!perEntry_) {
    if (lists_.drop.isEmpty())
      Abort(QStringLiteral("Nincs törlendő adatbázis a dbname.ini fájlban."));
    QString script;
    for (const QString& name : lists_.drop) script += DropDatabaseSql(name) + '\n';
    platform::sqldump::RunScript(QSqlDatabase::database(kConnectionName, false), script);
    return true;
  }
  for (const SwitchEntry& entry : entries_) {
    UseEntryServer(entry);
    if (entry.Object.Database != kTorzsek)
      platform::sqldump::RunScript(QSqlDatabase::database(kConnectionName, false),
                                   DropDatabaseSql(entry.Object.Database));
  }
  return true;
}

// The order matters: the busy cursor and progress window go away before the warning appears, so
// the user sees only the message.
bool InstallerRun::Fail(const QString& text) {
  busy_.reset();
  if (view_.hideProgress) view_.hideProgress();
  Disconnect();
  platform::ui::ShowWarning(text, kCaptionError);
  return false;
}

// The mode is the first parameter; with no parameters value(0) is empty. Any mode other than "i"
// or "u" skips straight to the completion message and returns true. The state is cleared on each
// call, so a repeated Execute keeps no earlier entries or lists. A dbname.ini with fewer than
// three section heads is refused.
bool InstallerRun::Execute(const QStringList& params) {
  const QString mode = params.value(0);
  if (mode == QLatin1String("i") || mode == QLatin1String("u")) {
    try {
      busy_.emplace();
      platform::KeepAlive();
      if (view_.showProgress) view_.showProgress();
      folder_ = platform::ProgramDir();
      perEntry_ = false;
      entries_.clear();
      lists_ = {};
      ChooseServer();
      const QString ini = folder_ + QStringLiteral("dbname.ini");
      if (!IsFile(ini)) return Fail(kTextNoIni);
      const QStringList lines = ReadTextLines(ini);
      if (CountSectionHeads(lines) < 3) return Fail(kTextIniHeads);
      lists_ = ParseDbNameLines(lines);
      // A false result means Fail has already shown its message.
      if (!(mode == QLatin1String("i") ? Install() : Uninstall())) return false;
    } catch (const std::exception& e) {
      return Fail(kTextGeneral + QString::fromUtf8(e.what()));
    }
  }
  // A successful install or uninstall reaches the same ending as a run that did nothing: full
  // gauge, progress hidden, completion message.
  if (view_.setGauge) view_.setGauge(100);
  busy_.reset();
  if (view_.hideProgress) view_.hideProgress();
  Disconnect();
  platform::ui::ShowInfo(kTextDone, kCaptionDone);
  return true;
}

}  // namespace kestrane
