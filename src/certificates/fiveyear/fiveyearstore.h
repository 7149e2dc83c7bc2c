#pragma once
// The table oteveslap: a child's one five-year sheet read, a first sheet prefilled from the
// status examination on show and the child's anamnesis, and the sheet written back.
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "certificates/fiveyear/fiveyearsheet.h"
#include "platform/sql/rowguard.h"

namespace fiveyearstore {

// The child's stored sheet; nullopt when none has been stored yet. "Egyebtext" is taken only
// while "egyéb" is ticked.
std::optional<fiveyearsheet::Sheet> ReadSheet(const QSqlDatabase& adat, int betegId);

// The child's sheet as a dialog opens it: the stored sheet, if any, and the copy of its row that
// a store writes over (one that does not exist when no sheet was stored: a first store).
struct Opened {
  std::optional<fiveyearsheet::Sheet> sheet;
  platform::sql::ReadCopy read;
};
Opened OpenSheet(const QSqlDatabase& adat, int betegId);

// What a first sheet takes from the status examination on show: its row (SULY, HOSSZ, FK, MK
// and the finding texts) and its two percentiles as shown.
struct Examination {
  QVariantMap row;
  QString weightPercentile, heightPercentile;
};
// A first sheet: the defaults, the measures of the examination above 0 and its findings, and
// the newborn measures of the child's anamn row above 0.
fiveyearsheet::Sheet NewSheet(const QSqlDatabase& adat, int betegId, const Examination& shown);

// Writes the sheet as the child's one row over `read`, the copy the dialog opened: a first
// sheet is added, a stored one changed while it still holds what was read. When another
// workstation stored the first sheet or changed the sheet meanwhile, nothing is written and
// platform::sql::WriteConflict tells so. "Egyebtext" is written only while "egyéb" is ticked,
// so an unticked one keeps what was stored. Returns the copy of the row as now stored, for a
// later store of the same dialog. Throws platform::sql::SqlError.
platform::sql::ReadCopy StoreSheet(const QSqlDatabase& adat, int betegId, const fiveyearsheet::Sheet& sheet,
                                   const platform::sql::ReadCopy& read);

}  // namespace fiveyearstore
