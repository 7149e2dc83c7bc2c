#pragma once
// "Gyógyszerrendelés listázása": the rows of the last practice-wide listing with the number of
// patients and packages; printed, or written as a CSV file into "jelentes" and opened.
#include <QDialog>

class QLabel;
class QPushButton;
namespace platform::ui {
class DataGrid;
}
namespace Ui {
class TIrtgylistaablakDlg;
}

class TIrtgylistaablakDlg : public QDialog {
 public:
  explicit TIrtgylistaablakDlg(QWidget* parent = nullptr);
  ~TIrtgylistaablakDlg() override;

  // Fills the window from the last listing (irtgyszlista).
  void FormShow();
  void PrintBtClick();
  // Writes the file and opens it; the path written, empty when it failed.
  QString XlsBtnClick();

 private:
  // The layout's widgets (irtgylistaablakdlg.ui).
  void TakeWidgets(const Ui::TIrtgylistaablakDlg& ui);
  QLabel* FeltLabel;
  QLabel* BetegNo;
  QLabel* DobozNo;
  platform::ui::DataGrid* SMDBGrid1;
  QPushButton* PrintBt;
  QPushButton* XlsBtn;   // "Excel lista"
  QPushButton* BitBtn1;  // "Kilép"
};

inline TIrtgylistaablakDlg* IrtgylistaablakDlg = nullptr;

void ShowIrtgylistaablakDlg();
