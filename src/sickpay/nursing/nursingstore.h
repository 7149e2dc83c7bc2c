#pragma once
// The tables of home nursing: the register of nursed patients (apoltak), their visits
// (apolasok) and the practice's nurses (apolok). Widget-free.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QTime>
#include <QVector>
#include <optional>
#include <vector>

#include "platform/sql/rowguard.h"

namespace nursingstore {

// The nursed patients whose name starts with the text (every one for an empty text), by
// number, every apoltak column.
QVector<QSqlRecord> NursedPatients(const QSqlDatabase& adat, const QString& namePrefix = {});
// The register's row of one nursed patient as stored now; none when it is gone.
std::optional<QSqlRecord> NursedPatient(const QSqlDatabase& adat, int apid);

// Registers the patient with the next number, taken under a lock across workstations so that
// two registrations never share one; returns the number.
int AddNursedPatient(const QSqlDatabase& adat, int betegId, const QString& nev, const QString& taj);

struct SheetTexts {
  QString dg;
  QString indok;
  QString vege;
  QString ertekeles;
};
// The copy of the sheet's texts as the register's row (every apoltak column) holds them.
platform::sql::ReadCopy SheetTextsCopy(const QSqlRecord& nursed);
// Writes the texts over the row read as `read`, only while it still holds them (WriteConflict
// otherwise: another workstation saved the sheet meanwhile).
void SaveSheetTexts(const QSqlDatabase& adat, const platform::sql::ReadCopy& read, const SheetTexts& texts);

struct Visit {
  qint64 id = 0;
  int apid = 0;
  QString sorszam = {};
  QDate datum = {};                     // null: not given
  std::optional<int> apolonoId = {};    // the nurse; none stored counts for every nurse
  int helye = 0;                        // 0 the patient's home, 1 the surgery
  QTime time1 = {};                     // null: not given
  QTime time2 = {};
  std::optional<int> ido = {};          // minutes
  QString tevekenys = {};
  bool tipusA = false;
  bool tipusK = false;
  bool tipusG = false;
  bool tipusE = false;
  QString megjegyzes = {};
  // The row as it was read or last saved (empty for a visit not read from the table): a save
  // writes over it only while the row still holds it.
  platform::sql::ReadCopy stored = {};
};

// The nursed patient's visits in the order they were added.
std::vector<Visit> Visits(const QSqlDatabase& adat, int apid);
// A new visit of the day by the nurse (0: entered by a doctor); returns it as stored.
Visit AddVisit(const QSqlDatabase& adat, int apid, const QDate& datum, int nurseId);
// Writes the visits' columns, all or none, each only while its row still holds what was read
// (`stored`): WriteConflict (Changed, or Gone for a visit another workstation deleted)
// otherwise. Each visit's `stored` then holds what was written.
void SaveVisits(const QSqlDatabase& adat, std::vector<Visit>& visits);
// Deletes the visit as read; WriteConflict when another workstation changed it meanwhile. One
// deleted meanwhile is gone as asked.
void DeleteVisit(const QSqlDatabase& adat, const Visit& visit);

struct Nurse {
  int apid = 0;
  QString nev;
};
std::vector<Nurse> Nurses(const QSqlDatabase& adat);

}  // namespace nursingstore
