#pragma once
// The print settings dialog: the workstation's three printers, the margins and orientation of
// the forms printed on pre-printed or fixed-size paper, and a test page of each form.
#include <QDialog>
#include <memory>
#include <optional>

#include "core/settings/printsettings.h"

class QButtonGroup;
namespace Ui {
class TBeallitPrintDlg;
}

class TBeallitPrintDlg : public QDialog {
 public:
  explicit TBeallitPrintDlg(QWidget* parent = nullptr);
  ~TBeallitPrintDlg() override;

  // Fills the dialog from the program state and fits it to the screen.
  bool FormShow();
  // FormShow without the fitting.
  void ReadSettings();
  // The values now in the dialog; nothing after the message when a margin is not a number
  // (the focus goes to that edit).
  std::optional<printsettings::TPrintSettings> DialogValues();
  // Stores the values; false keeps the dialog open.
  bool OKBtnClick();
  // The five test pages; false when nothing was printed.
  bool RpProbaBtnClick();
  bool BeutProbaBtnClick();
  bool NagyBeutProbaBtnClick();
  bool TpProbaBtnClick();
  bool TpKicsiProbaBtnClick();

 private:
  bool RunTestPrint(const QString& routine);
  QButtonGroup* sizeGroup_;

  // The layout's widgets (beallitprintdlg.ui).
  std::unique_ptr<Ui::TBeallitPrintDlg> ui_;
};

namespace beallitprintdlg {
inline constexpr int kHelpContext = 190;
}

inline TBeallitPrintDlg* BeallitPrintDlg = nullptr;

// Opens the dialog modally (main menu, and the print dialogs that read the settings afterwards).
void ShowBeallitPrintDlg();
