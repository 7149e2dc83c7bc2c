#include "core/controls/wheelscroll.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

TWheelScroll::TWheelScroll(QWidget* form, QScrollArea* area, int step)
    : QObject(form), form_(form), area_(area), step_(step) {
  qApp->installEventFilter(this);
}

TWheelScroll::~TWheelScroll() { qApp->removeEventFilter(this); }

void TWheelScroll::Scroll(int angleDelta) {
  QScrollBar* bar = area_->verticalScrollBar();
  bar->setValue(bar->value() + (angleDelta > 0 ? -step_ : step_));
}

bool TWheelScroll::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel && form_->isActiveWindow()) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && (w == form_ || form_->isAncestorOf(w))) {
      Scroll(static_cast<QWheelEvent*>(event)->angleDelta().y());
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}
