#pragma once
// The rules of the drug-list picker without its window: which pages a caller's mode shows and
// which comes first, what each page lists and searches by, the locate-and-beep of a typed key,
// and what a choice writes into the caller's values.
#include <QSqlRecord>
#include <QString>
#include <QVector>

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

// The caller's mode: the first flag set wins, in this order.
enum class Mode { Kgy, MagiIngredient, Narcotic, Default };
Mode ModeFromFlags(bool drugPickForKgy, bool magiIngredientPick, bool narcoticPick);
// Reads the callers' flags (gyogyunit::DrugPickForKgy, magi::MagiIngredientPick,
// kabszer_ert::NarcoticPick).
Mode CurrentMode();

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

// What a choice writes: the page's row, empty when the list has no row (then the values are
// written empty). Nothing is written for a page the mode has no result for.
void WriteChoice(Mode mode, int page, const QSqlRecord& row);

}  // namespace gylista
