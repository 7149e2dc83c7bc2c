#pragma once
// The vaccine request's result: the worksheet (its counts can be corrected for the printout,
// which are not stored), the children behind it, their printouts and the list's CSV file.
#include <QDialog>
#include <memory>
#include <vector>

#include "vaccination/request/vaccinerequest.h"

class QAction;
namespace Ui {
class TOlt_igeny2Dlg;
}

class TOlt_igeny2Dlg : public QDialog {
 public:
  TOlt_igeny2Dlg(const vaccinerequest::Quarter& period, const vaccinerequest::Worksheet& sheet,
                 std::vector<vaccinerequest::ListEntry> list, QWidget* parent = nullptr);
  ~TOlt_igeny2Dlg() override;

  void FormShow();
  // The request as the grid shows it; true when printed.
  bool PrintBtnClick();
  bool ListaPrintClick();
  // Writes the list's CSV file and opens it; false (after the message) when it was not written.
  bool XlsBtnClick();
  // The worksheet with the values typed into the grid.
  vaccinerequest::Worksheet SheetShown() const;

 private:
  vaccinerequest::PrintHeader Header() const;

  QAction* Printbeall;
  vaccinerequest::Quarter period_;
  vaccinerequest::Worksheet sheet_;
  std::vector<vaccinerequest::ListEntry> list_;

  // The layout's widgets (olt_igeny2dlg.ui).
  std::unique_ptr<Ui::TOlt_igeny2Dlg> ui_;
};

inline TOlt_igeny2Dlg* Olt_igeny2Dlg = nullptr;

void ShowOlt_igeny2Dlg(const vaccinerequest::Quarter& period, const vaccinerequest::Worksheet& sheet,
                       const std::vector<vaccinerequest::ListEntry>& list);
