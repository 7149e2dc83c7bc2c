#pragma once
// The rules of a firearms-licence fitness examination: the validity proposed from the patient's
// age when the examination opens and when its date changes, the checks before storing, and the
// heading the qualification panel shows for the examination type.
#include <QDate>
#include <QString>
#include <optional>

namespace firearmsrules {

// lofegyver.VizsgTip, the index of the form's type choice.
enum class ExamType { Preliminary = 0, Periodic = 1 };
ExamType TypeFromIndex(int index);

// The group every examination recorded here belongs to, and the degree a new one gets.
inline constexpr int kGroup = 2;
inline constexpr int kFirstDegree = 1;

// The qualification chosen: the index of the form's choice, none at first.
enum class Qualification { None = -1, Fit = 0, Unfit = 1 };

// Whole years between the two days: the absolute day difference over 365.25, truncated.
std::optional<int> WholeYears(const QDate& birthDate, const QDate& day);
// Years of 365 days between the two days, truncated.
std::optional<int> DayCountYears(const QDate& birthDate, const QDate& day);

// The years a new examination is valid for by the age in whole years: 10 under 40, 5 to 59,
// 3 to 69, 2 from 70 on.
int OpeningValidityYears(int age);
// The years once the examination date was changed, by the age in day-count years: 5 under 60,
// 1 from 60 on.
int ChangedValidityYears(int dayCountAge);

// The day moved by 12 x years calendar months; a day the target month lacks becomes its last.
QDate AddYears(const QDate& day, int years);
// The validity a new examination opens with, and the one after its date was changed. An unknown
// birth date counts as age 0.
QDate OpeningValidity(const QDate& birthDate, const QDate& examDate);
QDate ChangedValidity(const QDate& birthDate, const QDate& examDate);

// What keeps an examination from being stored, in the order it is checked.
enum class Refusal { None, NoQualification, ValidityBeforeExamination };
Refusal Check(Qualification q, const QDate& examDate, const QDate& validUntil);
// The message of a refusal (caption "Figyelem!").
QString RefusalText(Refusal r);

// The heading above the qualification for the examination type.
QString QualificationHeading(ExamType type);

}  // namespace firearmsrules
