#pragma once
// "Táppénzes jelentés": chooses the week, writes the weekly sick-pay file, copies it to a drive
// and prints the report.
#include <QDialog>

#include "sickpay/weekly/weeklyreport.h"

class QCalendarWidget;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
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
  void TakeWidgets(const Ui::TTappjelDlg& ui);

  weeklyreport::Week week_;
  QCalendarWidget* MonthCalendar1;
  QLabel* EvEdit;
  QLabel* HetEdit;
  QSpinBox* LemezNo;
  QComboBox* DriveComboBox1;
  QPushButton* JelentesBtn;
  QPushButton* BitBtn1;
  QPushButton* HelpBtn;
};

inline TTappjelDlg* TappjelDlg = nullptr;

void ShowTappjelDlg();
