#include "core/mainwindow/mainform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include "core/adatok.h"
#include "core/backup/backupnames.h"
#include "core/backup/mentesdlg.h"
#include "core/backup/restorejob.h"
#include "core/pickers/idoszakvaldlg.h"
#include "core/login/jelszodlg.h"
#include "core/logger.h"
#include "core/mainwindow/mainmenu.h"
#include "core/mainwindow/progresspanel.h"
#include "core/mainwindow/schemamend.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/login/praxisvaltas.h"
#include "core/services.h"
#include "core/mainwindow/startup.h"
#include "core/uzenetdlg.h"
#include "platform/busy.h"
#include "platform/errortexts.h"
#include "platform/inifile.h"
#include "platform/privatefolder.h"
#include "platform/programdir.h"
#include "platform/ui/application.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_mainform.h"

using namespace merkunit;

Tmainform::Tmainform(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<Ui::Tmainform>()) {
  ui_->setupUi(this);
  // The status line's panels: a Designer status bar holds no widgets of its own.
  auto* panel0 = new QLabel(ui_->StatusBar1);
  panel0->setObjectName(QStringLiteral("StatusPanel0"));
  panel0->setMinimumWidth(300);
  auto* panel1 = new QLabel(ui_->StatusBar1);
  panel1->setObjectName(QStringLiteral("StatusPanel1"));
  panel1->setMinimumWidth(200);
  ui_->StatusBar1->addWidget(panel0);
  ui_->StatusBar1->addWidget(panel1);
  MainMenu1 = new TMainMenu(this);
  services::Register(servicekeys::menu::PraxisvaltMenu, [this] { PraxisvaltMenuClick(); });
  services::Register(servicekeys::routine::ShowMentesDlg, [] { ShowMentesDlg(); });
  services::Register(servicekeys::routine::Adatbazis_modositas, [this] { Adatbazis_modositas(); });
}

Tmainform::~Tmainform() {
  services::Unregister(servicekeys::menu::PraxisvaltMenu);
  services::Unregister(servicekeys::routine::ShowMentesDlg);
  services::Unregister(servicekeys::routine::Adatbazis_modositas);
}

bool Tmainform::FormCreate() {
  ProgramFormatSettings = TFormatSettings{};
  LoadGearCursor();
  // The program runs on without it: each write into it is refused and says why.
  const QString refusal = platform::files::MakeOwnFolderPrivate(platform::ProgramFile(QStringLiteral("jelentes")));
  if (!refusal.isEmpty()) platform::ui::ShowError(refusal, QStringLiteral("Hiba!"));

  EditionCode = startup::ReadEditionCode(platform::ProgramFile(QStringLiteral("prgdef.dat")));
  EditionName = startup::EditionNameFor(EditionCode);
  if (EditionName.isEmpty()) {
    platform::ui::ShowError(QStringLiteral("Hiányzik a definíciós fájl, a szoftver nem futtatható!"),
                            QStringLiteral("Hiba!"));
    return false;
  }
  MainMenu1->ApplyEditionVisibility(EditionCode);
  QApplication::setApplicationDisplayName(EditionName);
  platform::ui::SetApplicationTitle(EditionName);

  platform::IniFile ini(LocalSettingsPath());
  if (ini.Exists()) {
    SkinName = ini.ReadString(QStringLiteral("Other"), QStringLiteral("skin"), QStringLiteral("Windows"));
    // A name that matches no style leaves the current one.
    if (QStyle* style = QStyleFactory::create(SkinName)) QApplication::setStyle(style);
  }
  return true;
}

bool Tmainform::FormShow() {
  if (SkinChangeInProgress) return true;
  VersionText = GetFileVersionText();
  // A refused login has shown its message; the program ends without touching the database.
  try {
    if (!ShowJelszoDlg()) return false;
  } catch (const std::exception& e) {
    // An unreadable connection list or settings file ends the program like a refused login.
    platform::ui::ShowUncaught(e);
    return false;
  }
  loggedIn_ = true;
  ProgramIdText = startup::MakeProgramIdText(EditionName, VersionText);
  setWindowTitle(startup::MainCaption(EditionName, VersionText, OperatorName, QDate::currentDate()));
  // The same prescription features for both practice types.
  if (services::EnablePrescriptionFeatures) services::EnablePrescriptionFeatures();
  LoadScanDirSetting();
  LoadLocalSettings();
  if (auto* panel0 = ui_->StatusBar1->findChild<QLabel*>(QStringLiteral("StatusPanel0")))
    panel0->setText(QStringLiteral("Rendel:  ") + CurrentDoctorName);
  if (!ScanDir.isEmpty() && !QDir(ScanDir).exists()) platform::files::MakePrivateFolder(ScanDir);
  startup::InstallDeliveredUpdater();
  if (adatok->Target(Tadatok::AdatConnection).server != Tadatok::CentralHost()) ui_->Hatterkep->show();
  ScaleFormToScreen(this, -1, -1);
  // The log opens before the note import so that an import error can be logged.
  ulogger::OpenLog(ulogger::LogFilePath(OperatorName));
  platform::errors::LogDetail = [](const QString& text) { ulogger::LogLine(ulogger::Error, text); };
  FrissitesUzenet();
  if (services::ReadDrugDataVersionDate) services::DrugDataVersionDate = services::ReadDrugDataVersionDate();
  // Practice switch and the items of every registered dialog are available from now on.
  MainMenu1->RefreshEnabled();
  firstActivation_ = true;
  return true;
}

