#include "core/backup/mentesdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/backup/backupjob.h"
#include "core/backup/backupplace.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "platform/programdir.h"
#include "platform/ui/messages.h"

TMentesDlg::TMentesDlg(QWidget* parent)
    : TBackupForm(parent, QStringLiteral("MentesDlg"), QStringLiteral("Biztonsági adatmentés")) {
  MentesBtn = new QPushButton(QStringLiteral("Mentés"), this);
  MentesBtn->setObjectName(QStringLiteral("MentesBtn"));

  auto* main = new QVBoxLayout(this);
  main->addWidget(Line("Adatairól biztonsági mentést készíthet írható háttértárolóra,"));
  main->addWidget(Line("vagy az általunk biztosított internetes tárhelyére."));
  main->addWidget(Line("Válassza ki a mentés helyét:"));
  main->addWidget(Helygroup);
  main->addWidget(Line("Ha PenDrive-ra ment, azt az Adatok mentése menüpont "));
  main->addWidget(Line("választása előtt már csatlakoztatni kell. "));
  main->addWidget(Feladatlbl);
  main->addWidget(Gauge1);
  main->addLayout(ButtonRow(MentesBtn));

  connect(MentesBtn, &QPushButton::clicked, this, [this] { MentesBtnClick(); });
  modal::WireHelp(this, mentesdlg::kHelpContext);
}

bool TMentesDlg::FormShow() {
  PrepareShow(QStringLiteral("Adatmentés - "));
  Helygroup->setEnabled(true);
  MentesBtn->setFocus();
  return true;
}

void TMentesDlg::MentesBtnClick() {
  RunWork([this] { return Backup(); });
}

std::optional<int> TMentesDlg::Backup() {
  const bool online = HelygroupIndex() == 1;
  const QString drive = Helygroup->Drive();
  if (!online && drive.isEmpty()) {
    platform::ui::ShowWarning(QStringLiteral("Nincs kiválasztott tároló!"), QStringLiteral("Figyelem"));
    return std::nullopt;
  }
  // The backup folder on the drive is made when missing.
  const QString archive =
      online ? platform::ProgramFile(names_.archive) : merkunit::FileOnDrive(drive, names_.archive);
  if (archive.isEmpty()) {
    platform::ui::ShowWarning(QStringLiteral("A mentés mappáját nem sikerült létrehozni: ") +
                                  QDir::toNativeSeparators(merkunit::FolderOnDrive(drive)),
                              QStringLiteral("Hiba"));
    return QDialog::Rejected;
  }
  const backupjob::TFeedback feedback = Progress();
  Gauge1->show();
  bool done = false;
  try {
    backupjob::WriteDatabaseArchive(adatok->Adat(), platform::ProgramFile(names_.dumpFile), archive, password_,
                                    merkunit::ProviderCode, feedback);
    if (Helygroup->WithScans() && !online)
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
  Gauge1->setValue(Gauge1->maximum());
  return done ? QDialog::Accepted : QDialog::Rejected;
}

bool TMentesDlg::Uploadfile(const QString& filenev, const QString& mit) {
  try {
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
