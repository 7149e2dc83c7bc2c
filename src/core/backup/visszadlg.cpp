/*
 * Runs a restore from the dialog: the backup archive is taken from the chosen drive, or downloaded
 * from the backup server into the program folder, and offered with its time. Its dump is then
 * streamed into the practice database by restorejob::RestoreDatabase, and the scan archive on the
 * drive is extracted when the place group asks for scans. Restore runs under TBackupForm's
 * RunWork; it returns the result the dialog closes with, or none to keep it open. Once past the
 * database step, each exit runs the Adatbazis_modositas routine.
 */
#include "core/backup/visszadlg.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "core/adatok.h"
#include "core/backup/backupplace.h"
#include "core/backup/restorejob.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "platform/busy.h"
#include "platform/programdir.h"
#include "platform/ui/messages.h"
#include "platform/ziparchive.h"
#include "ui_visszadlg.h"

namespace visszadlg {
// The time, in Hungarian format, sits between the caption and the question, which follows a
// carriage return.
QString FoundQuestion(const QString& what, const QDateTime& time) {
  return what + merkunit::FormatDateTimeHu(time) + QStringLiteral("\rVisszatöltsük ezt a mentést?");
}
}  // namespace visszadlg

namespace {

// Captions shared by every message box of the dialog.
const QString kWarningCaption = QStringLiteral("Figyelem");
const QString kErrorCaption = QStringLiteral("Hiba!");

}  // namespace

TVisszaDlg::TVisszaDlg(QWidget* parent) : TBackupForm(parent), ui_(std::make_unique<Ui::TVisszaDlg>()) {
  ui_->setupUi(this);
  // WireButtons gets the restore, cancel and help buttons; the restore click itself goes through
  // VisszatoltBtnClick.
  WireButtons(ui_->VisszatoltBtn, ui_->MegsemBtn, ui_->SugoBtn);
  connect(ui_->VisszatoltBtn, &QPushButton::clicked, this, [this] { VisszatoltBtnClick(); });
  modal::WireHelp(this, visszadlg::kHelpContext);
}

TVisszaDlg::~TVisszaDlg() = default;

TBackupPlace* TVisszaDlg::Place() const { return ui_->Helygroup; }

QLabel* TVisszaDlg::StepLine() const { return ui_->Feladatlbl; }

QProgressBar* TVisszaDlg::Gauge() const { return ui_->Gauge1; }

// Always true, so the modal run goes on to show the dialog.
bool TVisszaDlg::FormShow() {
  PrepareShow(QStringLiteral("Adatok visszatöltése - "));
  return true;
}

void TVisszaDlg::VisszatoltBtnClick() {
  // RunWork receives Restore's result: a value closes the dialog, none leaves it open.
  RunWork([this] { return Restore(); });
}

