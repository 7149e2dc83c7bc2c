#pragma once
// "Teljes TAJ jelentés": writes the full-TAJ report for the end of a chosen month into the
// "jelentes" folder and copies it to a chosen drive.
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <memory>

#include "patients/lists/fulltajreport.h"

namespace Ui {
class TTtajjelDlg;
}

class TTtajjelDlg : public QDialog {
 public:
  explicit TTtajjelDlg(QWidget* parent = nullptr);
  ~TTtajjelDlg() override;

  void FormShow();
  void JelentesBtnClick();
  // Writes the file for the run's values; false (error shown) when it could not be written.
  bool Ttajjelentes();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool shown_ = false;
  // The run's values, set by "Jelentés".
  fulltajreport::Period Period;
  fulltajreport::PracticeCodes Codes;
  QString FilePath;

  // The layout (ttajjeldlg.ui).
  std::unique_ptr<Ui::TTtajjelDlg> ui_;
};

inline TTtajjelDlg* TtajjelDlg = nullptr;

void ShowTtajjelDlg();
