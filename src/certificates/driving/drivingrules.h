#pragma once
// The rules of a driving-licence or small-boat fitness examination: the patient's age at the
// visit, the years until the next examination and the fee band by age and health group, the
// next examination's date, and the texts the opinion prints for the result.
#include <QDate>
#include <QString>
#include <optional>

namespace drivingrules {

enum class ExamKind { Licence, Boat };
// jogsi.hajo: true for a small-boat examination.
ExamKind KindFromHajo(bool hajo);
inline bool IsBoat(ExamKind kind) { return kind == ExamKind::Boat; }

// jogsi.ALKALMAS, the index of the form's result choice.
inline constexpr int kUnfit = 0;
inline constexpr int kFit = 1;
inline constexpr int kFitWithRestriction = 2;

// The columns of Torzsek.jogsiar, one per age band.
enum class FeeBand { Under50, From50To60, Over60, Over70 };
QString FeeColumn(FeeBand band);

// Whole years between the birth date and the visit day: the day difference over 365.25,
// truncated. Nothing when the birth date is unknown.
std::optional<int> AgeAt(const QDate& birthDate, const QDate& visitDay);

struct Schedule {
  int years = 0;  // until the next examination
  FeeBand fee = FeeBand::Under50;
};
// The period and fee band for the age and health group (1 or 2). A small-boat examination has
// no group and takes the group-1 periods; its fee rises at 40, a licence's at 50.
Schedule ScheduleFor(int age, int group, ExamKind kind);

// The visit day moved by whole years, keeping month and day; 29 February of a common year
// becomes 28 February.
QDate NextExamination(const QDate& visitDay, int years);

// The fee as the form shows it: a blank, the whole amount, a blank; empty when none is known.
QString FeeText(const std::optional<int>& amount);

// The result as the opinion prints it ("NEM ALKALMAS", "ALKALMAS", "ALKALMAS KORLÁTOZÁSSAL:").
QString ResultText(int alkalmas);

// What FELTETEL stores: the chosen restriction only with a restricted fitness.
QString ConditionText(int alkalmas, const QString& restriction);

}  // namespace drivingrules
