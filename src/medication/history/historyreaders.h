#pragma once
// What the prescription history reads and deletes. Every value is bound; database errors throw
// platform::sql::SqlError.
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVector>

namespace irtgysz {

// Every recept row of the patient, all columns plus "jogcimtext" (JogcimText of jogcim, NULL for
// an unknown code), in date order.
QVector<QSqlRecord> ReadPatientPrescriptions(const QSqlDatabase& adat, int betegId);

// Deletes one stored prescription; the number of rows deleted.
int DeletePrescription(const QSqlDatabase& adat, int id);

// The magistral recipe of that name; empty when there is none.
QSqlRecord ReadMagiByName(const QSqlDatabase& adat, const QString& name);

}  // namespace irtgysz
