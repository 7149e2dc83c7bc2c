#pragma once
// Qt 6.4 ends the program when a paste key reaches a multi-line text field (QPlainTextEdit,
// QTextEdit) while the clipboard holds a data object without a single format: the field reads
// the first format of the empty list. On X11 (xcb) the clipboard hands out such an object
// whenever no program owns it: after a restart, or once the program that copied has quit. The
// guard drops that key, which would have pasted nothing, and likewise the middle button's paste
// of an X selection that nobody holds. The field's context menu offers no paste while nobody owns
// the clipboard, but it decides as it opens: when the owner quits while the menu is open, the
// guard turns the menu's "Beillesztés" off before a key or a click chooses it. Every other key,
// click and paste (a text on the clipboard or the selection, a drop, which the field takes only
// when it holds a text) reaches the field as before.
#include <QObject>

class QCoreApplication;

namespace platform::ui {

class PasteGuard : public QObject {
 public:
  // Watches every event of the application from now on.
  explicit PasteGuard(QCoreApplication* app);
  PasteGuard(const PasteGuard&) = delete;
  PasteGuard& operator=(const PasteGuard&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace platform::ui
