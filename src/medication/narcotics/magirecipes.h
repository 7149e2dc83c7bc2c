#pragma once
// The practice's magistral recipes (table magi) without the editor's widgets: a recipe as a
// value, its columns by ingredient, reading the list and writing the changes of an editing
// session, and when a typed-over ingredient name asks about its product code.
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace magirecipe {

inline constexpr int kIngredients = 10;
// Longest quantity the editor takes (the columns hold 9 characters).
inline constexpr int kQuantityLength = 9;
// Ingredients whose name edit asks about a chosen code when it was typed over.
inline constexpr int kTypedCheckIngredients = 4;

inline const char* const kNoName = "Adjon nevet a receptnek!";
inline const char* const kNoNameCaption = "Hiányzó adat";
// %1 the ingredient's number, %2 the quantity typed.
inline const char* const kBadQuantity = "A(z) %1. összetevő mennyisége („%2”) nem szám: csak nulla vagy annál nagyobb "
                                        "szám lehet.";
inline const char* const kBadQuantityCaption = "Hibás adat";
inline const char* const kAskDelete = "Töröljük a kijelölt receptet?";
inline const char* const kDeleteCaption = "Törlés";
inline const char* const kAskClearCode =
    "Manuálisan írt az anyagnév mezőbe! Töröljük az előzőleg ide rögzített összetevő TTT kódját?";

struct Ingredient {
  QString name;  // ANYAGn
  QString unit;  // ANYAGnDIM
  QString quantity;  // ANYAGnMENY (1-8), ANYAGnMENNY (9, 10)
  QString code;  // ANYAGnTTT: the product code of an ingredient chosen from the master data
  bool operator==(const Ingredient&) const = default;
};

struct Recipe {
  int id = 0;  // 0: not stored yet
  QString name;  // MAGINEVE
  std::array<Ingredient, kIngredients> ingredients;
  QString signatura;
  QString bno;
  bool operator==(const Recipe&) const = default;
};

// Columns of ingredient n (1 to 10). Quantities 9 and 10 are spelled with a double N.
QString NameColumn(int n);
QString UnitColumn(int n);
QString QuantityColumn(int n);
QString CodeColumn(int n);

// Every recipe, in name order.
std::vector<Recipe> ReadRecipes(const QSqlDatabase& db);
// Stores a new recipe; returns its id.
int InsertRecipe(const QSqlDatabase& db, const Recipe& recipe);
void UpdateRecipe(const QSqlDatabase& db, const Recipe& recipe);
void DeleteRecipe(const QSqlDatabase& db, int id);

// The changes of one editing session, against the rows as read: new rows are inserted, changed
// rows updated, all or nothing. A changed row that another workstation changed or deleted since
// it was read refuses the whole session (platform::sql::WriteConflict), with nothing written. Returns the ids of the rows in `edited` order (new ones filled).
std::vector<int> ApplyChanges(const QSqlDatabase& db, const std::vector<Recipe>& read,
                              const std::vector<Recipe>& edited);
// The first edited row that may not be stored (no name); -1 when every one may.
int FirstUnnamed(const std::vector<Recipe>& read, const std::vector<Recipe>& edited);

// The first quantity of an edited row that is neither empty nor an amount (a finite number not
// below zero, merkunit::AmountValue in core/routines/amounts.h): the monthly report must write every quantity as a number.
struct QuantityAt {
  int row = 0;         // index into `edited`
  int ingredient = 0;  // 1 to 10
};
std::optional<QuantityAt> FirstBadQuantity(const std::vector<Recipe>& read, const std::vector<Recipe>& edited);

// Leaving a name edit: the question about the code comes for ingredients 1 to 4 only, after a
// key was typed into it, and only while the ingredient has a code.
bool AsksAboutTypedCode(int n, bool typed, const QString& code);

}  // namespace magirecipe
