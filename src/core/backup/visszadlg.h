#pragma once
// The restore dialog: brings back a backup of the backup dialog from a chosen drive or the
// backup server, and on request the scanned documents.
#include <QDateTime>

#include "core/backup/backupform.h"

class QPushButton;

class TVisszaDlg : public TBackupForm {
 public:
  explicit TVisszaDlg(QWidget* parent = nullptr);

  bool FormShow();
  // Restores; closes the dialog at the end, but stays open when loading the database failed.
  void VisszatoltBtnClick();
  // Offers the server's archive with its time and downloads it into the program folder; true
  // when confirmed and downloaded with the server's size.
  bool Downloadfile(const QString& filenev, const QString& mit);

 private:
  QPushButton* VisszatoltBtn;

  // The restore itself: the result the window closes with, none when it stays open.
  std::optional<int> Restore();
};

namespace visszadlg {
inline constexpr int kHelpContext = 620;
// The question that offers a backup found with its time.
QString FoundQuestion(const QString& what, const QDateTime& time);
}  // namespace visszadlg

inline TVisszaDlg* VisszaDlg = nullptr;

// Opens the restore dialog modally (main menu "Adatok visszatöltése").
void ShowVisszaDlg();
