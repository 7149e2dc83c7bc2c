#pragma once
// "Táppénz módosítása": corrects every item of a logged case; when the case is already reported,
// the save decides what the next weekly report owes the insurer for the change.
#include <QDialog>
#include <QSqlRecord>
#include <memory>

#include "platform/sql/rowguard.h"
#include "sickpay/log/casecorrection.h"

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
  void Focus(casecorrection::Field field);
  bool Cancelling() const;

  QSqlRecord row_;
  casecorrection::Values before_;
  platform::sql::ReadCopy read_;
  int ev_ = 0;
  std::unique_ptr<Ui::TTpmodositDlg> ui_;
};

inline TTpmodositDlg* TpmodositDlg = nullptr;

// True when a correction was stored.
bool ShowTpmodositDlg(const QSqlRecord& row);
