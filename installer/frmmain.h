#pragma once
// The installer's only window: a caption and a gauge, always on top, no buttons. Showing it
// runs the whole installation (FormShow); the run itself is InstallerRun.
#include <QStringList>
#include <QWidget>

class QLabel;
class QProgressBar;
class TInfoablakDlg;

class TfrmMain : public QWidget {
  Q_OBJECT
 public:
  // params: the command-line parameters without the program's name.
  explicit TfrmMain(QStringList params, QWidget* parent = nullptr);
  ~TfrmMain() override;

  // The whole run; true when it ended with the completion message.
  bool FormShow();
  void FormActivate() {}
  // A dump's restore progress: the progress window names the database and shows the share.
  void dumpStrukturaRestoreProgress(int percent);

 private:
  QLabel* lblFelirat;
  QProgressBar* Gauge1;
  TInfoablakDlg* InfoablakDlg = nullptr;
  QStringList params_;
  QString currentDatabase_;
};

namespace frmmain {
inline TfrmMain* frmMain = nullptr;
}
