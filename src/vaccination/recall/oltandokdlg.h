#pragma once
// "Kötelező oltásra behívandók": the registered children due for a mandatory vaccination within
// the days ahead or missed within the days back, and its printout on the list printer.
#include <QDialog>
#include <memory>
#include <vector>

#include "vaccination/recall/recalllist.h"

class QAction;
namespace Ui {
class TOltandokDlg;
}

class TOltandokDlg : public QDialog {
 public:
  explicit TOltandokDlg(QWidget* parent = nullptr);
  ~TOltandokDlg() override;

  void FormShow();
  // Builds the list again with the days as set.
  void FrissitBtnClick();
  // True when printed.
  bool PrintBtnClick();
  const std::vector<recalllist::Entry>& Entries() const { return entries_; }

 private:
  QAction* Printbeall;
  std::vector<recalllist::Entry> entries_;

  // The layout's widgets (oltandokdlg.ui).
  std::unique_ptr<Ui::TOltandokDlg> ui_;
};

inline TOltandokDlg* OltandokDlg = nullptr;

void ShowOltandokDlg();
