#pragma once
// "Betegszállítási utalvány": the patient-transport order, with its payer, fee category and
// reason, and the second choice of how the patient travels.
#include <memory>

#include "certificates/transport/utalvanyform.h"

namespace Ui {
class TBetegszallDlg;
}

class TBetegszallDlg : public TUtalvanyForm {
 public:
  explicit TBetegszallDlg(QWidget* parent = nullptr);
  ~TBetegszallDlg() override;

  void FormShow();
  // The requested time applies while "időre" is chosen.
  void SurgossegClick();

 protected:
  transportorder::Order Collect() const override;
  QWidget* FocusOf(transportorder::Field field) const override;

 private:
  QButtonGroup* Modja2;
  QButtonGroup* Koltsegviselo;
  QButtonGroup* Terites;
  QButtonGroup* Indok;
  QString providerCode_;  // read when the form opens

  // The layout's widgets (betegszalldlg.ui); the base holds those both orders name alike.
  std::unique_ptr<Ui::TBetegszallDlg> ui_;
};

inline TBetegszallDlg* BetegszallDlg = nullptr;

void ShowBetegszallDlg();
