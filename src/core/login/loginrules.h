#pragma once
// Who is working, decided from the one typed password: the main doctor (or the service access
// code), a substitute doctor, or a practice nurse (who then chooses the doctor).
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <array>

namespace loginrules {

struct TSubstitute {
  QString name;      // Helyettes<n>
  QString stamp;     // Helyettes<n>Pecset: identifies the substitute, printed, no secret
  QString password;  // Helyettes<n>Jelszo: the substitute's own password (hash)
};

// The columns of the practice record that the login reads.
struct TPracticeLogin {
  QString password;  // Jelszo
  QString doctorStamp;  // OrvosPecset
  QString doctorName;   // Orvosnev
  std::array<TSubstitute, 3> substitutes;
};

struct TNurseLogin {
  int apid = 0;
  QString name;
  QString password;
};

struct TLoginDecision {
  bool accepted = false;    // as main doctor or substitute (a nurse still has to choose)
  bool service = false;     // the service access code was typed
  bool substitute = false;
  QString stamp;
  QString name;
  int substituteIndex = -1;  // 0..2 when a substitute matched
  int nurseIndex = -1;       // index into the nurses when a nurse's password matched
  // Stored clear-text passwords that admitted and must now be replaced by their hash.
  bool upgradePractice = false;
  std::array<bool, 3> upgradeSubstitute{};
  bool upgradeNurse = false;
};

// The built-in service access code (site setting ServiceCode); empty disables it.
QString ServiceCode();

// Reads the first practice row; throws platform::sql::SqlError. Columns missing from an older
// practice database read as empty.
TPracticeLogin ReadPracticeLogin(const QSqlDatabase& db);
// Every nurse in table order; throws platform::sql::SqlError.
QVector<TNurseLogin> ReadNurses(const QSqlDatabase& db);

// The typed text as the edit holds it. Surrounding blanks are ignored except for the service
// code, which must be typed exactly. An empty or all-blank stored password never admits. The
// nurses are tried even when a doctor's password matched: a nurse's match wins.
TLoginDecision Classify(const QString& typed, const QString& serviceCode,
                        const TPracticeLogin& practice, const QVector<TNurseLogin>& nurses);

// Replaces the clear-text passwords that admitted by their hashes, each only while its column
// still holds the value read (another workstation may have set a new one); throws SqlError.
void StoreUpgrades(const QSqlDatabase& db, const QString& typed, const TPracticeLogin& practice,
                   const QVector<TNurseLogin>& nurses, const TLoginDecision& decision);

}  // namespace loginrules
