#pragma once
// The backup dialog: the practice database as a password archive on a chosen drive, or in the
// program folder and on the backup server; on request the scanned documents as well.
#include <memory>

#include "core/backup/backupform.h"

namespace Ui {
class TMentesDlg;
}

class TMentesDlg : public TBackupForm {
 public:
  explicit TMentesDlg(QWidget* parent = nullptr);
  ~TMentesDlg() override;

  // Derives the names, fills the drive list and offers the online storage only with a
  // network connection.
  bool FormShow();
  // Makes the backup; the dialog closes afterwards whatever happened.
  void MentesBtnClick();
  // Uploads the file under its bare name; true when the server has it with the same size.
  bool Uploadfile(const QString& filenev, const QString& mit);

 protected:
  TBackupPlace* Place() const override;
  QLabel* StepLine() const override;
  QProgressBar* Gauge() const override;

 private:
  // The backup itself: the result the window closes with, none when it stays open.
  std::optional<int> Backup();

  // The layout (mentesdlg.ui).
  std::unique_ptr<Ui::TMentesDlg> ui_;
};

namespace mentesdlg {
inline constexpr int kHelpContext = 610;
}

inline TMentesDlg* MentesDlg = nullptr;

// Opens the backup dialog modally (main menu "Adatok mentése", the day's backup at close).
void ShowMentesDlg();
