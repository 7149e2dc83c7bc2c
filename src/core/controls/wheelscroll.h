#pragma once
// Long forms keep their fields in a scroll box: while such a form is active, every wheel turn
// over it moves the whole box by a fixed step, whichever field lies under the mouse, and the
// field does not scroll itself.
#include <QObject>

class QScrollArea;
class QWidget;

namespace wheelscroll {

class WheelScroll : public QObject {
 public:
  // Watches the application's wheel messages for as long as the form lives.
  WheelScroll(QWidget* form, QScrollArea* box, int step);
  ~WheelScroll() override;
  // One wheel message: a forward turn (positive angle) moves towards the top.
  void Turn(int angleDelta);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* form_;
  QScrollArea* box_;
  int step_;
};

}  // namespace wheelscroll
