/*
 * A QLabel that keeps the full image it is given and shows a copy scaled to its contents, redrawn
 * on each resize, and runs onClick on a left mouse press.
 */
#include "patients/findings/imagebox.h"

#include <QMouseEvent>
#include <QPixmap>

#include "platform/ui/guarded.h"

TImageBox::TImageBox(QWidget* parent) : QLabel(parent) {
  setFrameShape(QFrame::Box);
  setAlignment(Qt::AlignCenter);
  setMinimumSize(90, 90);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setCursor(Qt::PointingHandCursor);
}

void TImageBox::SetPicture(const QImage& picture) {
  picture_ = picture;
  ShowScaled();
}

void TImageBox::ShowScaled() {
  if (picture_.isNull()) {
    clear();
    return;
  }
  // The shown copy is at most 400 by 400 and keeps its aspect ratio: a 1000x500 picture in a large
  // box is shown at 400x200.
  setPixmap(QPixmap::fromImage(picture_.scaled(contentsRect().size().boundedTo(QSize(400, 400)),
                                               Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TImageBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onClick) platform::ui::Guarded(onClick);
  QLabel::mousePressEvent(event);
}

void TImageBox::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  ShowScaled();
}
