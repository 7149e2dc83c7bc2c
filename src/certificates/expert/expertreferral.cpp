/*
 * Defines, once, the ordered table of the referral's stored fields that the store, the form and
 * the printout all walk. Each entry ties a database column to its form control and a kind that
 * decides how the field is read, written and shown. Fields() builds the table lazily through
 * MakeFields, and DefaultChoice gives a radio group's starting item by column. ReadTypedDate and
 * MaskedText convert between a date control's masked text and a QDate, so a blank mask and a null
 * date stand for each other.
 */
#include "certificates/expert/expertreferral.h"

#include "core/routines/dates.h"

namespace expertreferral {
namespace {

using K = FieldKind;

// Both names are plain ASCII literals, so the Latin-1 conversion keeps them as written.
Field F(const char* column, const char* control, K kind) {
  return {QString::fromLatin1(column), QString::fromLatin1(control), kind};
}

// Rows first to last of a numbered column ("Ktol%1" and "edKtol%1").
void AddRows(std::vector<Field>& f, const char* column, const char* control, int rows, K kind) {
  // Row numbers run from 1 to rows inclusive and replace %1 in both patterns. For example, rows 3
  // with "Szov%1" appends Szov1, Szov2 and Szov3, paired with edSzov1 to edSzov3.
  for (int i = 1; i <= rows; ++i)
    f.push_back({QString::fromLatin1(column).arg(i), QString::fromLatin1(control).arg(i), kind});
}

std::vector<Field> MakeFields() {
  std::vector<Field> f = {
      F("ElozoNev", "edElozoneve", K::Text),   F("LeanyNev", "edLeanykori", K::Text),
      F("Anyja", "edAnyja", K::Text),          F("Szigszam", "edSzemelyi", K::Text),
      F("Szakkep", "edSzakkep", K::Text),      F("UMunkakore", "edUtsoMun", K::Text),
      F("THelye", "edTartoz", K::Text),        F("Gondnok", "edGondneve", K::Text),
      F("MiotaEllat", "edEllkor", K::Text),    F("Korelozmeny", "memMegbeteg", K::Memo),
      F("Alapbetegseg", "edAlapbeteg", K::Text), F("Bnokod", "edBNO", K::Text),
      F("AMikor", "edMikorDiagn", K::Text),    F("AMiota", "edMiota", K::Text),
      F("Ekezelte", "edElomas", K::Text),
  };
  // Each pattern pair is expanded fully before the next, so the table holds Szov1 to Szov3, then
  // Bnosz1 to Bnosz3, and so on: grouped by column, not by row.
  for (const auto& [column, control] : {std::pair{"Szov%1", "edSzov%1"}, {"Bnosz%1", "edBnosz%1"},
                                        {"Szideje%1", "edSzideje%1"}, {"Egy%1", "edEgy%1"},
                                        {"BnoE%1", "edBnoE%1"}, {"Eideje%1", "edEideje%1"}})
    AddRows(f, column, control, 3, K::Text);
  AddRows(f, "Ktol%1", "edKtol%1", 4, K::Date);
  AddRows(f, "Kig%1", "edKig%1", 4, K::Date);
  AddRows(f, "Kdg%1", "edKdg%1", 4, K::Text);
  AddRows(f, "Kbno%1", "edKbno%1", 4, K::Text);
  f.insert(f.end(), {
      F("RStatusz", "memRstatusz", K::Memo), F("Allapot", "memAllapot", K::Memo),
      F("Kezmod", "memKezmod", K::Memo),     F("Tovter", "memTovter", K::Memo),
      F("Orehab", "raOrehab", K::Choice),    F("Frehab", "raFrehab", K::Choice),
      F("Masrehab", "raMasrehab", K::Choice), F("Rahab", "memRahab", K::Memo),
      F("Osszefogl", "memOsszefogl", K::Memo), F("Nyil", "raNyil", K::Choice),
      F("VizsgHely", "raVizsghely", K::Choice),
  });
  AddRows(f, "Kerktol%1", "edkerktol%1", 4, K::Date);
  AddRows(f, "Kerkig%1", "edkerkig%1", 4, K::Date);
  AddRows(f, "KerkDg%1", "edkerkDg%1", 4, K::Text);
  AddRows(f, "KerkBno%1", "edkerkBno%1", 4, K::Text);
  f.insert(f.end(), {
      F("TpjLejar", "edTpjlejar", K::Date),   F("TpszNeve", "edTpszneve", K::Text),
      F("TpszCime", "edTpszcime", K::Text),   F("TpszTel", "edTpsztel", K::Text),
      F("Fov", "raFov", K::Choice),
      F("Latasi", "chkLatasi", K::Check),     F("Hallasi", "chkHallasi", K::Check),
      F("Ertelmi", "chkErtelmi", K::Check),   F("Mozgas", "chkMozg", K::Check),
      F("HalmAB", "chkHalmab", K::Check),     F("HalmACD", "chkHalmacd", K::Check),
      F("Bevasarlas", "chkBevasar", K::Check), F("Takaritas", "chkTakarit", K::Check),
      F("Fozes", "chkFozes", K::Check),       F("Kozlekedes", "chkKozlek", K::Check),
      F("Mosas", "chkMosas", K::Check),       F("Mindennapos", "chkMinden", K::Check),
      F("Etkezes", "chkEtkezes", K::Check),   F("Illemhely", "chkIllem", K::Check),
      F("Tisztalkodas", "chkTiszt", K::Check), F("Lakason", "chkLakas", K::Check),
      F("Oltozkodes", "chkOltoz", K::Check),
  });
  return f;
}

}  // namespace

const std::vector<Field>& Fields() {
  // The vector is built on the first call only, as a function-local static. Every caller then gets
  // the same vector in the same order for the rest of the run.
  static const std::vector<Field> fields = MakeFields();
  return fields;
}

// Any column other than VizsgHely and Fov gets item 1, and so does a column that is not a choice
// at all.
int DefaultChoice(const QString& column) {
  if (column == QStringLiteral("VizsgHely")) return 0;  // at home
  if (column == QStringLiteral("Fov")) return kNoChoice;
  return 1;  // "Nem"
}

TypedDate ReadTypedDate(const QString& maskedText) {
  TypedDate t;
  // Only digits count as typing. A mask of blanks and dots alone leaves the result empty, and
  // Valid() then holds without any date.
  for (QChar c : maskedText)
    if (c.isDigit()) t.empty = false;
  if (t.empty) return t;
  // Part of a date is no date: it is refused rather than stored as something else.
  QDate d;
  // When parsing fails, the date stays null while empty is false, so Valid() is false. This
  // happens, for example, for a field where only the year was typed.
  if (merkunit::TryParseDateHu(maskedText, d)) t.date = d;
  return t;
}

QString MaskedText(const QDate& date) {
  // An invalid or null date is shown as the blank mask, which holds no digit, so ReadTypedDate
  // reads it back as empty rather than as a bad date.
  return date.isValid() ? merkunit::FormatDateHu(date) : QStringLiteral("    .  .  ");
}

}  // namespace expertreferral
