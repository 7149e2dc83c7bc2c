#pragma once
// "Labor bevitel": lab values typed against the blood count and the test list; the filled ones
// go into the open findings dialog's new finding as "name: value unit" lines.
#include <QDialog>
#include <memory>
#include <vector>

#include "patients/lab/labentry.h"

namespace Ui {
class TLaborbevitelDlg;
}

class TLaborbevitelDlg : public QDialog {
 public:
  explicit TLaborbevitelDlg(QWidget* parent = nullptr);
  ~TLaborbevitelDlg() override;

  void FormShow();
  void LaborbevitelGridColEnter();
  // A key typed in the test-name column (u'\b' Backspace).
  void LaborbevitelGridKeyPress(QChar key);
  // The lines the filled values give (the blood count first).
  QStringList Lines() const;
  void BemasolBtnClick();

  const std::vector<labentry::LabValue>& Labor() const { return vtLabor_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillGrids();
  std::vector<labentry::LabValue> vtLabor_;
  std::vector<labentry::LabValue> vtVerkep_;
  QString search_;
  int column_ = 0;

  // The layout (laborbeviteldlg.ui); the grids' rows come from the test lists.
  std::unique_ptr<Ui::TLaborbevitelDlg> ui_;
};

inline TLaborbevitelDlg* LaborbevitelDlg = nullptr;

// Needs the open findings dialog.
void ShowLaborbevitelDlg();
