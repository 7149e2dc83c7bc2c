#pragma once
// "Rendelési statisztika   (listázva: n)": the rows of the last consultation statistics listing
// (consultationstats::Listed) in a grid, printed with the layout of their mode.
#include <QDialog>

class QPushButton;
namespace platform::ui {
class DataGrid;
}
namespace Ui {
class TRendStatlistaDlg;
}

class TRendStatlistaDlg : public QDialog {
 public:
  explicit TRendStatlistaDlg(QWidget* parent = nullptr);
  ~TRendStatlistaDlg() override;

  void FormShow();
  // "Nyomtat": the grid is held still while the listing prints.
  void OsszPrintBtnClick();

 private:
  void TakeWidgets(const Ui::TRendStatlistaDlg& ui);
  platform::ui::DataGrid* StatGrid;
  QPushButton* OsszPrintBtn;
  QPushButton* KilepBtn;
};

inline TRendStatlistaDlg* RendStatlistaDlg = nullptr;

// Shows consultationstats::Listed.
void ShowRendStatlistaDlg();
