#pragma once
// "Gyógyszer információ": what the master data says of the drug, formula or raw material chosen
// in drug selection (prescribability, support, EÜ indications and prescribing rights), and on
// request its summary of product characteristics from the drug database.
#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolButton>

#include "medication/info/druginfotext.h"

namespace gyinfodlg {
// The product shown: set by the entry routine from drug selection's active tab and row.
inline druginfo::ProductKind ProductKind = druginfo::ProductKind::Drug;
inline QString ProductCode;
}  // namespace gyinfodlg

class TGyinfoDlg : public QDialog {
 public:
  explicit TGyinfoDlg(QWidget* parent = nullptr);

  QLabel* GynevLabel;
  QLabel* NyilvLbl;
  QLabel* Label1;
  QLabel* Atcszoveg;
  QToolButton* RendBtn;
  QToolButton* EloiratBtn;
  QButtonGroup* ViewGroup;
  QTextEdit* Leirmemo;
  QTextBrowser* wbEloirat;
  QPushButton* btnKilep;

  const QSqlRecord& Product() const { return product_; }

  bool FormShow();
  void RendBtnClick();
  void EloiratBtnClick();
  // The browser could not load a page: status is the HTTP status, 0 without an answer.
  void wbEloiratNavigateError(int status);
  void btnKilepClick();

 private:
  void LinkClicked(const QUrl& url);

  QSqlRecord product_;
};

inline TGyinfoDlg* GyinfoDlg = nullptr;

// Shows the information of the product in gyinfodlg::ProductKind and ProductCode.
void ShowGyinfoDlg();
