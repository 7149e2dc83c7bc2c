#include "platform/ui/pasteguard.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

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
QAbstractScrollArea* FieldOfViewport(const QObject* widget) {
  auto* area = qobject_cast<QAbstractScrollArea*>(widget->parent());
  return area && area->viewport() == widget ? area : nullptr;
}

// The multi-line field whose own context menu this is: its parent is the field's viewport (or
// the field, where a form builds the menu itself); none for any other menu.
QWidget* FieldOfMenu(const QObject* widget) {
  const auto* menu = qobject_cast<const QMenu*>(widget);
  if (!menu || !menu->parentWidget()) return nullptr;
  QWidget* owner = menu->parentWidget();
  if (!PastesByTextControl(owner)) owner = FieldOfViewport(owner);
  return owner && PastesByTextControl(owner) ? owner : nullptr;
}

// Marks the paste item the guard put in a menu.
constexpr char kGuardedPaste[] = "halvenorGuardedPaste";

// The field's menu decides whether to offer its paste as it opens, while the clipboard may have
// an owner; once the owner has quit, the item would paste the empty object. The item is taken
// out and one of the guard's stands in its place, alike to look at, which asks the clipboard as
// it is chosen: the menu closes as for any item, and the field pastes only when there is
// something to paste.
void GuardMenuPaste(QMenu* menu, QWidget* field) {
  const QList<QAction*> items = menu->actions();
  const auto paste = std::find_if(items.begin(), items.end(),
                                  [](const QAction* a) { return a->objectName() == QLatin1String("edit-paste"); });
  if (paste == items.end() || (*paste)->property(kGuardedPaste).toBool()) return;
  QAction* fieldPaste = *paste;
  auto* guarded = new QAction(fieldPaste->icon(), fieldPaste->text(), menu);
  guarded->setObjectName(fieldPaste->objectName());
  guarded->setEnabled(fieldPaste->isEnabled());
  guarded->setProperty(kGuardedPaste, true);
  QObject::connect(guarded, &QAction::triggered, field, [field] {
    if (NothingToPaste(QClipboard::Clipboard)) return;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
      plain->paste();
    else if (auto* rich = qobject_cast<QTextEdit*>(field))
      rich->paste();
  });
  menu->insertAction(fieldPaste, guarded);
  menu->removeAction(fieldPaste);
}

}  // namespace

PasteGuard::PasteGuard(QCoreApplication* app) { app->installEventFilter(this); }

bool PasteGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (QWidget* field = FieldOfMenu(watched)) GuardMenuPaste(static_cast<QMenu*>(watched), field);
    return false;
  }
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
