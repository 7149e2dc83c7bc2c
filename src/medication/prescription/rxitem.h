#pragma once
// The item on the prescription form: which master-data row describes it and the values of a
// repeated history row. Kept apart from the form so that printing, storing and
// the prescription history can read and set them.
#include <QSqlRecord>
#include <QString>

#include "medication/gyogyadat.h"

namespace rxitem {

// The drug module query whose row describes a drug (qGyogy), a raw material (qAlapanyag) or a
// formula (qTapszer); left as it was for the other kinds.
inline Tgyogyadat::Query CurrentDrugQuery = Tgyogyadat::Query::qGyogy;
// That query's current row, every column of the master table.
inline QSqlRecord CurrentDrugRow;
// Current rows of the medical-aid and magistral queries (qGyse, qMagi).
inline QSqlRecord GyseRow;
inline QSqlRecord MagiRow;

// The history row being repeated (with gyogyunit::RepeatPrescription).
inline QString RepeatEntitlementCode;
inline QString RepeatBno;
inline int RepeatQuantity = 0;

}  // namespace rxitem
