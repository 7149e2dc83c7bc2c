#pragma once
// "Ellenőrzött szerrel kezelt betegnyilvántartó karton": every stored narcotics notice, with
// its printout.
#include <QDialog>
#include <memory>

namespace Ui {
class TKabszernyilvDlg;
}

class TKabszernyilvDlg : public QDialog {
 public:
  explicit TKabszernyilvDlg(QWidget* parent = nullptr);
  ~TKabszernyilvDlg() override;

  void FormShow();
  // "Nyomtat": false when nothing was printed.
  bool PrintBtnClick();

 private:
  // The layout's widgets (kabszernyilvdlg.ui).
  std::unique_ptr<Ui::TKabszernyilvDlg> ui_;
};

inline TKabszernyilvDlg* KabszernyilvDlg = nullptr;

void ShowKabszernyilvDlg();
