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

namespace nursingstore {

// The nursed patients whose name starts with the text (every one for an empty text), by
// number, every apoltak column.
QVector<QSqlRecord> NursedPatients(const QSqlDatabase& adat, const QString& namePrefix = {});

// Registers the patient with the next number, taken under a lock across workstations so that
// two registrations never share one; returns the number.
int AddNursedPatient(const QSqlDatabase& adat, int betegId, const QString& nev, const QString& taj);

struct SheetTexts {
  QString dg;
  QString indok;
  QString vege;
  QString ertekeles;
};
void SaveSheetTexts(const QSqlDatabase& adat, int apid, const SheetTexts& texts);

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
};

// The nursed patient's visits in the order they were added.
std::vector<Visit> Visits(const QSqlDatabase& adat, int apid);
// A new visit of the day by the nurse (0: entered by a doctor); returns it as stored.
Visit AddVisit(const QSqlDatabase& adat, int apid, const QDate& datum, int nurseId);
// Writes the visits' columns, all or none.
void SaveVisits(const QSqlDatabase& adat, const std::vector<Visit>& visits);
void DeleteVisit(const QSqlDatabase& adat, qint64 id);

struct Nurse {
  int apid = 0;
  QString nev;
};
std::vector<Nurse> Nurses(const QSqlDatabase& adat);

}  // namespace nursingstore
