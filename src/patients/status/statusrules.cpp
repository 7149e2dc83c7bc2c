/*
 * Implements the status-examination rules as pure functions over a fixed table of fifteen kinds:
 * codes and names map both ways, and LayoutOf picks what a kind shows. OfferedKinds filters that
 * table by what is already recorded and by the child's whole age. Percentil chains TableName and
 * AgeKeyOf into a caller-supplied row lookup, then hands the row to Band, which places the value
 * among its centiles.
 */
#include "patients/status/statusrules.h"

#include <cmath>

namespace statusrules {

const std::vector<Kind>& Kinds() {
  // Built once on first use and returned by reference; its order decides the order of the names
  // OfferedKinds returns.
  static const std::vector<Kind> kinds = {
      {"1", QStringLiteral("1 hónapos status")}, {"2", QStringLiteral("3 hónapos status")},
      {"3", QStringLiteral("6 hónapos status")}, {"4", QStringLiteral("1 éves status")},
      {"5", QStringLiteral("2 éves status")},    {"6", QStringLiteral("3 éves status")},
      {"7", QStringLiteral("4 éves status")},    {"8", QStringLiteral("5 éves status")},
      {"9", QStringLiteral("6 éves status")},    {"A", QStringLiteral("8 éves status")},
      {"B", QStringLiteral("10 éves status")},   {"C", QStringLiteral("12 éves status")},
      {"D", QStringLiteral("14 éves status")},   {"E", QStringLiteral("16 éves status")},
      {"F", QStringLiteral("18 éves status")}};
  return kinds;
}

// Linear scan with the first match winning; an unknown code falls through to an empty string.
QString StatusString(const QString& code) {
  for (const Kind& k : Kinds())
    if (k.code == code) return k.name;
  return {};
}

QString StatusKod(const QString& name) {
  for (const Kind& k : Kinds())
    if (k.name == name) return k.code;
  return {};
}

// Only "1", "2" and "3" take the infant branch, so any other text, including an empty code, gets
// kilograms, motor and speech rows, and no navel row.
Layout LayoutOf(const QString& code) {
  Layout l;
  if (code == u"1" || code == u"2" || code == u"3") {
    l.weightUnit = QStringLiteral("g ");
    l.feeding = true;
    l.navel = code == u"1";
    l.motorAndSpeech = false;
  } else {
    l.weightUnit = QStringLiteral("kg");
    l.fiveYearSheet = code == u"8";
  }
  return l;
}

namespace {

// Counts birthdays actually reached, so a birthday one day ahead gives one year less than the
// difference of the years.
int WholeYears(const QDate& birth, const QDate& today) {
  int years = today.year() - birth.year();
  if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day())) --years;
  return years;
}

}  // namespace

QStringList OfferedKinds(const QDate& birth, const QDate& today, const QStringList& recordedCodes) {
  // Recorded codes are seeded first, so they are dropped at any age.
  QStringList removed = recordedCodes;
  // The infant kinds are outgrown by months; they stay outgrown at any later age, so a child
  // past its first birthday is never offered a one-month examination.
  if (today > birth.addMonths(3)) removed << QStringLiteral("1");
  if (today > birth.addMonths(5)) removed << QStringLiteral("2");
  if (today > birth.addMonths(9)) removed << QStringLiteral("3");
  // Past the age of a kind by more than its step, the kind is no longer offered.
  static const std::pair<int, const char*> byYears[] = {{1, "4"},  {2, "5"},  {3, "6"},  {4, "7"},
                                                        {5, "8"},  {6, "9"},  {8, "A"},  {10, "B"},
                                                        {12, "C"}, {14, "D"}, {16, "E"}, {18, "F"}};
  // A kind stays offered while the whole years are at most its age: at 7, "9" (age 6) is dropped
  // and "A" (age 8) is still offered.
  const int years = WholeYears(birth, today);
  for (const auto& [age, code] : byYears)
    if (years > age) removed << QString::fromLatin1(code);
  QStringList offered;
  for (const Kind& k : Kinds())
    if (!removed.contains(k.code)) offered << k.name;
  return offered;
}

