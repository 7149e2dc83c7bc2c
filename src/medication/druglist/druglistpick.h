#pragma once
// The rules of the drug-list picker without its window: which pages a caller's mode shows and
// which comes first, what each page lists and searches by, the locate-and-beep of a typed key,
// and what a choice gives back to the caller.
#include <QSqlRecord>
#include <QString>
#include <QVector>
#include <optional>

#include "medication/gyogyadat.h"
#include "platform/ui/datagrid.h"

namespace gylista {

// Pages of the picker, in tab order.
enum Page { pgDrugs = 0, pgFormulas = 1, pgMagistral = 2, pgMedicalAids = 3, pgRawMaterials = 4 };
inline constexpr int kPageCount = 5;

// The sheets of drug selection's tabs the pages are, in tab order (drugselect::Page values).
QVector<int> Sheets();
// The one column of the page's grid.
platform::ui::GridColumn PageColumn(int page);
// The field a typed search locates by.
QString SearchField(int page);
// The rows a page lists: drug selection's lists unfiltered (the magistral page on the practice
// database, the others on Torzsek).
gyogyadat_sql::BoundSql PageSql(int page);
bool OnPracticeDatabase(int page);

// What the caller picks: a medical aid for the public-healthcare application, an ingredient of
// a magistral recipe, a controlled drug for the narcotics notice, or any name (the practice-wide
// prescription query).
enum class Mode { Kgy, MagiIngredient, Narcotic, Default };

QVector<bool> VisiblePages(Mode mode);
int FirstPage(Mode mode);
// The pages in the order their lists are opened: drug, formula, raw material, magistral, aid.
QVector<int> OpenOrder();

// A typed key (u'\b' Backspace): applied to the search text, then the first row whose field
// starts with it, ignoring case, is the answer; when none does (a Backspace on an empty text
// included) the text keeps its previous characters and the picker beeps. An empty text answers
// the first row.
platform::ui::LocateResult LocateKey(QString& text, QChar key, platform::ui::GridModel& model,
                                     const QString& field);

// A choice: the name the caller takes and, where the mode has one, its code (the aid's ISO code,
// the ingredient's product code).
struct Picked {
  QString name;
  QString code;
};
// The choice of the page's row, empty when the list has no row; none for a page the mode has
// no result for.
std::optional<Picked> ChoiceOf(Mode mode, int page, const QSqlRecord& row);

}  // namespace gylista
