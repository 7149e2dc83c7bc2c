/*
 * Gives the backup and restore windows their common behaviour on top of the widgets each subclass
 * returns from Place, StepLine and Gauge. PrepareShow must run before the window's work, because
 * it fills names_ and password_ from the Adat connection's database name. Progress routes a job's
 * step texts and counts to the step line and gauge, and RunWork runs the job with input blocked.
 */
#include "core/backup/backupform.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "core/adatok.h"
#include "core/backup/backupplace.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "platform/busy.h"
#include "platform/ui/inputblock.h"

TBackupForm::TBackupForm(QWidget* parent) : QDialog(parent) {}

void TBackupForm::WireButtons(QPushButton* action, QPushButton* cancel, QPushButton* help) {
  merkunit::GiveAccelerators({action, cancel, help});
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int TBackupForm::HelygroupIndex() const { return Place()->Index(); }

void TBackupForm::SetHelygroupIndex(int index) { Place()->SetIndex(index); }

void TBackupForm::HelygroupClick() { Place()->Click(); }

void TBackupForm::PrepareShow(const QString& captionPrefix) {
  StepLine()->hide();
  setWindowTitle(captionPrefix + merkunit::OperatorName);
  names_ = backupnames::Derive(adatok->Adat().databaseName());
  password_ = backupnames::ArchivePassword(names_.db);
  Gauge()->setValue(0);
  Gauge()->hide();
  // SetIndex also runs Click, so choosing the local place here enables the drive list and scan box
  // again after an earlier online choice disabled them.
  SetHelygroupIndex(0);
  // Without a network connection only the local storage can be chosen.
  Place()->OfferOnline(backupnames::InternetAvailable());
  merkunit::ScaleFormToScreen(this);
  Place()->FillDrives(merkunit::BackupDrive);
}

void TBackupForm::Feedback(const QString& text) {
  StepLine()->setText(text);
  StepLine()->show();
}

void TBackupForm::SetGauge(qint64 position, qint64 maximum) {
  const int max = 1000;
  Gauge()->setMaximum(max);
  // Scales to 0..1000 in 64 bits before narrowing: 3e9 bytes done of 6e9 gives 3e9*1000/6e9 = 500.
  // The position is clamped to the maximum, and a zero or negative maximum shows 0.
  Gauge()->setValue(maximum > 0 ? static_cast<int>(std::min(position, maximum) * max / maximum) : 0);
}

backupjob::TFeedback TBackupForm::Progress() {
  backupjob::TFeedback feedback;
  feedback.step = [this](const QString& text) { Feedback(text); };
  feedback.gauge = [this](qint64 position, qint64 maximum) { SetGauge(position, maximum); };
  return feedback;
}

void TBackupForm::RunWork(const std::function<std::optional<int>()>& work) {
  std::optional<int> result;
  {
    platform::BusyCursor busy;
    const platform::ui::InputBlock block(this);
    result = work();
  }
  if (result) done(*result);
}
