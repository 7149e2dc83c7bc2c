#pragma once
// The basic settings dialog: backup drive, scan and lab folders, the practice-wide settings of
// praxadat, the signa and hospital lists, the referral-device preset and the visual style.
#include <QDialog>
#include <memory>

#include "core/settings/basicsettings.h"

class QLineEdit;
namespace Ui {
class TAlapbeallDlg;
}

class TAlapbeallDlg : public QDialog {
 public:
  explicit TAlapbeallDlg(QWidget* parent = nullptr);
  ~TAlapbeallDlg() override;

  // Fills the dialog from the program state and the database and fits it to the screen;
  // throws SqlError.
  bool FormShow();
  // FormShow without the fitting.
  void ReadSettings();
  // The folder picker for the edit of a "Tallóz" button; a cancelled picker leaves it as it was.
  void TallozClick(QLineEdit* folderEdit);
  // Leaving the e-mail edit; false after the message.
  bool AntszEmailExit();
  // A style chosen in the list: switched at once, stored only by OK.
  void SkinComboChange();
  // Stores everything; false keeps the dialog open with the typed values.
  bool OKbtClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The layout's widgets (alapbealldlg.ui).
  std::unique_ptr<Ui::TAlapbeallDlg> ui_;
  // What the dialog read: its store writes only over it.
  basicsettings::TStoredSettings stored_;
};

namespace alapbealldlg {
inline constexpr int kHelpContext = 180;
}

inline TAlapbeallDlg* AlapbeallDlg = nullptr;

// Opens the dialog modally (main menu "Alapbeállítások").
void ShowAlapbeallDlg();
