#pragma once
// "Értesítő a gyógyszertár részére ellenőrzött szer rendeléséről": the notice of a controlled
// substance for the current patient, numbered per year. "Mentés és nyomtatás" stores it once
// and prints it in two copies; it is never edited afterwards.
#include <QDialog>
#include <array>
#include <memory>

#include "medication/narcotics/narcoticnotice.h"

class QButtonGroup;
class QLineEdit;
namespace Ui {
class TKabszerertDlg;
}

class TKabszerertDlg : public QDialog {
 public:
  explicit TKabszerertDlg(QWidget* parent = nullptr);
  ~TKabszerertDlg() override;

  void FormShow();
  void ValasztBtnClick();
  void GylistaBtnClick();
  // True when the notice was stored (the dialog then closes with OK).
  bool PrintBtClick();
  // The notice as the form holds it.
  kabszer_ert::Notice CurrentNotice() const;

 private:
  // Read as the form opens; the serial offered decides how the notice takes its serial.
  kabszer_ert::NoticeStart start_;

  std::array<QLineEdit*, kabszer_ert::kEarlierCodes> KorabbiEdit;     // Korabbi1Edit ... Korabbi6Edit
  std::array<QButtonGroup*, kabszer_ert::kEarlierCodes> RadioGroup;  // ids: kabszer_ert::Validity

  // The layout's widgets (kabszerertdlg.ui).
  std::unique_ptr<Ui::TKabszerertDlg> ui_;
};

inline TKabszerertDlg* KabszerertDlg = nullptr;

void ShowKabszerertDlg();
