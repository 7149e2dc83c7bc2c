#pragma once
// A tab row whose current tab is filled with a colour and whose captions come from the owner (the
// drug lists name their pages themselves, whatever tabs are hidden).
#include <QColor>
#include <QTabBar>

namespace platform::ui {

class ColouredTabBar : public QTabBar {
 public:
  inline static const QColor kActiveColor{135, 206, 235};
  explicit ColouredTabBar(QWidget* parent = nullptr, Qt::Alignment captionAlignment = Qt::AlignCenter)
      : QTabBar(parent), captionAlignment_(captionAlignment) {}

 protected:
  // The caption drawn on visible tab i.
  virtual QString Caption(int i) const { return tabText(i); }
  void paintEvent(QPaintEvent* event) override;

 private:
  Qt::Alignment captionAlignment_;
};

}  // namespace platform::ui
