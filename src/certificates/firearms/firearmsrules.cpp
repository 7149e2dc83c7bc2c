/*
 * Ages, validity dates and storing checks for firearms examinations, as plain functions of dates
 * and choices. The entry form calls OpeningValidity when it opens and ChangedValidity when the
 * examination date changes. Before storing it calls Check, and RefusalText for the warning.
 */
#include "certificates/firearms/firearmsrules.h"

#include <cstdlib>

namespace firearmsrules {

ExamType TypeFromIndex(int index) { return index == 1 ? ExamType::Periodic : ExamType::Preliminary; }

std::optional<int> WholeYears(const QDate& birthDate, const QDate& day) {
  if (!birthDate.isValid() || !day.isValid()) return std::nullopt;
  // llabs keeps the age positive even if the day lies before the birth date. Example: 14610 days
  // gives 14610 / 365.25 = 40.0, so 40.
  return int(double(std::llabs(birthDate.daysTo(day))) / 365.25);
}

std::optional<int> DayCountYears(const QDate& birthDate, const QDate& day) {
  if (!birthDate.isValid() || !day.isValid()) return std::nullopt;
  // This differs from WholeYears near a birthday. For 21914 days it gives 60 (21914 / 365 ≈
  // 60.04), while WholeYears gives 59 (≈ 59.997).
  return int(std::llabs(birthDate.daysTo(day)) / 365);
}

int OpeningValidityYears(int age) {
  // The thresholds are tested from the top, so the first match wins. Age 65 fails 70, matches 60
  // and gives 3.
  if (age >= 70) return 2;
  if (age >= 60) return 3;
  if (age >= 40) return 5;
  return 10;
}

int ChangedValidityYears(int dayCountAge) { return dayCountAge < 60 ? 5 : 1; }

// Example: 29 Feb 2024 moved by one year becomes 28 Feb 2025.
QDate AddYears(const QDate& day, int years) {
  // QDate::addMonths keeps the day and takes the month's last day when the day is missing.
  return day.addMonths(12 * years);
}

QDate OpeningValidity(const QDate& birthDate, const QDate& examDate) {
  // value_or(0) makes an invalid birth date count as age 0, which proposes 10 years.
  return AddYears(examDate, OpeningValidityYears(WholeYears(birthDate, examDate).value_or(0)));
}

QDate ChangedValidity(const QDate& birthDate, const QDate& examDate) {
  return AddYears(examDate, ChangedValidityYears(DayCountYears(birthDate, examDate).value_or(0)));
}

Refusal Check(Qualification q, const QDate& examDate, const QDate& validUntil) {
  if (q == Qualification::None) return Refusal::NoQualification;
  // An unfit examination skips the date test. A validity equal to the examination date passes.
  if (q == Qualification::Fit && validUntil < examDate) return Refusal::ValidityBeforeExamination;
  return Refusal::None;
}

QString RefusalText(Refusal r) {
  switch (r) {
    case Refusal::NoQualification: return QStringLiteral("Nincs megjelölve az alkalmasság!");
    case Refusal::ValidityBeforeExamination:
      return QStringLiteral("Az alkalmasság érvényességének dátuma nem lehet kisebb a vizsgálat dátumánál!");
    case Refusal::None: break;
  }
  // Refusal::None gives an empty text.
  return {};
}

QString QualificationHeading(ExamType type) {
  return type == ExamType::Preliminary
             ? QStringLiteral("Az elvégzett előzetes orvosi és pszichológiai alkalmassági vizsgálat alapján lőfegyver "
                              "tartására:")
             : QStringLiteral("Az elvégzett időszakos/soron kívüli orvosi és pszichológiai alkalmassági vizsgálat "
                              "alapján lőfegyver tartására:");
}

}  // namespace firearmsrules
