#pragma once
// What the backup and the restore windows share: the place (a drive or the online storage), the
// step line and gauge, "Mégsem" and "Súgó", the archive names and password of the practice, and
// how they open. Each window lays the shared widgets out in its own .ui under the same names
// and hands them to this base through the accessors below.
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

#include "core/backup/backupjob.h"
#include "core/backup/backupnames.h"

class QLabel;
class QProgressBar;
class QPushButton;
class TBackupPlace;

class TBackupForm : public QDialog {
 public:
  int HelygroupIndex() const;
  void SetHelygroupIndex(int index);
  void HelygroupClick();

  const backupnames::TNames& Names() const { return names_; }

 protected:
  explicit TBackupForm(QWidget* parent);

  // The shared widgets of the window's layout: Helygroup, Feladatlbl and Gauge1.
  virtual TBackupPlace* Place() const = 0;
  virtual QLabel* StepLine() const = 0;
  virtual QProgressBar* Gauge() const = 0;

  // The bottom-right row: the window's own button, "Mégsem" (closes) and "Súgó", with Alt
  // letters in that order.
  void WireButtons(QPushButton* action, QPushButton* cancel, QPushButton* help);
  // The opening common to both: the caption with the operator, the practice's names and
  // password, no step or gauge shown, the local place chosen with the backup drive if present.
  void PrepareShow(const QString& captionPrefix);
  // The step being done, and the gauge in per mille (byte counts do not fit an int).
  void Feedback(const QString& text);
  void SetGauge(qint64 position, qint64 maximum);
  // Both as a job's feedback.
  backupjob::TFeedback Progress();
  // Runs the long work of the window's button with the busy cursor, the window taking no input
  // meanwhile, then closes the window with the result the work gives (none: it stays open). The
  // close comes after the input block is gone, which would otherwise swallow it.
  void RunWork(const std::function<std::optional<int>()>& work);

  backupnames::TNames names_;
  QString password_;
};
