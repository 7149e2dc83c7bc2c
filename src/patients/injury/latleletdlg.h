#pragma once
// "Orvosi látlelet és vélemény": the injury certificate, prefilled from the open visit sheet
// unless opened from the main menu, printed in two copies on the list printer.
#include <QDialog>
#include <memory>

class QButtonGroup;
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
  QButtonGroup* Modja;        // ids are the items of latlelet::kArrivalModes
  QButtonGroup* Gyogytartam;  // ids are the items of latlelet::kHealingTimes
  TWheelScroll* wheel_;

  // The layout (latleletdlg.ui).
  std::unique_ptr<Ui::TLatleletDlg> ui_;
};

inline TLatleletDlg* LatleletDlg = nullptr;

void ShowLatleletDlg();
