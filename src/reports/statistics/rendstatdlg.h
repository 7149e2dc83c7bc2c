#pragma once
// "Rendelési statisztika": the criteria of the consultation statistics on the visits and the
// patients and the listing mode; "Listáz" opens the result window on the rows found.
#include <QDate>
#include <QDialog>

#include "reports/statistics/consultationstats.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDateExitCheck;
class TMaskedDatum;
namespace Ui {
class TRendStatDlg;
}

class TRendStatDlg : public QDialog {
 public:
  static constexpr int kHelpContext = 690;

  explicit TRendStatDlg(QWidget* parent = nullptr);
  ~TRendStatDlg() override;

  // Both dates today, no patient criteria, the detailed list; the lists by edition.
  void FormShow(const QDate& today = QDate::currentDate());
  // "Listáz": the birth dates are checked first (also when Enter pressed it from a date field);
  // the buttons and the cursor come back after a database error too.
  void ListazBtClick();
  // Leaving a birth-date field: false (warning shown, focus back) when it holds no date.
  bool BirthDateExit(TMaskedDatum* field);
  // The criteria the fields hold; call after the birth dates passed their check.
  consultationstats::Criteria CurrentCriteria() const;

 private:
  void TakeWidgets(const Ui::TRendStatDlg& ui);
  void PickBno(QLineEdit* target);
  // At least one form of care stays ticked.
  void CareFormClick(QCheckBox* changed);
  void SetButtonsEnabled(bool enabled);

  TDateExitCheck* birthDates_;

  QDateEdit* DateTimePicker1;
  QDateEdit* DateTimePicker2;
  QLineEdit* BNOEdit1;
  QLineEdit* BNOEdit2;
  QPushButton* BnoBtn1;
  QPushButton* BnoBtn2;
  QComboBox* EllhelyCombo;
  QCheckBox* chkPraxisbeli;
  QCheckBox* chkAmb;
  TMaskedDatum* Szuledit1;
  TMaskedDatum* Szuledit2;
  QComboBox* NemCombo;
  QLineEdit* IrszamEdit;
  QRadioButton* raReszletes;
  QRadioButton* raBno;
  QRadioButton* raBeteg;
  QComboBox* MezoCombo;
  QPushButton* ListazBt;
  QPushButton* MegsemBt;
  QPushButton* HelpBtn;
};

inline TRendStatDlg* RendStatDlg = nullptr;

void ShowRendStatDlg();
