#pragma once
// The installer's only window: a caption and a gauge, always on top, no buttons. Showing it
// runs the whole installation (FormShow); the run itself is InstallerRun.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class TInfoablakDlg;
namespace Ui {
class TfrmMain;
}

class TfrmMain : public QWidget {
  Q_OBJECT
 public:
  // params: the command-line parameters without the program's name.
  explicit TfrmMain(QStringList params, QWidget* parent = nullptr);
  ~TfrmMain() override;  // where Ui::TfrmMain is complete

  // The whole run; true when it ended with the completion message.
  bool FormShow();
  void FormActivate() {}
  // A dump's restore progress: the progress window names the database and shows the share.
  void dumpStrukturaRestoreProgress(int percent);

 private:
  TInfoablakDlg* InfoablakDlg = nullptr;
  QStringList params_;
  QString currentDatabase_;

  // The layout's widgets (frmmain.ui).
  std::unique_ptr<Ui::TfrmMain> ui_;
};

namespace frmmain {
inline TfrmMain* frmMain = nullptr;
}
