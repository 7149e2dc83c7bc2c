#pragma once
// The table status: a patient's examinations, a new one stored, an edited one written back, one
// deleted; the growth-table rows of Torzsek; the printed examination.
#include <QDate>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "patients/status/statusrules.h"
#include "platform/report/prepared.h"

namespace statusstore {

// The finding columns of status in the order of the entry page, as the list page and the
// printout name them.
const QStringList& FindingColumns();
// The columns the list page may change.
const QStringList& EditableColumns();

// One examination: every column by its name (upper case) and "statusnev", the kind's name.
using StatusRow = QVariantMap;
// The patient's examinations by date (and entry order within a day).
std::vector<StatusRow> ReadStatuses(const QSqlDatabase& adat, int patientId);
QStringList RecordedCodes(const std::vector<StatusRow>& rows);

// A new examination as the entry page holds it.
struct NewStatus {
  int betegID = 0;
  QString stkod;
  QDate datum;
  QString sorszam;  // the visit's serial as typed on the sheet
  QString suly, hossz, fej, mell;  // as typed; blank stores NULL
  QString bno, status;
  statusrules::Findings findings;
  bool navelShown = false, feedingShown = false;
};
// Inserts the row; throws platform::sql::SqlError (also for a serial that is not a number, and
// platform::sql::NotANumber naming the field for a measure that is none), storing nothing then.
// Returns the new row's key.
int InsertStatus(const QSqlDatabase& adat, const NewStatus& s);
// Writes the changed columns (only those of EditableColumns) of one row, inside the caller's
// transaction, only while they still hold their values in `read` (the row as the list showed
// it): platform::sql::WriteConflict otherwise. A measure given as text (typed, and no number)
// throws platform::sql::NotANumber naming the field, before the row is written.
void UpdateStatus(const QSqlDatabase& adat, int id, const StatusRow& read, const QVariantMap& changes);
// Every row's changes in one transaction: all of them or none. `readById` holds each changed
// row as read.
void UpdateStatuses(const QSqlDatabase& adat, const QMap<int, StatusRow>& readById,
                    const QMap<int, QVariantMap>& changesById);
void DeleteStatus(const QSqlDatabase& adat, int id);

// A decimal number typed with the system's format (or with a point); nullopt when not one.
std::optional<double> ParseDecimal(const QString& text);
std::optional<int> ParseInteger(const QString& text);

// The growth-table row for the key; nullopt when the table has none.
std::optional<statusrules::Centiles> ReadCentiles(const QSqlDatabase& torzs, const QString& table,
                                                  const statusrules::AgeKey& key);

struct PrintValues {
  QString praxisnev, praxiscim, nev, szuldatum, taj, lakcim, sulyegyseg, status;
  StatusRow row;
  bool mozgas = true, beszed = true, koldok = false, taplal = false;  // visibility of the optional rows
};
platform::report::PreparedReport PrepareStatus(const PrintValues& v);

}  // namespace statusstore
