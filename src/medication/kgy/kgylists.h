#pragma once
// The public-healthcare application's lists of a patient (tables kgy and kgy_gyse) and what
// fills them: the master-data look-ups, adding a chosen item, taking over the permanent
// medications, deleting and saving edited rows. Widget-free; practice tables on `adat`, master
// data on `torzs`.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <vector>

#include "medication/kgy/kgyrules.h"

namespace kgylists {

// The drug-grid columns the doctor edits, and the aid-grid ones.
extern const QStringList kDrugEditableColumns;
extern const QStringList kAidEditableColumns;
// The characters an edited column holds (the table's column size), so that what is typed can
// always be saved; 0 for a column that is not edited.
int EditLength(bool aidList, const QString& column);

// Gyinfo by product code, with its Gyforma form; found false when the master has no row.
kgyrules::DrugMaster ReadDrugMaster(const QSqlDatabase& torzs, const QString& ttt);
// GYSE.OEP_ISO of a medical aid; empty when the master has no row.
QString ReadAidIso(const QSqlDatabase& torzs, const QString& ttt);

// The patient's permanent medications, by name.
std::vector<kgyrules::PermanentItem> ReadPermanentItems(const QSqlDatabase& adat, int betegId);
bool HasPermanentItems(const QSqlDatabase& adat, int betegId);

// The lists as the grids show them (every column, in the order added).
QSqlQuery SelectDrugs(const QSqlDatabase& adat, int betegId);
QSqlQuery SelectAids(const QSqlDatabase& adat, int betegId);

qint64 InsertDrug(const QSqlDatabase& adat, int betegId, const kgyrules::DrugRow& row);
qint64 InsertAid(const QSqlDatabase& adat, int betegId, const kgyrules::AidRow& row);

// The item drug selection chose: adds its row; false when it has no product code.
bool AddPickedDrug(const QSqlDatabase& adat, const QSqlDatabase& torzs, int betegId, const kgyrules::DrugPick& pick);
// The aid the drug-list picker chose: adds its row; false when it has no ISO code.
bool AddPickedAid(const QSqlDatabase& adat, int betegId, const QString& isoCode, const QString& name);

// Takes over the permanent drugs, formulas and aids of the patient that the lists do not hold
// yet, in one transaction. Returns the rows added.
struct ImportResult {
  int drugs = 0;
  int aids = 0;
};
ImportResult ImportPermanent(const QSqlDatabase& adat, const QSqlDatabase& torzs, int betegId);

void DeleteDrug(const QSqlDatabase& adat, const QVariant& id);
// Every drug row of the patient; the aids stay.
void DeleteAllDrugs(const QSqlDatabase& adat, int betegId);
void DeleteAid(const QSqlDatabase& adat, const QVariant& id);

// Writes the editable columns of a grid row back by its ID, while the row still holds them as
// `read` (the grid's row as loaded); platform::sql::WriteConflict (nothing written) when another
// workstation changed or deleted the row meanwhile.
void SaveDrugRow(const QSqlDatabase& adat, const QSqlRecord& read, const QSqlRecord& row);
void SaveAidRow(const QSqlDatabase& adat, const QSqlRecord& read, const QSqlRecord& row);

}  // namespace kgylists
