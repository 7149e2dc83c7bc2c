/*
 * Computes the age, the period and fee band, the next date and the opinion texts of a fitness
 * examination.
 */
#include "certificates/driving/drivingrules.h"

#include <cstdlib>

namespace drivingrules {

ExamKind KindFromHajo(bool hajo) { return hajo ? ExamKind::Boat : ExamKind::Licence; }

QString FeeColumn(FeeBand band) {
  switch (band) {
    case FeeBand::Under50: return QStringLiteral("kor50alatt");
    case FeeBand::From50To60: return QStringLiteral("kor50_60");
    case FeeBand::Over60: return QStringLiteral("kor60felett");
    case FeeBand::Over70: return QStringLiteral("kor70felett");
  }
  // Reached only for a value outside the enum; it falls back to the youngest band.
  return QStringLiteral("kor50alatt");
}

std::optional<int> AgeAt(const QDate& birthDate, const QDate& visitDay) {
  if (!birthDate.isValid() || !visitDay.isValid()) return std::nullopt;
  // llabs makes the order of the two dates irrelevant. 18262 days / 365.25 = 49.998 gives 49, and
  // 18263 days gives 50.
  return int(double(std::llabs(birthDate.daysTo(visitDay))) / 365.25);
}

Schedule ScheduleFor(int age, int group, ExamKind kind) {
  // Only a licence in group 2 gets the shorter periods; a boat examination ignores the group.
  const bool second = kind == ExamKind::Licence && group == 2;
  if (age >= 70) return {2, FeeBand::Over70};
  if (age >= 60) return {second ? 2 : 3, FeeBand::Over60};
  if (age >= 50) return {5, FeeBand::From50To60};
  // For example, a licence at age 45 in group 1 gives 10 years in the Under50 band, while a boat
  // examination at 45 gives 10 years in the From50To60 band. At 65, a group-2 licence gives 2
  // years in the Over60 band.
  return {second ? 5 : 10, age >= 40 && kind == ExamKind::Boat ? FeeBand::From50To60 : FeeBand::Under50};
}

QDate NextExamination(const QDate& visitDay, int years) {
  // QDate::addYears keeps month and day and takes the month's last day when the day is missing.
  return visitDay.addYears(years);
}

QString FeeText(const std::optional<int>& amount) {
  if (!amount) return {};
  return u' ' + QString::number(*amount) + u' ';
}

QString ResultText(int alkalmas) {
  switch (alkalmas) {
    case kUnfit: return QStringLiteral("NEM ALKALMAS");
    case kFit: return QStringLiteral("ALKALMAS");
    case kFitWithRestriction: return QStringLiteral("ALKALMAS KORLÁTOZÁSSAL:");
    default: return {};
  }
}

QString ConditionText(int alkalmas, const QString& restriction) {
  return alkalmas == kFitWithRestriction ? restriction : QString();
}

}  // namespace drivingrules
