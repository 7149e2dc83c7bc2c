#pragma once
// The table Bolcsode: a child's stored sheet, a first sheet prefilled from the anamnesis and
// the latest status examination, and the sheet written back (one row per child).
#include <QDate>
#include <QSqlDatabase>
#include <optional>

#include "platform/sql/rowguard.h"
#include "vaccination/nursery/nurserysheet.h"

namespace nurserystore {

// The child's stored sheet; nullopt when none has been stored yet.
std::optional<nurserysheet::Sheet> ReadSheet(const QSqlDatabase& adat, int betegId);

// The child's sheet as the dialog opens it: the stored sheet, if any, and the copy of its row that
// a store writes over (one that does not exist when no sheet was stored: a first store).
struct Opened {
  std::optional<nurserysheet::Sheet> sheet;
  platform::sql::ReadCopy read;
};
Opened OpenSheet(const QSqlDatabase& adat, int betegId);

// A first sheet dated `today`: the birth weight from the anamnesis (when above 0) and the
// measures and findings of the latest status examination by date. A weight the examination
// holds in grams is given in kilograms, as the sheet asks.
nurserysheet::Sheet NewSheet(const QSqlDatabase& adat, int betegId, const QDate& today);

// Writes the sheet as the child's one row over `read`, the copy the dialog opened: a first
// sheet is added, a stored one changed while it still holds what was read. When another
// workstation stored the child's first sheet or changed the sheet meanwhile, nothing is written
// and platform::sql::WriteConflict tells so. Returns the copy of the row as now stored, for the
// dialog's next store. Throws platform::sql::SqlError.
platform::sql::ReadCopy StoreSheet(const QSqlDatabase& adat, int betegId, const nurserysheet::Sheet& sheet,
                                   const platform::sql::ReadCopy& read);

}  // namespace nurserystore
