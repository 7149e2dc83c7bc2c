#pragma once
// "Táppénzes jelentés": chooses the week, writes the weekly sick-pay file, copies it to a drive
// and prints the report.
#include <QDialog>
#include <memory>

#include "sickpay/weekly/weeklyreport.h"

namespace Ui {
class TTappjelDlg;
}

namespace tappjeldlg {
inline constexpr int kHelpContext = 580;
}

class TTappjelDlg : public QDialog {
 public:
  explicit TTappjelDlg(QWidget* parent = nullptr);
  ~TTappjelDlg() override;

  // The week before this one, disk 0, the drives without CD-ROM and network drives.
  void FormShow();
  // A click on any day chooses its Monday to Sunday (the year and week shown with it).
  void ChooseDay(const QDate& day);
  // "Jelentés": true when the file was written (the dialog then closes).
  bool JelentesBtnClick();

  const weeklyreport::Week& ChosenWeek() const { return week_; }

 private:
  weeklyreport::Week week_;
  std::unique_ptr<Ui::TTappjelDlg> ui_;
};

inline TTappjelDlg* TappjelDlg = nullptr;

void ShowTappjelDlg();
