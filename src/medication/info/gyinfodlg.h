#pragma once
// "Gyógyszer információ": what the master data says of the drug, formula or raw material chosen
// in drug selection (prescribability, support, EÜ indications and prescribing rights), and on
// request its summary of product characteristics from the drug database.
#include <QDialog>
#include <QSqlRecord>
#include <QString>
#include <memory>

#include "medication/info/druginfotext.h"

class QUrl;
namespace Ui {
class TGyinfoDlg;
}

class TGyinfoDlg : public QDialog {
 public:
  // The product shown: its kind and its product code (OEP_TTT).
  TGyinfoDlg(druginfo::ProductKind kind, const QString& productCode, QWidget* parent = nullptr);
  ~TGyinfoDlg() override;  // where Ui::TGyinfoDlg is complete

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
  std::unique_ptr<Ui::TGyinfoDlg> ui_;
};

inline TGyinfoDlg* GyinfoDlg = nullptr;

// Shows the information of one product.
void ShowGyinfoDlg(druginfo::ProductKind kind, const QString& productCode);
