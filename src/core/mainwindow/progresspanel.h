#pragma once
// The main window's progress panel, for work another family runs at start-up (the drug update)
// without reaching into the window's widgets. Each step does nothing without a main window.
#include <QString>
#include <functional>

namespace progresspanel {

struct Panel {
  std::function<void(bool)> setVisible;
  std::function<void(const QString&)> setText;
  // 0..100; -1 while the share is unknown (the bar then only shows that work goes on).
  std::function<void(int)> setPercent;
};

Panel MainWindow();

}  // namespace progresspanel
