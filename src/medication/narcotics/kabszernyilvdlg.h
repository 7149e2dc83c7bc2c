#pragma once
// "Ellenőrzött szerrel kezelt betegnyilvántartó karton": every stored narcotics notice, with
// its printout.
#include <QDialog>

class QPushButton;
namespace platform::ui {
class DataGrid;
}

class TKabszernyilvDlg : public QDialog {
 public:
  explicit TKabszernyilvDlg(QWidget* parent = nullptr);
  ~TKabszernyilvDlg() override;

  void FormShow();
  // "Nyomtat": false when nothing was printed.
  bool PrintBtnClick();

 private:
  platform::ui::DataGrid* KabszerGrid;
  QPushButton* PrintBtn;
  QPushButton* KilepBtn;
};

inline TKabszernyilvDlg* KabszernyilvDlg = nullptr;

void ShowKabszernyilvDlg();
