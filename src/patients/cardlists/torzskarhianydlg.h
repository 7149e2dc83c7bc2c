#pragma once
// "Esedékes/hiányzó törzskartonok": the enrolled patients over three whose master card is
// missing or due by their birthday; prints the list and opens a listed patient's cards.
#include <QDate>
#include <QDialog>
#include <memory>
#include <vector>

#include "patients/cardlists/cardrules.h"

class QStandardItemModel;
namespace Ui {
class TTorzskarhianyDlg;
}

class TTorzskarhianyDlg : public QDialog {
 public:
  explicit TTorzskarhianyDlg(QWidget* parent = nullptr);
  ~TTorzskarhianyDlg() override;

  void FormShow();
  // Runs the chosen computation.
  void ValasztasChange();
  void Torzskarhiany();
  void Torzskaresedekes();
  void TorzskartonBtnClick();
  void NyomtatBtnClick();

  const std::vector<cardrules::Row>& Rows() const { return rows_; }

 private:
  // The day the dialog opened: the three-year limit and the windows count from it.
  QDate today_;

  void Compute(cardrules::Kind kind);
  std::vector<cardrules::Row> rows_;
  QStandardItemModel* model_;

  // The layout (torzskarhianydlg.ui).
  std::unique_ptr<Ui::TTorzskarhianyDlg> ui_;
};

inline TTorzskarhianyDlg* TorzskarhianyDlg = nullptr;

void ShowTorzskarhianyDlg();
