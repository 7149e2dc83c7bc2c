#pragma once
// The child status examinations as plain rules: the fifteen kinds with their page layouts, the
// kinds still offered to a child, and the growth percentile of a measure.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace statusrules {

struct Kind {
  QString code;  // STKOD
  QString name;
};
// In age order (which is also code order).
const std::vector<Kind>& Kinds();
// The kind name of a code; empty for an unknown code.
QString StatusString(const QString& code);
// The code of a kind name; empty for an unknown name.
QString StatusKod(const QString& name);

// What a kind shows on the entry page and the list page. Any unknown code gets the layout of "4".
struct Layout {
  QString weightUnit;  // "g " or "kg"
  bool feeding = false;
  bool navel = false;
  bool motorAndSpeech = true;
  bool fiveYearSheet = false;  // only the 5-year kind offers the five-year sheet
  bool grams() const { return weightUnit.startsWith(u'g'); }
};
Layout LayoutOf(const QString& code);

// The kind names offered for a new examination, in age order: kinds already recorded are left
// out, and so are those the child has outgrown by `today`.
QStringList OfferedKinds(const QDate& birth, const QDate& today, const QStringList& recordedCodes);

// Growth tables.
enum class Measure { Weight, Height, Bmi };
// The row of a table an examination is looked up at: by month code (Korho) for infants, by age
// step (Korev) from 1.9 years.
struct AgeKey {
  bool byMonth = false;
  double key = 0;
  bool operator==(const AgeKey&) const = default;
};
AgeKey AgeKeyOf(const QDate& exam, const QDate& birth);

// One row of a growth table: P3, P10, P25, P50, P75, then P90 (weight, height) or P85 (BMI), P97.
struct Centiles {
  double p3 = 0, p10 = 0, p25 = 0, p50 = 0, p75 = 0, upper = 0, p97 = 0;
};
// The band text without the leading "P" ("<3", "50", ">97").
QString Band(Measure m, const Centiles& row, double value);

// The table name for a measure and sex (1 boys, 2 girls); empty for any other sex.
QString TableName(Measure m, int sex);

// "P" and the band, or empty when there is no value, no sex or no table row. Values above 500
// are grams and are taken in kilograms.
QString Percentil(Measure m, int sex, double value, const QDate& exam, const QDate& birth,
                  const std::function<std::optional<Centiles>(const QString& table, const AgeKey&)>& row);

// Body-mass index from kilograms and centimetres; 0 when either is not above 0.
double Bmi(double weightKg, double heightCm);

// The defaults of a new examination's findings.
struct Findings {
  QString koldok, bor, nyh, torok, sziv, tudo, has, maj, lep, nycs, csont, izom, hugy, ideg, fejl, mozgas, beszed,
      taplalas;
};
Findings DefaultFindings();

inline const char* const kChooseKind = "Válassza ki, melyik státuszt rögzíti!";
inline const char* const kNotANumber = "Ez nem számérték!";
inline const char* const kMasterCardDue = "Törzskarton kitöltés is időszerű.\rSzeretné most kitölteni?";
inline const char* const kConfirmDelete = "Valóban töröljük a kijelölt statusvizsgálatot?";

}  // namespace statusrules
