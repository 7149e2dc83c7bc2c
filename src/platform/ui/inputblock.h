#pragma once
// Keeps a window from taking clicks, keys and closing while long work runs inside one of its
// handlers and the event loop is kept alive (repaints, progress). Without it a second click on
// the button that started the work would start it again on top of itself, and Esc would close
// the window underneath it. Other windows (the questions the work asks) are not affected.
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform::ui {

class InputBlock : public QObject {
 public:
  explicit InputBlock(QWidget* window);
  ~InputBlock() override;
  InputBlock(const InputBlock&) = delete;
  InputBlock& operator=(const InputBlock&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
};

}  // namespace platform::ui
