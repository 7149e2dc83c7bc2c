#pragma once
// The practice record (table praxadat, one row) as the practice data dialog edits it: the
// fields, the two field checks, the password rules and the write.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <map>

#include "platform/sql/rowguard.h"

namespace praxadatrecord {

// The text columns the dialog edits, in the order of the form.
const QStringList& EditedColumns();
// Only the service login may change these.
const QStringList& ServiceColumns();
inline const QString kSubstitutionDate = QStringLiteral("HelyettDatum");
inline const QString kJournalVolume = QStringLiteral("Naplokotet");

struct TPraxadat {
  bool exists = false;                // a row is there (otherwise saving inserts one)
  std::map<QString, QString> fields;  // EditedColumns(); HelyettDatum as "yyyy.mm.dd"
  bool hasPassword = false;           // Jelszo set
  std::array<bool, 3> substituteHasPassword{};
  // The row as read (its edited and password columns): a save writes only over it.
  platform::sql::ReadCopy read;
};

// Throws platform::sql::SqlError.
TPraxadat Read(const QSqlDatabase& db);

// Leaving the substitution-date edit: empty or a "yyyy.mm.dd" date.
bool SubstitutionDateValid(const QString& text);
inline const char* const kDateFormat = "A dátum formája: ÉÉÉÉ.HH.NN";
// Leaving the journal-volume edit: the first character a digit 1 to 9.
bool JournalVolumeValid(const QString& text);
inline const char* const kJournalVolumeRange = "A kötetszám 1 és 9 közötti szám lehet!";

// Leaving the main doctor's stamp edit: empty, or the five digits every statutory file carries
// in its stamp field.
bool StampValid(const QString& text);
inline const char* const kStampFormat = "Az orvos pecsétszáma 5 számjegyből áll!";

// New login passwords typed in the dialog; an empty (or all-blank) one keeps the stored value.
struct TNewPasswords {
  QString practice;
  std::array<QString, 3> substitutes;
};
// Whether a new password is already the practice's, a substitute's or a nurse's (or given
// twice in the same save): the login could not tell the users apart.
bool NewPasswordsClash(const QSqlDatabase& db, const TNewPasswords& passwords);
inline const char* const kPasswordTaken = "Ilyen jelszó már van a rendszerben. Válasszon mást.";

// Writes the edited fields and the new passwords (hashed); a substitute whose name and stamp
// number are both emptied loses the password too, while the row still holds what `record` was
// read as; platform::sql::WriteConflict when another workstation changed a column this save
// writes, or stored the first row meanwhile. Throws SqlError (nothing written then).
void Save(const QSqlDatabase& db, const TPraxadat& record, const TNewPasswords& passwords);

}  // namespace praxadatrecord
