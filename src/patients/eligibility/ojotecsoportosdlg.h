#pragma once
// "Csoportos jogviszony ellenőrzés": the window from which the checks missing for today's
// visits are run in one batch. The online check itself is not reachable from this program, so
// "Indít" has nothing to run.
#include <QDate>
#include <QDialog>
#include <QSqlRecord>

class QLabel;
class QProgressBar;
class QPushButton;

class TOjoteCsoportosDlg : public QDialog {
 public:
  explicit TOjoteCsoportosDlg(QWidget* parent = nullptr);
  ~TOjoteCsoportosDlg() override;

  void FormShow();
  void InditBtnClick();
  // Whether the patient of a row of the batch's patient query (SZULDATUM, OJOTERES) still needs
  // a check today.
  bool Ojote_kell(const QSqlRecord& qOjotekell) const;

 private:
  QLabel* InfoLabel;
  QProgressBar* ProgressBar1;
  QLabel* KeszLabel;        // "Kész."
  QPushButton* InditBtn;    // "Indít"
  QPushButton* KilepBtn;    // "Kilép"
};

inline TOjoteCsoportosDlg* OjoteCsoportosDlg = nullptr;

void ShowOjoteCsoportosDlg();
