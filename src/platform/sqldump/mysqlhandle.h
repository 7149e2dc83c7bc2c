#pragma once
// The MariaDB client library's handle behind a QMYSQL connection, for the dump and the restore,
// which stream large amounts of data through it without a QVariant per value.
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <cstring>

#include <mysql.h>

namespace platform::sqldump {

// nullptr when db is not a MariaDB connection or is closed.
inline MYSQL* MysqlHandle(const QSqlDatabase& db) {
  const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
  if (!v.isValid() || !v.typeName()) return nullptr;
  // The driver declares the type as MYSQL*; its registered name is that of the struct behind it.
  const char* name = v.typeName();
  if (std::strcmp(name, "MYSQL*") != 0 && std::strcmp(name, "st_mysql*") != 0) return nullptr;
  return *static_cast<MYSQL* const*>(v.constData());
}

}  // namespace platform::sqldump
