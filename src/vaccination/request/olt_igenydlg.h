#pragma once
// "Oltóanyag igénylés": takes the year and quarter, counts the children due for each slot of
// the mandatory schedule in each month of it, writes the worksheet and shows the result.
#include <QDialog>
#include <memory>

#include "vaccination/request/vaccinerequest.h"

namespace Ui {
class TOlt_igenyDlg;
}

class TOlt_igenyDlg : public QDialog {
 public:
  explicit TOlt_igenyDlg(QWidget* parent = nullptr);
  ~TOlt_igenyDlg() override;

  void FormShow();
  // Counts the quarter and writes the worksheet; false (after the message) when the worksheet
  // lacks a row.
  bool OsszesitBtnClick();
  vaccinerequest::Quarter Period() const;
  const vaccinerequest::Worksheet& Sheet() const { return sheet_; }
  const vaccinerequest::Computation& Result() const { return result_; }

 private:
  vaccinerequest::Worksheet sheet_{};
  vaccinerequest::Computation result_;

  // The layout's widgets (olt_igenydlg.ui).
  std::unique_ptr<Ui::TOlt_igenyDlg> ui_;
};

inline TOlt_igenyDlg* Olt_igenyDlg = nullptr;

void ShowOlt_igenyDlg();
