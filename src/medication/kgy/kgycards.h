#pragma once
// The practice's public-healthcare card holders: registered (not ambulant, not departed)
// patients whose card is valid after the given day, by name. Dates come as "yyyy.mm.dd" texts.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace kgycards {

QSqlQuery SelectValidCards(const QSqlDatabase& adat, const QDate& today);

}  // namespace kgycards
