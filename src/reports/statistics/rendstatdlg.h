#pragma once
// "Rendelési statisztika": the criteria of the consultation statistics on the visits and the
// patients and the listing mode; "Listáz" opens the result window on the rows found.
#include <QDate>
#include <QDialog>
#include <memory>

#include "reports/statistics/consultationstats.h"

class QCheckBox;
class QLineEdit;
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
  void PickBno(QLineEdit* target);
  // At least one form of care stays ticked.
  void CareFormClick(QCheckBox* changed);
  void SetButtonsEnabled(bool enabled);

  TDateExitCheck* birthDates_;

  // The layout's widgets (rendstatdlg.ui).
  std::unique_ptr<Ui::TRendStatDlg> ui_;
};

inline TRendStatDlg* RendStatDlg = nullptr;

void ShowRendStatDlg();
