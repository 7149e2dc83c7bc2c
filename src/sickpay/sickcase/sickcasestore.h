#pragma once
// Writes a sick-pay case (table tappenz) as the case dialog stores it: a new case, or the open
// case's admission and closing, each only while it is not yet reported to the insurer.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "platform/sql/rowguard.h"
#include "sickpay/sickcase/caserow.h"

namespace sickcasestore {

// Log numbers are handed out one workstation at a time under this named lock.
inline const QString kLogNumberLock = QStringLiteral("halvenor.tpnaplo");

// The log number of a case that is stored: the number the dialog offered (the year's highest
// plus one when it looked) is checked again under kLogNumberLock and, when another workstation
// stored a case with it meanwhile, replaced by the year's next number. A number the user typed,
// or the case's own, is stored as it is: cases may share a number (a deletion copy keeps the
// number of the case it deletes).
struct NumberOffer {
  int offered = 0;  // 0: no number offered
};
struct Numbered {
  int id = 0;
  int tnaploszam = 0;
  bool renumbered = false;  // the offered number was taken meanwhile
};

// A new case: `row` as the dialog filled it (the patient, the visit's day and the doctor's stamp
// that open it, the admission, and the closing when TKIDATUM is a date), with nothing owed to the
// insurer beyond its dates. The dialog opened on a patient without an open case: when one is
// there now, another workstation admitted the patient meanwhile, and WriteConflict (StoredFirst)
// is thrown with nothing written.
Numbered StoreNew(const QSqlDatabase& adat, const caserow::CaseRow& row, NumberOffer offer = {});

enum class Outcome { Stored, Gone };
// The open case read as `read` (sickcasereaders::PatientCasesRead), written from `row`: its
// reporting state is read again under a row lock, so a report written meanwhile by another
// workstation is never overwritten; the admission goes in only while it is unreported, the
// closing (when TKIDATUM is a date; otherwise the stored closing stays) only while that is.
// TNAPOK counts from the row's admission date. Gone when the row no longer exists;
// WriteConflict when another workstation changed a shown column meanwhile. The opening and the
// reporting columns are never changed.
Outcome StoreOpen(const QSqlDatabase& adat, const platform::sql::ReadCopy& read, const caserow::CaseRow& row,
                  NumberOffer offer = {}, Numbered* numbered = nullptr);

// The text that tells the user the offered number went to another case.
QString RenumberedText(int offered, int stored);

}  // namespace sickcasestore
