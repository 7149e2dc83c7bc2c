#pragma once
// "Táppénzes napló": every sick-pay case of the practice with its reporting state; a case can be
// deleted, sent again, corrected, and its certificate forms printed.
#include <QDialog>
#include <QSqlRecord>
#include <QString>
#include <memory>
#include <vector>

#include "sickpay/forms/certificateperiods.h"
#include "sickpay/log/sickpaylog.h"

namespace Ui {
class TTpnaploDlg;
}

namespace tpnaplodlg {
inline constexpr int kHelpContext = 570;
}

class TTpnaploDlg : public QDialog {
 public:
  explicit TTpnaploDlg(QWidget* parent = nullptr);
  ~TTpnaploDlg() override;

  // Every case by year and log number, the newest current.
  void FormShow();
  // A key typed on the grid ('\b' for Backspace) narrows the log to the TAJ typed so far.
  void TypeSearch(QChar key);
  // A title click sorts by the column of the current cell: "Napló" or "Tp. kezdet".
  void TitleClick();
  void TorlesBtnClick();
  void UjraBtnClick();
  void ModositBtnClick();
  // "TP.papír nyomtatás": the current case's certificate periods in the periods dialog.
  void TPNyomtat2();

  // The case of the current row (an empty record when the log is empty).
  QSqlRecord CurrentCase() const;
  QString SearchText() const { return search_; }

 private:
  // Reads the log again in the order and search now chosen, then stands on the case `id` (the
  // last row when it is gone or none is given).
  void Reload(int id = 0);
  void RowChanged();
  int CurrentId() const;

  sickpaylog::Order order_ = sickpaylog::Order::LogNumber;
  QString search_;
  std::vector<certificateperiods::Period> vtTphetek;  // rebuilt at every print
  std::unique_ptr<Ui::TTpnaploDlg> ui_;
};

inline TTpnaploDlg* TpnaploDlg = nullptr;

void ShowTpnaploDlg();
