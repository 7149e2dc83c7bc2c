#pragma once
// Which enrolled patients over three are listed as missing a master card or due for one, and
// the rows the list reads. Computed in memory: nothing is written to the patient table, so any
// number of workstations can run the lists at once.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "platform/report/prepared.h"

namespace cardrules {

enum class Kind { Missing = 0, Due = 1 };  // the order of the choice list

// The choice list's items, in the order of Kind.
const char* const kMissingChoice = "Hiányzó törzskarton (az előírt időintervallumon belül nincs)";
const char* const kDueChoice = "Születési dátum alapján esedékes a törzskarton kitöltése";

// Whole years of 365.25 days from birth to today.
int AgeYears(const QDate& birth, const QDate& today);
// The prescribed interval in years: 1 up to 14, 3 from 15 to 34, 2 from 35.
int IntervalYears(int age);
// The birthday in that year; 29 February counts as 28 February in every year.
QDate BirthdayIn(const QDate& birth, int year);

// No card within the interval and half a year before this year's birthday (a patient
// without any card always). lastCard null: no card.
bool IsMissing(const QDate& birth, const QDate& lastCard, const QDate& today);
// This or next year's birthday lies within -120..+180 days of today and the last card is
// older than one interval less a year and half a year before it.
bool IsDue(const QDate& birth, const QDate& lastCard, const QDate& today);
bool Listed(Kind kind, const QDate& birth, const QDate& lastCard, const QDate& today);

// The window caption for that many listed patients.
QString Caption(Kind kind, int count);

struct Row {
  int betegId = 0;
  QString nev;
  QDate szuldatum;
  QString cim;
  QString taj;
  QDate lastCard;  // null: none
};

// The enrolled patients born more than three years (36 months) before `today`, by name,
// each with the date of the latest master card. Throws platform::sql::SqlError.
std::vector<Row> ReadCandidates(const QSqlDatabase& db, const QDate& today);
// The candidates the rule lists, in the same order.
std::vector<Row> Select(const std::vector<Row>& candidates, Kind kind, const QDate& today);

// The printout frxTKhiany: the caption as its title, the date it was made, one line a patient.
platform::report::PreparedReport PrepareList(const std::vector<Row>& rows, const QString& caption);

}  // namespace cardrules
