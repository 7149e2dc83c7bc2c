#pragma once
// "Gyógyászati segédeszköz információ": the prescribing rules of the ISO group of the medical aid
// chosen in drug selection, under each support type.
#include <QDialog>
#include <QSqlRecord>
#include <memory>

#include "medication/info/druginfotext.h"

namespace Ui {
class TGyseinfoDlg;
}

class TGyseinfoDlg : public QDialog {
 public:
  // The medical aid shown: its GYSE row.
  explicit TGyseinfoDlg(const QSqlRecord& aid, QWidget* parent = nullptr);
  ~TGyseinfoDlg() override;  // where Ui::TGyseinfoDlg is complete

  const druginfo::MedicalAidRules& Rules() const { return rules_; }

  bool FormShow();
  void Kitolt();

 private:
  const QSqlRecord aid_;
  druginfo::MedicalAidRules rules_;

  // The layout's widgets (gyseinfodlg.ui).
  std::unique_ptr<Ui::TGyseinfoDlg> ui_;
};

inline TGyseinfoDlg* GyseinfoDlg = nullptr;

// Shows the rules of a medical aid (its GYSE row).
void ShowGyseinfoDlg(const QSqlRecord& aid);
