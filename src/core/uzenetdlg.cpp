#include "core/uzenetdlg.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "ui_uzenetdlg.h"

TUzenetDlg::TUzenetDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TUzenetDlg>()) {
  ui_->setupUi(this);
  // A small note over every window, without a frame: flags a Designer form does not hold.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
}

TUzenetDlg::~TUzenetDlg() {
  // Gone with the main window: ShowWait then finds no window rather than a dangling one.
  if (UzenetDlg == this) UzenetDlg = nullptr;
}

void TUzenetDlg::ShowText(const QString& text) {
  ui_->UzenetLabel->setText(text);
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
