#pragma once
// Printing a patient's documentation: the master card and the consultation history of the last
// year or of all time, and the history as a plain-text file. Always for the current patient.
#include <QDialog>
#include <QStringList>
#include <memory>

#include "core/dokuprint/patienthistory.h"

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
  std::unique_ptr<Ui::TDokuprintDlg> ui_;
};

inline TDokuprintDlg* DokuprintDlg = nullptr;

void ShowDokuprintDlg();
