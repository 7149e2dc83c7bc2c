#pragma once
// The window the user works in: what a message box, a prompt, a picker or a form opened by the
// work belongs to and is centred on. The active window is not always it: a note that stays on
// top may have become the active one, and just after a box closes no window is active for a
// moment, so a box made then would belong to no window of the program.
class QApplication;
class QWidget;

namespace platform::ui {

// The active window when it is one a user works in (not a note, a tool window or a popup list),
// else the latest such window that was active and is still shown and not shut off by a modal
// window, else the modal window on top; nullptr when no window is shown.
QWidget* WorkWindow();

// Whether the user works in this window: a shown main window or dialog.
bool IsWorkWindow(const QWidget* widget);

// Remembers the windows as they become active; the application does so from its start.
void TrackWorkWindows(QApplication* app);

}  // namespace platform::ui
