#pragma once
// "Beteg kijelentkezése a praxisból": de-registers the current enrolled patient with a date and
// a reason, or deletes the current ambulant patient.
#include <QDialog>
#include <memory>

#include "patients/departure/departure.h"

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
  departure::Patient patient_;

  // The layout (kijelentdlg.ui).
  std::unique_ptr<Ui::TKijelentDlg> ui_;
};

inline TKijelentDlg* KijelentDlg = nullptr;

void ShowKijelentDlg();
