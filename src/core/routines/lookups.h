#pragma once
// Small database helpers shared by many dialogs; every value is bound.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include "platform/sql/sql.h"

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
// A writer for a new row of `table` pre-filled with every column of `current` but the first
// (the key, left to the database); the caller changes what differs and calls Insert().
platform::sql::RowWriter CopyCurrentRecordAsNew(const QSqlDatabase& db, const QString& table,
                                                const QSqlRecord& current);
// The same for the row whose keyColumn equals key (the key column is left out); throws
// platform::sql::SqlError when there is no such row.
platform::sql::RowWriter CopyCurrentRecordAsNew(const QSqlDatabase& db, const QString& table,
                                                const QString& keyColumn, const QVariant& key);

}  // namespace merkunit
