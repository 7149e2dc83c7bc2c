#include "platform/ui/workwindow.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace platform::ui {
namespace {

// The work windows in the order they were last active, the latest at the end.
std::vector<QPointer<QWidget>>& History() {
  static std::vector<QPointer<QWidget>> history;
  return history;
}

class Tracker : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::WindowActivate) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !IsWorkWindow(widget)) return false;
    auto& history = History();
    std::erase_if(history, [widget](const QPointer<QWidget>& w) { return w.isNull() || w == widget; });
    history.emplace_back(widget);
    // A handful is plenty: windows nest only a few deep.
    constexpr size_t kKept = 16;
    if (history.size() > kKept) history.erase(history.begin());
    return false;
  }
};

// Whether `widget` is `ancestor` or a window opened from it: a modal window lets the user reach
// only itself and the windows it opened.
bool Within(const QWidget* widget, const QWidget* ancestor) {
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (w == ancestor) return true;
  return false;
}

}  // namespace

bool IsWorkWindow(const QWidget* widget) {
  if (!widget || !widget->isWindow() || !widget->isVisible() || widget->testAttribute(Qt::WA_DontShowOnScreen))
    return false;
  const Qt::WindowType type = widget->windowType();
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

QWidget* WorkWindow() {
  if (QWidget* active = QApplication::activeWindow(); IsWorkWindow(active)) return active;
  QWidget* modal = QApplication::activeModalWidget();
  const auto& history = History();
  for (auto it = history.rbegin(); it != history.rend(); ++it)
    if (IsWorkWindow(*it) && (!modal || Within(*it, modal))) return *it;
  return IsWorkWindow(modal) ? modal : nullptr;
}

void TrackWorkWindows(QApplication* app) { app->installEventFilter(new Tracker(app)); }

}  // namespace platform::ui
