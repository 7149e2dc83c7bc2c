#include "core/uzenetdlg.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

TUzenetDlg::TUzenetDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("UzenetDlg"));
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setFixedSize(280, 54);
  setStyleSheet(QStringLiteral("TUzenetDlg, QDialog { background: #FFFFE1; border: 2px solid #0000C0; }"));
  auto* layout = new QVBoxLayout(this);
  UzenetLabel = new QLabel(QStringLiteral("Jogviszony ellenőrzés folyamatban..."), this);
  UzenetLabel->setObjectName(QStringLiteral("UzenetLabel"));
  UzenetLabel->setAlignment(Qt::AlignCenter);
  layout->addWidget(UzenetLabel);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
}

void TUzenetDlg::ShowText(const QString& text) {
  UzenetLabel->setText(text);
  show();
}

namespace uzenetdlg {

void Create(QWidget* parent) { UzenetDlg = new TUzenetDlg(parent); }

bool ShowWait(const QString& text) {
  if (!UzenetDlg) return false;
  UzenetDlg->ShowText(text);
  return true;
}

void HideWait() {
  if (UzenetDlg) UzenetDlg->hide();
}

}  // namespace uzenetdlg
