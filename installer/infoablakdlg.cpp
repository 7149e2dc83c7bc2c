#include "installer/infoablakdlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TInfoablakDlg::TInfoablakDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Adatbázis telepítés"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowStaysOnTopHint);
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(QStringLiteral("Adatbázis telepítés folyamatban..."), this);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  layout->addWidget(Label1);
  layout->addWidget(ProgressBar1);
  Label1->setObjectName(QStringLiteral("Label1"));
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  setMinimumWidth(360);
}

void TInfoablakDlg::ShowProgress(const QString& database, int percent) {
  Label1->setText(QStringLiteral("Adatbázis telepítés: ") + database);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(percent);
}
