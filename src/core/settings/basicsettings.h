#pragma once
// What the basic settings dialog reads and writes, apart from its widgets: the practice-wide
// settings in praxadat, the signa and hospital pick lists, the workstation settings of
// Localsets.ini and the program's visual style.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>

#include "platform/sql/rowguard.h"

namespace basicsettings {

// The referral dialog's preset means of referral, by index.
const QStringList& ReferralDeviceItems();

// The calendar times are stored in this one format, whatever the workstation's region says.
inline const char* const kTimeFormat = "HH:mm:ss";

// The praxadat columns the dialog edits.
struct TPracticeSettings {
  QString antszEmail;     // ANTSZmailcim
  QTime calendarStart;    // NaptarStartTime
  QTime calendarEnd;      // NaptarEndTime
  int calendarInterval = 0;  // NaptarInterval, minutes
  bool tajBnoPrint = false;  // tajbnoprint
};

// The first practice row (defaults when there is none). Throws platform::sql::SqlError.
TPracticeSettings ReadPracticeSettings(const QSqlDatabase& db);
// The lists in the order they were stored. Throw platform::sql::SqlError.
QStringList ReadSigna(const QSqlDatabase& db);
QStringList ReadHospitals(const QSqlDatabase& db);

// The lines of a memo worth storing: every line whose trimmed text is not empty, as typed.
QStringList MemoLines(const QString& text);

// An empty address is accepted; anything else must pass CheckEmail.
bool EmailAcceptable(const QString& address);
inline const char* const kBadEmail = "Hibás e-mail cím!";

// What the dialog showed, as read: a store writes only over it.
struct TStoredSettings {
  TPracticeSettings practice;
  platform::sql::ReadCopy row;  // the practice row's columns above (Exists() false: no row)
  QStringList signa;
  QStringList hospitals;
};
// Throws platform::sql::SqlError.
TStoredSettings ReadStored(const QSqlDatabase& db);

// Rewrites both lists and updates the practice row in one transaction, while the row and the
// lists still hold what `read` found: platform::sql::WriteConflict when another workstation
// stored the settings meanwhile. A failure leaves the lists and the row as they were. Throws
// platform::sql::SqlError.
void SaveToDatabase(const QSqlDatabase& db, const TStoredSettings& read, const QStringList& signa,
                    const QStringList& hospitals, const TPracticeSettings& practice);

// The workstation settings the dialog edits.
struct TWorkstationSettings {
  QString backupDrive;     // BackupDrive, [Other] mentesdrive
  QString skin;            // SkinName, [Other] skin
  bool onlineCheck = false;  // OnlineEligibilityCheck, [Other] ojotebe
  bool careBnos = false;     // AddCareBnosToVisit, [Other] gondbno_rendbe
  QString labDir;          // LabImportDir, [Other] labordir
  QString scanDir;         // ScanDir, [<ProviderCode>] scandir
  int referralDevice = 0;  // DefaultReferralDevice, [Other] beuteszkoz_default
};

TWorkstationSettings FromState();
// Sets the program state (PrintTajBnoOnAllPrescriptions too).
void ApplyToState(const TWorkstationSettings& settings, bool tajBnoPrint);
// Writes the keys of the settings to Localsets.ini in their fixed order. A missing file shows
// the missing-file warning and writes nothing; a file that cannot be written shows an error.
// False in both cases.
bool WriteLocalSettings(const TWorkstationSettings& settings);
inline const char* const kSettingsNotWritten = "A beállításokat nem sikerült elmenteni (Localsets.ini)!";

// Visual styles: the installed names (sorted), the active one, and the switch (false when
// there is no style of that name; the current one stays then).
QStringList StyleNames();
QString ActiveStyleName();
bool SwitchStyle(const QString& name);

}  // namespace basicsettings
