#pragma once
// The SCORE chart: where a patient's ten-year risk of a fatal cardiovascular event stands in the
// chart table (Torzsek.score), how the percentage is coloured and which category it is.
#include <QColor>
#include <QDate>
#include <QLocale>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace scorechart {

// Row 1 to 80: 1 + 40 for men (sex 1) + 20 for smokers + the age band (16 below 50, 12 for 50
// to 54, 8 for 55 to 59, 4 for 60 to 64, 0 from 65) + the pressure band (3 below 140, 2 for 140
// to 159, 1 for 160 to 179, 0 from 180 mmHg).
int RowNumber(int sex, bool smoker, int age, int systolic);
// Column 1 to 5 (num1 .. num5): total cholesterol below 5, from 5, 6, 7 and 8 mmol/l.
int Column(double cholesterol);
// The chart's value in whole percent; none when the table has no such row.
std::optional<int> ReadRisk(const QSqlDatabase& torzs, int row, int column);

struct Look {
  QColor background;
  QColor text;
};
// The percentage's colours by its value.
Look Colour(int percent);
// "alacsony" below 4, "közepes" for 4 and 5, "nagy" from 6.
QString Category(int percent);
// The percentage as the result line shows it: " 4% ".
QString PercentText(int percent);

// Field checks: an empty text passes (the calculation asks for it); a pressure must be a whole
// number from 1 to 300, a cholesterol a decimal number in the given regional format.
bool PressureValid(const QString& text);
bool CholesterolValid(const QString& text, const QLocale& locale = QLocale::system());
double Cholesterol(const QString& text, const QLocale& locale = QLocale::system());

// Age in whole years: the days since birth over 365.25, rounded.
int AgeInYears(const QDate& birth, const QDate& today);

}  // namespace scorechart
