#pragma once
// Printing a patient's documentation: the master card and the consultation history of the last
// year or of all time, and the history as a plain-text file. Always for the current patient.
#include <QDialog>
#include <QStringList>

#include "core/dokuprint/patienthistory.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace Ui {
class TDokuprintDlg;
}

class TDokuprintDlg : public QDialog {
 public:
  explicit TDokuprintDlg(QWidget* parent = nullptr);
  ~TDokuprintDlg() override;

  // The one row per visit the history report prints, rebuilt for every output.
  const QStringList& VirtualTable1() const { return visitTexts_; }

  int RadioIndex() const;
  void FormShow();
  void Feltolt();
  void PrintBtnClick();
  void RtfbeBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QStringList visitTexts_;
  // The layout's widgets (dokuprintdlg.ui).
  void TakeWidgets(const Ui::TDokuprintDlg& ui);
  QLabel* NevLabel;
  QCheckBox* TorzskarCheckBox;
  QCheckBox* KorCheckBox;
  QGroupBox* RadioGroup1;
  QRadioButton* EgyEvRadio;   // "Utolsó 1 év", item 0
  QRadioButton* TeljesRadio;  // "Teljes", item 1
  QPushButton* PrintBtn;
  QPushButton* RtfbeBtn;
  QPushButton* MegsemBtn;
};

inline TDokuprintDlg* DokuprintDlg = nullptr;

void ShowDokuprintDlg();
