#pragma once
// What the permanent medications read and write: the patient's list for the dialog and for drug
// selection's tab, the supplied-until dates, the rows' saves and deletes, the master-data flags
// the closing check and the batch look at, and the prescription rows the batch stores. Every
// value is bound; database errors throw platform::sql::SqlError.
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVector>
#include <optional>

#include "medication/permanent/permanentrules.h"

namespace permanent {

using permanenttab::Ellatva_feltolt;
using permanenttab::ReadSelectionList;

// The dialog's list: every allgyogy row of the patient with ujsignat (times "x" amount, unit,
// signa), by name.
QVector<QSqlRecord> ReadPermanentList(int betegId);


// The columns the dialog's grid edits, and the checked columns (BNO upper case, the
// recommendation's end), written back for the row's ID while the row still holds them as `read`
// (the grid's row as loaded); platform::sql::WriteConflict (nothing written) when another
// workstation changed or deleted it meanwhile; platform::sql::NotANumber (nothing written) for
// a number column holding a text that is no number. Returns the row as now stored (what a later
// save of it writes over).
QSqlRecord SaveRow(const QSqlRecord& read, const QSqlRecord& row);
void DeleteRow(int id);
// The batch's switch of a row to the public-healthcare entitlement.
void SetJogcimKgy(int id);

// ---- Master data -------------------------------------------------------------------------------

// MDD_ID of a drug or raw material by its code; none when the code is in neither table.
std::optional<QString> MddIdOf(const QString& ttt);
// A medical aid's flag column ("Eu100", "Emelt", "Kgy"); none when the aid is unknown.
std::optional<QString> MedicalAidFlag(const QString& ttt, const QString& column);
// The Gyeujogos rows of the product's EÜ points that count for "Eü100" or "Emelt".
QVector<RightRow> JavRightRows(const QString& mddId, const QString& jogcim);
// Szakvizsgak.ID of the doctor's specialties.
QVector<int> DoctorExamIds(const QString& stamp);

bool BnoExists(const QString& code);
// The Kgy flag of a drug or formula (1, 2: Gyinfo and Gy_alapanyag) or medical aid (3); the UB
// flag of a raw material (code sorting before "15") or drug. Empty when the product is unknown.
QString KgyFlag(int fajta, const QString& ttt);
QString UbFlag(const QString& ttt);

// The whole master row of a drug or formula (Gyinfo), or of a raw material (code "11…",
// Gy_alapanyag); empty when there is none.
QSqlRecord ReadDrugRow(const QString& ttt);
// The NICHE description, null when there is no such row.
QString NicheDescription(int nicheId);

// ---- Stored prescriptions ----------------------------------------------------------------------

struct ReceptRow {
  int betegId = 0;
  QDate rpdatum;
  QString naplokotet;  // the journal volume: the 5th character of the journal number
  int rsorszam = 0;
  QString rporvos;
  QString jogcim;
  QString bno;
  QString gysznev;     // the first 50 characters of the name
  QString ttt;
  QString gyfsJel;     // "G" drugs, formulas and magistral items, "S" medical aids
  int gyszmenny = 0;
};
void InsertRecept(const ReceptRow& row);

}  // namespace permanent
