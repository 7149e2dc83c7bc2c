#pragma once
// "Beteg kijelentkezése a praxisból": de-registers the current enrolled patient with a date and
// a reason, or deletes the current ambulant patient.
#include <QDialog>

#include "patients/departure/departure.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
namespace Ui {
class TKijelentDlg;
}

namespace kijelentdlg {
inline constexpr int kHelpContext = 420;
}

class TKijelentDlg : public QDialog {
 public:
  explicit TKijelentDlg(QWidget* parent = nullptr);
  ~TKijelentDlg() override;

  void FormShow();
  // "Kijelentkezés". The window closes after it unless the date must be corrected.
  enum class Outcome { Written, NotWritten, CorrectTheDate };
  Outcome KijelentBtnClick();

 private:
  // The layout's widgets (kijelentdlg.ui).
  void TakeWidgets(const Ui::TKijelentDlg& ui);
  QLabel* NevLabel;
  QLabel* SzulLabel;
  QLabel* CimLabel;
  QLabel* TAJLabel;
  QDateEdit* DatumPicker;  // "Kijelentkezés dátuma:"
  QLabel* OkaLabel;        // "Kijelentkezés oka:" or "(Ambuláns beteg törlése)"
  QComboBox* OkaCombo;
  QPushButton* KijelentBtn;
  QPushButton* DokuBtn;
  QPushButton* MegsemBtn;
  QPushButton* SugoBtn;

  departure::Patient patient_;
};

inline TKijelentDlg* KijelentDlg = nullptr;

void ShowKijelentDlg();
