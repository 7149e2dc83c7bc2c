#pragma once
// Whether a laid-out window fits a screen: its frame inside the screen, every shown control
// inside the window with room to be used, and no caption of a button, check box or label wider
// than its control. The window need not be shown; its layout is activated first.
#include <QSize>
#include <QStringList>

class QWidget;

namespace testsupport {

// The problems found, one a line naming the control (empty: it fits). `screen` is the work area's
// size, its top left corner at (0, 0).
QStringList CheckFitsScreen(QWidget* window, QSize screen);

}  // namespace testsupport
