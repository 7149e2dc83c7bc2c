#pragma once
// "Táppénz módosítása": corrects every item of a logged case; when the case is already reported,
// the save decides what the next weekly report owes the insurer for the change.
#include <QDialog>
#include <QSqlRecord>

#include "platform/sql/rowguard.h"
#include "sickpay/log/casecorrection.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui {
class TTpmodositDlg;
}

class TTpmodositDlg : public QDialog {
 public:
  // `row`: the log's row of the case (its tappenz columns and the patient's name).
  explicit TTpmodositDlg(const QSqlRecord& row, QWidget* parent = nullptr);
  ~TTpmodositDlg() override;

  void FormShow();
  // "Rögzít": true when the correction was stored (the dialog then closes).
  bool RogzitBtnClick();
  // Reads the case again as stored now and fills the fields (after another workstation's
  // correction was found on storing).
  void Reload();
  void TpreDatumChange();
  void BNOEditExit();
  void DgBtnClick();
  void TajEditExit();

  // The items as the fields now hold them.
  casecorrection::Values CurrentValues() const;

 private:
  void TakeWidgets(const Ui::TTpmodositDlg& ui);
  void Focus(casecorrection::Field field);
  bool Cancelling() const;

  QSqlRecord row_;
  casecorrection::Values before_;
  platform::sql::ReadCopy read_;
  int ev_ = 0;

  QLabel* BetegneveLbl;
  QLineEdit* NevEdit;
  QComboBox* RokonCombo;
  QLineEdit* TajEdit;
  QLineEdit* NemEdit;
  QLineEdit* KoraEdit;
  QDateEdit* TpreDatum;
  QComboBox* JellegeCombo;
  QComboBox* FelvmodCombo;
  QPushButton* DgBtn;
  QLineEdit* BNOEdit;
  QLabel* BNOText1;
  QLineEdit* NaploszamEdit;
  QLineEdit* EnaploszamEdit;
  QCheckBox* KkepesCheck;
  QDateEdit* KkepesDatum;
  QComboBox* KiirmodComboBox;
  QPushButton* RogzitBtn;
  QPushButton* BitBtn1;
};

inline TTpmodositDlg* TpmodositDlg = nullptr;

// True when a correction was stored.
bool ShowTpmodositDlg(const QSqlRecord& row);
