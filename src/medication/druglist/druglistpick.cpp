#include "medication/druglist/druglistpick.h"

#include "medication/gyogyunit.h"
#include "medication/picktargets.h"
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
    default: return QStringLiteral("GYNEV");
  }
}

BoundSql PageSql(int page) {
  switch (page) {
    case pgDrugs: return druglists::DrugSearch(false, {}, false);
    case pgFormulas: return druglists::FormulaSearch({});
    case pgMagistral: return druglists::MagistralList();
    case pgMedicalAids: return druglists::MedicalAidList({});
    case pgRawMaterials: return druglists::RawMaterialSearch({});
  }
  return {};
}

bool OnPracticeDatabase(int page) { return page == pgMagistral; }

Mode ModeFromFlags(bool drugPickForKgy, bool magiIngredientPick, bool narcoticPick) {
  if (drugPickForKgy) return Mode::Kgy;
  if (magiIngredientPick) return Mode::MagiIngredient;
  if (narcoticPick) return Mode::Narcotic;
  return Mode::Default;
}

Mode CurrentMode() {
  return ModeFromFlags(gyogyunit::DrugPickForKgy, magi::MagiIngredientPick, kabszer_ert::NarcoticPick);
}

QVector<bool> VisiblePages(Mode mode) {
  QVector<bool> v(kPageCount, false);
  switch (mode) {
    case Mode::Kgy: v[pgMedicalAids] = true; break;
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
    default: return pgDrugs;
  }
}

QVector<int> OpenOrder() { return {pgDrugs, pgFormulas, pgRawMaterials, pgMagistral, pgMedicalAids}; }

platform::ui::LocateResult LocateKey(QString& text, QChar key, platform::ui::GridModel& model, const QString& field) {
  // A Backspace on an empty text is a character no name starts with.
  if (key == u'\b' && text.isEmpty()) return {model.RowCount() > 0 ? 0 : -1, true};
  const QString before = text;
  platform::ui::LocateResult r = platform::ui::LocateKey(text, key, model, field);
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

QString Field(const QSqlRecord& row, const char* name) { return row.value(QLatin1String(name)).toString(); }

}  // namespace

void WriteChoice(Mode mode, int page, const QSqlRecord& row) {
  switch (mode) {
    case Mode::Kgy:
      if (page != pgMedicalAids) return;
      kgy::KgyAidName = Field(row, "OEP_NEV");
      kgy::KgyAidIso = Field(row, "OEP_ISO");
      return;
    case Mode::MagiIngredient:
      if (page == pgDrugs) {
        magi::anyagnev = Field(row, "GYfullNEV").trimmed();
      } else if (page == pgRawMaterials) {
        magi::anyagnev = Field(row, "GYNEV").trimmed();
      } else {
        return;
      }
      magi::anyagttt = Field(row, "OEP_TTT");
      return;
    case Mode::Narcotic:
      if (page == pgDrugs) kabszer_ert::NarcoticDrugName = Field(row, "GYNEV");
      return;
    case Mode::Default:
      switch (page) {
        case pgDrugs:
        case pgFormulas: irtgyszlista::GyszEditText = Field(row, "GYfullNEV").trimmed(); return;
        case pgRawMaterials: irtgyszlista::GyszEditText = Field(row, "GYNEV").trimmed(); return;
        case pgMagistral: irtgyszlista::GyszEditText = Field(row, "MAGINEVE").trimmed(); return;
        case pgMedicalAids: irtgyszlista::GyszEditText = Field(row, "OEP_NEV").trimmed(); return;
      }
      return;
  }
}

}  // namespace gylista
