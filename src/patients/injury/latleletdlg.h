#pragma once
// "Orvosi látlelet és vélemény": the injury certificate, prefilled from the open visit sheet
// unless opened from the main menu, printed in two copies on the list printer.
#include <QDialog>

class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class TWheelScroll;
namespace Ui {
class TLatleletDlg;
}

namespace latleletdlg {
inline constexpr int kHelpContext = 0;
inline constexpr int kWheelStep = 25;  // pixels the scroll box moves for one wheel message
}  // namespace latleletdlg

class TLatleletDlg : public QDialog {
 public:
  explicit TLatleletDlg(QWidget* parent = nullptr);
  ~TLatleletDlg() override;

  void FormShow();
  // "  Nyomtat": true when the certificate was printed (the dialog then closes).
  bool PrintBtClick();
  // One wheel message: forward turns move towards the top.
  void ApplicationEvents1Message(int angleDelta);

 private:
  // The layout's widgets (latleletdlg.ui).
  void TakeWidgets(const Ui::TLatleletDlg& ui);
  QScrollArea* ScrollBox1;
  QLabel* NevLbl;
  QLabel* SzulLbl;
  QLineEdit* AnyjaEdit;
  QLabel* CimLbl;
  QLineEdit* SzigEdit;
  QLineEdit* FoglalkEdit;
  QLineEdit* MunkaltatoEdit;
  QDateEdit* Datum;
  QSpinBox* Ora;
  QSpinBox* Perc;
  QButtonGroup* Modja;  // ids are the items of latlelet::kArrivalModes
  QLineEdit* ModjaEdit;
  QLineEdit* KiseroEdit;
  QPlainTextEdit* Elozmenymemo;
  QPlainTextEdit* Panaszokmemo;
  QPlainTextEdit* Statuszmemo;
  QLineEdit* RREdit;
  QLineEdit* PulzusEdit;
  QPlainTextEdit* Idegrszmemo;
  QPlainTextEdit* Alkoholmemo;
  QPlainTextEdit* Sebekmemo;
  QPlainTextEdit* Leletekmemo;
  QPlainTextEdit* Ellatasmemo;
  QPlainTextEdit* Dgmemo;
  QButtonGroup* Gyogytartam;  // ids are the items of latlelet::kHealingTimes
  QLineEdit* NapEdit;
  QPlainTextEdit* Megjegyzesmemo;
  QDateEdit* Kesz_datum;
  QPushButton* PrintBt;
  QPushButton* MegsemBtn;
  QPushButton* HelpBtn;
  TWheelScroll* wheel_;
};

inline TLatleletDlg* LatleletDlg = nullptr;

void ShowLatleletDlg();
