#pragma once
// The drug lists as tabs, one grid each: drugs, formulas, magistral recipes, raw materials,
// medical aids (with their group and ISO filter), the patient's permanent items and medicinal
// baths. Drug selection shows all of them; the drug-list picker keeps five, in its own order.
// The owner gives the grids their columns and opens the lists; the tab row marks the active
// tab in sky blue.
#include <QSqlRecord>
#include <QTabWidget>
#include <QVector>
#include <memory>

#include "medication/gyogyadat.h"
#include "medication/selection/drugselectrules.h"
#include "platform/ui/datagrid.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace Ui {
class TDrugTabs;
}

class TDrugTabs : public QTabWidget {
 public:
  explicit TDrugTabs(QWidget* parent = nullptr);
  ~TDrugTabs() override;

  // Keeps only these sheets (drugselect::Page values), in this order: tab i is sheets[i] from
  // then on. The sheets left out are deleted. Until called, tab i is drugselect page i.
  void Arrange(const QVector<int>& sheets);

  // The grid on a tab; null for a tab that does not exist.
  platform::ui::DataGrid* Grid(int tab) const;
  platform::ui::GridModel* Model(int tab) const { return Grid(tab)->Model(); }
  // The current row of a tab's list, empty when the list has none.
  QSqlRecord CurrentRecord(int tab) const;

  // Shows the tabs marked true, hides the others.
  void ShowTabs(const QVector<bool>& visible);
  // The shown tabs, in tab order.
  QVector<int> ShownTabs() const;

  // A master list (drugs, formulas, raw materials) read from the drug master a page at a
  // time, the rest when scrolled or searched; a short list given whole. Either way the first
  // row becomes current.
  void OpenMasterList(int tab, const gyogyadat_sql::BoundSql& statement);
  void ShowRows(int tab, QVector<QSqlRecord> rows);
  // The row a typed key located becomes current; a miss beeps.
  void ShowLocated(int tab, const platform::ui::LocateResult& located);

  // The medical-aid sheet's group box, ISO box and filter button, shown or left out, and the
  // permanent sheet's boxes: tick every row; store the batch without printing. Null once their
  // sheet is left out.
  void ShowMedicalAidFilter(bool shown);
  QComboBox* GroupCombo() const;
  QLineEdit* IsoEdit() const;
  QPushButton* IsoFilterButton() const;
  QCheckBox* AllCheck() const;
  QCheckBox* RecordOnlyCheck() const;

 private:
  std::unique_ptr<Ui::TDrugTabs> ui_;
  QVector<QWidget*> sheets_;                 // by drugselect page; null once left out
  QVector<platform::ui::DataGrid*> grids_;   // by drugselect page
  QVector<int> order_;                       // the drugselect page of each tab
};
