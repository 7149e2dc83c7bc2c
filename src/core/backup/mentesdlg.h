#pragma once
// The backup dialog: the practice database as a password archive on a chosen drive, or in the
// program folder and on the backup server; on request the scanned documents as well.
#include <QDialog>

#include "core/backup/backupnames.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class TBackupPlace;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

class TMentesDlg : public QDialog {
 public:
  explicit TMentesDlg(QWidget* parent = nullptr);

  TBackupPlace* Helygroup;
  QButtonGroup* HelyButtons;  // 0 "helyi tároló:", 1 "internetes tárhely"
  QRadioButton* HelyiRadio;
  QRadioButton* InternetRadio;
  QComboBox* DriveComboBox1;
  QCheckBox* Scantis;
  QLabel* Feladatlbl;
  QProgressBar* Gauge1;
  QPushButton* MentesBtn;
  QPushButton* MegsemBtn;
  QPushButton* HelpBtn;

  int HelygroupIndex() const;
  void SetHelygroupIndex(int index);

  // Derives the names, fills the drive list and offers the online storage only with a
  // network connection.
  bool FormShow();
  void HelygroupClick();
  // Makes the backup; the dialog closes afterwards whatever happened.
  void MentesBtnClick();
  // Uploads the file under its bare name; true when the server has it with the same size.
  bool Uploadfile(const QString& filenev, const QString& mit);

  const backupnames::TNames& Names() const { return names_; }

 private:
  backupnames::TNames names_;
  QString password_;
};

namespace mentesdlg {
inline constexpr int kHelpContext = 610;
}

inline TMentesDlg* MentesDlg = nullptr;

// Opens the backup dialog modally (main menu "Adatok mentése", the day's backup at close).
void ShowMentesDlg();
