#pragma once
// The table Bolcsode: a child's stored sheet, a first sheet prefilled from the anamnesis and
// the latest status examination, and the sheet written back (one row per child).
#include <QDate>
#include <QSqlDatabase>
#include <optional>

#include "vaccination/nursery/nurserysheet.h"

namespace nurserystore {

// The child's stored sheet; nullopt when none has been stored yet.
std::optional<nurserysheet::Sheet> ReadSheet(const QSqlDatabase& adat, int betegId);

// A first sheet dated `today`: the birth weight from the anamnesis (when above 0) and the
// measures and findings of the latest status examination by date. A weight the examination
// holds in grams is given in kilograms, as the sheet asks.
nurserysheet::Sheet NewSheet(const QSqlDatabase& adat, int betegId, const QDate& today);

// Writes the sheet as the child's one row: added the first time, changed afterwards (also when
// another workstation stored the child's first sheet meanwhile). Throws platform::sql::SqlError.
void StoreSheet(const QSqlDatabase& adat, int betegId, const nurserysheet::Sheet& sheet);

}  // namespace nurserystore
