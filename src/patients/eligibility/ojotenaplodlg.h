#pragma once
// "Online jogviszony ellenőrzés napló": the insurance-status checks of a month, and one check's
// line copied to the clipboard.
#include <QDialog>
#include <vector>

#include "patients/eligibility/checklog.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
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
  // The layout's widgets (ojotenaplodlg.ui).
  void TakeWidgets(const Ui::TOjotenaploDlg& ui);
  QSpinBox* EvEdit;          // "Év:"
  QComboBox* HonapCombo;     // "Hónap:"
  QPushButton* NezzukBtn;    // "Nézzük"
  QLabel* SzamLabel;         // the count after "Ellenőrzések száma:"
  QTableWidget* OjoteGrid;   // "Dátum", "TAJ", "Tranzakciós kód"
  QPushButton* KilepBtn;

  std::vector<checklog::Check> checks_;
};

inline TOjotenaploDlg* OjotenaploDlg = nullptr;

void ShowOjotenaploDlg();
