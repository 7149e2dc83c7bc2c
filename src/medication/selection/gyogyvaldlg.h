#pragma once
// Drug selection "Gyógyszer választás": the user searches the drug master data and picks a drug,
// formula, raw material, magistral recipe, medical aid or medicinal bath. Opened in four modes:
// normal or blank prescription (gyogyunit::BlankPrescription), or a pick the caller passes (an
// item for the permanent list, a drug for the public-healthcare application).
#include <QDialog>
#include <QSqlRecord>
#include <QVector>
#include <memory>
#include <optional>

#include "medication/gyogyadat.h"
#include "medication/selection/drugchoice.h"
#include "medication/selection/drugselectrules.h"
#include "platform/ui/datagrid.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
namespace Ui {
class TGyogyvalDlg;
}

namespace gyogyvaldlg {
inline constexpr int kHelpContext = 270;
}  // namespace gyogyvaldlg

class TGyogyvalDlg : public QDialog, private drugchoice::PermanentBatchHost {
 public:
  explicit TGyogyvalDlg(drugselect::DrugPick pick = drugselect::DrugPick::NoPick, QWidget* parent = nullptr);
  ~TGyogyvalDlg() override;

  // The statements the lists were last opened with (the choosing step reopens them).
  const gyogyadat_sql::BoundSql& DrugSql() const { return drugSql_; }

  int ActivePage() const;
  void SetActivePage(int page);
  bool IsTabShown(int page) const;
  // The shown tabs, as page indexes in page order.
  QVector<int> VisibleTabPages() const;
  // 0 "Teljes lista", 1 "ATC csoport", 2 "Költséghatékonyság".
  int SzuresIndex() const;
  void SetSzuresIndex(int index);
  bool PatientKgyValid() const { return patientKgyValid_; }
  drugselect::DrugPick Pick() const { return pick_; }
  // The drug a public-healthcare pick chose; none until one was chosen on a tab that has one.
  std::optional<drugchoice::PickedDrug> Chosen() const { return chosen_; }

  // Handlers.
  bool FormShow();
  void PageControl1Change();
  void RadioNevreClick();
  void RadioHatoClick();
  void btnKilepClick();
  void InfoBtnClick();
  void FormClose();
  // The bath tab's quantities into bathquantities (after loading, each edit and closing).
  void KeepBathQuantities();
  // Choosing the current row (OK, Enter, a double click): the picks, or prescribing, then the
  // reset for the next item.
  void OKbtClick();
  // True to go on prescribing the current drug despite the patient's allergy text.
  bool AllergiaVizsgalat();
  // Adds the current item to the patient's permanent list.
  void Allgyogyba();
  // Keeps the current drug, formula or raw material as the public-healthcare pick.
  void Kgyigazolasba();
  // Writes the current magistral recipe into the prescription text.
  void Magiprint(QTextEdit* Rpmemo);
  // The current row of the active tab (empty when the list has none).
  QSqlRecord CurrentItem() const;
  // A typed key (u'\b' Backspace; QChar() only re-runs the list queries).
  void GyDBGridKeyPress(QChar key);
  void MagiGridKeyPress(QChar key);
  void GyseGridKeyPress(QChar key);
  bool GyDBGridKeyDown(QKeyEvent* event);
  void SzuresGroupClick();
  void KoltseghatSqlfilter();
  void JogcimComboChange();
  void ForgrejtChkClick();
  void CsoportComboChange();
  void ISOSzurBtnClick();
  void FejlecColor(const QString& orderKey);
  // Permanent-drug tab: opens the patient's list (supplied-until dates recomputed, every row
  // ticked with its usual packages and months); MindChkClick ticks or unticks every row as the
  // box is; Menny_Set puts back each row's packages and months.
  void LoadPermanentList();
  // Reads the permanent-drug tab's rows again (the permanent list changed meanwhile).
  void ReloadPermanentRows();
  void MindChkClick();
  void Menny_Set();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  // The lists (the grids' rows).
  platform::ui::GridModel* qGyogy() const { return GyDBGrid->Model(); }
  platform::ui::GridModel* qTapszer() const { return TapszerGrid->Model(); }
  platform::ui::GridModel* qMagi() const { return MagiGrid->Model(); }
  platform::ui::GridModel* qAlapanyag() const { return AlapanyagGrid->Model(); }
  platform::ui::GridModel* qGyse() const { return GyseGrid->Model(); }
  platform::ui::GridModel* qAllgyogy() const { return AllgyGrid->Model(); }
  platform::ui::GridModel* qFurdo() const { return FurdoGrid->Model(); }
  // The list of a page.
  platform::ui::DataGrid* Grid(int page) const;

  platform::ui::GridModel& PermanentRows() override { return *qAllgyogy(); }
  bool RecordOnly() const override;
  QSqlRecord SelectMagistral(const QString& name) override;
  void WriteMagistral(QTextEdit* memo) override { Magiprint(memo); }
  void HoldPermanentList(bool hold) override;
  void PermanentBatchDone(bool recordOnly) override;

  QLabel* SearchLabel() const;
  platform::ui::DataGrid* ActiveGrid() const;
  void OpenDrugs(const gyogyadat_sql::BoundSql& statement);
  void OpenFormulas(const gyogyadat_sql::BoundSql& statement);
  void OpenRawMaterials(const gyogyadat_sql::BoundSql& statement);
  void OpenMedicalAids(const gyogyadat_sql::BoundSql& statement);
  void GoToDrug(const QVariant& oepTtt);
  QSqlRecord CurrentDrug() const;
  void DrugRowChanged(int row);
  void PaintKgyTitles();
  void ResetForNextItem();
  bool HideOutOfCirculation() const;

  QButtonGroup* SzuresButtons;  // SzuresButtons0..2 in SzuresGroup
  // The pages' lists and filters, kept from PageControl1 (drugtabs.ui).
  platform::ui::DataGrid* GyDBGrid;
  platform::ui::DataGrid* TapszerGrid;
  platform::ui::DataGrid* MagiGrid;
  platform::ui::DataGrid* AlapanyagGrid;
  platform::ui::DataGrid* GyseGrid;
  platform::ui::DataGrid* AllgyGrid;
  platform::ui::DataGrid* FurdoGrid;
  QComboBox* CsoportCombo;
  QLineEdit* ISOEdit;
  // Permanent-drug tab: tick every row, and store the batch without printing.
  QCheckBox* MindChk;
  QCheckBox* chkNemnyomtat;
  QPushButton* ISOSzurBtn;

  const drugselect::DrugPick pick_;
  std::optional<drugchoice::PickedDrug> chosen_;
  drugselect::Mode mode_;
  gyogyadat_sql::BoundSql drugSql_;
  QVector<QString> isoCodes_;
  bool patientKgyValid_ = false;
  bool shown_ = false;
  bool closed_ = false;

  // The layout's widgets (gyogyvaldlg.ui).
  std::unique_ptr<Ui::TGyogyvalDlg> ui_;
};

inline TGyogyvalDlg* GyogyvalDlg = nullptr;

// Shows drug selection for prescribing or for the caller's pick; returns the public-healthcare
// pick's drug, none when nothing was chosen.
std::optional<drugchoice::PickedDrug> ShowGyogyvalDlg(drugselect::DrugPick pick = drugselect::DrugPick::NoPick);

// What the prescription units opened from drug selection reach: the item chosen on its active
// tab (none when it is not open), and its permanent tab read again after an item joined the list.
std::optional<QSqlRecord> OpenSelectionItem();
void ReloadOpenPermanentTab();
