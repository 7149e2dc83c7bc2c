/*
 * Maps magistral recipes to and from rows of table magi, and writes one editing session's changes.
 * FromRecord turns a read row into a Recipe. Columns lists every stored column with its value and
 * form caption, and both the writer and the read copy used to detect conflicts are built from that
 * one list, so they cover the same columns. ApplyChanges walks the edited rows in one transaction:
 * it inserts rows with id 0 and writes only the rows that differ from what was read. FirstUnnamed
 * and FirstBadQuantity check those same pending rows before saving.
 */
#include "medication/narcotics/magirecipes.h"

#include <QSqlRecord>
#include <QVariant>
#include <vector>

#include "core/routines/amounts.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"

namespace magirecipe {

using platform::sql::NullIfEmpty;

QString NameColumn(int n) { return QStringLiteral("ANYAG%1").arg(n); }
QString UnitColumn(int n) { return QStringLiteral("ANYAG%1DIM").arg(n); }
// Ingredients 1 to 8 use MENY and 9 and 10 use MENNY. For example, QuantityColumn(8) gives
// "ANYAG8MENY" and QuantityColumn(9) gives "ANYAG9MENNY".
QString QuantityColumn(int n) { return n <= 8 ? QStringLiteral("ANYAG%1MENY").arg(n) : QStringLiteral("ANYAG%1MENNY").arg(n); }
QString CodeColumn(int n) { return QStringLiteral("ANYAG%1TTT").arg(n); }

namespace {

Recipe FromRecord(const QSqlRecord& r) {
  Recipe recipe;
  recipe.id = r.value(QStringLiteral("ID")).toInt();
  recipe.name = r.value(QStringLiteral("MAGINEVE")).toString();
  // Ingredient n, from 1 to kIngredients, lands in ingredients[n - 1]. A NULL column becomes an
  // empty string through toString.
  for (int n = 1; n <= kIngredients; ++n) {
    Ingredient& i = recipe.ingredients[n - 1];
    i.name = r.value(NameColumn(n)).toString();
    i.unit = r.value(UnitColumn(n)).toString();
    i.quantity = r.value(QuantityColumn(n)).toString();
    i.code = r.value(CodeColumn(n)).toString();
  }
  recipe.signatura = r.value(QStringLiteral("SIGNATURA")).toString();
  recipe.bno = r.value(QStringLiteral("BNO")).toString();
  return recipe;
}

// A column of the recipe's row: its name, the value the row stores and the caption of the
// form's field.
struct Column {
  QString name;
  QVariant value;
  QString label;
};

// The order is the recipe name first, then four columns per ingredient (name, unit, quantity,
// code), then SIGNATURA and BNO, which makes 1 + 4*10 + 2 = 43 entries. ID is not among them.
// Every text except the recipe name goes through NullIfEmpty.
std::vector<Column> Columns(const Recipe& recipe) {
  std::vector<Column> columns{{QStringLiteral("MAGINEVE"), recipe.name, QStringLiteral("Magi neve")}};
  for (int n = 1; n <= kIngredients; ++n) {
    const Ingredient& i = recipe.ingredients[n - 1];
    columns.push_back({NameColumn(n), NullIfEmpty(i.name), QStringLiteral("Alapanyag")});
    columns.push_back({UnitColumn(n), NullIfEmpty(i.unit), QStringLiteral("Egység")});
    columns.push_back({QuantityColumn(n), NullIfEmpty(i.quantity), QStringLiteral("Mennyiség")});
    columns.push_back({CodeColumn(n), NullIfEmpty(i.code), QStringLiteral("Alapanyag")});
  }
  columns.push_back({QStringLiteral("SIGNATURA"), NullIfEmpty(recipe.signatura), QStringLiteral("DS.")});
  columns.push_back({QStringLiteral("BNO"), NullIfEmpty(recipe.bno), QStringLiteral("BNO")});
  return columns;
}

// ID is never set here. Insert therefore leaves the id to the table, and Overwrite and Update
// address the row by the ID passed to them.
platform::sql::RowWriter Writer(const QSqlDatabase& db, const Recipe& recipe) {
  platform::sql::RowWriter w(db, QStringLiteral("magi"));
  for (const Column& c : Columns(recipe)) w.Set(c.name, c.value);
  return w;
}

// The recipe's row as it was read, with the captions of the form's fields: what an update of the
// recipe expects to find.
platform::sql::ReadCopy CopyOf(const Recipe& read) {
  // The copy keys the row by its id as read. It keeps each column's read value with its caption,
  // in the same order Columns gives the writer.
  platform::sql::ReadCopy copy(QStringLiteral("magi"), {{QStringLiteral("ID"), read.id}});
  for (const Column& c : Columns(read)) copy.Keep(c.name, c.value, c.label);
  return copy;
}

// This is a linear search. The pointer points into rows and stays valid only while rows is
// unchanged; the result is nullptr when no read row has the id.
const Recipe* ById(const std::vector<Recipe>& rows, int id) {
  for (const Recipe& r : rows)
    if (r.id == id) return &r;
  return nullptr;
}

// A row is pending when it is new (id 0), when it is absent from the read rows, or when it differs
// from its read copy. The defaulted == compares id, name, all ten ingredients, signatura and bno.
bool Pending(const std::vector<Recipe>& read, const Recipe& row) {
  if (row.id == 0) return true;
  const Recipe* before = ById(read, row.id);
  return !before || !(*before == row);
}

}  // namespace

std::vector<Recipe> ReadRecipes(const QSqlDatabase& db) {
  // ID breaks ties, so recipes with the same name keep a stable order.
  QSqlQuery q = platform::sql::Exec(db, QStringLiteral("select * from magi order by magineve, ID"));
  std::vector<Recipe> rows;
  while (q.next()) rows.push_back(FromRecord(q.record()));
  return rows;
}

int InsertRecipe(const QSqlDatabase& db, const Recipe& recipe) { return int(Writer(db, recipe).Insert()); }

void UpdateRecipe(const QSqlDatabase& db, const Recipe& recipe) {
  // Overwrite addresses the row by ID alone, without comparing against a read copy.
  Writer(db, recipe).Overwrite(QStringLiteral("ID"), recipe.id);
}

void DeleteRecipe(const QSqlDatabase& db, int id) {
  platform::sql::Exec(db, QStringLiteral("delete from magi where ID=?"), {id});
}

std::vector<int> ApplyChanges(const QSqlDatabase& db, const std::vector<Recipe>& read,
                              const std::vector<Recipe>& edited) {
  std::vector<int> ids;
  // Commit is reached only after every row has been written. A throw from any write leaves the
  // loop before it.
  platform::sql::Transaction transaction(db);
  for (const Recipe& row : edited) {
    // New rows are inserted without asking Pending, and the id that Insert returns takes their
    // place. For example, edited ids {0, 5, 0} give {new id, 5, new id}.
    if (row.id == 0) {
      ids.push_back(InsertRecipe(db, row));
      continue;
    }
    // A recipe changed here is written only while it still holds what this dialog read.
    if (Pending(read, row)) {
      // With a read copy, Update compares against it. A pending row whose nonzero id is missing
      // from read is overwritten by ID instead.
      if (const Recipe* before = ById(read, row.id))
        Writer(db, row).Update(CopyOf(*before));
      else
        UpdateRecipe(db, row);
    }
    // Unchanged rows still add their id, so the result lines up index by index with edited.
    ids.push_back(row.id);
  }
  transaction.Commit();
  return ids;
}

// The result is an index into edited, not an id. Only pending rows count, so an unchanged stored
// recipe with a blank name does not block saving. A name of only spaces counts as empty.
int FirstUnnamed(const std::vector<Recipe>& read, const std::vector<Recipe>& edited) {
  for (int i = 0; i < int(edited.size()); ++i)
    if (Pending(read, edited[i]) && edited[i].name.trimmed().isEmpty()) return i;
  return -1;
}

// Rows are scanned in order, and ingredients 1 to 10 within each row; the scan stops at the first
// hit. The row is returned 0-based and the ingredient 1-based. Blank or whitespace-only quantities
// pass.
std::optional<QuantityAt> FirstBadQuantity(const std::vector<Recipe>& read, const std::vector<Recipe>& edited) {
  for (int i = 0; i < int(edited.size()); ++i) {
    if (!Pending(read, edited[i])) continue;
    for (int n = 1; n <= kIngredients; ++n) {
      const QString quantity = edited[i].ingredients[n - 1].quantity;
      if (!quantity.trimmed().isEmpty() && !merkunit::AmountValue(quantity)) return QuantityAt{i, n};
    }
  }
  return std::nullopt;
}

// This is true only for n from 1 to kTypedCheckIngredients, after typing, and with a code that is
// not blank. Ingredient 5 never asks.
bool AsksAboutTypedCode(int n, bool typed, const QString& code) {
  return n >= 1 && n <= kTypedCheckIngredients && typed && !code.trimmed().isEmpty();
}

}  // namespace magirecipe
