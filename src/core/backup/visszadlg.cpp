#include "core/backup/visszadlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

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
#include "platform/ui/inputblock.h"
#include "platform/ui/messages.h"

namespace visszadlg {
QString FoundQuestion(const QString& what, const QDateTime& time) {
  return what + merkunit::FormatDateTimeHu(time) + QStringLiteral("\rVisszatöltsük ezt a mentést?");
}
}  // namespace visszadlg

namespace {

QLabel* VisszaText(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

const QString kWarningCaption = QStringLiteral("Figyelem");
const QString kErrorCaption = QStringLiteral("Hiba!");

}  // namespace

TVisszaDlg::TVisszaDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("VisszaDlg"));
  setWindowTitle(QStringLiteral("Adatok visszatöltése adatmentésből"));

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
  VisszatoltBtn = new QPushButton(QStringLiteral("Visszatölt"), this);
  VisszatoltBtn->setObjectName(QStringLiteral("VisszatoltBtn"));
  MegsemBtn = new QPushButton(QStringLiteral("Mégsem"), this);
  MegsemBtn->setObjectName(QStringLiteral("MegsemBtn"));
  HelpBtn = new QPushButton(QStringLiteral("Súgó"), this);
  HelpBtn->setObjectName(QStringLiteral("SugoBtn"));

  auto* warning = new QLabel(
      QString::fromUtf8("FIGYELEM!    Ezzel a mentéskor fennállt állapotnak\n"
                        " megfelelő helyzet áll vissza, az azóta rögzített adatok elvesznek!"),
      this);
  warning->setObjectName(QStringLiteral("FigyelemLabel"));
  warning->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));

  auto* main = new QVBoxLayout(this);
  main->addWidget(VisszaText(this, "Az adatbázisról készített biztonsági mentésből visszatöltheti "));
  main->addWidget(VisszaText(this, "az adatokat a számítógépbe."));
  main->addWidget(VisszaText(this, "A mentést itt találom:"));
  main->addWidget(Helygroup);
  main->addWidget(VisszaText(this, "Ha PenDrive-ról végez visszatöltést, azt az Adatok visszatöltése"));
  main->addWidget(VisszaText(this, "menüpont választása előtt már csatlakoztatni kell. "));
  main->addWidget(warning);
  main->addWidget(Feladatlbl);
  main->addWidget(Gauge1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(VisszatoltBtn);
  buttons->addWidget(MegsemBtn);
  buttons->addWidget(HelpBtn);
  main->addLayout(buttons);

  merkunit::GiveAccelerators({VisszatoltBtn, MegsemBtn, HelpBtn});
  connect(VisszatoltBtn, &QPushButton::clicked, this, [this] { VisszatoltBtnClick(); });
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  modal::WireHelp(this, visszadlg::kHelpContext);
}

int TVisszaDlg::HelygroupIndex() const { return Helygroup->Index(); }

void TVisszaDlg::SetHelygroupIndex(int index) { Helygroup->SetIndex(index); }

bool TVisszaDlg::FormShow() {
  Feladatlbl->hide();
  setWindowTitle(QStringLiteral("Adatok visszatöltése - ") + merkunit::OperatorName);
  names_ = backupnames::Derive(adatok->Adat().databaseName());
  password_ = backupnames::ArchivePassword(names_.db);
  Gauge1->setValue(0);
  Gauge1->hide();
  SetHelygroupIndex(0);
  InternetRadio->setEnabled(backupnames::InternetAvailable());
  merkunit::ScaleFormToScreen(this);
  merkunit::FillDriveCombo(DriveComboBox1);
  merkunit::CollectCdDriveLetters(DriveComboBox1);
  merkunit::RemoveCdAndNetworkDrives(DriveComboBox1);
  for (int i = 0; i < DriveComboBox1->count(); ++i)
    if (merkunit::DriveRoot(DriveComboBox1, i) == merkunit::BackupDrive) DriveComboBox1->setCurrentIndex(i);
  return true;
}

void TVisszaDlg::HelygroupClick() { Helygroup->Click(); }

void TVisszaDlg::Feedback(const QString& text) {
  Feladatlbl->setText(text);
  Feladatlbl->show();
}

void TVisszaDlg::SetGauge(qint64 position, qint64 maximum) {
  Gauge1->setMaximum(1000);
  Gauge1->setValue(maximum > 0 ? static_cast<int>(std::min(position, maximum) * 1000 / maximum) : 0);
}

