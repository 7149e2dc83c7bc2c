/*
 * Holds the picker's per-page and per-mode decisions as plain functions that the dialog calls.
 * Page numbers are gylista::Page values, and Sheets maps them onto drug selection's tab sheets in
 * the same order. PageColumn, SearchField, PageSql and OnPracticeDatabase give each page its grid
 * column, search field, query and database. VisiblePages and FirstPage follow the mode, and
 * OpenOrder gives the order in which lists are opened. LocateKey runs on each typed key and
 * ChoiceOf runs on OK.
 */
#include "medication/druglist/druglistpick.h"

#include "medication/selection/druglists.h"
#include "medication/selection/drugselectrules.h"

namespace gylista {

using gyogyadat_sql::BoundSql;

QVector<int> Sheets() {
  return {drugselect::pgDrugs, drugselect::pgFormulas, drugselect::pgMagistral, drugselect::pgMedicalAids,
          drugselect::pgRawMaterials};
}

platform::ui::GridColumn PageColumn(int page) {
  switch (page) {
    // Every page shows a single 420-wide column; a page number outside the enum gets an empty
    // column.
    case pgDrugs: return {QStringLiteral("GYfullNEV"), QStringLiteral("Gyógyszer"), 420};
    case pgFormulas: return {QStringLiteral("GYfullNEV"), QStringLiteral("Tápszer"), 420};
    case pgMagistral: return {QStringLiteral("MAGINEVE"), QStringLiteral("Magisztrális recept neve"), 420};
    case pgMedicalAids: return {QStringLiteral("OEP_NEV"), QStringLiteral("Segédeszköz"), 420};
    case pgRawMaterials: return {QStringLiteral("GYNEV"), QStringLiteral("Alapanyag"), 420};
  }
  return {};
}

QString SearchField(int page) {
  switch (page) {
    case pgMagistral: return QStringLiteral("MAGINEVE");
    case pgMedicalAids: return QStringLiteral("OEP_NEV");
    // Drugs, formulas and raw materials all search by GYNEV, even though the drug and formula
    // pages show GYfullNEV.
    default: return QStringLiteral("GYNEV");
  }
}

BoundSql PageSql(int page) {
  switch (page) {
    // Empty filters and false flags give each list unfiltered.
    case pgDrugs: return druglists::DrugSearch(false, {}, false);
    case pgFormulas: return druglists::FormulaSearch({});
    case pgMagistral: return druglists::MagistralList();
    case pgMedicalAids: return druglists::MedicalAidList({});
    case pgRawMaterials: return druglists::RawMaterialSearch({});
  }
  return {};
}

bool OnPracticeDatabase(int page) { return page == pgMagistral; }

QVector<bool> VisiblePages(Mode mode) {
  // The vector is indexed by Page value and starts with every page hidden.
  QVector<bool> v(kPageCount, false);
  switch (mode) {
    case Mode::Kgy: v[pgMedicalAids] = true; break;
    // The chained assignment shows both the drug and the raw-material page.
    case Mode::MagiIngredient: v[pgDrugs] = v[pgRawMaterials] = true; break;
    case Mode::Narcotic: v[pgDrugs] = true; break;
    case Mode::Default: v.fill(true); break;
  }
  return v;
}

int FirstPage(Mode mode) {
  switch (mode) {
    case Mode::Kgy: return pgMedicalAids;
    case Mode::MagiIngredient: return pgRawMaterials;
    // Narcotic and Default both open on the drug page.
    default: return pgDrugs;
  }
}

QVector<int> OpenOrder() { return {pgDrugs, pgFormulas, pgRawMaterials, pgMagistral, pgMedicalAids}; }

platform::ui::LocateResult LocateKey(QString& text, QChar key, platform::ui::GridModel& model, const QString& field) {
  // A Backspace on an empty text is a character no name starts with.
  if (key == u'\b' && text.isEmpty()) return {model.RowCount() > 0 ? 0 : -1, true};
  // The text is saved so that a retry applies the key to the original text and not to the already
  // changed one.
  const QString before = text;
  platform::ui::LocateResult r = platform::ui::LocateKey(text, key, model, field);
  // Only a miss with a non-empty text loads the rest of the model. For example, text "AS" plus key
  // "P" may miss on a partly fetched list; after FetchAll the text is reset to "AS" and the retry
  // can find the row.
  if (r.row < 0 && !text.isEmpty() && model.canFetchMore()) {
    model.FetchAll();
    text = before;
    r = platform::ui::LocateKey(text, key, model, field);
  }
  // After a Backspace the shorter text stays even without a match, but the miss still beeps.
  if (r.row < 0 && !text.isEmpty()) r.beep = true;
  return r;
}

namespace {

// The field is read by name and converted to text.
QString Field(const QSqlRecord& row, const char* name) { return row.value(QLatin1String(name)).toString(); }

}  // namespace

std::optional<Picked> ChoiceOf(Mode mode, int page, const QSqlRecord& row) {
  switch (mode) {
    case Mode::Kgy:
      if (page != pgMedicalAids) return std::nullopt;
      // The aid's name is taken as stored, untrimmed, with its ISO code.
      return Picked{Field(row, "OEP_NEV"), Field(row, "OEP_ISO")};
    case Mode::MagiIngredient:
      // Only this mode and Kgy return a code; here it is OEP_TTT, from either the drug or the
      // raw-material row.
      if (page == pgDrugs) return Picked{Field(row, "GYfullNEV").trimmed(), Field(row, "OEP_TTT")};
      if (page == pgRawMaterials) return Picked{Field(row, "GYNEV").trimmed(), Field(row, "OEP_TTT")};
      return std::nullopt;
    case Mode::Narcotic:
      // The name as the master writes it, blanks and all.
      if (page == pgDrugs) return Picked{Field(row, "GYNEV"), {}};
      return std::nullopt;
    case Mode::Default:
      switch (page) {
        case pgDrugs:
        case pgFormulas: return Picked{Field(row, "GYfullNEV").trimmed(), {}};
        case pgRawMaterials: return Picked{Field(row, "GYNEV").trimmed(), {}};
        case pgMagistral: return Picked{Field(row, "MAGINEVE").trimmed(), {}};
        case pgMedicalAids: return Picked{Field(row, "OEP_NEV").trimmed(), {}};
      }
      // Reached for a page number outside the enum.
      return std::nullopt;
  }
  // Reached only for a mode value outside the enum.
  return std::nullopt;
}

}  // namespace gylista
