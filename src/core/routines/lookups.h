#pragma once
// Values many dialogs read by a key: a BNO code's name, a doctor's name by stamp, the current
// patient's last screening, whether a table has a column. Every value is bound.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace merkunit {

// Name of a BNO code from Torzsek.BNO: empty for an empty code, "-" for an unknown one (with the
// warning "Hibás BNO kód!" unless silent).
QString LookupBno(const QString& code, bool silent);
void LookupBno(const QString& code, bool silent, QString& name);
inline const char* const kBadBnoCode = "Hibás BNO kód!";
// Date of the current patient's last screening (table szures); a null date when none.
QDate LastScreeningDate();
// Orvosnev of the first orvosok row whose pecsetszam equals the stamp exactly; else empty.
QString DoctorNameByStamp(const QString& stamp);
void DoctorNameByStamp(const QString& stamp, QString& name);
// Whether the table ("table" or "database.table") of the connection has the column (letter
// case ignored).
bool ColumnExists(const QString& table, const QString& column, const QSqlDatabase& db);

}  // namespace merkunit
