#pragma once
// "Sablonok szerkesztése": the practice's complaint, status and therapy texts and its named lab
// templates with their ticked tests. New texts and names are typed in TfrmSablonMan.
#include <QDialog>
#include <memory>
#include <vector>

#include "core/templates/labtests.h"
#include "core/templates/sablonstore.h"

class QTableWidget;
namespace Ui {
class TfrmSablonszerk;
}

namespace frmsablonszerk {
inline constexpr int kHelpContext = 210;
// The pages, as the tabs read.
enum Page { kPanaszPage = 0, kStatuszPage = 1, kTerapiaPage = 2, kLaborPage = 3 };
// The caption of the button that saves the ticks of a lab template.
QString LabormentCaption(const QString& sablonnev);
}  // namespace frmsablonszerk

class TfrmSablonszerk : public QDialog {
 public:
  explicit TfrmSablonszerk(QWidget* parent = nullptr);
  ~TfrmSablonszerk() override;

  void FormShow();
  void PageControl1Change();
  void UjBtnClick();
  void ModBtnClick();
  void TorlesBtnClick();
  void LabormentBtnClick();
  // Runs when the editor closes, however it closes: rows without text are removed.
  void FormClose();
  void done(int result) override;

  // The kind of the active page ("p", "s", "t", "l").
  QString ActiveKind() const;
  // The rows the active page lists, and the selected one (nullptr when none).
  const std::vector<sablonstore::Row>& Rows() const { return rows_; }
  const sablonstore::Row* CurrentRow() const;
  // Selects the listed row with this id (TfrmSablonMan moves to the row it wrote).
  void SelectRow(int id);
  // Reads the active page's rows again, keeping the selection on `selectId` when listed.
  void Refresh(int selectId = 0);
  // The test list and its ticks.
  const std::vector<labtests::TLaborRow>& LabRows() const { return labRows_; }
  void SetTicked(int labRow, bool ticked);

 private:
  QTableWidget* ActiveGrid() const;
  void FillGrid();
  void FillLabGrid();
  void btnVis();
  void LablistUpdate();
  void CurrentRowChanged();

  std::vector<sablonstore::Row> rows_;
  std::vector<labtests::TLaborRow> labRows_;
  bool filling_ = false;

  // The layout's widgets (frmsablonszerk.ui).
  std::unique_ptr<Ui::TfrmSablonszerk> ui_;
};

inline TfrmSablonszerk* frmSablonszerk = nullptr;

// Main menu "Sablonok".
void ShowfrmSablonszerk();
