#include "core/backup/mentesdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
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
#include "platform/busy.h"
#include "platform/programdir.h"
#include "platform/ui/inputblock.h"
#include "platform/ui/messages.h"

namespace {

QLabel* MentesText(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

}  // namespace

TMentesDlg::TMentesDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("MentesDlg"));
  setWindowTitle(QStringLiteral("Biztonsági adatmentés"));

  Helygroup = new TBackupPlace(this);
  HelyButtons = Helygroup->HelyButtons;
  HelyiRadio = Helygroup->HelyiRadio;
  InternetRadio = Helygroup->InternetRadio;
  DriveComboBox1 = Helygroup->DriveComboBox1;
  Scantis = Helygroup->Scantis;

  Feladatlbl = new QLabel(this);
  Feladatlbl->setObjectName(QStringLiteral("Feladatlbl"));
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  MentesBtn = new QPushButton(QStringLiteral("Mentés"), this);
  MentesBtn->setObjectName(QStringLiteral("MentesBtn"));
  MegsemBtn = new QPushButton(QStringLiteral("Mégsem"), this);
  MegsemBtn->setObjectName(QStringLiteral("MegsemBtn"));
  HelpBtn = new QPushButton(QStringLiteral("Súgó"), this);
  HelpBtn->setObjectName(QStringLiteral("SugoBtn"));

  auto* main = new QVBoxLayout(this);
  main->addWidget(MentesText(this, "Adatairól biztonsági mentést készíthet írható háttértárolóra,"));
  main->addWidget(MentesText(this, "vagy az általunk biztosított internetes tárhelyére."));
  main->addWidget(MentesText(this, "Válassza ki a mentés helyét:"));
  main->addWidget(Helygroup);
  main->addWidget(MentesText(this, "Ha PenDrive-ra ment, azt az Adatok mentése menüpont "));
  main->addWidget(MentesText(this, "választása előtt már csatlakoztatni kell. "));
  main->addWidget(Feladatlbl);
  main->addWidget(Gauge1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(MentesBtn);
  buttons->addWidget(MegsemBtn);
  buttons->addWidget(HelpBtn);
  main->addLayout(buttons);

  merkunit::GiveAccelerators({MentesBtn, MegsemBtn, HelpBtn});
  connect(MentesBtn, &QPushButton::clicked, this, [this] { MentesBtnClick(); });
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  modal::WireHelp(this, mentesdlg::kHelpContext);
}

int TMentesDlg::HelygroupIndex() const { return Helygroup->Index(); }

void TMentesDlg::SetHelygroupIndex(int index) { Helygroup->SetIndex(index); }

bool TMentesDlg::FormShow() {
  Feladatlbl->hide();
  setWindowTitle(QStringLiteral("Adatmentés - ") + merkunit::OperatorName);
  names_ = backupnames::Derive(adatok->Adat().databaseName());
  password_ = backupnames::ArchivePassword(names_.db);
  Gauge1->setValue(0);
  Gauge1->hide();
  MentesBtn->setFocus();
  SetHelygroupIndex(0);
  // Without a network connection only the local storage can be chosen.
  Helygroup->setEnabled(true);
  InternetRadio->setEnabled(backupnames::InternetAvailable());
  merkunit::ScaleFormToScreen(this);
  merkunit::FillDriveCombo(DriveComboBox1);
  merkunit::CollectCdDriveLetters(DriveComboBox1);
  merkunit::RemoveCdAndNetworkDrives(DriveComboBox1);
  for (int i = 0; i < DriveComboBox1->count(); ++i)
    if (merkunit::DriveRoot(DriveComboBox1, i) == merkunit::BackupDrive) DriveComboBox1->setCurrentIndex(i);
  return true;
}

void TMentesDlg::HelygroupClick() { Helygroup->Click(); }

void TMentesDlg::MentesBtnClick() {
  platform::BusyCursor busy;
  const platform::ui::InputBlock block(this);
  const bool online = HelygroupIndex() == 1;
  const QString drive = merkunit::DriveRoot(DriveComboBox1, DriveComboBox1->currentIndex());
  if (!online && drive.isEmpty()) {
    platform::ui::ShowWarning(QStringLiteral("Nincs kiválasztott tároló!"), QStringLiteral("Figyelem"));
    return;
  }
  const QString archive =
      online ? platform::ProgramFile(names_.archive) : backupnames::OnDrive(drive, names_.archive);
  backupjob::TFeedback feedback;
  feedback.step = [this](const QString& text) {
    Feladatlbl->setText(text);
    Feladatlbl->show();
  };
  feedback.gauge = [this](qint64 position, qint64 maximum) {
    // The gauge counts in per mille of large byte counts, which an int cannot hold.
    const int max = 1000;
    Gauge1->setMaximum(max);
    Gauge1->setValue(maximum > 0 ? static_cast<int>(std::min(position, maximum) * max / maximum) : 0);
  };
  Gauge1->show();
  bool done = false;
  try {
    backupjob::WriteDatabaseArchive(adatok->Adat(), platform::ProgramFile(names_.dumpFile), archive, password_,
                                    feedback);
    if (Scantis->isChecked() && !online)
      backupjob::WriteScanArchive(merkunit::ScanDir, backupnames::OnDrive(drive, names_.scanArchive), password_,
                                  feedback);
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
  done ? accept() : reject();
}

bool TMentesDlg::Uploadfile(const QString& filenev, const QString& mit) {
  backupjob::TFeedback feedback;
  feedback.step = [this](const QString& text) { Feladatlbl->setText(text); };
  feedback.gauge = [this](qint64 position, qint64 maximum) {
    Gauge1->setMaximum(1000);
    Gauge1->setValue(maximum > 0 ? static_cast<int>(std::min(position, maximum) * 1000 / maximum) : 0);
  };
  try {
    return backupjob::UploadArchive(backupnames::BackupServer(), filenev, mit, feedback);
  } catch (const platform::ftp::FtpError&) {
    // A refused connection or a server error: the upload did not happen.
    return false;
  }
}

void ShowMentesDlg() {
  modal::Run<TMentesDlg>(MentesDlg, [] { return new TMentesDlg; },
                         {.show = [](TMentesDlg& f) { return f.FormShow(); }});
}
