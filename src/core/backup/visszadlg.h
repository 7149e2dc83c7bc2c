#pragma once
// The restore dialog: brings back a backup of the backup dialog from a chosen drive or the
// backup server, and on request the scanned documents.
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

class TVisszaDlg : public QDialog {
 public:
  explicit TVisszaDlg(QWidget* parent = nullptr);

  TBackupPlace* Helygroup;
  QButtonGroup* HelyButtons;  // 0 "helyi tároló:", 1 "internetes tárhely"
  QRadioButton* HelyiRadio;
  QRadioButton* InternetRadio;
  QComboBox* DriveComboBox1;
  QCheckBox* Scantis;
  QLabel* Feladatlbl;
  QProgressBar* Gauge1;
  QPushButton* VisszatoltBtn;
  QPushButton* MegsemBtn;
  QPushButton* HelpBtn;

  int HelygroupIndex() const;
  void SetHelygroupIndex(int index);

  bool FormShow();
  void HelygroupClick();
  // Restores; closes the dialog at the end, but stays open when loading the database failed.
  void VisszatoltBtnClick();
  // Offers the server's archive with its time and downloads it into the program folder; true
  // when confirmed and downloaded with the server's size.
  bool Downloadfile(const QString& filenev, const QString& mit);

  const backupnames::TNames& Names() const { return names_; }

 private:
  void Feedback(const QString& text);
  void SetGauge(qint64 position, qint64 maximum);

  backupnames::TNames names_;
  QString password_;
};

namespace visszadlg {
inline constexpr int kHelpContext = 620;
// The answer to the last confirmation question of the restore.
inline bool RestoreConfirmed = false;
// The question that offers a backup found with its time.
QString FoundQuestion(const QString& what, const QDateTime& time);
}  // namespace visszadlg

inline TVisszaDlg* VisszaDlg = nullptr;

// Opens the restore dialog modally (main menu "Adatok visszatöltése").
void ShowVisszaDlg();
