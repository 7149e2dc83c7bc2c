#pragma once
// The login: the practice chosen from the connection list, the connections pointed at it,
// the practice record read and the typed password matched (main doctor or service code,
// substitutes, nurses; a nurse then chooses the doctor).
#include <QDialog>
#include <memory>

namespace Ui {
class TJelszoDlg;
}

class TJelszoDlg : public QDialog {
 public:
  enum class TOutcome {
    Open,      // still asking (or a nurse cancelled the doctor choice)
    Accepted,  // logged in: connections, practice record and user set
    Ended,     // the message was shown; the program must end
  };

  explicit TJelszoDlg(QWidget* parent = nullptr);
  ~TJelszoDlg() override;

  // Reads the connection list and fills the practice list; false (after the message) when the
  // list file is missing: the program ends.
  bool FormShow();
  void BitBtn1Click();
  TOutcome Outcome() const { return outcome_; }

 protected:
  // No cancel: Esc and the close box do nothing.
  void reject() override {}

 private:
  void End();
  TOutcome outcome_ = TOutcome::Open;
  // The layout's widgets (jelszodlg.ui): Edit1 is the password, PraxisCombo's item data the whole
  // connection-list line.
  std::unique_ptr<Ui::TJelszoDlg> ui_;
};

inline TJelszoDlg* JelszoDlg = nullptr;

// Runs the login. True when the user is logged in. False when the login failed and its
// message has been shown: the caller must end the program at once (close the main window
// without its close-time questions and quit the application) and touch nothing else.
bool ShowJelszoDlg();
