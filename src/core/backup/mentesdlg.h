#pragma once
// The backup dialog: the practice database as a password archive on a chosen drive, or in the
// program folder and on the backup server; on request the scanned documents as well.
#include "core/backup/backupform.h"

class QPushButton;

class TMentesDlg : public TBackupForm {
 public:
  explicit TMentesDlg(QWidget* parent = nullptr);

  // Derives the names, fills the drive list and offers the online storage only with a
  // network connection.
  bool FormShow();
  // Makes the backup; the dialog closes afterwards whatever happened.
  void MentesBtnClick();
  // Uploads the file under its bare name; true when the server has it with the same size.
  bool Uploadfile(const QString& filenev, const QString& mit);

 private:
  QPushButton* MentesBtn;

  // The backup itself: the result the window closes with, none when it stays open.
  std::optional<int> Backup();
};

namespace mentesdlg {
inline constexpr int kHelpContext = 610;
}

inline TMentesDlg* MentesDlg = nullptr;

// Opens the backup dialog modally (main menu "Adatok mentése", the day's backup at close).
void ShowMentesDlg();
