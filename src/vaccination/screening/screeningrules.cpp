/*
 * Pure rules for the screening forms, with no database access. The functions give the age from the
 * birth date, the years since a previous screening, whether each examination code is proposed for
 * an age, interval and set of risks, and the forms' BMI and code texts. Callers feed RuleAge and
 * YearsSince results into Proposed.
 */
#include "vaccination/screening/screeningrules.h"

#include <QLocale>
#include <cmath>

#include "core/routines/numbers.h"
#include "core/bno/nodiagnosis.h"

namespace screeningrules {

int RuleAge(const QDate& birth, const QDate& today) {
  if (!birth.isValid()) return 0;
  // Days over 365, rounded half to even: 7665 days give exactly 21.
  return static_cast<int>(merkunit::RoundHalfEven(static_cast<double>(birth.daysTo(today)) / 365.0));
}

double YearsSince(const QDate& previous, const QDate& today) {
  if (!previous.isValid()) return kNoPrevious;
  // The absolute value makes a previous date in the future count as time elapsed.
  return std::abs(static_cast<double>(previous.daysTo(today))) / 365.25;
}

bool OpensOnEarlier(double years) { return years < 0.6; }

bool TooSoon(const QDate& previous, const QDate& today) {
  // A previous date in the future gives a negative day count, so it is also too soon.
  return previous.isValid() && previous.daysTo(today) < 366;
}

bool Proposed(const QString& code, int age, double years, const Risks& risks) {
  // Age bands 21 to 39, 40 to 64, and 65 and over. Any age under 21 falls in none of them.
  const bool a = age >= 21 && age <= 39;
  const bool b = age >= 40 && age <= 64;
  const bool c = age >= 65;
  const bool cv = risks.cardiovascular;
  // The basic examinations: every five years, every two with a cardiovascular risk.
  const bool basic = age == 21 || (a && !cv && years >= 5) || (a && cv && years >= 2) || (b && !cv && years >= 5) ||
                     (b && cv && years >= 2);
  const bool withElderly = basic || (c && years >= 2);
  if (code == QLatin1String("211")) return basic;
  if (code == QLatin1String("212") || code == QLatin1String("213")) return withElderly;
  if (code == QLatin1String("215")) return risks.diabetes && withElderly;
  if (code == QLatin1String("217")) return cv && (b || c) && years >= 2;
  if (code == QLatin1String("220")) return risks.kidney && years >= 2;
  if (code == QLatin1String("230") || code == QLatin1String("240")) return age == 21;
  if (code == QLatin1String("250")) return c && years >= 1;
  if (code == QLatin1String("260")) return age == 21 || (age >= 22 && years >= 2);
  // A code not listed above is never proposed.
  return false;
}

// True only for ages 21 and 22.
bool BaselineProposed(int age) { return age == 21 || age == 22; }

QString StoredBno(const QString& typed) {
  const QString code = typed.trimmed().toUpper();
  // An empty entry is stored as the no-diagnosis code rather than as blank.
  return code.isEmpty() ? bnocodes::kNoDiagnosis : code;
}

std::optional<int> WholeNumber(const QString& typed) {
  bool ok = false;
  const int value = typed.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

QString LiveBmi(const QString& weight, const QString& height) {
  const auto w = WholeNumber(weight);
  const auto h = WholeNumber(height);
  if (!w || !h) return {};
  // Two blanks show that the values were numbers but not positive, while an empty string means an
  // entry is not a number.
  if (*w <= 0 || *h <= 0) return QStringLiteral("  ");
  // With 70 kg and 175 cm: 70 / 1.75² = 22.857, times ten 228.57, rounded to 229, shown as "22.9"
  // with the system's decimal point.
  const double bmi = *w / std::pow(*h / 100.0, 2);
  const double tenths = static_cast<double>(merkunit::RoundHalfEven(bmi * 10.0));
  QString text = QString::number(tenths / 10.0, 'f', 1);
  text.replace(u'.', QLocale::system().decimalPoint());
  return text;
}

QString StoredBmi(double weight, double height) {
  if (weight < 1 || height < 1) return QStringLiteral("  ");
  // The stored value is rounded half to even to a whole number, and it is two blanks when either
  // measure is under 1.
  return QString::number(merkunit::RoundHalfEven(weight / std::pow(height / 100.0, 2)));
}

QStringList CodesOf(const QString& szurkodok) {
  const QString codes = szurkodok.trimmed();
  QStringList list;
  // Three-character chunks, dropping any shorter tail: "2112122" gives "211" and "212".
  for (int i = 0; i + 3 <= codes.size(); i += 3) list << codes.mid(i, 3);
  return list;
}

}  // namespace screeningrules
