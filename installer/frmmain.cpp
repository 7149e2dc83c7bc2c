#include "installer/frmmain.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include "installer/infoablakdlg.h"
#include "installer/installrun.h"

TfrmMain::TfrmMain(QStringList params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
  setWindowTitle(QStringLiteral("Kestrane"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  lblFelirat = new QLabel(QStringLiteral("Adatbázis struktúra létrehozása..."), this);
  Gauge1 = new QProgressBar(this);
  Gauge1->setRange(0, 100);
  Gauge1->setValue(0);
  layout->addWidget(lblFelirat);
  layout->addWidget(Gauge1);
  lblFelirat->setObjectName(QStringLiteral("lblFelirat"));
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  setFixedSize(400, 90);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

TfrmMain::~TfrmMain() {
  if (frmmain::frmMain == this) frmmain::frmMain = nullptr;
  if (infoablakdlg::InfoablakDlg == InfoablakDlg) infoablakdlg::InfoablakDlg = nullptr;
}

void TfrmMain::dumpStrukturaRestoreProgress(int percent) {
  if (!InfoablakDlg) return;
  InfoablakDlg->ShowProgress(currentDatabase_, percent);
  QCoreApplication::processEvents();
}

bool TfrmMain::FormShow() {
  if (!InfoablakDlg) {
    InfoablakDlg = new TInfoablakDlg(this);
    InfoablakDlg->setObjectName(QStringLiteral("InfoablakDlg"));
    infoablakdlg::InfoablakDlg = InfoablakDlg;
  }
  kestrane::RunView view;
  view.showProgress = [this] {
    repaint();
    InfoablakDlg->show();
  };
  view.hideProgress = [this] { InfoablakDlg->hide(); };
  view.beginUninstall = [this] {
    lblFelirat->setText(QStringLiteral("Adatbázis struktúra eltávolítása..."));
    Gauge1->hide();
    repaint();
  };
  view.setGauge = [this](int value) { Gauge1->setValue(value); };
  view.restoreProgress = [this](const QString& database, int percent) {
    currentDatabase_ = database;
    dumpStrukturaRestoreProgress(percent);
  };
  kestrane::InstallerRun run(view);
  return run.Execute(params_);
}
