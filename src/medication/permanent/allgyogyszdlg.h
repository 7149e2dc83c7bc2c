#pragma once
// Permanent medications "Állandó gyógyszerek": the current patient's list of items prescribed
// again and again, edited in a grid (cached until the grid, not for one of its own cell editors,
// is left), added through drug
// selection, deleted, printed as a list for the patient and sent to the interaction report.
// Closing checks every row (closingwalk) and stays open on the first one that fails.
#include <QDialog>
#include <QSet>
#include <QSqlRecord>
#include <QVector>
#include <memory>

#include "platform/report/prepared.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/refusedrows.h"

namespace Ui {
class TAllgyogyszDlg;
}

namespace allgyogyszdlg {
inline constexpr int kHelpContext = 490;
inline const QString kDeleteQuestion = QStringLiteral("Törli a kijelölt gyógyszert a listából?");
}  // namespace allgyogyszdlg

class TAllgyogyszDlg : public QDialog {
 public:
  explicit TAllgyogyszDlg(QWidget* parent = nullptr);
  ~TAllgyogyszDlg() override;  // where Ui::TAllgyogyszDlg is complete

  bool FormShow();
  // The closing check; false keeps the dialog open.
  bool FormClose();
  void UjBtnClick();
  void TorolBtnClick();
  void PrintBtClick();
  void KolcsonhatBtnClick();
  // Leaving the grid: the cached edits are written. A row the database refuses keeps its edit and
  // is told once for each edit of it (a RefusedValue), with the cursor put on its field.
  void DBGrid1Exit();
  // Leaving a column of the row; false when the cursor went back to the entitlement.
  bool DBGrid1ColExit(int row, int column);
  void DBGrid1DblClick();
  // The check of the current row for drug selection's batch (flag true) or this list.
  void Jav_kontroll(bool fromDrugSelection);

  // The list printout, filled and prepared.
  platform::report::PreparedReport PrepareAllgyogy();

 protected:
  void done(int result) override;

 private:
  platform::ui::GridModel* qAllgyogy() const;
  void Refresh();
  void EnableByRows();
  int Column(const QString& field) const;
  void Edited(int row);
  // Writes every edited row it can. The refused rows keep their edits; those `tell` says stop the
  // step with a RefusedValue naming them, the cursor on the first one's field. A step that needs
  // the rows stored (new item, delete, print, close) tells them all.
  void StoreEdits(platform::ui::Tell tell);
  QSet<int> dirty_;
  platform::ui::RefusalsTold told_;
  // The grid's rows as stored: an edited row is written only over them.
  QVector<QSqlRecord> read_;

  // The layout's widgets (allgyogyszdlg.ui); the entitlement and unit columns' pick lists are
  // item delegates, made here.
  std::unique_ptr<Ui::TAllgyogyszDlg> ui_;
};

inline TAllgyogyszDlg* AllgyogyszDlg = nullptr;

void ShowAllgyogyszDlg();
