#pragma once
// "Gondozási adatok": the current patient's open care programmes, opened from the visit sheet;
// starts a new one or opens the chosen one to end it, on the open visit.
#include <QDialog>
#include <memory>

namespace Ui {
class TGondozasokDlg;
}

namespace gondozasokdlg {
inline constexpr int kHelpContext = 530;
inline const char* const kNoOpenVisit =
    "A gondozás adatai csak nyitott rendelési lapról kezelhetők, mert a gondozás dátuma és naplószáma "
    "a rendelésé.";
}  // namespace gondozasokdlg

class TGondozasokDlg : public QDialog {
 public:
  explicit TGondozasokDlg(QWidget* parent = nullptr);
  ~TGondozasokDlg() override;

  // False (with the reason shown) when no visit sheet is open: the dates and journal numbers
  // of a programme are the visit's.
  bool FormShow();
  // Reads the programmes again; "Kiválaszt" is enabled while there is one.
  void Refresh();
  void UjBtnClick();
  void ValasztBtnClick();

 private:
  std::unique_ptr<Ui::TGondozasokDlg> ui_;
};

inline TGondozasokDlg* GondozasokDlg = nullptr;

void ShowGondozasokDlg();
