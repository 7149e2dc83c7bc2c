#include "core/uzenetdlg.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <algorithm>

#include "platform/ui/workwindow.h"
#include "ui_uzenetdlg.h"

TUzenetDlg::TUzenetDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TUzenetDlg>()) {
  ui_->setupUi(this);
  // A small note over every window, without a frame: flags a Designer form does not hold. It
  // leaves the keyboard, and the ownership of boxes, with the window the user works in.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
}

TUzenetDlg::~TUzenetDlg() {
  if (waiting_) qApp->removeEventFilter(this);
  // Gone with the main window: ShowWait then finds no window rather than a dangling one.
  if (UzenetDlg == this) UzenetDlg = nullptr;
}

void TUzenetDlg::ShowText(const QString& text) {
  ui_->UzenetLabel->setText(text);
  if (!waiting_) {
    waiting_ = true;
    aside_.clear();
    qApp->installEventFilter(this);
  }
  Place();
}

void TUzenetDlg::EndWait() {
  if (waiting_) qApp->removeEventFilter(this);
  waiting_ = false;
  aside_.clear();
  hide();
}

bool TUzenetDlg::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Destroy) return false;
  auto* window = qobject_cast<QWidget*>(watched);
  if (!window || window == this || !window->isWindow()) return false;
  const auto at = std::find_if(aside_.begin(), aside_.end(), [window](const QPointer<QWidget>& w) { return w == window; });
  if (type == QEvent::Show && at == aside_.end() && platform::ui::IsWorkWindow(window))
    aside_.emplace_back(window);
  else if (type != QEvent::Show && at != aside_.end())
    aside_.erase(at);
  else
    return false;
  Place();
  return false;
}

void TUzenetDlg::Place() {
  std::erase_if(aside_, [](const QPointer<QWidget>& w) { return w.isNull() || !w->isVisible(); });
  setVisible(waiting_ && aside_.empty());
}

namespace uzenetdlg {

void Create(QWidget* parent) { UzenetDlg = new TUzenetDlg(parent); }

bool ShowWait(const QString& text) {
  if (!UzenetDlg) return false;
  UzenetDlg->ShowText(text);
  return true;
}

void HideWait() {
  if (UzenetDlg) UzenetDlg->EndWait();
}

}  // namespace uzenetdlg
