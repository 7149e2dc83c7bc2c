#pragma once
// "Közgyógyellátás igénylés": the current patient's monthly drugs and medical aids for a
// public-healthcare application, filled from drug selection, the drug-list picker or the
// permanent medications, edited in place and printed as the GP's certificate.
#include <QDialog>
#include <QSet>
#include <memory>
#include <QSqlRecord>
#include <QVector>

#include "platform/ui/datagrid.h"

class QButtonGroup;
namespace Ui {
class TKgyDlg;
}

namespace kgydlg {
inline constexpr int kHelpContext = 550;
inline constexpr char kDeleteOneText[] = "Törli a kijelölt elemet a listából?";
inline constexpr char kDeleteAllText[] = "Törli az összes elemet a listából?";
inline constexpr char kDeleteCaption[] = "Figyelem!";
inline constexpr char kBirthplaceCaption[] = "Hiányzó adat";
inline constexpr char kBirthplacePrompt[] = "Születési hely";
}  // namespace kgydlg

class TKgyDlg : public QDialog {
 public:
  explicit TKgyDlg(QWidget* parent = nullptr);
  ~TKgyDlg() override;

  bool FormShow();
  void UjBtnClick();
  void UjBtn2Click();
  void AllgyimportBtnClick();
  void TorolBtnClick();
  void OssztorolBtnClick();
  void TorolBtn2Click();
  // True when the certificate was printed (the dialog then closes).
  bool PrintBtnClick();
  // Leaving a grid writes its edited rows.
  void KgyGridExit();
  void KgyGyseGridExit();
  // A double click on a row's BNO cell: the BNO search fills it.
  void BnoCellDblClick(platform::ui::DataGrid* grid, int row);

 protected:
  void done(int result) override;

 private:
  platform::ui::GridModel* qKgy() const;
  platform::ui::GridModel* qKgy_gyse() const;

  void RefreshDrugs(int selectRow = -1);
  void RefreshAids(int selectRow = -1);
  void UpdateDrugControls();
  void UpdateAidControls();
  void FocusChanged(QWidget* old, QWidget* now);

  QSet<int> dirtyDrugs_;
  QSet<int> dirtyAids_;
  // The grids' rows as read: an edited row is written only over them.
  QVector<QSqlRecord> readDrugs_;
  QVector<QSqlRecord> readAids_;

  QButtonGroup* Cel;  // 0 entitlement, 1 budget review

  // The layout's widgets (kgydlg.ui).
  std::unique_ptr<Ui::TKgyDlg> ui_;
};

inline TKgyDlg* KgyDlg = nullptr;

void ShowKgyDlg();
