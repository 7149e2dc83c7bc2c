/*
 * Paints a flat-faced button with a WindowFrame border, a 2-pixel highlight line near the top and
 * a 3-pixel shadow line near the bottom; pressing drops the bottom line and turns the top one to
 * shadow. Focus adds an outer frame, shrinks the face by a pixel and draws the style's focus
 * rectangle 6 pixels inside the client.
 */
#include "core/controls/convexbtn.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

TConvexBtn::TConvexBtn(QWidget* parent) : BitmapButton(parent) {}

void TConvexBtn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QRect client = rect();
  QRect r = client;
  const bool pressed = isDown();
  const bool focused = hasFocus();
  // Coordinates below use exclusive right and bottom edges.
  auto right = [&r] { return r.left() + r.width(); };
  auto bottom = [&r] { return r.top() + r.height(); };

  if (focused) {
    p.setPen(QPen(WindowFrame(), 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  p.setPen(QPen(WindowFrame(), 0));
  p.setBrush(Color());
  // The -1 adjustment keeps the one-pixel outline inside r, since a stroked QRect covers width + 1
  // pixels.
  p.drawRect(r.adjusted(0, 0, -1, -1));

  const int L = r.left();
  const int T = r.top();
  if (pressed) {
    p.setPen(QPen(Shadow3D(), 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(L + 2, T + 2, right() - 2, T + 2);
  } else {
    p.setPen(QPen(Highlight3D(), 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(L + 2, T + 2, right() - 2, T + 2);
    p.setPen(QPen(Shadow3D(), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(L + 2, bottom() - 3, right() - 3, bottom() - 3);
  }

  if (focused) r = client.adjusted(1, 1, -1, -1);
  p.setFont(font());
  if (pressed) r.translate(1, 1);
  DrawGlyphAndCaption(p, r, Transparent());

  if (focused) {
    QStyleOptionFocusRect opt;
    opt.initFrom(this);
    opt.rect = client.adjusted(6, 6, -6, -6);
    opt.backgroundColor = Color();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
  }
}
