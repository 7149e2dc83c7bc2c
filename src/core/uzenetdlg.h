#pragma once
// The wait window: dialogs put their text into UzenetLabel, show it without modality during a
// long check and hide it again.
#include <QDialog>
#include <QLabel>

class TUzenetDlg : public QDialog {
 public:
  explicit TUzenetDlg(QWidget* parent = nullptr);
  QLabel* UzenetLabel;
};

inline TUzenetDlg* UzenetDlg = nullptr;
