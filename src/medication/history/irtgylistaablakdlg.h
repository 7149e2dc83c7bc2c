#pragma once
// "Gyógyszerrendelés listázása": the rows of a practice-wide listing with the number of
// patients and packages; printed, or written as a CSV file into "jelentes" and opened.
#include <QDialog>
#include <memory>

#include "medication/history/practicedruglist.h"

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
  const irtgyszlista::Listing listing_;

  // The layout's widgets (irtgylistaablakdlg.ui).
  std::unique_ptr<Ui::TIrtgylistaablakDlg> ui_;
};

inline TIrtgylistaablakDlg* IrtgylistaablakDlg = nullptr;

void ShowIrtgylistaablakDlg(const irtgyszlista::Listing& listing);
