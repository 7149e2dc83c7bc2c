#pragma once
// Lists whose edits are stored as the grid is left. The grid loses the focus to its own cell
// editor too (F2, a double-click, typing over a cell), and its focus and current cell change in
// the middle of Qt's own handling of a key or a click. A store there that shows a box runs the
// box's modal loop inside that handling: the editor being opened, or the cell being left, may be
// gone when the handling goes on (an editor focused after it was closed ends the program). So a
// leave counts only when the focus goes to another control of the grid's window, and what it
// stores, shows and moves runs once the event that left is over.
#include <QObject>
#include <functional>

class QWidget;

namespace platform::ui {

// The grid itself, its viewport or one of its cell editors.
bool InsideGrid(const QWidget* grid, const QWidget* widget);

// Runs `step` once the event now being handled is over, unless `context` is gone by then.
void AfterThisEvent(QObject* context, std::function<void()> step);

// Runs `store` once the focus has gone from `grid` (its editors count as the grid) to another
// control of the grid's window, after the focus change is over, as platform::ui::GuardedStore
// runs a store: a row another workstation changed offers `reload`, any other database error is
// shown. Moving to a box, a dialog or another program is not leaving the grid. A leave that
// comes while another modal window is up (the box of a store, a dialog a button opened) does
// nothing: the edits wait for the next leave or for the closing.
class GridLeaveWatch : public QObject {
 public:
  GridLeaveWatch(QWidget* grid, std::function<void()> store, std::function<void()> reload);

 private:
  void FocusChanged(QWidget* old, QWidget* now);
  void Left();
  QWidget* grid_;
  std::function<void()> store_;
  std::function<void()> reload_;
  bool queued_ = false;
  bool running_ = false;
};

}  // namespace platform::ui
