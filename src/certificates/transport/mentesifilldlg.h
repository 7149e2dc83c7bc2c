#pragma once
// "Mentési utalvány": the ambulance order, with the therapy given and the care needed on the way.
#include "certificates/transport/utalvanyform.h"

class QCheckBox;
class QPlainTextEdit;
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
  QCheckBox* Idore;
  QPlainTextEdit* Thmemo;
  QPlainTextEdit* IgenyMemo;
};

inline TMentesiFillDlg* MentesiFillDlg = nullptr;

void ShowMentesiFillDlg();
