#pragma once
// "Közgyógyellátás igénylés": the current patient's monthly drugs and medical aids for a
// public-healthcare application, filled from drug selection, the drug-list picker or the
// permanent medications, edited in place and printed as the GP's certificate.
#include <QDialog>
#include <QSet>
#include <memory>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>

#include "platform/ui/datagrid.h"
#include "platform/ui/refusedrows.h"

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
  // Leaving a grid (not for one of its own cell editors) writes its edited rows, each on its own,
  // once the leave is over. False when the database refused a value of a row: that row keeps its
  // edit, nothing of it is stored, the user is told which row and field once for each edit of
  // it, and the cursor stands on it (the other rows are stored).
  bool KgyGridExit();
  bool KgyGyseGridExit();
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
  using SaveRow = void (*)(const QSqlDatabase& adat, const QSqlRecord& read, const QSqlRecord& row);
  // Writes a grid's edited rows; a refused row is told as `tell` says (on leaving the grid only
  // once for each edit of it; for a step the user asked for, every time).
  bool StoreEdits(platform::ui::DataGrid* grid, QSet<int>& dirty, QVector<QSqlRecord>& read, SaveRow save,
                  const QString& nameField, platform::ui::RefusalsTold& told, platform::ui::Tell tell);
  bool StoreDrugs(platform::ui::Tell tell);
  bool StoreAids(platform::ui::Tell tell);
  // A row of the grid was edited: it is written with the grid, and its refusal is news.
  void Edited(platform::ui::DataGrid* grid, int row);
  // Loads the grid's rows; a row still edited (its value refused) keeps its edit over the row as
  // read when the edit began, and the cursor stays on it.
  void Load(platform::ui::DataGrid* grid, QSqlQuery& query, QSet<int>& dirty, QVector<QSqlRecord>& read, int selectRow);

  QSet<int> dirtyDrugs_;
  QSet<int> dirtyAids_;
  // The grids' rows as read: an edited row is written only over them.
  QVector<QSqlRecord> readDrugs_;
  QVector<QSqlRecord> readAids_;
  // The grids' refused rows told since their last edit (by grid row; a re-read tells them anew).
  platform::ui::RefusalsTold toldDrugs_;
  platform::ui::RefusalsTold toldAids_;

  QButtonGroup* Cel;  // 0 entitlement, 1 budget review

  // The layout's widgets (kgydlg.ui).
  std::unique_ptr<Ui::TKgyDlg> ui_;
};

inline TKgyDlg* KgyDlg = nullptr;

void ShowKgyDlg();
