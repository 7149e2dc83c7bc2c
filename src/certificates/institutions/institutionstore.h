#pragma once
// The institutions a referral or lab request is sent to: the national catalogue (master data,
// read only) and the practice's favourites, which count every choice. An institution chosen three
// times, or pinned by hand, is a favourite; each code has one favourites row, shared by every
// workstation. Widget-free; every value bound.
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace institutionstore {

// The lists of the picker's group choice.
enum class Group { All = 0, Outpatient = 1, Inpatient = 2, Favourites = 3 };

inline constexpr int kFavouriteThreshold = 3;
// The count of a pinned favourite, which further choices leave as it is.
inline constexpr int kPinned = 99999;

struct Institution {
  QString code;  // szkod
  QString name;  // szNev
  int count = 0;  // favourites only: how often it was chosen
};

// The order a list is read in (the database's Hungarian collation orders the names).
enum class Order { Name, Code };

// The catalogue's institutions of a group (the three catalogue groups), or only the
// laboratories ("50" in the code's sixth and seventh places).
std::vector<Institution> Catalogue(const QSqlDatabase& torzs, Group group, Order order);
std::vector<Institution> Laboratories(const QSqlDatabase& torzs, Order order);
// The favourites with their catalogue names. A code an older database holds more than once
// counts as its highest row.
std::vector<Institution> Favourites(const QSqlDatabase& adat, Order order);

// Counts a choice: one more (up to kPinned), or a first row with 1.
void CountChoice(const QSqlDatabase& adat, const QString& code);
// Makes the institution a favourite for good: its row set to kPinned, or a row added.
void Pin(const QSqlDatabase& adat, const QString& code);
// Deletes every favourites row of the code; its count starts again at the next choice.
void Remove(const QSqlDatabase& adat, const QString& code);

// A row passes the search when, both lower-cased, its code begins with the text (searching by
// code) or its name holds the text anywhere (by name). An empty text passes every row.
bool Matches(const Institution& institution, const QString& searchText, bool byCode);

}  // namespace institutionstore
