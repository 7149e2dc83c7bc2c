/*
 * Lookups for the SCORE chart. Sex, smoking, age and systolic pressure select a table row, total
 * cholesterol selects a column among num1 to num5, and ReadRisk reads that cell from the score
 * table. The percentage then maps to a colour pair and a category. The field checks and parsers
 * take the text exactly as the dialog's edits hold it.
 */
#include "patients/score/scorechart.h"

#include <QSqlQuery>
#include <cmath>

#include "platform/sql/sql.h"

namespace scorechart {

int RowNumber(int sex, bool smoker, int age, int systolic) {
  const int ageBand = age < 50 ? 16 : age < 55 ? 12 : age < 60 ? 8 : age < 65 ? 4 : 0;
  const int pressureBand = systolic < 140 ? 3 : systolic < 160 ? 2 : systolic < 180 ? 1 : 0;
  // For example, a male smoker of 57 with 150 mmHg gives 1 + 40 + 20 + 8 + 2 = 71, and a
  // non-smoking woman of 70 with 190 mmHg gives row 1.
  return 1 + (sex == 1 ? 40 : 0) + (smoker ? 20 : 0) + ageBand + pressureBand;
}

int Column(double cholesterol) {
  if (cholesterol >= 8) return 5;
  if (cholesterol >= 7) return 4;
  if (cholesterol >= 6) return 3;
  if (cholesterol >= 5) return 2;
  return 1;
}

std::optional<int> ReadRisk(const QSqlDatabase& torzs, int row, int column) {
  QSqlQuery q = platform::sql::Exec(torzs, QStringLiteral("SELECT num1,num2,num3,num4,num5 FROM score WHERE sorszam=?"),
                                    {row});
  // A column outside 1 to 5, a missing row or a NULL cell each give no value, so a gap in the
  // table never reads as zero risk.
  if (column < 1 || column > 5 || !q.next() || q.value(column - 1).isNull()) return std::nullopt;
  return q.value(column - 1).toInt();
}

Look Colour(int v) {
  const QColor black(Qt::black), white(Qt::white);
  if (v <= 0) return {QColor(19, 156, 118), white};
  if (v == 1) return {QColor(144, 197, 182), black};
  if (v == 2) return {QColor(255, 234, 18), black};
  if (v <= 4) return {QColor(243, 194, 127), black};
  if (v <= 9) return {QColor(250, 130, 21), black};
  if (v <= 14) return {QColor(253, 3, 18), black};
  return {QColor(163, 1, 6), white};
}

QString Category(int v) {
  if (v < 4) return QStringLiteral("alacsony");
  if (v <= 5) return QStringLiteral("közepes");
  return QStringLiteral("nagy");
}

QString PercentText(int v) { return QStringLiteral(" %1% ").arg(v); }

bool PressureValid(const QString& text) {
  if (text.isEmpty()) return true;
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok && v >= 1 && v <= 300;
}

bool CholesterolValid(const QString& text, const QLocale& locale) {
  if (text.isEmpty()) return true;
  bool ok = false;
  // The regional format decides the decimal separator; with a comma-decimal locale, "6,4" reads as
  // 6.4.
  locale.toDouble(text.trimmed(), &ok);
  return ok;
}

double Cholesterol(const QString& text, const QLocale& locale) { return locale.toDouble(text.trimmed()); }

int AgeInYears(const QDate& birth, const QDate& today) {
  if (!birth.isValid() || !today.isValid()) return 0;
  // The age is rounded, not truncated: 53 years and 7 months is about 53.6 and gives 54, so an age
  // band can change up to half a year before the birthday.
  return int(std::lround(double(birth.daysTo(today)) / 365.25));
}

}  // namespace scorechart
