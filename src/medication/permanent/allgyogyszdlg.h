#pragma once
// Permanent medications "Állandó gyógyszerek": the current patient's list of items prescribed
// again and again, edited in a grid (cached until the grid is left), added through drug
// selection, deleted, printed as a list for the patient and sent to the interaction report.
// Closing checks every row (closingwalk) and stays open on the first one that fails.
#include <QDialog>
#include <QSet>
#include <QSqlRecord>
#include <QVector>
#include <memory>

#include "platform/report/prepared.h"
#include "platform/ui/datagrid.h"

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
  // Leaving the grid: the cached edits are written.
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
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  platform::ui::GridModel* qAllgyogy() const;
  void Refresh();
  void EnableByRows();
  int Column(const QString& field) const;
  QSet<int> dirty_;
  // The grid's rows as stored: an edited row is written only over them.
  QVector<QSqlRecord> read_;

  // The layout's widgets (allgyogyszdlg.ui); the entitlement and unit columns' pick lists are
  // item delegates, made here.
  std::unique_ptr<Ui::TAllgyogyszDlg> ui_;
};

inline TAllgyogyszDlg* AllgyogyszDlg = nullptr;

void ShowAllgyogyszDlg();
