#pragma once
// "Oltási értesítők nyomtatása": the notices of the mandatory vaccinations of a period in 1 to
// 3 copies, or their list as a CSV file.
#include <QDialog>
#include <memory>

namespace Ui {
class TOltasprintDlg;
}

class TOltasprintDlg : public QDialog {
 public:
  explicit TOltasprintDlg(QWidget* parent = nullptr);
  ~TOltasprintDlg() override;

  void FormShow();
  // True when every notice was printed (the dialog then closes).
  bool PrintBtnClick();
  // True when the file was written and handed to the desktop.
  bool XlsBtnClick();

 private:
  // The layout's widgets (oltasprintdlg.ui).
  std::unique_ptr<Ui::TOltasprintDlg> ui_;
};

inline TOltasprintDlg* OltasprintDlg = nullptr;

void ShowOltasprintDlg();
