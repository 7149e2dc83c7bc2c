/*
 * The installer's main window. FormShow creates the progress dialog once, wires an InstallerRun's
 * view callbacks to this window's label, gauge and dialog, then runs the installation
 * synchronously and returns its result.
 */
#include "installer/frmmain.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include "installer/infoablakdlg.h"
#include "installer/installrun.h"
#include "ui_frmmain.h"

TfrmMain::TfrmMain(QStringList params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), ui_(std::make_unique<Ui::TfrmMain>()) {
  // A caption without a close button, above every other window, while the run works.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  ui_->setupUi(this);
  // Centres the window on the primary screen's available area, using the size setupUi gave it;
  // with no screen it stays where it is.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

TfrmMain::~TfrmMain() {
  // Each global is cleared only while it still points at this window or its dialog, so one set by
  // another window is kept.
  if (frmmain::frmMain == this) frmmain::frmMain = nullptr;
  if (infoablakdlg::InfoablakDlg == InfoablakDlg) infoablakdlg::InfoablakDlg = nullptr;
}

void TfrmMain::dumpStrukturaRestoreProgress(int percent) {
  if (!InfoablakDlg) return;
  InfoablakDlg->ShowProgress(currentDatabase_, percent);
  // Events are processed here so the dialog can repaint while the restore holds the thread.
  QCoreApplication::processEvents();
}

bool TfrmMain::FormShow() {
  if (!InfoablakDlg) {
    InfoablakDlg = new TInfoablakDlg(this);
    infoablakdlg::InfoablakDlg = InfoablakDlg;
  }
  kestrane::RunView view;
  view.showProgress = [this] {
    repaint();
    InfoablakDlg->show();
  };
  view.hideProgress = [this] { InfoablakDlg->hide(); };
  view.beginUninstall = [this] {
    ui_->lblFelirat->setText(QStringLiteral("Adatbázis struktúra eltávolítása..."));
    ui_->Gauge1->hide();
    // repaint draws at once, because the run blocks the event loop that a queued update would
    // need.
    repaint();
  };
  view.setGauge = [this](int value) { ui_->Gauge1->setValue(value); };
  view.restoreProgress = [this](const QString& database, int percent) {
    currentDatabase_ = database;
    dumpStrukturaRestoreProgress(percent);
  };
  kestrane::InstallerRun run(view);
  return run.Execute(params_);
}
