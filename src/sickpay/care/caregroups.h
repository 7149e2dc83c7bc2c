#pragma once
// The care-programme groups, the one table that the patient's list, the start/end dialog and the
// list of everyone name them from; the age class that completes a group code; the ways a patient
// comes under care and the reasons a programme ends, with their stored codes.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace caregroups {

// "B" once today is later than the birth date plus 216 months, "A" before. A patient without a
// birth date counts as an adult.
enum class AgeClass { A, B };
AgeClass AgeClassOn(const QDate& birthDate, const QDate& today);
QChar Letter(AgeClass ageClass);

// The dialog's group list: seven groups ("01".."07") and "Egyéb" (stored as "000").
inline constexpr int kGroupItems = 8;
inline constexpr int kOtherItem = 7;
// The items as the dialog offers them for the age class.
QStringList DialogItems(AgeClass ageClass);
// The GONDKOD an item stores: "01".."07" with the age class letter, "000" for "Egyéb".
QString GroupCode(int item, AgeClass ageClass);
// The item a stored GONDKOD selects (by its first two characters, "000" as a whole); none for
// any other code.
std::optional<int> ItemOfCode(const QString& gondkod);

// The group's name in a list ("egyéb" for a code outside the table).
enum class ListKind { Patient, Everyone };
QString GroupName(const QString& gondkod, ListKind list);

// The counts of the list of everyone: a label per line, each counting its codes; the total
// counts every row, also one of a code no line names.
struct CountLine {
  QString caption;  // "Szív-érrendszeri:   "
  QStringList codes;
};
const std::vector<CountLine>& CountLines();
struct Counts {
  int total = 0;
  std::vector<int> perLine;  // in the order of CountLines()
};
Counts CountGroups(const QStringList& gondkods);

// The list of everyone's group filter: its items and the condition each adds to the query
// ("mind": none).
QStringList FilterItems();
struct FilterCondition {
  QString sql;  // " and gondozas.GONDKOD=?" or " and gondozas.GONDKOD like ?"
  QVariant value;
};
std::optional<FilterCondition> FilterOf(int item);

// How the patient came under care (KEZD_OKA) and why the programme ended (VEGOKA).
QStringList WayItems();
QString WayCode(int item);
std::optional<int> WayItemOfCode(const QString& code);
QStringList EndReasonItems();
QString EndReasonCode(int item);

}  // namespace caregroups
