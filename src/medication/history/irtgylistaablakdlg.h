#pragma once
// "Gyógyszerrendelés listázása": the rows of the last practice-wide listing with the number of
// patients and packages; printed, or written as a CSV file into "jelentes" and opened.
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/datagrid.h"

class TIrtgylistaablakDlg : public QDialog {
 public:
  explicit TIrtgylistaablakDlg(QWidget* parent = nullptr);
  ~TIrtgylistaablakDlg() override;

  QLabel* FeltLabel;
  QLabel* BetegNo;
  QLabel* DobozNo;
  platform::ui::DataGrid* SMDBGrid1;
  QPushButton* PrintBt;
  QPushButton* XlsBtn;   // "Excel lista"
  QPushButton* BitBtn1;  // "Kilép"

  // Fills the window from the last listing (irtgyszlista).
  void FormShow();
  void PrintBtClick();
  // Writes the file and opens it; the path written, empty when it failed.
  QString XlsBtnClick();
};

inline TIrtgylistaablakDlg* IrtgylistaablakDlg = nullptr;

void ShowIrtgylistaablakDlg();
