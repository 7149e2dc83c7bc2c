#pragma once
// "Csoportos jogviszony ellenőrzés": the window from which the checks missing for today's
// visits are run in one batch. The online check itself is not reachable from this program, so
// "Indít" has nothing to run.
#include <QDate>
#include <QDialog>
#include <QSqlRecord>
#include <memory>

namespace Ui {
class TOjoteCsoportosDlg;
}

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
  // The layout (ojotecsoportosdlg.ui).
  std::unique_ptr<Ui::TOjoteCsoportosDlg> ui_;
};

inline TOjoteCsoportosDlg* OjoteCsoportosDlg = nullptr;

void ShowOjoteCsoportosDlg();
