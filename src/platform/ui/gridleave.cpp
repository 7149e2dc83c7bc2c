/*
 * Stores a grid's edits once the focus leaves it for another control in the same window. Each
 * focus change is checked, and a real leave is queued to run after the current event; Left then
 * checks again before handing the store and reload to GuardedStore.
 */
#include "platform/ui/gridleave.h"

#include <QApplication>
#include <QMetaObject>
#include <QScopedValueRollback>
#include <QWidget>

#include "platform/ui/guarded.h"

namespace platform::ui {

bool InsideGrid(const QWidget* grid, const QWidget* widget) {
  return widget && (widget == grid || grid->isAncestorOf(widget));
}

void AfterThisEvent(QObject* context, std::function<void()> step) {
  QMetaObject::invokeMethod(context, std::move(step), Qt::QueuedConnection);
}

GridLeaveWatch::GridLeaveWatch(QWidget* grid, std::function<void()> store, std::function<void()> reload)
    : QObject(grid), grid_(grid), store_(std::move(store)), reload_(std::move(reload)) {
  connect(qApp, &QApplication::focusChanged, this, &GridLeaveWatch::FocusChanged);
}

void GridLeaveWatch::FocusChanged(QWidget* old, QWidget* now) {
  // queued_ keeps a single pending leave. running_ ignores focus moves caused while a store is
  // running, such as its own box taking the focus.
  if (queued_ || running_ || !InsideGrid(grid_, old) || InsideGrid(grid_, now)) return;
  if (!now || now->window() != grid_->window()) return;
  queued_ = true;
  AfterThisEvent(this, [this] {
    queued_ = false;
    Left();
  });
}

void GridLeaveWatch::Left() {
  if (!grid_->isVisible()) return;
  // Back in the grid meanwhile (a store put the cursor there): it has not been left.
  if (InsideGrid(grid_, QApplication::focusWidget())) return;
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != grid_->window()) return;
  // running_ is set back to its old value when Left returns, even if the store throws.
  const QScopedValueRollback<bool> running(running_, true);
  GuardedStore(store_, reload_);
}

}  // namespace platform::ui
