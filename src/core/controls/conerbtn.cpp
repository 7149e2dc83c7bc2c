/*
 * Paints a button whose outline has one corner cut diagonally, and optionally a small right-angled
 * triangle whose fill shows an open or closed state. The free functions in conerbtn turn a
 * rectangle and a corner choice into polygons: Outline gives the closed shape, Edges the light and
 * dark 3D lines, and Symbol the triangle. paintEvent calls them in that order on successively
 * shrunken rectangles, then leaves the glyph and caption to DrawGlyphAndCaption. Each setter
 * stores a value and requests a repaint only when the value changed.
 */
#include "core/controls/conerbtn.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace conerbtn {

namespace {
struct Edges4 {
  int L, T, Rt, B;
};
// Right and bottom come out exclusive: for r at (10,20) sized 30×15, Rt is 40 and B is 35, which
// is why the polygons below use Rt - 1 and B - 1 for the last pixel.
Edges4 Split(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
}  // namespace

// Integer thirds: a 90×30 button gets a cut of min(30,10) = 10 pixels; below 3 pixels in either
// dimension the cut is 0 and the shape is a plain rectangle.
int CutSize(const QRect& r) { return qMin(r.width() / 3, r.height() / 3); }

// A cut corner takes five points listed clockwise, the diagonal replacing the corner pixel so both
// legs are c long; pcTopLeft on a 90×30 rect at the origin gives (10,0), (89,0), (89,29), (0,29),
// (0,10).
QPolygon Outline(TPlaceConer place, const QRect& r) {
  const auto [L, T, Rt, B] = Split(r);
  const int c = CutSize(r);
  switch (place) {
    case pcTopLeft:
      return QPolygon({{L + c, T}, {Rt - 1, T}, {Rt - 1, B - 1}, {L, B - 1}, {L, T + c}});
    case pcTopRight:
      return QPolygon({{L, T}, {Rt - c, T}, {Rt - 1, T + c}, {Rt - 1, B - 1}, {L, B - 1}});
    case pcBottomLeft:
      return QPolygon({{L, T}, {Rt - 1, T}, {Rt - 1, B - 1}, {L + c, B - 1}, {L, B - c}});
    case pcBottomRight:
      return QPolygon({{L, T}, {Rt - 1, T}, {Rt - 1, B - c}, {Rt - c, B - 1}, {L, B - 1}});
    case pcNone:
      break;
  }
  // pcNone gets the plain four-corner rectangle.
  return QPolygon({{L, T}, {Rt - 1, T}, {Rt - 1, B - 1}, {L, B - 1}});
}

// The first polyline runs up the left and across the top, the second down the right and along the
// bottom, so paintEvent can ink them light and dark; a diagonal goes with the half its corner lies
// in: top cuts to the first line, bottom cuts to the second.
std::pair<QPolygon, QPolygon> Edges(TPlaceConer place, const QRect& r) {
  const auto [L, T, Rt, B] = Split(r);
  const int c = CutSize(r);
  switch (place) {
    case pcTopLeft:
      return {QPolygon({{L, B - 1}, {L, T + c}, {L + c, T}, {Rt - 1, T}}),
              QPolygon({{Rt - 1, T}, {Rt - 1, B - 1}, {L, B - 1}})};
    case pcTopRight:
      return {QPolygon({{L, B - 1}, {L, T}, {Rt - c, T}, {Rt - 1, T + c}}),
              QPolygon({{Rt - 1, T + c}, {Rt - 1, B - 1}, {L, B - 1}})};
    case pcBottomLeft:
      // The left edge starts at B - c, above the diagonal, because the diagonal is drawn dark as
      // part of the lower-right line.
      return {QPolygon({{L, B - c}, {L, T}, {Rt - 1, T}}),
              QPolygon({{Rt - 1, T}, {Rt - 1, B - 1}, {L + c, B - 1}, {L, B - c}})};
    case pcBottomRight:
      return {QPolygon({{L, B - 1}, {L, T}, {Rt - 1, T}}),
              QPolygon({{Rt - 1, T}, {Rt - 1, B - c}, {Rt - c, B - 1}, {L, B - 1}})};
    case pcNone:
      break;
  }
  return {QPolygon({{L, B - 1}, {L, T}, {Rt - 1, T}}), QPolygon({{Rt - 1, T}, {Rt - 1, B - 1}, {L, B - 1}})};
}

// Same formula as CutSize, so the triangle's legs match the cut: 10 pixels on a 90×30 button.
int SymbolLeg(const QRect& r) { return qMin(r.width() / 3, r.height() / 3); }

QPolygon Symbol(TPlaceConer place, const QRect& r) {
  const auto [L, T, Rt, B] = Split(r);
  const int d = SymbolLeg(r);
  // A cut at the top puts the symbol at the bottom of the same side, and vice versa.
  switch (place) {
    // Each triangle sits 6 pixels in from two edges, with the middle point as the right angle; for
    // pcTopLeft with r (0,0,90,30) and d = 10 the points are (6,14), (6,24), (16,24).
    case pcTopLeft:
      return QPolygon({{L + 6, B - d - 6}, {L + 6, B - 6}, {L + d + 6, B - 6}});
    case pcTopRight:
      return QPolygon({{Rt - 6, B - d - 6}, {Rt - 6, B - 6}, {Rt - d - 6, B - 6}});
    case pcBottomLeft:
      return QPolygon({{L + d + 6, T + 6}, {L + 6, T + 6}, {L + 6, T + d + 6}});
    case pcBottomRight:
      return QPolygon({{Rt - d - 6, T + 6}, {Rt - 6, T + 6}, {Rt - 6, T + d + 6}});
    case pcNone:
      break;
  }
  // paintEvent does not call Symbol for pcNone, so this empty polygon is never drawn there.
  return {};
}

}  // namespace conerbtn

