/*
 * Wraps the drug-selection pages in one tab widget, each sheet holding one grid. `sheets_` and
 * `grids_` are indexed by drugselect page, while `order_` maps each tab index to its page, so
 * `Grid`, `CurrentRecord` and the list openers take tab indexes and translate them through
 * `order_`. `Arrange` deletes the sheets it leaves out, and from then on the medical-aid and
 * permanent accessors return null for a missing sheet. Opening a list, or showing given rows,
 * always makes row 0 current.
 */
#include "medication/selection/drugtabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/adatok.h"
#include "medication/selection/druglists.h"
#include "platform/ui/colouredtabbar.h"
#include "ui_drugtabs.h"

using platform::ui::DataGrid;

// Both vectors are listed in the order of the Page enum, so entry p of `sheets_` and `grids_` is
// page p; `order_` starts as the identity 0..6.
TDrugTabs::TDrugTabs(QWidget* parent) : QTabWidget(parent), ui_(std::make_unique<Ui::TDrugTabs>()) {
  // The coloured row must be in place before the sheets become tabs.
  setTabBar(new platform::ui::ColouredTabBar(this));
  ui_->setupUi(this);
  sheets_ = {ui_->TabSheet1, ui_->TapszerSheet, ui_->MagiSheet, ui_->AlapanyagSheet,
             ui_->GyseSheet, ui_->Allgyogysheet, ui_->FurdoSheet};
  grids_ = {ui_->GyDBGrid, ui_->TapszerGrid, ui_->MagiGrid, ui_->AlapanyagGrid,
            ui_->GyseGrid, ui_->AllgyGrid,   ui_->FurdoGrid};
  for (int p = 0; p < drugselect::kPageCount; ++p) order_ << p;
}

TDrugTabs::~TDrugTabs() = default;

void TDrugTabs::Arrange(const QVector<int>& sheets) {
  QVector<QString> captions(drugselect::kPageCount);
  // Captions are collected by page before the tabs are removed, so a sheet placed at a new
  // position keeps its own text.
  for (int tab = 0; tab < order_.size(); ++tab) captions[order_[tab]] = tabText(tab);
  while (count() > 0) removeTab(0);
  for (int p = 0; p < drugselect::kPageCount; ++p) {
    if (sheets.contains(p)) continue;
    delete sheets_[p];
    sheets_[p] = nullptr;
    // The grid pointer is cleared together with its sheet, so page-indexed lookups stop reaching a
    // widget that is gone.
    grids_[p] = nullptr;
  }
  for (int p : sheets) addTab(sheets_[p], captions[p]);
  // From here on, tab i means page `sheets[i]`; `Grid` and `CurrentRecord` translate through this.
  order_ = sheets;
}

// A tab index outside `order_` gives null instead of indexing past the vector.
DataGrid* TDrugTabs::Grid(int tab) const { return tab >= 0 && tab < order_.size() ? grids_[order_[tab]] : nullptr; }

QSqlRecord TDrugTabs::CurrentRecord(int tab) const {
  const DataGrid* grid = Grid(tab);
  const int row = grid->CurrentRow();
  // The bounds check covers a list with no rows, or no current row (-1), and returns an empty
  // record instead of reading past the model.
  return row >= 0 && row < grid->Model()->RowCount() ? grid->Model()->Record(row) : QSqlRecord();
}

void TDrugTabs::ShowTabs(const QVector<bool>& visible) {
  // The flags are indexed by tab, and tabs past the end of `visible` are hidden: with five flags
  // on seven tabs, tabs 5 and 6 are hidden.
  for (int tab = 0; tab < count(); ++tab) setTabVisible(tab, tab < visible.size() && visible[tab]);
}

QVector<int> TDrugTabs::ShownTabs() const {
  QVector<int> shown;
  for (int tab = 0; tab < count(); ++tab)
    if (isTabVisible(tab)) shown << tab;
  return shown;
}

void TDrugTabs::OpenMasterList(int tab, const gyogyadat_sql::BoundSql& statement) {
  // The lambda holds its own copy of the statement, so later pages can still be fetched after this
  // call returns; each fetch reads `kPageRows` rows starting at the given offset.
  Model(tab)->SetPagedSource(
      [statement](int offset, int rows) { return druglists::ReadPage(adatok->Torzs(), statement, offset, rows); },
      druglists::kPageRows);
  Grid(tab)->SetCurrentRow(0);
}

void TDrugTabs::ShowRows(int tab, QVector<QSqlRecord> rows) {
  Model(tab)->SetRows(std::move(rows));
  Grid(tab)->SetCurrentRow(0);
}

void TDrugTabs::ShowLocated(int tab, const platform::ui::LocateResult& located) {
  if (located.row >= 0) Grid(tab)->SetCurrentRow(located.row);
  if (located.beep) platform::ui::Beep();
}

// The filter and the boxes are gone with their sheet when Arrange left it out.
void TDrugTabs::ShowMedicalAidFilter(bool shown) {
  if (sheets_[drugselect::pgMedicalAids]) ui_->GyseSzuroPanel->setVisible(shown);
}
// Each accessor checks its own sheet, because the ui pointers would point at deleted widgets once
// `Arrange` has dropped that sheet.
QComboBox* TDrugTabs::GroupCombo() const { return sheets_[drugselect::pgMedicalAids] ? ui_->CsoportCombo : nullptr; }
QLineEdit* TDrugTabs::IsoEdit() const { return sheets_[drugselect::pgMedicalAids] ? ui_->ISOEdit : nullptr; }
QPushButton* TDrugTabs::IsoFilterButton() const {
  return sheets_[drugselect::pgMedicalAids] ? ui_->ISOSzurBtn : nullptr;
}
QCheckBox* TDrugTabs::AllCheck() const { return sheets_[drugselect::pgPermanent] ? ui_->MindChk : nullptr; }
QCheckBox* TDrugTabs::RecordOnlyCheck() const {
  return sheets_[drugselect::pgPermanent] ? ui_->chkNemnyomtat : nullptr;
}
