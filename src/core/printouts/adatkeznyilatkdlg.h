#pragma once
// Blank data-processing declarations for patients to fill in and sign by hand: two on every
// A4 sheet, in the number of copies chosen. Nothing is read from or written to the database.
#include <QDialog>
#include <memory>

#include "platform/report/prepared.h"

namespace Ui {
class TAdatkezNyilatkDlg;
}

class TAdatkezNyilatkDlg : public QDialog {
 public:
  explicit TAdatkezNyilatkDlg(QWidget* parent = nullptr);
  ~TAdatkezNyilatkDlg() override;

  void FormShow();
  void PrintBtClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The layout (adatkeznyilatkdlg.ui).
  std::unique_ptr<Ui::TAdatkezNyilatkDlg> ui_;
};

inline TAdatkezNyilatkDlg* AdatkezNyilatkDlg = nullptr;

void ShowAdatkezNyilatkDlg();

namespace adatkeznyilatkdlg {

// The sheet of frxAdatkezel_nyilatkozat: two empty declarations.
platform::report::PreparedReport PrepareAdatkezelNyilatkozat();
// Prints `copies` sheets (1 to 99) on the list printer; the printer dialog only while Ctrl is
// held. False when the dialog was cancelled or printing failed.
bool PrintAdatkezelNyilatkozat(int copies);

}  // namespace adatkeznyilatkdlg
