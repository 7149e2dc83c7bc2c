/*
 * Holds drug selection's presentation rules as pure functions of Mode, rows and plain values.
 * These cover tab captions and visibility, column sets per tab, the window caption, OK label and
 * width, which tab's search takes a key press, and how a drug cell is coloured. The window passes
 * its mode flags, rows and entitlement in and applies what comes back; nothing here touches
 * widgets. In DrugCellStyle the rules run in a fixed order, and a later rule overrides the colours
 * of an earlier one.
 */
#include "medication/selection/drugselectrules.h"

#include "medication/selection/druglists.h"

namespace drugselect {

using platform::ui::CellStyle;
using platform::ui::GridColumn;

QString PageCaption(int page) {
  static const char* const kCaptions[kPageCount] = {" Gyógyszer ",    " Tápszer ",           " Magisztrális ", " Alapanyag ",
                                                    "Gy.segédeszköz", "Állandó gyógyszerek", "Gyógyfürdő"};
  // A page outside the tab range gets an empty caption.
  return page >= 0 && page < kPageCount ? QString::fromUtf8(kCaptions[page]) : QString();
}

QVector<GridColumn> DrugGridColumns() {
  return {{QStringLiteral("gyfullnev"), QStringLiteral("Gyógyszer"), 300},
          {QStringLiteral("RENDELHET"), QStringLiteral("Ren"), 36},
          {QStringLiteral("TKTORLES"), QStringLiteral("TT"), 30},
          {QStringLiteral("KGY"), QStringLiteral("Kgy"), 36},
          {QStringLiteral("Eu100"), QStringLiteral("Eü100"), 50},
          {QStringLiteral("Emelt"), QStringLiteral("Emelt"), 50},
          {QStringLiteral("OEP_FAB"), QStringLiteral("Teljes ár"), 76},
          {QStringLiteral("OEP_INB"), QStringLiteral("TBtám."), 70},
          {QStringLiteral("norm_terdi"), QStringLiteral("Tér. díj"), 70},
          {QStringLiteral("NTK"), QStringLiteral("NTK"), 60},
          {QStringLiteral("OEP_ATC"), QStringLiteral("ATC"), 66},
          {QStringLiteral("NORM_MIHASTAT"), QStringLiteral("Eltérés"), 60},
          {QStringLiteral("MIHACEL"), QStringLiteral("Célérték"), 70}};
}

QVector<GridColumn> FormulaGridColumns(const QString& firstTitle) {
  // The first nine drug columns, up to "Tér. díj", are kept; NTK, ATC, deviation and target are
  // dropped, and only the first title changes.
  QVector<GridColumn> c = DrugGridColumns().mid(0, 9);
  c[0].title = firstTitle;
  return c;
}

QVector<GridColumn> MedicalAidGridColumns() {
  return {{QStringLiteral("OEP_NEV"), QStringLiteral("Segédeszköz"), 360},
          {QStringLiteral("KGY"), QStringLiteral("Kgy"), 36},
          {QStringLiteral("Eu100"), QStringLiteral("Eü100"), 50},
          {QStringLiteral("Emelt"), QStringLiteral("Emelt"), 50},
          {QStringLiteral("OEP_FAB"), QStringLiteral("Teljes ár"), 76},
          {QStringLiteral("norm_terdi"), QStringLiteral("Tér. díj"), 70},
          {QStringLiteral("OEP_ISO"), QStringLiteral("ISO kód"), 110}};
}

QVector<GridColumn> MagistralGridColumns() {
  return {{QStringLiteral("MAGINEVE"), QStringLiteral("Magisztrális recept neve"), 500}};
}

QVector<GridColumn> BathGridColumns() {
  GridColumn quantity{QStringLiteral("Mennyiseg"), QStringLiteral("DB"), 50};
  quantity.editable = true;
  return {quantity, {QStringLiteral("Gyogyfurdo"), QStringLiteral("Ellátás"), 400}};
}

QVector<GridColumn> PermanentGridColumns() {
  GridColumn print{QStringLiteral("PRINTELNI"), QStringLiteral("Print"), 40};
  print.check = true;
  GridColumn quantity{QStringLiteral("PRINTMENNY"), QStringLiteral("Menny."), 45};
  quantity.editable = true;
  GridColumn months{QStringLiteral("PRINTHAVI"), QStringLiteral("Hónap"), 45};
  months.editable = true;
  // Names and signaturas run longer than a one-line row: cut, whole in the tooltip.
  GridColumn name{QStringLiteral("GYNEV"), QStringLiteral("Gyógyszer"), 250};
  name.elide = true;
  GridColumn signa{QStringLiteral("ujsignat"), QStringLiteral("Signatura"), 160};
  signa.elide = true;
  return {print,
          quantity,
          months,
          name,
          {QStringLiteral("JOGCIM"), QStringLiteral("Jogcím"), 50},
          signa,
          {QStringLiteral("JAVDAT"), QStringLiteral("Javaslat lejár"), 85},
          {QStringLiteral("legutobb"), QStringLiteral("Utoljára"), 75},
          {QStringLiteral("ellatva"), QStringLiteral("Ellátva"), 75}};
}

// The blank-prescription rule runs last and overrides the others. Example: a pick for public
// healthcare shows only the drug, formula and raw-material tabs.
QVector<bool> TabVisibility(const Mode& mode) {
  QVector<bool> v(kPageCount, true);
  if (mode.PickMode()) {
    v[pgPermanent] = false;
    v[pgBaths] = false;
    if (mode.pick == DrugPick::Kgy) {
      v[pgMagistral] = false;
      v[pgMedicalAids] = false;
    }
  } else {
    v[pgMagistral] = mode.magistralEnabled;
    v[pgMedicalAids] = mode.medicalAidsEnabled;
    v[pgBaths] = mode.bathEnabled;
    // The permanent tab needs both loading enabled and drugs on the patient's list; a patient with
    // none never sees an empty tab.
    v[pgPermanent] = LoadsPermanentDrugs(mode) && mode.patientHasPermanentDrugs;
  }
  if (mode.blank) {
    v[pgPermanent] = false;
    v[pgBaths] = false;
  }
  return v;
}

bool LoadsPermanentDrugs(const Mode& mode) { return !mode.PickMode() && mode.permanentEnabled && !mode.blank; }

QVector<int> VisibleTabPages(const QVector<bool>& visible) {
  QVector<int> pages;
  for (int p = 0; p < visible.size(); ++p)
    if (visible[p]) pages << p;
  return pages;
}

QString OkCaption(const Mode& mode) {
  return mode.PickMode() ? QStringLiteral("Kiválaszt") : QStringLiteral("Receptírás");
}

QString Caption(const Mode& mode, const QString& patientName, const QString& ageText) {
  if (mode.blank) return QStringLiteral("Gyógyszer választás:  bianco recept írása");
  if (mode.PickMode()) return QStringLiteral("Gyógyszer választás");
  return QStringLiteral("Gyógyszer választás:  ") + patientName + QStringLiteral("   ") + ageText;
}

QString PaediatricAgeText(const QString& korLabel, const QString& lastWeightDate, const QString& lastWeightText) {
  return korLabel + QStringLiteral("     (Súly: ") + lastWeightDate + QStringLiteral(": ") + lastWeightText +
         QStringLiteral(")");
}

bool KgyValid(const QString& kgyNumber, const QDate& validUntil, const QDate& today) {
  // A blank number is never valid. A missing expiry date means no limit, and the expiry day itself
  // still counts as valid.
  return !kgyNumber.trimmed().isEmpty() && (!validUntil.isValid() || today <= validUntil);
}

// Example: a 1280-pixel screen gives 1020 and a 1920-pixel screen gives 1150.
int DialogWidth(int screenWidth) { return screenWidth < 1281 ? 1020 : 1150; }

// The drug tab takes keys only with the full list shown, formulas and raw materials only when
// searching by name, and other tabs never.
bool SearchTakesKey(int page, bool byName, bool fullList) {
  if (page == pgDrugs) return fullList;
  return byName && (page == pgFormulas || page == pgRawMaterials);
}

// An unknown order key gives -1, so no title is marked.
int SortTitleColumn(const QString& orderKey) {
  if (orderKey == QLatin1String("GYNEV")) return dcName;
  if (orderKey == QLatin1String("NTK")) return dcNtk;
  if (orderKey == QLatin1String("TERDI")) return dcCopayment;
  return -1;
}

CellStyle DrugCellStyle(const QSqlRecord& row, int column, bool focused, int entitlement) {
  static const char* const kTypeRead[3] = {"NORM_TIP", "EUEM_TIP", "EUKIEM_TIP"};
  const int e = entitlement >= 0 && entitlement < 3 ? entitlement : 0;
  CellStyle s;
  if (row.value(QLatin1String(kTypeRead[e])).toString().trimmed() == QLatin1String("HFIX")) {
    // BESOROLAS is read as its decimal digits, one per entitlement position. Example: 3124 under
    // entitlement 1 (digit 3) gives '2', so lime and not bold; under entitlement 0 it gives '3',
    // so yellow. A position past the last digit colours nothing.
    const QString digits = QString::number(row.value(QStringLiteral("BESOROLAS")).toLongLong());
    const int pos = druglists::Entitlement(e).besorolasDigit - 1;
    const QChar d = pos < digits.size() ? digits[pos] : QChar();
    s.bold = d == u'1';
    if (d == u'1' || d == u'2')
      s.background = kLime;
    else if (d == u'3')
      s.background = kYellow;
    else if (d == u'4')
      s.background = kRed;
  }
  // An out-of-circulation drug gets the grey background over any HFIX colour. A drug in
  // circulation marked "TT" keeps its background and only greys its text.
  if (row.value(QStringLiteral("FORGALOMBA")).toInt() != 0) {
    if (row.value(QStringLiteral("TKTORLES")).toString().trimmed() == QLatin1String("TT")) s.foreground = kGreyText;
  } else {
    s.background = kGreyBackground;
  }
  // The focus colours replace both earlier colours, though bold from the HFIX rule stays.
  if (focused) {
    s.background = kFocusBackground;
    s.foreground = kFocusText;
  }
  // A full price above kExpensivePrice marks that one cell even in the focused row, since this
  // rule runs last.
  if (column == dcFullPrice && row.value(QStringLiteral("OEP_FAB")).toDouble() > kExpensivePrice) {
    s.background = kMaroon;
    s.foreground = kWhite;
  }
  return s;
}

}  // namespace drugselect
