#pragma once
// The rules of the BNO code search without its widgets: the three lists (all codes, the practice's
// favourites, the patient's open care programmes), the incremental row test, the in-memory sort,
// and the favourites table bnokedvenc.
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace bnosearch {

struct BnoItem {
  QString code;  // BnoID, without the dot
  QString name;  // Nev
  bool operator==(const BnoItem&) const = default;
};

enum class Column { Code, Name };
enum class Filter { All, Favourites, CarePrograms };

// A row passes when, both sides lower-cased, the code begins with the text (code column) or the
// name contains it anywhere (name column). An empty text passes every row.
bool RowMatches(const BnoItem& item, const QString& searchText, Column column);

// The search text after one key: Backspace removes the last character, anything else is appended.
QString EditSearchText(const QString& text, QChar key, bool backspace);

// Sorts in place: by name ("Nev Asc", Hungarian collation) or by code ("BnoID Asc").
void SortBy(std::vector<BnoItem>& items, Column column);

// The rows of `items` that pass, in order.
std::vector<BnoItem> Filtered(const std::vector<BnoItem>& items, const QString& searchText, Column column);

// ---- Database (every value bound) -----------------------------------------------------------

// The whole master table BNO of the master-data connection.
std::vector<BnoItem> LoadAllCodes(const QSqlDatabase& torzs);
// The favourite codes as stored (practice connection), for highlighting.
QSet<QString> LoadFavouriteCodes(const QSqlDatabase& adat);
// The favourites with their names, each code once.
std::vector<BnoItem> LoadFavourites(const QSqlDatabase& adat);
// The patient's care programmes without an end, with their names.
std::vector<BnoItem> LoadCarePrograms(const QSqlDatabase& adat, int patientId);
// One more bnokedvenc row (no check for an existing one).
void AddFavourite(const QSqlDatabase& adat, const QString& code);
// Every bnokedvenc row of the code.
void RemoveFavourite(const QSqlDatabase& adat, const QString& code);

}  // namespace bnosearch
