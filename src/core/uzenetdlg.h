#pragma once
// The wait window: shown without modality during a long check and hidden again. Other dialogs
// use ShowWait and HideWait, not the window's widgets.
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TUzenetDlg;
}

class TUzenetDlg : public QDialog {
 public:
  explicit TUzenetDlg(QWidget* parent = nullptr);
  ~TUzenetDlg() override;
  // Shows the window with the text.
  void ShowText(const QString& text);

 private:
  // The layout (uzenetdlg.ui).
  std::unique_ptr<Ui::TUzenetDlg> ui_;
};

inline TUzenetDlg* UzenetDlg = nullptr;

namespace uzenetdlg {
// Makes the wait window once at start-up, owned by the main window.
void Create(QWidget* parent);
// Shows the wait window with the text; false before the main window has made it.
bool ShowWait(const QString& text);
void HideWait();
}  // namespace uzenetdlg
