#pragma once
// The doctors a nurse who logs in chooses from, read from the practice database.
#include <QSqlDatabase>
#include <QString>
#include <QVector>

namespace logindoctors {

struct TDoctor {
  QString stamp;  // orvosok.pecsetszam
  QString name;   // orvosok.Orvosnev
};

// Every doctor in table order; throws platform::sql::SqlError.
QVector<TDoctor> ReadDoctors(const QSqlDatabase& db);

}  // namespace logindoctors
