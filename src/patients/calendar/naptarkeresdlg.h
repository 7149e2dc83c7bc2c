#pragma once
// "Keresés a naptárban": finds the last entry that starts with a text, or the last entry of a
// chosen patient, for the calendar to move to.
#include <QDialog>
#include <memory>
#include <optional>

#include "patients/calendar/appointments.h"

namespace Ui {
class TNaptarKeresDlg;
}

class TNaptarKeresDlg : public QDialog {
 public:
  explicit TNaptarKeresDlg(QWidget* parent = nullptr);
  ~TNaptarKeresDlg() override;

  void FormShow();
  void KeressBtnClick();
  void BetegKeresBtnClick();
  // After exec(): the entry found; empty when the form was left without one.
  const std::optional<appointments::Entry>& Hit() const { return hit_; }

 private:
  std::optional<appointments::Entry> hit_;

  // The layout (naptarkeresdlg.ui).
  std::unique_ptr<Ui::TNaptarKeresDlg> ui_;
};

inline TNaptarKeresDlg* NaptarKeresDlg = nullptr;

// The entry found, as TNaptarKeresDlg::Hit gives it.
std::optional<appointments::Entry> ShowNaptarKeresDlg();
