/*
 * Swallows mouse, key, wheel and close events aimed at any widget of one window for as long as the
 * block lives; it is installed on the application in the constructor and removed in the
 * destructor.
 */
#include "platform/ui/inputblock.h"

#include <QCoreApplication>
#include <QEvent>

namespace platform::ui {

InputBlock::InputBlock(QWidget* window) : window_(window) {
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

InputBlock::~InputBlock() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool InputBlock::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::Close:
      break;
    default:
      return false;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  // Once the window is destroyed the QPointer reads null, and every event passes again.
  if (!window_ || !widget || widget->window() != window_) return false;
  // A close event arrives accepted: only an ignored one keeps the window open.
  if (event->type() == QEvent::Close) event->ignore();
  return true;
}

}  // namespace platform::ui
