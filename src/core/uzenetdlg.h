#pragma once
// The wait window: shown without modality during a long check and hidden again. Other dialogs
// use ShowWait and HideWait, not the window's widgets.
//
// The note stays on top of every window, so whatever the work shows meanwhile (a message box, a
// question, a window it opens) would come up under it, unreadable. The note steps aside while
// such a window is open and comes back once the work goes on; it never takes the keyboard, so
// boxes belong to the window the user works in.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

namespace Ui {
class TUzenetDlg;
}

class TUzenetDlg : public QDialog {
 public:
  explicit TUzenetDlg(QWidget* parent = nullptr);
  ~TUzenetDlg() override;
  // Shows the window with the text, unless a window the work opened is up: then once it is gone.
  void ShowText(const QString& text);
  // Hides it until the next ShowText.
  void EndWait();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shown while waiting and no window the work opened is up.
  void Place();

  // The layout (uzenetdlg.ui).
  std::unique_ptr<Ui::TUzenetDlg> ui_;
  bool waiting_ = false;
  // The windows shown since the wait began that are still up.
  std::vector<QPointer<QWidget>> aside_;
};

inline TUzenetDlg* UzenetDlg = nullptr;

namespace uzenetdlg {
// Makes the wait window once at start-up, owned by the main window.
void Create(QWidget* parent);
// Shows the wait window with the text; false before the main window has made it.
bool ShowWait(const QString& text);
void HideWait();
}  // namespace uzenetdlg
