#pragma once
// The installer's progress window, shown while it works and hidden before any message.
#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;

class TInfoablakDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TInfoablakDlg(QWidget* parent = nullptr);

  // The database being loaded and its share done.
  void ShowProgress(const QString& database, int percent);

 private:
  QLabel* Label1;
  QProgressBar* ProgressBar1;
};

namespace infoablakdlg {
inline TInfoablakDlg* InfoablakDlg = nullptr;
}
