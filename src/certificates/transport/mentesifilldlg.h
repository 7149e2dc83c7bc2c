#pragma once
// "Mentési utalvány": the ambulance order, with the therapy given and the care needed on the way.
#include <memory>

#include "certificates/transport/utalvanyform.h"

namespace Ui {
class TMentesiFillDlg;
}

class TMentesiFillDlg : public TUtalvanyForm {
 public:
  explicit TMentesiFillDlg(QWidget* parent = nullptr);
  ~TMentesiFillDlg() override;

  void FormShow();
  // The requested time applies while "Időre…" is ticked.
  void IdoreClick();

 protected:
  transportorder::Order Collect() const override;

 private:
  // The layout's widgets (mentesifilldlg.ui); the base holds those both orders name alike.
  std::unique_ptr<Ui::TMentesiFillDlg> ui_;
};

inline TMentesiFillDlg* MentesiFillDlg = nullptr;

void ShowMentesiFillDlg();
