#pragma once
// "Influenza figyelőszolgálat": the influenza-like cases of a period (by default last week) by
// the public-health age bands, with all visits of the period, and its printout. Writes nothing.
#include <QDialog>
#include <vector>

#include "vaccination/agegroups/publichealthbands.h"

class QDateEdit;
class QLabel;
class QPushButton;
namespace platform::ui {
class DataGrid;
}
namespace Ui {
class TInflujelentDlg;
}

namespace influjelentdlg {
inline constexpr int kHelpContext = 720;
}

class TInflujelentDlg : public QDialog {
 public:
  explicit TInflujelentDlg(QWidget* parent = nullptr);
  ~TInflujelentDlg() override;

  void FormShow();
  void SzamlalBtnClick();
  // True when printed.
  bool ListaPrintClick();

 private:
  // The layout's widgets (influjelentdlg.ui).
  void TakeWidgets(const Ui::TInflujelentDlg& ui);
  void ShowBands();

  QDateEdit* DateTimePicker1;
  QDateEdit* DateTimePicker2;
  QPushButton* SzamlalBtn;
  platform::ui::DataGrid* AntszGrid;
  QLabel* Osszbeteg;
  QPushButton* ListaPrint;
  QPushButton* HelpBtn;
  QPushButton* BitBtn1;
  std::vector<publichealthbands::Band> bands_;
};

inline TInflujelentDlg* InflujelentDlg = nullptr;

void ShowInflujelentDlg();
