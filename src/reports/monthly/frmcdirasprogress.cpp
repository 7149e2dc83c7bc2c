/*
 * Runs the shared CD burner from a small modal dialog. FormShow starts the burner on the staged
 * folder, and only after that the one-second timer. Each tick advances a running bar, and every
 * fifth value asks the burner whether it has ended. Finish settles the outcome, tells the user,
 * opens the tray and accepts or rejects the dialog. Once finished_ is set, ticks, the stop button
 * and the destructor leave the burner alone.
 */
#include "reports/monthly/frmcdirasprogress.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/routines/system.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "reports/monthly/cdburner.h"
#include "reports/monthly/monthlyrun.h"
#include "ui_frmcdirasprogress.h"

TfrmCdirasProgress::TfrmCdirasProgress(const QString& stagingFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      staging_(stagingFolder),
      ui_(std::make_unique<Ui::TfrmCdirasProgress>()) {
  ui_->setupUi(this);
  // Created stopped: FormShow starts it only after the burner has started, so no tick polls a
  // burner that never ran.
  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  merkunit::GiveAccelerators({ui_->LeallitBtn});
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  connect(ui_->LeallitBtn, &QPushButton::clicked, this, [this] { LeallitBtnClick(); });
}

TfrmCdirasProgress::~TfrmCdirasProgress() {
  // A window that goes while the burner runs leaves no burner behind.
  if (!finished_) cdburner::CurrentBurner().Stop();
  // Cleared only while the global still names this window, so a pointer to another instance is
  // kept.
  if (frmCdirasProgress == this) frmCdirasProgress = nullptr;
}

bool TfrmCdirasProgress::FormShow() {
  ui_->ProgressBar1->setValue(0);
  if (!cdburner::CurrentBurner().Start(staging_)) {
    // Marking the run finished keeps the destructor from stopping a burner that never started.
    finished_ = true;
    platform::ui::ShowWarning(QString::fromUtf8(kCdFailed), QString::fromUtf8(kCdFailedCaption));
    return false;
  }
  Timer1->start();
  return true;
}

void TfrmCdirasProgress::Timer1Timer() {
  if (finished_) return;
  // The bar starts at 0, so the first tick polls, then each multiple of 5. Finished() is empty
  // while the burner runs. The disc counts as written only when the burner reports success and
  // DiscHolds agrees for the staged folder.
  if (ui_->ProgressBar1->value() % 5 == 0) {
    if (const std::optional<bool> ended = cdburner::CurrentBurner().Finished()) {
      Finish(*ended && cdburner::DiscHolds(staging_, merkunit::CdDriveRoots));
      return;
    }
  }
  // At 100 the bar wraps to 2 (set to 1, then stepped), so it keeps moving; 100 itself has already
  // polled.
  if (ui_->ProgressBar1->value() == 100) ui_->ProgressBar1->setValue(1);
  ui_->ProgressBar1->setValue(ui_->ProgressBar1->value() + 1);
}

void TfrmCdirasProgress::LeallitBtnClick() {
  if (finished_) return;
  cdburner::CurrentBurner().Stop();
  Finish(false);
}

void TfrmCdirasProgress::Finish(bool written) {
  finished_ = true;
  written_ = written;
  Timer1->stop();
  if (written) {
    ui_->ProgressBar1->setValue(100);
    platform::ui::ShowInfo(QString::fromUtf8(kCdWritten), QString::fromUtf8(kCdWrittenCaption));
  } else {
    platform::ui::ShowWarning(QString::fromUtf8(kCdFailed), QString::fromUtf8(kCdFailedCaption));
  }
  // The tray opens on success and on failure alike.
  cdburner::CurrentBurner().OpenTray();
  if (written)
    accept();
  else
    reject();
}

bool ShowfrmCdirasProgress(const QString& stagingFolder) {
  // Checked before any dialog is made, so a missing burner costs no window.
  if (!cdburner::CurrentBurner().Available()) {
    platform::ui::ShowWarning(QString::fromUtf8(monthlyrun::kNoBurner), QString::fromUtf8(monthlyrun::kNoBurnerCaption));
    return false;
  }
  bool written = false;
  // written changes only in the done callback, from the dialog's Written(); otherwise it stays
  // false.
  modal::Run<TfrmCdirasProgress>(
      frmCdirasProgress, [&] { return new TfrmCdirasProgress(stagingFolder, platform::ui::WorkWindow()); },
      {.show = [](TfrmCdirasProgress& f) { return f.FormShow(); },
       .done = [&](TfrmCdirasProgress& f, int) { written = f.Written(); }});
  return written;
}
