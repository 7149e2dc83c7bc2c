#pragma once
// "Betegszállítási utalvány": the patient-transport order, with its payer, fee category and
// reason, and the second choice of how the patient travels.
#include "certificates/transport/utalvanyform.h"

class QCheckBox;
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
  QLineEdit* KneveEdit;
  QLineEdit* KirszamEdit;
  QLineEdit* KcimeEdit;
  QButtonGroup* Modja2;
  QButtonGroup* Koltsegviselo;
  QButtonGroup* Terites;
  QButtonGroup* Indok;
  QString providerCode_;  // read when the form opens
};

inline TBetegszallDlg* BetegszallDlg = nullptr;

void ShowBetegszallDlg();
