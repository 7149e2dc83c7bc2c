#pragma once
// Repeating a stored prescription: the item it names is looked up again in the master data (or
// among the practice's magistral recipes) and the prescription form opens with the old
// quantity, diagnosis and entitlement. The item kind that drug selection had chosen is put back
// afterwards, so a drug selection open underneath goes on with its own item.
#include <QDate>
#include <QSqlRecord>
#include <functional>

#include "medication/prescription/rxitem.h"

namespace irtgysz {

// Shows the prescription form for the repeated item; its result. ShowRpnyomtatDlg unless a test
// replaces it.
inline std::function<int(const rxitem::StartItem&)> ShowPrescriptionForm;

enum class RepeatResult {
  NotFound,  // the item has left the master data: nothing opens, nothing is said
  Shown,     // the form was shown (whatever it did)
};

// Repeats the recept row (all its columns) for the current patient.
RepeatResult RepeatPrescription(const QSqlRecord& row, const QDate& today = QDate::currentDate());

}  // namespace irtgysz