TConerBtn::TConerBtn(QWidget* parent) : BitmapButton(parent) {}

void TConerBtn::SetFlat(bool flat) {
  if (flat == flat_) return;
  flat_ = flat;
  update();
}

void TConerBtn::SetPlaceConer(int place) {
  // Properties arrive as int, so values outside the enum and the current value are ignored before
  // the cast.
  if (place < pcNone || place > pcBottomRight || place == place_) return;
  place_ = static_cast<TPlaceConer>(place);
  update();
}

void TConerBtn::SetSymbolState(int state) {
  if (state < ssNone || state > ssClose || state == symbolState_) return;
  symbolState_ = static_cast<TSymbolState>(state);
  update();
}

void TConerBtn::SetSymbolColorOpen(const QColor& color) {
  if (color == symbolColorOpen_) return;
  symbolColorOpen_ = color;
  update();
}

void TConerBtn::SetSymbolColorClose(const QColor& color) {
  if (color == symbolColorClose_) return;
  symbolColorClose_ = color;
  update();
}

void TConerBtn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QRect client = rect();
  QRect r = client;
  const bool pressed = isDown();
  const bool focused = hasFocus();
  const QColor light = Highlight3D();
  const QColor dark = Shadow3D();

  // The cut corner shows the parent's background.
  if (QWidget* parent = parentWidget()) {
    p.fillRect(r, parent->palette().color(parent->backgroundRole()));
  }
  const QPolygon outline = conerbtn::Outline(place_, r);
  // With Transparent the outline is only stroked in the face colour; otherwise it is also filled.
  if (Transparent()) {
    p.setPen(Color());
    p.setBrush(Qt::NoBrush);
  } else {
    p.setPen(Color());
    p.setBrush(Color());
  }
  p.drawPolygon(outline);
  // Focus strokes a WindowFrame border on the outline and shrinks r by one pixel so the 3D edges
  // sit inside it.
  if (focused) {
    p.setPen(QPen(WindowFrame(), 0));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(outline);
    r.adjust(1, 1, -1, -1);
  }
  const auto [upperLeft, lowerRight] = conerbtn::Edges(place_, r);
  p.setBrush(Qt::NoBrush);
  // Pressed turns the upper-left line dark as well, so the face looks sunk.
  p.setPen(QPen(pressed ? dark : light, 0));
  p.drawPolyline(upperLeft);
  p.setPen(QPen(dark, 0));
  p.drawPolyline(lowerRight);

  if (focused) r = client.adjusted(1, 1, -1, -1);
  p.setFont(font());
  // Pressing shifts triangle, glyph and caption one pixel right and down.
  if (pressed) r.translate(1, 1);
  // The triangle is drawn only when a corner is cut and a symbol state is set.
  if (place_ != pcNone && symbolState_ != ssNone) {
    const QPolygon tri = conerbtn::Symbol(place_, r);
    // The fill is the open or closed colour; the edges are drawn light (dark when pressed), then
    // the hypotenuse from point 0 to point 2 is redrawn in the opposite colour, giving the
    // triangle its own bevel.
    p.setBrush(symbolState_ == ssOpen ? symbolColorOpen_ : symbolColorClose_);
    p.setPen(QPen(pressed ? dark : light, 0));
    p.drawPolygon(tri);
    p.setPen(QPen(pressed ? light : dark, 0));
    p.drawLine(tri.point(0), tri.point(2));
    // Clears the brush set for the triangle so it does not carry over to the later drawing on this
    // painter.
    p.setBrush(Qt::NoBrush);
  }
  DrawGlyphAndCaption(p, r, Transparent());

  if (focused) {
    // The focus marker follows the cut shape 4 pixels inside the client, with the cut recomputed
    // for the smaller rectangle: 90×30 gives 82×22 and a cut of min(27,7) = 7; the style's focus
    // rectangle is drawn over the same area.
    const QRect fr = client.adjusted(4, 4, -4, -4);
    p.setPen(QPen(WindowFrame(), 0, Qt::DotLine));
    p.drawPolygon(conerbtn::Outline(place_, fr));
    QStyleOptionFocusRect opt;
    opt.initFrom(this);
    opt.rect = fr;
    opt.backgroundColor = Color();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
  }
}
