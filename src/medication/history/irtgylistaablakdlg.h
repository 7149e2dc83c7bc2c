#pragma once
// "Gyógyszerrendelés listázása": the rows of a practice-wide listing with the number of
// patients and packages; printed, or written as a CSV file into "jelentes" and opened.
#include <QDialog>

#include "medication/history/practicedruglist.h"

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
  explicit TIrtgylistaablakDlg(irtgyszlista::Listing listing, QWidget* parent = nullptr);
  ~TIrtgylistaablakDlg() override;

  // Fills the window from its listing.
  void FormShow();
  void PrintBtClick();
  // Writes the file and opens it; the path written, empty when it failed.
  QString XlsBtnClick();

 private:
  // The layout's widgets (irtgylistaablakdlg.ui).
  void TakeWidgets(const Ui::TIrtgylistaablakDlg& ui);

  const irtgyszlista::Listing listing_;
  QLabel* FeltLabel;
  QLabel* BetegNo;
  QLabel* DobozNo;
  platform::ui::DataGrid* SMDBGrid1;
  QPushButton* PrintBt;
  QPushButton* XlsBtn;   // "Excel lista"
  QPushButton* BitBtn1;  // "Kilép"
};

inline TIrtgylistaablakDlg* IrtgylistaablakDlg = nullptr;

void ShowIrtgylistaablakDlg(const irtgyszlista::Listing& listing);