std::optional<int> TVisszaDlg::Restore() {
  ui_->Feladatlbl->clear();
  ui_->Feladatlbl->show();
  ui_->Gauge1->show();
  platform::KeepAlive();
  // The answer to the last confirmation question of the restore.
  bool confirmed = true;
  const restorejob::TFeedback feedback = Progress();

  // Index 1 of the place group is the backup server; the download lands in the program folder
  // under the archive's own name.
  const bool online = HelygroupIndex() == 1;
  const QString drive = ui_->Helygroup->Drive();
  QString archive;
  if (online) {
    archive = platform::ProgramFile(names_.archive);
    // Downloadfile asks and reports by itself, so a false result only closes the dialog.
    if (!Downloadfile(names_.archive, QStringLiteral("Adatmentés"))) return QDialog::Rejected;
  } else {
    archive = backupnames::OnDrive(drive, names_.archive);
    if (drive.isEmpty() || !QFileInfo(archive).isFile()) {
      platform::ui::ShowWarning(QStringLiteral("A választott tárolón nem találom a praxis adatmentését!"),
                                kWarningCaption);
      return QDialog::Rejected;
    }
    // The file's modification time stands for the backup's time. A "no" skips the database but
    // still goes on to the scans.
    confirmed = platform::ui::AskYesNo(
        visszadlg::FoundQuestion(QStringLiteral("Adatmentés időpontja: "), QFileInfo(archive).lastModified()),
        QStringLiteral("A mentést megtaláltam"));
  }

  // Remembered so that a success is still reported when the scans are missing or declined.
  bool databaseRestored = false;
  if (confirmed) {
    try {
      // The dump goes from the archive straight into the database: no clear text on the disk.
      restorejob::RestoreDatabase(adatok->Adat(), archive, names_.dumpFile, password_, merkunit::ProviderCode,
                                  feedback);
    } catch (const platform::zip::ZipError&) {
      platform::ui::ShowWarning(QStringLiteral("A visszatöltés nem sikerült!"), kErrorCaption);
      return QDialog::Rejected;
    } catch (...) {
      // Said why; the dialog stays open.
      platform::ui::ShowWarning(restorejob::FailureText(std::current_exception()), kErrorCaption);
      ui_->Feladatlbl->setText(QStringLiteral("A visszatöltés nem sikerült!"));
      return std::nullopt;
    }
    databaseRestored = true;
  }

  // The scan archive is always looked for on the drive, even when the database came from the
  // server.
  if (ui_->Helygroup->WithScans()) {
    const QString scans = backupnames::OnDrive(drive, names_.scanArchive);
    if (!QFileInfo(scans).isFile()) {
      platform::ui::ShowWarning(
          QStringLiteral("A választott tárolón nem találom a szkennelt leletek adatmentését!"), kWarningCaption);
      if (databaseRestored) platform::ui::ShowMessage(QStringLiteral("Az adatbázis visszatöltése sikerült."));
      services::Run(servicekeys::routine::Adatbazis_modositas);
      return QDialog::Rejected;
    }
    // From here confirmed holds the answer about the scans, which decides the closing message
    // below.
    confirmed = platform::ui::AskYesNo(
        visszadlg::FoundQuestion(QStringLiteral("Adatmentés időpontja: "), QFileInfo(scans).lastModified()),
        QStringLiteral("A szkennelt leletek mentését megtaláltam"));
    if (confirmed) {
      try {
        restorejob::ExtractScans(scans, merkunit::ScanDir, password_, merkunit::ProviderCode, feedback);
      } catch (const restorejob::RestoreError& e) {
        platform::ui::ShowWarning(e.Text(), kErrorCaption);
        services::Run(servicekeys::routine::Adatbazis_modositas);
        return QDialog::Rejected;
      } catch (const std::exception&) {
        platform::ui::ShowWarning(QStringLiteral("A szkennelt leletek visszatöltése nem sikerült!"), kErrorCaption);
        services::Run(servicekeys::routine::Adatbazis_modositas);
        return QDialog::Rejected;
      }
    }
  }

  // Fills the gauge whatever steps were skipped.
  SetGauge(100, 100);
  if (confirmed)
    platform::ui::MessageBox(QStringLiteral("A mentés adatainak visszatöltése sikerült."), QString(),
                             platform::ui::Icon::None, platform::ui::Buttons::Ok);
  else if (databaseRestored)
    // Declining the scans must not hide that the database was loaded.
    platform::ui::MessageBox(QStringLiteral("Az adatbázis visszatöltése sikerült."), QString(),
                             platform::ui::Icon::None, platform::ui::Buttons::Ok);
  // A backup taken before the schema mend gets the current table layout.
  services::Run(servicekeys::routine::Adatbazis_modositas);
  // Rejected on success too: the dialog simply closes.
  return QDialog::Rejected;
}

// Both a missing file (invalid time) and any FtpError end in a warning and false; no exception
// leaves this method.
bool TVisszaDlg::Downloadfile(const QString& filenev, const QString& mit) {
  const restorejob::TFeedback feedback = Progress();
  Feedback(QStringLiteral("Kapcsolódás az internetes tárhelyhez..."));
  SetGauge(0, 100);
  platform::KeepAlive();
  const platform::ftp::Server server = backupnames::BackupServer();
  try {
    const QDateTime time = restorejob::RemoteArchiveTime(server, filenev);
    if (!time.isValid()) {
      platform::ui::ShowWarning(QStringLiteral("Az internetes tárhelyen nem találom a praxis adatmentését!"),
                                kErrorCaption);
      return false;
    }
    if (!platform::ui::AskYesNo(visszadlg::FoundQuestion(mit + QStringLiteral(" időpontja: "), time),
                                QStringLiteral("A mentést megtaláltam")))
      return false;
    // Saved to the same program-folder path that Restore opens; false also covers a size different
    // from the server's.
    if (!restorejob::DownloadArchive(server, filenev, platform::ProgramFile(filenev), mit, feedback)) {
      platform::ui::ShowWarning(QStringLiteral("Az internetről letöltés nem sikerült!"), kErrorCaption);
      return false;
    }
    return true;
  } catch (const platform::ftp::FtpError&) {
    platform::ui::ShowWarning(QStringLiteral("Az internetről letöltés nem sikerült!"), kErrorCaption);
    return false;
  }
}

void ShowVisszaDlg() {
  // VisszaDlg is passed as the dialog's slot to modal::Run, and FormShow is its show hook.
  modal::Run<TVisszaDlg>(VisszaDlg, [] { return new TVisszaDlg; },
                         {.show = [](TVisszaDlg& f) { return f.FormShow(); }});
}
