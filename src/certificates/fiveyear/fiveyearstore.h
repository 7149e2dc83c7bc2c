#pragma once
// The table oteveslap: a child's one five-year sheet read, a first sheet prefilled from the
// status examination on show and the child's anamnesis, and the sheet written back.
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "certificates/fiveyear/fiveyearsheet.h"

namespace fiveyearstore {

// The child's stored sheet; nullopt when none has been stored yet. "Egyebtext" is taken only
// while "egyéb" is ticked.
std::optional<fiveyearsheet::Sheet> ReadSheet(const QSqlDatabase& adat, int betegId);

// What a first sheet takes from the status examination on show: its row (SULY, HOSSZ, FK, MK
// and the finding texts) and its two percentiles as shown.
struct Examination {
  QVariantMap row;
  QString weightPercentile, heightPercentile;
};
// A first sheet: the defaults, the measures of the examination above 0 and its findings, and
// the newborn measures of the child's anamn row above 0.
fiveyearsheet::Sheet NewSheet(const QSqlDatabase& adat, int betegId, const Examination& shown);

// Writes the sheet as the child's one row: added the first time, changed afterwards (also when
// another workstation stored the first sheet meanwhile). "Egyebtext" is written only while
// "egyéb" is ticked, so an unticked one keeps what was stored. Throws platform::sql::SqlError.
void StoreSheet(const QSqlDatabase& adat, int betegId, const fiveyearsheet::Sheet& sheet);

}  // namespace fiveyearstore