void Tmainform::PraxisvaltMenuClick() {
  const praxisvaltas::TSwitchResult r = praxisvaltas::PraxisvaltMenuClick();
  if (r.switched) {
    setWindowTitle(startup::MainCaption(EditionName, VersionText, OperatorName, QDate::currentDate()));
    // Another practice than the one logged in to: the window says so by its colour.
    centralWidget()->setAutoFillBackground(!r.onLoginDatabase);
    QPalette pal = centralWidget()->palette();
    pal.setColor(QPalette::Window, r.onLoginDatabase ? palette().color(QPalette::Window) : QColor(0xA0, 0xA0, 0xA4));
    centralWidget()->setPalette(pal);
    ui_->Hatterkep->setVisible(!r.centralServer);
  }
  MainMenu1->RefreshEnabled();
}

void Tmainform::FrissitesUzenet() {
  startup::ImportUpdateNotes(adatok->Adat(), EditionCode);
  if (startup::HasUnreadNotes(adatok->Adat())) services::Run(servicekeys::routine::ShowfrmUzenetAblak);
}

void Tmainform::FormActivate() {
  if (!firstActivation_) return;
  firstActivation_ = false;
  ClearRestoreLeftovers();
  Gyogyszerfrissites();
  Adatbazis_modositas();
  MainMenu1->RendelesMenuClick();
}

void Tmainform::ClearRestoreLeftovers() {
  try {
    restorejob::ClearLeftovers(adatok->Adat(), platform::ProgramDir(),
                               backupnames::Derive(adatok->Adat().databaseName()).dumpFile);
  } catch (const platform::sql::SqlError&) {
    // Tried again at the next start.
  }
}

void Tmainform::Gyogyszerfrissites() {
  if (!services::DrugVersionIsCurrent || services::DrugVersionIsCurrent()) return;
  platform::BusyCursor busy;
  if (services::RunDrugUpdate) services::RunDrugUpdate();
  if (services::ReadDrugDataVersionDate) services::DrugDataVersionDate = services::ReadDrugDataVersionDate();
}

void Tmainform::Adatbazis_modositas() {
  // A mend that fails says so (and is tried again at the next start): the program would
  // otherwise fail later on a column or key it lacks.
  platform::ui::Guarded([this] {
    if (!schemamend::Needed(adatok->Adat())) return;
    platform::BusyCursor busy;
    ui_->GyfrissitPanel->show();
    const auto hidePanel = qScopeGuard([this] { ui_->GyfrissitPanel->hide(); });
    ui_->pbGyogysz->hide();
    ui_->lblGyogysz->setText(QStringLiteral("Adatbázis művelet van folyamatban, várjon..."));
    repaint();
    platform::KeepAlive();
    const QStringList undone = schemamend::Mend(adatok->Adat());
    for (const QString& step : undone) ulogger::LogLine(ulogger::Error, step);
    if (!undone.isEmpty())
      platform::ui::ShowError(undone.join(u'\r'), platform::ui::ApplicationTitle());
  });
}

void Tmainform::FormClose() {
  if (!loggedIn_) return;
  if (services::WarnIfDrugDataOutdated) services::WarnIfDrugDataOutdated();
  if (startup::BackupDue(startup::LastBackup(adatok->Adat()), QDate::currentDate()) &&
      platform::ui::AskYesNo(QStringLiteral("Ma nem készült adatmentés! Szeretné most elkészíteni?"),
                             QStringLiteral("Adatmentés"), platform::ui::Icon::Warning))
    services::Run(servicekeys::routine::ShowMentesDlg);
}

void Tmainform::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  if (!FormShow()) {
    QTimer::singleShot(0, qApp, [] { QApplication::exit(1); });
    return;
  }
  // The first activation runs once the window is up and the event loop turns.
  QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void Tmainform::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && firstActivation_ && shown_)
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void Tmainform::closeEvent(QCloseEvent* event) {
  if (!closing_) {
    closing_ = true;
    FormClose();
  }
  event->accept();
}

namespace {

progresspanel::Panel PanelOver(QPointer<QWidget> panel, QPointer<QLabel> label, QPointer<QProgressBar> bar) {
  progresspanel::Panel view;
  view.setVisible = [panel, bar](bool visible) {
    if (bar) bar->setVisible(visible);
    if (panel) panel->setVisible(visible);
    if (panel && panel->window()) panel->window()->repaint();
  };
  view.setText = [label](const QString& text) {
    if (label) label->setText(text);
  };
  view.setPercent = [bar](int percent) {
    if (!bar) return;
    if (percent < 0) {
      bar->setRange(0, 0);
    } else {
      bar->setRange(0, 100);
      bar->setValue(percent);
    }
  };
  return view;
}

}  // namespace

progresspanel::Panel Tmainform::ProgressPanel() {
  return PanelOver(ui_->GyfrissitPanel, ui_->lblGyogysz, ui_->pbGyogysz);
}

namespace progresspanel {

Panel MainWindow() { return mainform ? mainform->ProgressPanel() : PanelOver(nullptr, nullptr, nullptr); }

}  // namespace progresspanel

int RunHalvenor() {
  mainform = new Tmainform;
  // The create handler runs before the data module exists and must not touch it.
  if (!mainform->FormCreate()) return 1;
  adatok = new Tadatok;
  adatok->DataModuleCreate();
  // Drug data module and prescription form belong to the medication subsystem.
  if (services::CreateMedicationModules) services::CreateMedicationModules();
  CreatePeriodDialog(mainform);
  uzenetdlg::Create(mainform);
  mainform->show();
  const int code = QApplication::exec();
  delete mainform;
  mainform = nullptr;
  delete adatok;
  adatok = nullptr;
  return code;
}
