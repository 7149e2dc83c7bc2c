#pragma once
// "Gyógyászati segédeszköz információ": the prescribing rules of the ISO group of the medical aid
// chosen in drug selection, under each support type.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTextEdit>

#include "medication/info/druginfotext.h"

class TGyseinfoDlg : public QDialog {
 public:
  // The medical aid shown: its GYSE row.
  explicit TGyseinfoDlg(const QSqlRecord& aid, QWidget* parent = nullptr);

  const druginfo::MedicalAidRules& Rules() const { return rules_; }

  bool FormShow();
  void Kitolt();

 private:
  const QSqlRecord aid_;
  druginfo::MedicalAidRules rules_;

  QLabel* GynevLabel;
  QTextEdit* LeirMemo;
  QPushButton* btnKilep;
};

inline TGyseinfoDlg* GyseinfoDlg = nullptr;

// Shows the rules of a medical aid (its GYSE row).
void ShowGyseinfoDlg(const QSqlRecord& aid);
