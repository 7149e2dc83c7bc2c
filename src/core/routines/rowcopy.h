#pragma once
// A new row copied from an existing one of the same table (every value bound).
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include "platform/sql/sql.h"

namespace merkunit {

// A writer for a new row of `table` pre-filled with every column of `current` but the first
// (the key, left to the database); the caller changes what differs and calls Insert().
platform::sql::RowWriter CopyCurrentRecordAsNew(const QSqlDatabase& db, const QString& table,
                                                const QSqlRecord& current);
// The same for the row whose keyColumn equals key (the key column is left out); throws
// platform::sql::SqlError when there is no such row.
platform::sql::RowWriter CopyCurrentRecordAsNew(const QSqlDatabase& db, const QString& table,
                                                const QString& keyColumn, const QVariant& key);

}  // namespace merkunit
