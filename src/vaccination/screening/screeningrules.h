#pragma once
// The rules of an adult screening: which examinations are due from the age, the risk factors of
// the adult anamnesis and the years since the last screening; the once-a-year limit; the body
// mass index as typed and as stored; the codes a row keeps.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace screeningrules {

// The risk flags of the adult anamnesis (all false without a row).
struct Risks {
  bool cardiovascular = false;
  bool diabetes = false;
  bool kidney = false;
};

// The age the proposals go by: the days since birth over 365, rounded halves to even.
int RuleAge(const QDate& birth, const QDate& today);

// Years since the last screening (days over 365.25); with none, far more than any rule asks.
double YearsSince(const QDate& previous, const QDate& today);
inline constexpr double kNoPrevious = 1000.0;

// The earlier screenings are shown first while the last one is this recent.
bool OpensOnEarlier(double years);

// A new screening is refused within 366 days of the previous one.
bool TooSoon(const QDate& previous, const QDate& today);
inline const char* const kTooSoonCaption = "Nem szükséges szűrni";
inline const char* const kTooSoonText = "Nem kell szűrést rögzíteni, mert\r az előző szűrés 1 éven belül történt";

// Whether the examination of the code is proposed.
bool Proposed(const QString& code, int age, double years, const Risks& risks);

// The adult baseline status is proposed at 21 and 22.
bool BaselineProposed(int age);

inline const char* const kNegativeStatus = "Neg. status.";

// The diagnosis a row stores: the code upper case, "U9990" when blank.
QString StoredBno(const QString& typed);

// A measurement typed: its whole number, or none.
std::optional<int> WholeNumber(const QString& typed);

// The BMI shown while typing: one decimal with the workstation's decimal separator; two blanks
// when either value is not above 0; empty when either is not a whole number.
QString LiveBmi(const QString& weight, const QString& height);
// The BMI of a stored row: a whole number; two blanks when weight or height is below 1.
QString StoredBmi(double weight, double height);

// The three-character codes a row's SZURKODOK holds, in order.
QStringList CodesOf(const QString& szurkodok);

}  // namespace screeningrules