AgeKey AgeKeyOf(const QDate& exam, const QDate& birth) {
  // Under 1.9 years, the first row whose cutoff (m months plus d days after birth) the exam
  // precedes gives month code m; an exam at 2 months 20 days passes the 2-month cutoff and gets
  // code 3.
  const double age = birth.daysTo(exam) / 365.25;
  if (age < 1.9) {
    static const std::tuple<int, int, int> months[] = {{1, 15, 1},  {2, 15, 2},  {3, 15, 3},   {4, 15, 4},
                                                       {5, 15, 5},  {6, 40, 6},  {8, 40, 8},   {10, 40, 10},
                                                       {12, 50, 12}, {15, 50, 15}, {18, 50, 18}, {21, 50, 21}};
    for (const auto& [m, d, code] : months)
      if (exam < birth.addMonths(m).addDays(d)) return {true, double(code)};
    // Past the last infant row but not yet 1.9 years: the two-year row is the nearest.
  }
  double key;
  // Up to 10 years, rounded to the nearest year (7.6 gives 8); above that, half-year steps: 12.2
  // gives 12, 12.3 gives 12.5 and 12.8 gives 13.
  if (age <= 10) {
    key = std::floor(age + 0.5);
  } else {
    const double whole = std::floor(age);
    const double fraction = age - whole;
    key = fraction <= 0.25 ? whole : fraction >= 0.75 ? whole + 1 : whole + 0.5;
  }
  // Clamped to 2..18, which also covers the under-1.9 fall-through.
  if (key > 18) key = 18;
  if (key < 2) key = 2;
  return {false, key};
}

QString Band(Measure m, const Centiles& r, double v) {
  // Within a band the nearer of its two bounds by the band's mid-point.
  auto pick = [v](double low, double high, const char* upper, const char* lower) {
    return QString::fromLatin1(v >= (low + high) / 2 ? upper : lower);
  };
  QString result;
  // With p50 10 and p75 12, a value of 11.2 lies in (p50, p75] at or above the mid-point 11,
  // giving "75".
  if (v <= r.p3)
    result = QStringLiteral("<3");
  else if (v <= r.p10)
    result = pick(r.p3, r.p10, "10", "3");
  else if (v <= r.p25)
    result = pick(r.p10, r.p25, "25", "10");
  else if (v <= r.p50)
    result = pick(r.p25, r.p50, "50", "25");
  else if (v <= r.p75)
    result = pick(r.p50, r.p75, "75", "50");
  else if (v <= r.upper)
    result = m == Measure::Bmi ? pick(r.p75, r.upper, "85", "75") : pick(r.p75, r.upper, "90", "75");
  else if (v <= r.p97)
    result = m == Measure::Bmi ? pick(r.upper, r.p97, "97", "85") : pick(r.upper, r.p97, "97", "90");
  // Catches values above p97 that the chain skips, and a value equal to p97 becomes ">97" instead
  // of "97".
  if (v >= r.p97) result = QStringLiteral(">97");
  return result;
}

QString TableName(Measure m, int sex) {
  if (sex != 1 && sex != 2) return {};
  const char* stem = m == Measure::Weight ? "suly" : m == Measure::Height ? "magas" : "bmi";
  // Weight for sex 2 gives "sulyl".
  return QString::fromLatin1(stem) + (sex == 1 ? u'f' : u'l');
}

QString Percentil(Measure m, int sex, double value, const QDate& exam, const QDate& birth,
                  const std::function<std::optional<Centiles>(const QString&, const AgeKey&)>& row) {
  // A weight of 4200 is read as grams and becomes 4.2.
  if (value > 500) value /= 1000;
  const QString table = TableName(m, sex);
  if (value == 0 || table.isEmpty() || !exam.isValid() || !birth.isValid()) return {};
  const std::optional<Centiles> r = row(table, AgeKeyOf(exam, birth));
  if (!r) return {};
  return QStringLiteral("P") + Band(m, *r, value);
}

double Bmi(double weightKg, double heightCm) {
  if (weightKg <= 0 || heightCm <= 0) return 0;
  const double metres = heightCm / 100;
  // 20 kg at 110 cm gives 20 / 1.21, about 16.5.
  return weightKg / (metres * metres);
}

Findings DefaultFindings() {
  // fejl, beszed and taplalas stay empty.
  Findings f;
  f.koldok = QStringLiteral("rendben");
  f.bor = QStringLiteral("kp. vértelt");
  f.nyh = QStringLiteral("kp. vérbő");
  f.torok = QStringLiteral("kp. vérbő");
  f.sziv = QStringLiteral("ritm. tiszta szívhangok");
  f.tudo = QStringLiteral("puha-sejtes alaplégzés");
  f.has = QStringLiteral("puha betap.");
  f.maj = QStringLiteral("nem tap.");
  f.lep = QStringLiteral("nem tap.");
  f.nycs = QStringLiteral("kóros nycs. nem tap.");
  f.csont = QStringLiteral("alakilag ép");
  f.izom = QStringLiteral("normotoniás");
  f.hugy = QStringLiteral("alakilag ép");
  f.ideg = QStringLiteral("norm.");
  f.mozgas = QStringLiteral("korának megfelelő");
  return f;
}

}  // namespace statusrules
