// Flat-faced button with a highlight line along its top and a thick shadow line along its
// bottom, so that it looks convex (the patient picker's action buttons).
#pragma once

#include <QColor>

#include "core/controls/bitmapbutton.h"

class TConvexBtn : public BitmapButton {
  Q_OBJECT
  Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)

 public:
  explicit TConvexBtn(QWidget* parent = nullptr);

  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool transparent_ = false;
};
