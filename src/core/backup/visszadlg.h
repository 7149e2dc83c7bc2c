#pragma once
// The restore dialog: brings back a backup of the backup dialog from a chosen drive or the
// backup server, and on request the scanned documents.
#include <QDateTime>
#include <memory>

#include "core/backup/backupform.h"

namespace Ui {
class TVisszaDlg;
}

class TVisszaDlg : public TBackupForm {
 public:
  explicit TVisszaDlg(QWidget* parent = nullptr);
  ~TVisszaDlg() override;

  bool FormShow();
  // Restores; closes the dialog at the end, but stays open when loading the database failed.
  void VisszatoltBtnClick();
  // Offers the server's archive with its time and downloads it into the program folder; true
  // when confirmed and downloaded with the server's size.
  bool Downloadfile(const QString& filenev, const QString& mit);

 protected:
  TBackupPlace* Place() const override;
  QLabel* StepLine() const override;
  QProgressBar* Gauge() const override;

 private:
  // The restore itself: the result the window closes with, none when it stays open.
  std::optional<int> Restore();

  // The layout (visszadlg.ui).
  std::unique_ptr<Ui::TVisszaDlg> ui_;
};

namespace visszadlg {
inline constexpr int kHelpContext = 620;
// The question that offers a backup found with its time.
QString FoundQuestion(const QString& what, const QDateTime& time);
}  // namespace visszadlg

inline TVisszaDlg* VisszaDlg = nullptr;

// Opens the restore dialog modally (main menu "Adatok visszatöltése").
void ShowVisszaDlg();
