#pragma once
// "Gyógyászati segédeszköz információ": the prescribing rules of the ISO group of the medical aid
// chosen in drug selection, under each support type.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTextEdit>

#include "medication/info/druginfotext.h"

namespace gyseinfodlg {
// The medical aid shown (its GYSE row): set by the entry routine from drug selection.
inline QSqlRecord Aid;
}  // namespace gyseinfodlg

class TGyseinfoDlg : public QDialog {
 public:
  explicit TGyseinfoDlg(QWidget* parent = nullptr);

  QLabel* GynevLabel;
  QTextEdit* LeirMemo;
  QPushButton* btnKilep;

  const druginfo::MedicalAidRules& Rules() const { return rules_; }

  bool FormShow();
  void Kitolt();

 private:
  druginfo::MedicalAidRules rules_;
};

inline TGyseinfoDlg* GyseinfoDlg = nullptr;

// Shows the rules of the medical aid in gyseinfodlg::Aid.
void ShowGyseinfoDlg();
