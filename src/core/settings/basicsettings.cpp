/*
 * Reads and stores the basic settings in two places. The practice-wide values and the signa and
 * hospital lists live in the database; the workstation values live in program globals and the
 * local settings file. ReadStored takes a snapshot that includes a read copy of the practice row.
 * SaveToDatabase writes the row against that copy and replaces both lists in one transaction,
 * refusing if another store changed the lists in the meantime. The style helpers list, name and
 * switch the Qt widget styles.
 */
#include "core/settings/basicsettings.h"

#include <QApplication>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QStyleFactory>

#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "platform/inifile.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "platform/ui/messages.h"

namespace basicsettings {

using platform::sql::Exec;

// The position in this list is what gets stored as the default referral device, so the items must
// keep their order; item 0 means no default.
const QStringList& ReferralDeviceItems() {
  static const QStringList items = {
      QStringLiteral(" - ne legyen alapértelmezett beállítás -"),
      QStringLiteral("Utiköltség utalvánnyal"),
      QStringLiteral("OEP-finansz. betegszállító járművel"),
      QStringLiteral("Nem térített utazással"),
      QStringLiteral("Laborminta"),
      QStringLiteral("Utazási Költségtérítési Utalvánnyal "),
  };
  return items;
}

// Only the practice row with the lowest id is read; with no row, the settings keep their
// default-constructed values.
TPracticeSettings ReadPracticeSettings(const QSqlDatabase& db) {
  TPracticeSettings s;
  QSqlQuery q = Exec(db, QStringLiteral(
                             "SELECT ANTSZmailcim, NaptarStartTime, NaptarEndTime, NaptarInterval, "
                             "tajbnoprint FROM praxadat ORDER BY PraxadatID LIMIT 1"));
  if (!q.next()) return s;
  s.antszEmail = q.value(0).toString();
  s.calendarStart = q.value(1).toTime();
  s.calendarEnd = q.value(2).toTime();
  s.calendarInterval = q.value(3).toInt();
  // tajbnoprint is stored as an integer; any nonzero value counts as set.
  s.tajBnoPrint = q.value(4).toInt() != 0;
  return s;
}

namespace {

// Runs the query and collects its first column as text, one entry per row in the query's order.
QStringList SettingsColumn(const QSqlDatabase& db, const QString& sql) {
  QStringList values;
  QSqlQuery q = Exec(db, sql);
  while (q.next()) values << q.value(0).toString();
  return values;
}

}  // namespace

QStringList ReadSigna(const QSqlDatabase& db) {
  return SettingsColumn(db, QStringLiteral("SELECT szoveg FROM signat ORDER BY signatID"));
}

QStringList ReadHospitals(const QSqlDatabase& db) {
  return SettingsColumn(db, QStringLiteral("SELECT korhaznev FROM korhaz ORDER BY korhazID"));
}

// Carriage returns are normalised first so CRLF and lone CR both split. Blank or whitespace-only
// lines are dropped, and kept lines are not trimmed. E.g. "a\r\n\r\n  \rb" becomes "a\n\n  \nb",
// splits into a, empty, two spaces and b, and yields ["a", "b"].
QStringList MemoLines(const QString& text) {
  QStringList lines;
  QString normalized = text;
  normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  for (const QString& line : normalized.split(u'\n'))
    if (!line.trimmed().isEmpty()) lines << line;
  return lines;
}

// An empty address counts as acceptable, so the field may stay blank.
bool EmailAcceptable(const QString& address) {
  return address.isEmpty() || merkunit::CheckEmail(address);
}

TStoredSettings ReadStored(const QSqlDatabase& db) {
  TStoredSettings read;
  read.practice = ReadPracticeSettings(db);
  // This is the same lowest-id row that ReadPracticeSettings reads; its key locates the read copy.
  const QVariant id = platform::sql::Scalar(db, QStringLiteral("SELECT PraxadatID FROM praxadat ORDER BY PraxadatID LIMIT 1"));
  // The read copy keeps the row as read, with each column's form caption, and SaveToDatabase later
  // passes it to the update.
  read.row = platform::sql::ReadCopy::Read(db, QStringLiteral("praxadat"), {{QStringLiteral("PraxadatID"), id}},
                                           {{QStringLiteral("ANTSZmailcim"), QStringLiteral("ÁNTSZ e-mail címe")},
                                            {QStringLiteral("NaptarStartTime"), QStringLiteral("Kezdő időpont")},
                                            {QStringLiteral("NaptarEndTime"), QStringLiteral("Utolsó időpont")},
                                            {QStringLiteral("NaptarInterval"), QStringLiteral("Intervallum")},
                                            {QStringLiteral("tajbnoprint"), QStringLiteral("TAJ, BNO nyomtatása")}});
  // The lists are kept as read so SaveToDatabase can tell whether another store changed them.
  read.signa = ReadSigna(db);
  read.hospitals = ReadHospitals(db);
  return read;
}

void SaveToDatabase(const QSqlDatabase& db, const TStoredSettings& read, const QStringList& signa,
                    const QStringList& hospitals, const TPracticeSettings& practice) {
  // A value the database refuses is named as the form names the field.
  const platform::sql::FieldCaptions captions({{QStringLiteral("ANTSZmailcim"), QStringLiteral("ÁNTSZ e-mail címe")},
                                               {QStringLiteral("szoveg"), QStringLiteral("Signatura sablonok")},
                                               {QStringLiteral("korhaznev"), QStringLiteral("Intézmények")}});
  // The writes below run inside this transaction and are committed only after every step has
  // succeeded; a throw before the end skips Commit.
  platform::sql::Transaction transaction(db);
  platform::sql::RowWriter w(db, QStringLiteral("praxadat"));
  // Times are written as text in kTimeFormat.
  const QString format = QString::fromLatin1(kTimeFormat);
  w.Set(QStringLiteral("ANTSZmailcim"), practice.antszEmail)
      .Set(QStringLiteral("NaptarStartTime"), practice.calendarStart.toString(format))
      .Set(QStringLiteral("NaptarEndTime"), practice.calendarEnd.toString(format))
      .Set(QStringLiteral("NaptarInterval"), practice.calendarInterval)
      .Set(QStringLiteral("tajbnoprint"), practice.tajBnoPrint ? 1 : 0);
  // The practice row's lock, taken first, keeps two stores of the settings apart; the lists are
  // compared under it.
  if (read.row.Exists()) w.Update(read.row);
  // Each list is re-read and compared as a whole with what was read. Any difference adds that
  // list's caption to the conflict, which is thrown before either list is deleted.
  QStringList changed;
  if (ReadSigna(db) != read.signa) changed << QStringLiteral("Signatura sablonok");
  if (ReadHospitals(db) != read.hospitals) changed << QStringLiteral("Intézmények");
  if (!changed.isEmpty())
    throw platform::sql::WriteConflict(platform::sql::WriteConflict::Kind::Changed, QStringLiteral("signat"), changed);
  // Both lists are replaced wholesale: all rows are deleted, then the memo lines are inserted one
  // by one in their order.
  Exec(db, QStringLiteral("DELETE FROM signat"));
  for (const QString& line : signa)
    Exec(db, QStringLiteral("INSERT INTO signat (szoveg) VALUES (?)"), {line});
  Exec(db, QStringLiteral("DELETE FROM korhaz"));
  for (const QString& line : hospitals)
    Exec(db, QStringLiteral("INSERT INTO korhaz (korhaznev) VALUES (?)"), {line});
  transaction.Commit();
}

// Takes a snapshot of the workstation values from the program globals; it is the counterpart of
// ApplyToState.
TWorkstationSettings FromState() {
  using namespace merkunit;
  return {BackupDrive, SkinName, OnlineEligibilityCheck, AddCareBnosToVisit, LabImportDir, ScanDir,
          DefaultReferralDevice};
}

// Copies every workstation value into the program globals. The prescription TAJ/BNO flag is passed
// separately because it belongs to the practice settings.
void ApplyToState(const TWorkstationSettings& s, bool tajBnoPrint) {
  using namespace merkunit;
  BackupDrive = s.backupDrive;
  OnlineEligibilityCheck = s.onlineCheck;
  AddCareBnosToVisit = s.careBnos;
  SkinName = s.skin;
  LabImportDir = s.labDir;
  ScanDir = s.scanDir;
  DefaultReferralDevice = s.referralDevice;
  PrintTajBnoOnAllPrescriptions = tajBnoPrint;
}

bool WriteLocalSettings(const TWorkstationSettings& s) {
  const QString path = merkunit::LocalSettingsPath();
  // A missing file is not created: the warning is shown and nothing is written.
  if (!QFileInfo::exists(path)) {
    platform::ui::ShowWarning(QString::fromUtf8(merkunit::kLocalSettingsMissing), QStringLiteral("Hiba!"));
    return false;
  }
  platform::IniFile ini(path);
  const QString other = QStringLiteral("Other");
  // The writes run in order and stop at the first failure, leaving the earlier keys written. The
  // scan folder goes to the provider-code section and everything else to "Other".
  const bool written = ini.WriteString(other, QStringLiteral("mentesdrive"), s.backupDrive) &&
                       ini.WriteString(other, QStringLiteral("skin"), s.skin) &&
                       ini.WriteBool(other, QStringLiteral("ojotebe"), s.onlineCheck) &&
                       ini.WriteBool(other, QStringLiteral("gondbno_rendbe"), s.careBnos) &&
                       ini.WriteString(other, QStringLiteral("labordir"), s.labDir) &&
                       ini.WriteString(merkunit::ProviderCode, QStringLiteral("scandir"), s.scanDir) &&
                       ini.WriteInteger(other, QStringLiteral("beuteszkoz_default"), s.referralDevice);
  if (!written)
    platform::ui::ShowError(QString::fromUtf8(kSettingsNotWritten), QStringLiteral("Hiba!"));
  return written;
}

// The names are sorted case-insensitively so the list reads alphabetically whatever spelling the
// factory uses.
QStringList StyleNames() {
  QStringList names = QStyleFactory::keys();
  names.sort(Qt::CaseInsensitive);
  return names;
}

// Returns the running style's name in the list's spelling so it matches an entry. A name not in
// the list comes back as the style reports it, and no style gives an empty string.
QString ActiveStyleName() {
  const QString active = QApplication::style() ? QApplication::style()->name() : QString();
  for (const QString& name : StyleNames())
    if (name.compare(active, Qt::CaseInsensitive) == 0) return name;
  return active;
}

// An unknown name makes QStyleFactory::create return null, and the current style stays. A created
// style goes to QApplication, which owns it from then on.
bool SwitchStyle(const QString& name) {
  QStyle* style = QStyleFactory::create(name);
  if (!style) return false;
  QApplication::setStyle(style);
  return true;
}

}  // namespace basicsettings
