/*
 * Moves a form's scroll box by a fixed step on wheel turns, by filtering every wheel event of the
 * application and consuming those aimed at the active form or any widget inside it.
 */
#include "core/controls/wheelscroll.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace wheelscroll {

WheelScroll::WheelScroll(QWidget* form, QScrollArea* box, int step)
    : QObject(form), form_(form), box_(box), step_(step) {
  qApp->installEventFilter(this);
}

WheelScroll::~WheelScroll() { qApp->removeEventFilter(this); }

void WheelScroll::Turn(int angleDelta) {
  QScrollBar* bar = box_->verticalScrollBar();
  // A forward turn subtracts the step, so with step 20 and value 100 the bar goes to 80; the
  // scroll bar keeps the value inside its range.
  bar->setValue(bar->value() + (angleDelta > 0 ? -step_ : step_));
}

bool WheelScroll::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel && form_->isActiveWindow()) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && (w == form_ || form_->isAncestorOf(w))) {
      Turn(static_cast<QWheelEvent*>(event)->angleDelta().y());
      // Returning true consumes the event, so the field under the mouse never scrolls itself.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace wheelscroll
