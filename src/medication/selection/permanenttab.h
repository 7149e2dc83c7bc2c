#pragma once
// Drug selection's "Állandó gyógyszerek" tab: the patient's permanent items once per product
// and signa with the day each was last prescribed, the supplied-until dates written back to
// allgyogy, and the tab's cell colours. The permanent-medications dialog reuses the numbers and
// colours. Every value is bound; database errors throw platform::sql::SqlError.
#include <QColor>
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

#include "platform/ui/datagrid.h"

namespace permanenttab {

// How often, "x", how much, unit and signa as one text (the column ujsignat).
extern const char* const kUjsignat;

// One row per product code and signa with legutobb, the date of its latest prescription (NULL
// when never prescribed), by name.
QVector<QSqlRecord> ReadSelectionList(int betegId);

// Recomputes allgyogy.ellatva of the listed rows (drugs and formulas taken by mouth with a
// dosage) from the latest prescription day and the packages prescribed that day. A failed update
// is logged and thrown again.
void Ellatva_feltolt(const QVector<QSqlRecord>& rows, int betegId);

// Times a day by amount a time; 0 when either is not positive.
double DailyAmount(double hanyszor, double mennyi);

// The day a prescription of `packages` from `prescribed` lasts to; null when it cannot be told
// (no dosage, no doses per package).
QDate SuppliedUntil(const QDate& prescribed, double packages, double adagMenny, double hanyszor, double mennyi);

// The recommendation end's cell: red when it has passed, else yellow when it ends within 30
// days; nothing for an empty date.
QColor JavdatColor(const QDate& javdat, const QDate& today);

// The tab's cells: the three columns the user sets in cream, the recommendation's end by
// JavdatColor.
inline const QColor kCream{255, 251, 240};
platform::ui::CellStyle PermanentCellStyle(const QSqlRecord& row, const QString& field, const QDate& today);

// A number column read leniently (text with a decimal comma, NULL as 0), and a date column
// whether it holds a date, a date-time or "yyyy.MM.dd" text.
double Number(const QVariant& value);
QDate DateOf(const QVariant& value);

}  // namespace permanenttab
