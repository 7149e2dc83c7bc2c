#include "platform/ui/pasteguard.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform::ui {

namespace {

// Whether a paste key pressed in the widget is pasted by a multi-line field's own text control.
// A key the widget leaves goes on to its parent and passes the application's filter again there.
bool PastesByTextControl(const QObject* widget) {
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) return !plain->isReadOnly();
  if (const auto* rich = qobject_cast<const QTextEdit*>(widget)) return !rich->isReadOnly();
  return false;
}

// The clipboard the field's paste key reads: as the field chooses it, Ctrl+Shift+Insert pastes
// the selection where the system has one (X11), every other paste key the clipboard.
QClipboard::Mode ModeOf(const QKeyEvent& key) {
  if (QGuiApplication::clipboard()->supportsSelection() &&
      key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && key.key() == Qt::Key_Insert)
    return QClipboard::Selection;
  return QClipboard::Clipboard;
}

// No data object (the field pastes nothing) or one without formats (the field ends the
// program). An object with a format goes to the field even when it holds nothing the field
// takes (a picture): the field inserts nothing, or an empty text over the selection, as before.
bool NothingToPaste(QClipboard::Mode mode) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
  return !data || data->formats().isEmpty();
}

// The field whose viewport the widget is: the middle button's paste reaches the field's text
// control from there.
const QObject* FieldOfViewport(const QObject* widget) {
  const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parent());
  return area && area->viewport() == widget ? area : nullptr;
}

}  // namespace

PasteGuard::PasteGuard(QCoreApplication* app) { app->installEventFilter(this); }

bool PasteGuard::eventFilter(QObject* watched, QEvent* event) {
  // The clipboard is asked last: on X11 that is a round trip to the server.
  if (event->type() == QEvent::KeyPress) {
    const auto& key = *static_cast<QKeyEvent*>(event);
    return key.matches(QKeySequence::Paste) && PastesByTextControl(watched) && NothingToPaste(ModeOf(key));
  }
  // The field pastes the selection as the middle button comes up.
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
    const QObject* field = FieldOfViewport(watched);
    return field && PastesByTextControl(field) && QGuiApplication::clipboard()->supportsSelection() &&
           NothingToPaste(QClipboard::Selection);
  }
  return false;
}

}  // namespace platform::ui
