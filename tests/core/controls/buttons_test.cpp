/*
 * Checks the cut-corner and convex buttons in two ways. Geometry helpers are compared with exact
 * polygons for a 46 x 50 rectangle, and the widgets are rendered into images whose single pixels
 * are probed for the parent's colour, the face, the light and dark bevel and the symbol. Render
 * fills the image with magenta first, so any pixel the widget leaves unpainted stands out.
 * CountColor lets a test prove that a colour is absent.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "core/controls/conerbtn.h"
#include "core/controls/convexbtn.h"

namespace {

QImage Render(QWidget& w) {
  QImage img(w.size(), QImage::Format_RGB32);
  img.fill(Qt::magenta);
  w.render(&img);
  return img;
}

// Uses exact equality, and pixels read from an RGB32 image are opaque, so c must be opaque too.
int CountColor(const QImage& img, QColor c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == c;
  return n;
}

// The right and bottom edges sit at 45 and 49, the last pixel column and row. The top-left cut
// spans 15 from the origin, while the bottom-right cut starts 14 back from the last pixel: 45 - 14
// = 31 and 49 - 14 = 35.
TEST(ConerBtnGeometry, CornerCutOnA46By50Button) {
  const QRect r(0, 0, 46, 50);
  EXPECT_EQ(conerbtn::CutSize(r), 15);
  EXPECT_EQ(conerbtn::Outline(pcTopLeft, r), QPolygon({{15, 0}, {45, 0}, {45, 49}, {0, 49}, {0, 15}}));
  EXPECT_EQ(conerbtn::Outline(pcBottomRight, r), QPolygon({{0, 0}, {45, 0}, {45, 35}, {31, 49}, {0, 49}}));
  EXPECT_EQ(conerbtn::Outline(pcNone, r), QPolygon({{0, 0}, {45, 0}, {45, 49}, {0, 49}}));
  // The top-right diagonal belongs to the upper-left part and the bottom-left diagonal to the
  // lower-right part.
  const auto [ul, lr] = conerbtn::Edges(pcTopRight, r);
  EXPECT_EQ(ul, QPolygon({{0, 49}, {0, 0}, {31, 0}, {45, 15}}));
  EXPECT_EQ(lr, QPolygon({{45, 15}, {45, 49}, {0, 49}}));
  const auto [ul2, lr2] = conerbtn::Edges(pcBottomLeft, r);
  EXPECT_EQ(ul2, QPolygon({{0, 35}, {0, 0}, {45, 0}}));
  EXPECT_EQ(lr2, QPolygon({{45, 0}, {45, 49}, {15, 49}, {0, 35}}));
}

TEST(ConerBtnGeometry, SymbolSitsAtTheOtherEndOfTheCutSide) {
  const QRect r(0, 0, 46, 50);
  struct Case {
    TPlaceConer place;
    QPolygon points;
  };
  // Each triangle has legs of 15 (44 - 29, 21 - 6), with its right-angle corner 6 pixels in from
  // the side and 5 from the bottom or 6 from the top. pcNone gives an empty polygon.
  const Case cases[] = {
      {pcTopLeft, QPolygon({{6, 29}, {6, 44}, {21, 44}})},
      {pcTopRight, QPolygon({{40, 29}, {40, 44}, {25, 44}})},
      {pcBottomLeft, QPolygon({{21, 6}, {6, 6}, {6, 21}})},
      {pcBottomRight, QPolygon({{25, 6}, {40, 6}, {40, 21}})},
      {pcNone, QPolygon()},
  };
  for (const auto& c : cases) EXPECT_EQ(conerbtn::Symbol(c.place, r), c.points) << c.place;
  // The focus frame shrinks R by a pixel on each side: legs of 14.
  EXPECT_EQ(conerbtn::SymbolLeg(r.adjusted(1, 1, -1, -1)), 14);
  // In the shrunk rectangle the right-angle corner moves one pixel inward, to (7, 43).
  EXPECT_EQ(conerbtn::Symbol(pcTopLeft, r.adjusted(1, 1, -1, -1)),
            QPolygon({{7, 29}, {7, 43}, {21, 43}}));
}

TEST(ConerBtnRendering, CutCornerEdgesAndOpenClosedTriangle) {
  QWidget parent;
  QPalette pal = parent.palette();
  pal.setColor(QPalette::Window, Qt::blue);
  parent.setPalette(pal);
  TConerBtn btn(&parent);
  btn.resize(46, 50);
  btn.SetColor(Qt::yellow);
  btn.SetPlaceConer(pcTopLeft);
  btn.SetSymbolState(ssOpen);
  // QColor(rgb()) turns the palette colour into opaque plain RGB, so it compares equal to what
  // pixelColor reads back.
  const QColor light = QColor(btn.palette().color(QPalette::Light).rgb());
  const QColor dark = QColor(btn.palette().color(QPalette::Dark).rgb());

  const QImage open = Render(btn);
  EXPECT_EQ(open.pixelColor(0, 0), QColor(Qt::blue));  // the cut corner shows the parent
  EXPECT_EQ(open.pixelColor(4, 4), QColor(Qt::blue));
  EXPECT_EQ(open.pixelColor(23, 12), QColor(Qt::yellow));
  EXPECT_EQ(open.pixelColor(7, 8), light);  // on the diagonal edge
  EXPECT_EQ(open.pixelColor(0, 30), light);
  EXPECT_EQ(open.pixelColor(45, 30), dark);
  EXPECT_EQ(open.pixelColor(30, 49), dark);
  // (9, 41) lies inside the triangle, which is red while the symbol is open.
  EXPECT_EQ(open.pixelColor(9, 41), QColor(Qt::red));
  EXPECT_EQ(open.pixelColor(6, 35), light);  // outline of the leg
  EXPECT_EQ(open.pixelColor(13, 36), dark);  // hypotenuse

  btn.SetSymbolState(ssClose);
  const QImage closed = Render(btn);
  EXPECT_EQ(closed.pixelColor(9, 41), QColor(128, 0, 0));
  // Every pixel that differs between the two renders must be a triangle pixel changing from red to
  // (128, 0, 0). More than 50 of them shows that the fill itself changed.
  int changed = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 46; ++x) {
      if (open.pixel(x, y) == closed.pixel(x, y)) continue;
      ++changed;
      EXPECT_EQ(open.pixelColor(x, y), QColor(Qt::red)) << x << "," << y;
      EXPECT_EQ(closed.pixelColor(x, y), QColor(128, 0, 0)) << x << "," << y;
    }
  EXPECT_GT(changed, 50);

  // When pressed, the bevel swaps, so the left edge turns dark.
  btn.setDown(true);
  const QImage pressed = Render(btn);
  EXPECT_EQ(pressed.pixelColor(0, 30), dark);
  EXPECT_EQ(pressed.pixelColor(10, 42), QColor(128, 0, 0));  // symbol moved one pixel down-right
}

// Without SetPlaceConer no triangle is drawn in either state, even with an open colour set, and
// the bevel stays light top-left and dark bottom-right.
TEST(ConerBtnRendering, NoCutMeansPlainButtonWithoutSymbol) {
  QWidget parent;
  TConerBtn btn(&parent);
  btn.resize(46, 50);
  btn.SetColor(Qt::yellow);
  btn.SetSymbolColorOpen(Qt::red);
  for (int state : {ssOpen, ssClose}) {
    btn.SetSymbolState(state);
    const QImage img = Render(btn);
    EXPECT_EQ(CountColor(img, Qt::red) + CountColor(img, QColor(128, 0, 0)), 0);
    EXPECT_EQ(img.pixel(0, 0), btn.palette().color(QPalette::Light).rgb());
    EXPECT_EQ(img.pixel(45, 49), btn.palette().color(QPalette::Dark).rgb());
  }
  // A cut with ssNone shows no symbol either.
  btn.SetPlaceConer(pcBottomRight);
  btn.SetSymbolState(ssNone);
  EXPECT_EQ(CountColor(Render(btn), QColor(128, 0, 0)), 0);
}

TEST(ConerBtnRendering, FocusAndTransparency) {
  QWidget parent;
  QPalette pal = parent.palette();
  pal.setColor(QPalette::Window, Qt::blue);
  parent.setPalette(pal);
  TConerBtn btn(&parent);
  btn.setGeometry(0, 0, 46, 50);
  btn.SetColor(Qt::yellow);
  btn.SetPlaceConer(pcTopLeft);
  btn.SetTransparent(true);
  EXPECT_EQ(Render(btn).pixelColor(23, 12), QColor(Qt::blue));  // the face is not filled
  btn.SetTransparent(false);

  // Focus only takes in a shown, active window after pending events have run. The ASSERT stops the
  // test if it did not take.
  parent.show();
  QApplication::setActiveWindow(&parent);
  btn.setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(btn.hasFocus());
  const QImage img = Render(btn);
  const QColor light = QColor(btn.palette().color(QPalette::Light).rgb());
  // With focus the outermost ring is black, so the bevel moves one pixel in.
  EXPECT_EQ(img.pixelColor(45, 30), QColor(Qt::black));  // window-frame outline
  EXPECT_EQ(img.pixelColor(1, 30), light);               // edges one pixel in
  EXPECT_EQ(img.pixelColor(0, 30), QColor(Qt::black));
  // Symbol in the shrunk rectangle: legs of 14 from (7, 43).
  EXPECT_EQ(img.pixelColor(10, 40), QColor(128, 0, 0));
  EXPECT_EQ(img.pixelColor(7, 36), light);
}

// Pressing the button swaps the top highlight for the dark colour and shows the face where the
// bottom shadow was, so no light pixel remains.
TEST(ConvexBtnRendering, TopHighlightAndBottomShadowSwapWhenPressed) {
  TConvexBtn btn;
  btn.resize(50, 48);
  btn.SetColor(Qt::yellow);
  const QColor light = QColor(btn.palette().color(QPalette::Light).rgb());
  const QColor dark = QColor(btn.palette().color(QPalette::Dark).rgb());

  const QImage up = Render(btn);
  EXPECT_EQ(up.pixelColor(0, 0), QColor(Qt::black));  // window-frame border
  EXPECT_EQ(up.pixelColor(49, 47), QColor(Qt::black));
  EXPECT_EQ(up.pixelColor(25, 2), light);
  EXPECT_EQ(up.pixelColor(25, 45), dark);
  EXPECT_EQ(up.pixelColor(25, 24), QColor(Qt::yellow));

  btn.setDown(true);
  const QImage down = Render(btn);
  EXPECT_EQ(down.pixelColor(25, 2), dark);
  EXPECT_EQ(down.pixelColor(25, 45), QColor(Qt::yellow));
  EXPECT_EQ(CountColor(down, light), 0);
}

TEST(BitmapButtonLayout, GlyphAboveCentredCaption) {
  // The patient picker's 50 x 48 buttons: a 24 x 24 glyph above a 40 x 13 caption.
  const auto l = bitmapbutton::CalcLayout(QRect(0, 0, 50, 48), QSize(24, 24), QSize(40, 13), blGlyphTop, -1, 4);
  // The glyph is centred across, (50 - 24) / 2 = 13. The caption x is (50 - 40) / 2 = 5, and its y
  // is the glyph top 4 + height 24 + spacing 4 = 32.
  EXPECT_EQ(l.glyphPos, QPoint(13, 4));
  EXPECT_EQ(l.textRect, QRect(5, 32, 40, 13));
  // Offsets in the expected point: (100 - 16) / 2 = 42 and (30 - 16) / 2 = 7, added to the
  // rectangle's origin of 2.
  const auto left = bitmapbutton::CalcLayout(QRect(2, 2, 100, 30), QSize(16, 16), QSize(0, 0), blGlyphLeft, -1, 4);
  EXPECT_EQ(left.glyphPos, QPoint(2 + 42, 2 + 7));  // no caption: no spacing, glyph centred
}

}  // namespace
