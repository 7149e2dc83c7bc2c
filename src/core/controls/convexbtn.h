// Flat-faced button with a highlight line along its top and a thick shadow line along its
// bottom, so that it looks convex (the patient picker's action buttons).
#pragma once

#include <QColor>

#include "core/controls/bitmapbutton.h"

class TConvexBtn : public BitmapButton {
  Q_OBJECT

 public:
  explicit TConvexBtn(QWidget* parent = nullptr);


 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
};
