/*
 * Implements the busy cursor, the event pump and the percent reporter declared for long GUI-thread
 * work.
 */
#include "platform/busy.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <algorithm>

namespace platform {

BusyCursor::BusyCursor() {
  // Without a GUI application, a core-only one, the cursor is left alone, in the destructor too.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QGuiApplication::restoreOverrideCursor();
}

void KeepAlive() {
  // Processes pending events for at most 20 ms.
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

Progress::Progress(Sink sink) : sink_(std::move(sink)) {}

void Progress::Report(qint64 done, qint64 total) {
  // Example: 50 of 200 gives 25; a total of zero or less counts as finished, 100.
  int p = total <= 0 ? 100 : static_cast<int>(done * 100 / total);
  SetPercent(p);
}

void Progress::SetPercent(int percent) {
  percent = std::clamp(percent, 0, 100);
  if (percent != last_) {
    last_ = percent;
    if (sink_) sink_(percent);
  }
  KeepAlive();
}

}  // namespace platform