void TVisszaDlg::VisszatoltBtnClick() {
  using visszadlg::RestoreConfirmed;
  platform::BusyCursor busy;
  const platform::ui::InputBlock block(this);
  Feladatlbl->clear();
  Feladatlbl->show();
  Gauge1->show();
  platform::KeepAlive();
  RestoreConfirmed = true;
  restorejob::TFeedback feedback;
  feedback.step = [this](const QString& text) { Feedback(text); };
  feedback.gauge = [this](qint64 position, qint64 maximum) { SetGauge(position, maximum); };

  const bool online = HelygroupIndex() == 1;
  const QString drive = merkunit::DriveRoot(DriveComboBox1, DriveComboBox1->currentIndex());
  QString archive;
  if (online) {
    archive = platform::ProgramFile(names_.archive);
    if (!Downloadfile(names_.archive, QStringLiteral("Adatmentés"))) return reject();
  } else {
    archive = backupnames::OnDrive(drive, names_.archive);
    if (drive.isEmpty() || !QFileInfo(archive).isFile()) {
      platform::ui::ShowWarning(QStringLiteral("A választott tárolón nem találom a praxis adatmentését!"),
                                kWarningCaption);
      return reject();
    }
    RestoreConfirmed = platform::ui::AskYesNo(
        visszadlg::FoundQuestion(QStringLiteral("Adatmentés időpontja: "), QFileInfo(archive).lastModified()),
        QStringLiteral("A mentést megtaláltam"));
  }

  bool databaseRestored = false;
  if (RestoreConfirmed) {
    const QString dumpFile = platform::ProgramFile(names_.dumpFile);
    // The clear-text dump never stays behind.
    struct RemoveDump {
      QString path;
      ~RemoveDump() { QFile::remove(path); }
    } removeDump{dumpFile};
    try {
      restorejob::ExtractDump(archive, names_.dumpFile, dumpFile, password_, feedback);
    } catch (const std::exception&) {
      platform::ui::ShowWarning(QStringLiteral("A visszatöltés nem sikerült!"), kErrorCaption);
      return reject();
    }
    try {
      restorejob::LoadDump(adatok->Adat(), dumpFile, feedback);
    } catch (...) {
      // The practice database is as it was; the dialog stays open.
      modal::ReportEscaped(std::current_exception());
      Feladatlbl->setText(QStringLiteral("A visszatöltés nem sikerült!"));
      return;
    }
    databaseRestored = true;
  }

  if (Scantis->isChecked()) {
    const QString scans = backupnames::OnDrive(drive, names_.scanArchive);
    if (!QFileInfo(scans).isFile()) {
      platform::ui::ShowWarning(
          QStringLiteral("A választott tárolón nem találom a szkennelt leletek adatmentését!"), kWarningCaption);
      if (databaseRestored) platform::ui::ShowMessage(QStringLiteral("Az adatbázis visszatöltése sikerült."));
      services::Run(servicekeys::routine::Adatbazis_modositas);
      return reject();
    }
    RestoreConfirmed = platform::ui::AskYesNo(
        visszadlg::FoundQuestion(QStringLiteral("Adatmentés időpontja: "), QFileInfo(scans).lastModified()),
        QStringLiteral("A szkennelt leletek mentését megtaláltam"));
    if (RestoreConfirmed) {
      try {
        restorejob::ExtractScans(scans, merkunit::ScanDir, password_, feedback);
      } catch (const std::exception&) {
        platform::ui::ShowWarning(QStringLiteral("A szkennelt leletek visszatöltése nem sikerült!"), kErrorCaption);
        services::Run(servicekeys::routine::Adatbazis_modositas);
        return reject();
      }
    }
  }

  SetGauge(100, 100);
  if (RestoreConfirmed)
    platform::ui::MessageBox(QStringLiteral("A mentés adatainak visszatöltése sikerült."), QString(),
                             platform::ui::Icon::None, platform::ui::Buttons::Ok);
  else if (databaseRestored)
    // Declining the scans must not hide that the database was loaded.
    platform::ui::MessageBox(QStringLiteral("Az adatbázis visszatöltése sikerült."), QString(),
                             platform::ui::Icon::None, platform::ui::Buttons::Ok);
  // A backup taken before the schema mend gets the current table layout.
  services::Run(servicekeys::routine::Adatbazis_modositas);
  reject();
}

bool TVisszaDlg::Downloadfile(const QString& filenev, const QString& mit) {
  restorejob::TFeedback feedback;
  feedback.step = [this](const QString& text) { Feedback(text); };
  feedback.gauge = [this](qint64 position, qint64 maximum) { SetGauge(position, maximum); };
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
  modal::Run<TVisszaDlg>(VisszaDlg, [] { return new TVisszaDlg; },
                         {.show = [](TVisszaDlg& f) { return f.FormShow(); }});
}
