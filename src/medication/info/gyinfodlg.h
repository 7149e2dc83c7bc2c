#pragma once
// "Gyógyszer információ": what the master data says of the drug, formula or raw material chosen
// in drug selection (prescribability, support, EÜ indications and prescribing rights), and on
// request its summary of product characteristics from the drug database.
#include <QDialog>
#include <QSqlRecord>
#include <QString>

#include "medication/info/druginfotext.h"

class QLabel;
class QPushButton;
class QTextBrowser;
class QTextEdit;
class QToolButton;
class QUrl;
namespace Ui {
class TGyinfoDlg;
}

class TGyinfoDlg : public QDialog {
 public:
  // The product shown: its kind and its product code (OEP_TTT).
  TGyinfoDlg(druginfo::ProductKind kind, const QString& productCode, QWidget* parent = nullptr);

  druginfo::ProductKind Kind() const { return kind_; }
  const QSqlRecord& Product() const { return product_; }

  bool FormShow();
  void RendBtnClick();
  void EloiratBtnClick();
  // The browser could not load a page: status is the HTTP status, 0 without an answer.
  void wbEloiratNavigateError(int status);
  void btnKilepClick();

 private:
  void LinkClicked(const QUrl& url);

  const druginfo::ProductKind kind_;
  const QString productCode_;
  QSqlRecord product_;

  // The layout's widgets (gyinfodlg.ui).
  void TakeWidgets(const Ui::TGyinfoDlg& ui);
  QLabel* GynevLabel;
  QLabel* NyilvLbl;
  QLabel* Atcszoveg;
  QToolButton* RendBtn;
  QToolButton* EloiratBtn;
  QTextEdit* Leirmemo;
  QTextBrowser* wbEloirat;
  QPushButton* btnKilep;
};

inline TGyinfoDlg* GyinfoDlg = nullptr;

// Shows the information of one product.
void ShowGyinfoDlg(druginfo::ProductKind kind, const QString& productCode);
