/*
 * Runs the backup from its dialog. The button's click goes through RunWork to Backup, whose return
 * value decides whether and how the window closes. Backup picks the archive path from the place
 * and writes the database archive. For a local drive with scans ticked it also writes the scan
 * archive, and when online it uploads the archive. The day is recorded only when the archives were
 * written and any upload succeeded. Errors thrown by the jobs are reported through
 * modal::ReportEscaped and end with Rejected.
 */
#include "core/backup/mentesdlg.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "core/adatok.h"
#include "core/backup/backupjob.h"
#include "core/backup/backupplace.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "platform/programdir.h"
#include "platform/ui/messages.h"
#include "ui_mentesdlg.h"

TMentesDlg::TMentesDlg(QWidget* parent) : TBackupForm(parent), ui_(std::make_unique<Ui::TMentesDlg>()) {
  ui_->setupUi(this);
  WireButtons(ui_->MentesBtn, ui_->MegsemBtn, ui_->SugoBtn);
  connect(ui_->MentesBtn, &QPushButton::clicked, this, [this] { MentesBtnClick(); });
  modal::WireHelp(this, mentesdlg::kHelpContext);
}

TMentesDlg::~TMentesDlg() = default;

TBackupPlace* TMentesDlg::Place() const { return ui_->Helygroup; }

QLabel* TMentesDlg::StepLine() const { return ui_->Feladatlbl; }

QProgressBar* TMentesDlg::Gauge() const { return ui_->Gauge1; }

bool TMentesDlg::FormShow() {
  PrepareShow(QStringLiteral("Adatmentés - "));
  ui_->Helygroup->setEnabled(true);
  ui_->MentesBtn->setFocus();
  return true;
}

void TMentesDlg::MentesBtnClick() {
  RunWork([this] { return Backup(); });
}

std::optional<int> TMentesDlg::Backup() {
  const bool online = HelygroupIndex() == 1;
  const QString drive = ui_->Helygroup->Drive();
  if (!online && drive.isEmpty()) {
    platform::ui::ShowWarning(QStringLiteral("Nincs kiválasztott tároló!"), QStringLiteral("Figyelem"));
    // No close result: the window stays open for another choice.
    return std::nullopt;
  }
  // The backup folder on the drive is made when missing.
  const QString archive =
      online ? platform::ProgramFile(names_.archive) : merkunit::FileOnDrive(drive, names_.archive);
  if (archive.isEmpty()) {
    platform::ui::ShowWarning(QStringLiteral("A mentés mappáját nem sikerült létrehozni: ") +
                                  QDir::toNativeSeparators(merkunit::FolderOnDrive(drive)),
                              QStringLiteral("Hiba"));
    // An empty path means the folder could not be made; the window closes as Rejected.
    return QDialog::Rejected;
  }
  const backupjob::TFeedback feedback = Progress();
  ui_->Gauge1->show();
  bool done = false;
  try {
    backupjob::WriteDatabaseArchive(adatok->Adat(), platform::ProgramFile(names_.dumpFile), archive, password_,
                                    merkunit::ProviderCode, feedback);
    // The online storage takes no scan archive, so scans are written only to a local drive, beside
    // the database archive, as scan<db>.zip.
    if (ui_->Helygroup->WithScans() && !online)
      backupjob::WriteScanArchive(merkunit::ScanDir, backupnames::OnDrive(drive, names_.scanArchive), password_,
                                  merkunit::ProviderCode, feedback);
    done = true;
    if (online) {
      if (!backupnames::InternetAvailable()) {
        platform::ui::ShowWarning(QStringLiteral("Nincs internet kapcsolat!"), QStringLiteral("Hiba"));
        done = false;
      } else if (!Uploadfile(archive, QStringLiteral("Adatmentés"))) {
        platform::ui::MessageBox(QStringLiteral("A mentés adatainak internetre feltöltése nem sikerült."),
                                 QStringLiteral("Hiba"), platform::ui::Icon::None, platform::ui::Buttons::Ok);
        done = false;
      }
    }
    // Only a backup that reached its place counts as today's.
    if (done) backupjob::RecordBackupDate(adatok->Adat(), QDate::currentDate());
  } catch (...) {
    modal::ReportEscaped(std::current_exception());
  }
  // The gauge is shown full before the window closes, whatever the outcome.
  ui_->Gauge1->setValue(ui_->Gauge1->maximum());
  return done ? QDialog::Accepted : QDialog::Rejected;
}

bool TMentesDlg::Uploadfile(const QString& filenev, const QString& mit) {
  try {
    // A fresh Progress feeds the same step line and gauge. Only FtpError is caught here; other
    // exceptions reach Backup's catch.
    return backupjob::UploadArchive(backupnames::BackupServer(), filenev, mit, Progress());
  } catch (const platform::ftp::FtpError&) {
    // A refused connection or a server error: the upload did not happen.
    return false;
  }
}

void ShowMentesDlg() {
  modal::Run<TMentesDlg>(MentesDlg, [] { return new TMentesDlg; },
                         {.show = [](TMentesDlg& f) { return f.FormShow(); }});
}
