#pragma once
// "CD írása...": runs the burner on the staged monthly files, shows a running bar meanwhile,
// says whether the disc was written and opens the tray. A burner that hangs can be stopped.
#include <QDialog>
#include <QString>
#include <memory>

class QTimer;
namespace Ui {
class TfrmCdirasProgress;
}

class TfrmCdirasProgress : public QDialog {
 public:
  explicit TfrmCdirasProgress(const QString& stagingFolder, QWidget* parent = nullptr);
  ~TfrmCdirasProgress() override;

  // Starts the burner and the once-a-second timer; false (said) when the burner cannot start.
  bool FormShow();
  // One timer step: every fifth step looks whether the burner ended and decides.
  void Timer1Timer();
  // "Leállítás": stops the burner; the disc does not count as written.
  void LeallitBtnClick();
  bool Written() const { return written_; }

 private:
  void Finish(bool written);

  QTimer* Timer1;
  QString staging_;
  bool written_ = false;
  bool finished_ = false;

  // The layout's widgets (frmcdirasprogress.ui).
  std::unique_ptr<Ui::TfrmCdirasProgress> ui_;
};

inline TfrmCdirasProgress* frmCdirasProgress = nullptr;

inline const char* const kCdWritten = "A CD írás sikerült.";
inline const char* const kCdWrittenCaption = "Kész";
inline const char* const kCdFailed = "Nem sikerült a CD írása!";
inline const char* const kCdFailedCaption = "Hiba";

// Writes the staged folder to a CD; true when the disc was written and holds the files.
// Without a burner it says "Nincs telepítve a CD író funkció!" and the files stay staged.
bool ShowfrmCdirasProgress(const QString& stagingFolder);
