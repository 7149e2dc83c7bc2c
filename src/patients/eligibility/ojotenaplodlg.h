#pragma once
// "Online jogviszony ellenőrzés napló": the insurance-status checks of a month, and one check's
// line copied to the clipboard.
#include <QDialog>
#include <memory>
#include <vector>

#include "patients/eligibility/checklog.h"

namespace Ui {
class TOjotenaploDlg;
}

class TOjotenaploDlg : public QDialog {
 public:
  explicit TOjotenaploDlg(QWidget* parent = nullptr);
  ~TOjotenaploDlg() override;

  // The previous month chosen, the count emptied.
  void FormShow();
  void NezzukBtnClick();
  void OjoteGridDblClick();

 private:
  std::vector<checklog::Check> checks_;

  // The layout (ojotenaplodlg.ui).
  std::unique_ptr<Ui::TOjotenaploDlg> ui_;
};

inline TOjotenaploDlg* OjotenaploDlg = nullptr;

void ShowOjotenaploDlg();
