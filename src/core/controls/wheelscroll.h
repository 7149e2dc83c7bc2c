#pragma once
// Forms whose fields lie in a scroll box scroll it by a fixed number of pixels per wheel message
// while they are the active window, whatever widget of the form is under the mouse (a memo or a
// picture does not take the turn for itself); the message goes no further.
#include <QObject>

class QScrollArea;
class QWidget;

class TWheelScroll : public QObject {
 public:
  // Watches the application's wheel messages for `form` while this object lives (a child of the
  // form).
  TWheelScroll(QWidget* form, QScrollArea* area, int step);
  ~TWheelScroll() override;
  // One wheel message: forward turns move towards the top.
  void Scroll(int angleDelta);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* form_;
  QScrollArea* area_;
  int step_;
};
