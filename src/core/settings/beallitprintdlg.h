#pragma once
// The print settings dialog: the workstation's three printers, the margins and orientation of
// the forms printed on pre-printed or fixed-size paper, and a test page of each form.
#include <QDialog>
#include <optional>

#include "core/settings/printsettings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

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
  // The form's widgets (beallitprintdlg.ui).
  QComboBox* RPrinterCombo;
  QComboBox* BPrinterCombo;
  QComboBox* LPrinterCombo;
  QCheckBox* KetTalcasCheck;
  QLineEdit* RpMargoEdit;
  QLineEdit* RpTopMargoEdit;
  QCheckBox* RpFekvoCheck;
  QCheckBox* RpOrvosCheck;
  QPushButton* RpProbaBtn;
  QLineEdit* BeutMargoEdit;
  QLineEdit* BeutTopMargoEdit;
  QCheckBox* BeutFekvoCheck;
  QPushButton* BeutProbaBtn;
  QLineEdit* NagyBeutMargoEdit;
  QLineEdit* NagyBeutTopMargoEdit;
  QCheckBox* NagyBeutFekvoCheck;
  QPushButton* NagyBeutProbaBtn;
  QRadioButton* KisMeretRadio;
  QRadioButton* NagyMeretRadio;
  QLineEdit* TpMargoEdit;
  QLineEdit* TpTopMargoEdit;
  QPushButton* TpProbaBtn;
  QLineEdit* TpKicsiMargoEdit;
  QLineEdit* TpKicsiTopMargoEdit;
  QPushButton* TpKicsiProbaBtn;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* SugoBtn;

  bool RunTestPrint(const QString& routine);
  QButtonGroup* sizeGroup_;
};

namespace beallitprintdlg {
inline constexpr int kHelpContext = 190;
}

inline TBeallitPrintDlg* BeallitPrintDlg = nullptr;

// Opens the dialog modally (main menu, and the print dialogs that read the settings afterwards).
void ShowBeallitPrintDlg();
