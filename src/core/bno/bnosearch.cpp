/*
 * Holds the BNO search's list logic without any widget: row tests, search-text editing, sorting
 * and filtering on in-memory vectors, plus loaders and writers that run SQL through platform::sql.
 * Each loader turns a query's rows into BnoItem vectors (first column the code, second the name)
 * or into a code set. The dialog loads a list once, sorts it with SortBy and calls Filtered on
 * every keystroke, so typing runs no query.
 */
#include "core/bno/bnosearch.h"

#include <QCollator>
#include <QLocale>
#include <QSqlQuery>
#include <algorithm>

#include "core/bno/careprograms.h"
#include "platform/sql/sql.h"

namespace bnosearch {

bool RowMatches(const BnoItem& item, const QString& searchText, Column column) {
  if (searchText.isEmpty()) return true;
  const QString text = searchText.toLower();
  // Prefix test done by cutting the code to the search text's length: code "J0690" with text "j06"
  // gives "J06", lower-cased "j06", a match. A text longer than the code gets the whole code back,
  // which can never equal it.
  if (column == Column::Code) return item.code.left(text.size()).toLower() == text;
  return item.name.toLower().contains(text);
}

QString EditSearchText(const QString& text, QChar key, bool backspace) {
  // With backspace set the key is ignored; on an empty text Backspace leaves it empty.
  if (backspace) return text.isEmpty() ? text : text.left(text.size() - 1);
  return text + key;
}

void SortBy(std::vector<BnoItem>& items, Column column) {
  if (column == Column::Code) {
    // Plain QString ordering compares UTF-16 values, so digits sort before letters; stable_sort
    // keeps equal codes in their previous order.
    std::stable_sort(items.begin(), items.end(),
                     [](const BnoItem& a, const BnoItem& b) { return a.code < b.code; });
    return;
  }
  // Hungarian collation orders accented letters by that language's alphabet, with case ignored; a
  // new collator is built on each call.
  QCollator collator{QLocale(QLocale::Hungarian, QLocale::Hungary)};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(items.begin(), items.end(), [&collator](const BnoItem& a, const BnoItem& b) {
    return collator.compare(a.name, b.name) < 0;
  });
}

std::vector<BnoItem> Filtered(const std::vector<BnoItem>& items, const QString& searchText, Column column) {
  std::vector<BnoItem> out;
  // The matching items are copied in their sorted order; an empty text returns a full copy.
  for (const BnoItem& item : items)
    if (RowMatches(item, searchText, column)) out.push_back(item);
  return out;
}

namespace {
std::vector<BnoItem> ReadItems(QSqlQuery q) {
  std::vector<BnoItem> items;
  while (q.next()) items.push_back({q.value(0).toString(), q.value(1).toString()});
  return items;
}
}  // namespace

std::vector<BnoItem> LoadAllCodes(const QSqlDatabase& torzs) {
  // The query has no ORDER BY, so rows come in whatever order the database gives and callers sort
  // them.
  return ReadItems(platform::sql::Exec(torzs, QStringLiteral("SELECT BnoID, Nev from BNO")));
}

QSet<QString> LoadFavouriteCodes(const QSqlDatabase& adat) {
  // The ORDER BY has no effect on a QSet, and duplicate favourite rows collapse into one code.
  QSqlQuery q = platform::sql::Exec(adat, QStringLiteral("Select Bnoid From bnokedvenc Order by Bnoid"));
  QSet<QString> codes;
  while (q.next()) codes.insert(q.value(0).toString());
  return codes;
}

std::vector<BnoItem> LoadFavourites(const QSqlDatabase& adat) {
  // DISTINCT hides the duplicate rows that AddFavourite can insert; the INNER JOIN drops favourite
  // codes missing from Torzsek.BNO.
  return ReadItems(platform::sql::Exec(
      adat, QStringLiteral("Select Distinct bnokedvenc.Bnoid, BNO.Nev From bnokedvenc INNER JOIN "
                           "Torzsek.BNO ON (bnokedvenc.Bnoid=BNO.Bnoid) Order by BNO.Nev")));
}

std::vector<BnoItem> LoadCarePrograms(const QSqlDatabase& adat, int patientId) {
  // A programme whose code is not in the book has nothing to choose.
  std::vector<BnoItem> items;
  for (const careprograms::OpenCareProgram& p : careprograms::OpenCarePrograms(adat, patientId))
    if (p.inBook) items.push_back({p.code, p.name});
  return items;
}

void AddFavourite(const QSqlDatabase& adat, const QString& code) {
  platform::sql::Run(adat, QStringLiteral("INSERT INTO bnokedvenc (Bnoid) VALUES (?)"), {code});
}

void RemoveFavourite(const QSqlDatabase& adat, const QString& code) {
  platform::sql::Run(adat, QStringLiteral("Delete From bnokedvenc WHERE Bnoid=?"), {code});
}

}  // namespace bnosearch
