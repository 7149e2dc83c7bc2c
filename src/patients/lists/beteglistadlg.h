#pragma once
// "Beteglista válogatási feltételei": chooses the patients not departed by birth-date range,
// address, sex, enrolment kind and (paediatric practice) at-risk category, then opens the list.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "core/controls/maskeddatum.h"
#include "patients/lists/patientlist.h"
namespace Ui {
class TBeteglistaDlg;
}
class TDateExitCheck;

class TBeteglistaDlg : public QDialog {
 public:
  explicit TBeteglistaDlg(QWidget* parent = nullptr);
  ~TBeteglistaDlg() override;

  void FormShow();
  void VeszelyCheckClick();
  // Leaving a date field: false (warning shown, focus back) when it holds something else than
  // a date.
  bool DateFieldExit(TMaskedDatum* field);
  void ListazBtnClick();

  // The criteria the fields hold now.
  patientlist::Criteria CurrentCriteria() const;
  // What "Listáz" last listed: the query the result window works on, with the criteria as text
  // (feltetel) for the printout and the CSV's name.
  const patientlist::ListQuery& Listed() const { return query_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool shown_ = false;
  TDateExitCheck* dates_ = nullptr;
  patientlist::ListQuery query_;

  // The layout (beteglistadlg.ui).
  std::unique_ptr<Ui::TBeteglistaDlg> ui_;
};

inline TBeteglistaDlg* BeteglistaDlg = nullptr;

void ShowBeteglistaDlg();
