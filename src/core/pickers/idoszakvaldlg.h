#pragma once
// The period dialog: created once at start-up and reused through ChoosePeriod, which leaves
// the chosen days in merkunit::PeriodFrom and PeriodTo for the list opened next.
#include <QDateEdit>
#include <QDialog>
#include <QPushButton>

class TidoszakvalDlg : public QDialog {
 public:
  explicit TidoszakvalDlg(QWidget* parent = nullptr);

  QDateEdit* DateTimePicker1;
  QDateEdit* DateTimePicker2;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Mégsem

  void FormShow();
  void BitBtn1Click();

 protected:
  void showEvent(QShowEvent* event) override;
};

inline TidoszakvalDlg* idoszakvalDlg = nullptr;

// Makes the dialog once at start-up, owned by the main window.
void CreatePeriodDialog(QWidget* parent);

// True when a period was confirmed; PeriodFrom/PeriodTo then hold it. On cancel they keep
// the last confirmed period.
bool ChoosePeriod();
