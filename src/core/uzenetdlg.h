#pragma once
// The wait window: shown without modality during a long check and hidden again. Other dialogs
// use ShowWait and HideWait, not the window's widgets.
#include <QDialog>
#include <QLabel>

class TUzenetDlg : public QDialog {
 public:
  explicit TUzenetDlg(QWidget* parent = nullptr);
  // Shows the window with the text.
  void ShowText(const QString& text);

 private:
  QLabel* UzenetLabel;
};

inline TUzenetDlg* UzenetDlg = nullptr;

namespace uzenetdlg {
// Makes the wait window once at start-up, owned by the main window.
void Create(QWidget* parent);
// Shows the wait window with the text; false before the main window has made it.
bool ShowWait(const QString& text);
void HideWait();
}  // namespace uzenetdlg
