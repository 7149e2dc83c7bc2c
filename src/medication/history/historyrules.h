#pragma once
// Rules of the prescription history without its window: the entitlement text a stored code
// shows, the kind of item a stored product code stands for, whether the patient's
// public-healthcare card still counts, and the two orders of the history.
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVector>

#include "medication/itemkind.h"

namespace irtgysz {

// The short text of a stored entitlement code ("011" "Emelt+Kgy", "ALT" one blank); an unknown
// code shows nothing (a null string).
QString JogcimText(const QString& code);

// The item kind of a stored product code, each later rule overriding the earlier: a drug; first
// two characters at or before "14" in string order a raw material; "31" or "41" a medical aid;
// "23" a formula; first four "magi" a magistral recipe.
itemkind::ItemKind ItemKindForTtt(const QString& ttt);

// The card counts when its number is not blank and it has no end date or today is not past it.
bool KgyCardValid(const QString& kgyNumber, const QDate& validUntil, const QDate& today);

// The history's orders: by date, or by name and then date; both keep equal rows in the order
// they were read, so the newest of a date stays last.
enum class Order { ByDate, ByName };
void SortHistory(QVector<QSqlRecord>& rows, Order order);

}  // namespace irtgysz
