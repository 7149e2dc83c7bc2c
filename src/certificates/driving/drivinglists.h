#pragma once
// The practice-wide lists of the fitness examinations: registered patients whose driving-licence
// fitness has expired or expires within 30 days, with the colour of their validity cell, and
// every examination recorded.
#include <QColor>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace drivinglists {

// Days ahead of today within which a validity counts as expiring.
inline constexpr int kExpiringDays = 30;

// Registered patients (not departed, not ambulant) whose JOGSIERV is before today + 30 days, by
// name: NEV, SZULDATUM, CIM, TEL, JOGSIERV among their columns.
QSqlQuery ExpiringLicences(const QSqlDatabase& adat, const QDate& today);

enum class Expiry { None, Expiring, Expired };
// Expired once today is after the date (red wins), expiring while the date is less than 30 days
// after today; nothing for a missing date.
Expiry ExpiryOf(const QDate& validUntil, const QDate& today);
QColor ExpiryColour(Expiry expiry);  // yellow, red; invalid for none

// Every examination by date: datum, nev, kor (whole calendar years on `today`), hajo.
QSqlQuery ExaminationsDone(const QSqlDatabase& adat, const QDate& today);

}  // namespace drivinglists
