#pragma once
// The period dialog: created once at start-up and reused through ChoosePeriod, which returns
// the chosen days for the list opened next.
#include <QDialog>
#include <memory>
#include <optional>

#include "core/pickers/period.h"

namespace Ui {
class TidoszakvalDlg;
}

class TidoszakvalDlg : public QDialog {
 public:
  explicit TidoszakvalDlg(QWidget* parent = nullptr);
  ~TidoszakvalDlg() override;

  void FormShow();
  void BitBtn1Click();
  // The period OK last confirmed; empty until one was. A cancel leaves it as it was.
  const std::optional<pickers::Period>& LastPeriod() const { return period_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::optional<pickers::Period> period_;
  // The layout's widgets (idoszakvaldlg.ui): BitBtn1 is OK, BitBtn2 "Mégsem".
  std::unique_ptr<Ui::TidoszakvalDlg> ui_;
};

inline TidoszakvalDlg* idoszakvalDlg = nullptr;

// Makes the dialog once at start-up, owned by the main window.
void CreatePeriodDialog(QWidget* parent);

// The period confirmed with OK; empty on cancel.
std::optional<pickers::Period> ChoosePeriod();
