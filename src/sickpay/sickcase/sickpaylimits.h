#pragma once
// The two limits the sick-pay case dialog tells the doctor (information only, nothing refuses a
// case that exceeds them): the days the insurer's table allows for a diagnosis, and the days of
// child-care sick pay a child has left until its next birthday.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace sickpaylimits {

// ---- The insurer's table (Torzsek.TPLimit) --------------------------------------------------

struct LimitRow {
  QString bno;  // a code or a prefix of one, 3 to 5 characters
  int limit = 0;
  QString kep;  // the table picture's name without its leading "T"
};

// The row of the code's shortest prefix of 5, 4 or 3 characters that has one (exact letter case);
// none when no prefix has a row.
std::optional<LimitRow> LimitOf(const std::vector<LimitRow>& rows, const QString& code);
// "Limit: " and the days; empty without a row.
QString LimitText(const std::optional<LimitRow>& row);
// The name the picture of the row is kept under: "T" and KEP.
QString PictureName(const LimitRow& row);

// ---- Child-care allowance --------------------------------------------------------------------

inline constexpr int kAllowanceUnder3 = 84;   // ages 1 and 2
inline constexpr int kAllowanceUnder6 = 42;   // ages 3 to 5
inline constexpr int kAllowanceUnder12 = 14;  // ages 6 to 11

// The birthdays around today (a 29 February birthday is on 28 February in other years, and on
// the day itself in leap years) and the age reached at the last one. The birth date is known.
struct Birthdays {
  QDate last;
  QDate next;
  int age = 0;
};
Birthdays AroundToday(const QDate& birth, const QDate& today);

// A case of the patient: its admission and closing date (invalid while open).
struct CaseSpan {
  QDate start;
  QDate end;
};
// Days of the cases that count against this year of age: a case that started since the last
// birthday counts in full up to its closing (today while open), one that started before it and
// ended after it counts from the birthday. The caller leaves deleted cases out.
int DaysUsed(const std::vector<CaseSpan>& cases, const Birthdays& birthdays, const QDate& today);

// The days left as the status bar shows them: until the first birthday all days to it; at 1 and 2
// the allowance less what was used, at most the days to the birthday; at 3 to 11 the same, then
// the single parent's double allowance. An allowance used up shows 0; an age with none (12 and
// over) gives the empty text.
QString AllowanceText(int age, int used, int daysToNext);
// The whole status-bar text; empty when the birth date is unknown or the age has no allowance,
// so the bar never offers "0 nap" or a made-up birthday.
QString StatusText(const QDate& birth, const QDate& today, const std::vector<CaseSpan>& cases);

}  // namespace sickpaylimits
