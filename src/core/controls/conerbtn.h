// Button whose outline has one corner cut off diagonally, with an optional small triangle
// that shows whether something it controls is open or closed (the visit sheet's memo button).
#pragma once

#include <QColor>
#include <QPolygon>
#include <QRect>
#include <utility>

#include "core/controls/bitmapbutton.h"

enum TPlaceConer { pcNone, pcTopLeft, pcTopRight, pcBottomLeft, pcBottomRight };
enum TSymbolState { ssNone, ssOpen, ssClose };

// Geometry of the shape. Rectangles are read with exclusive right and bottom edges:
// L = left, T = top, Rt = left + width, B = top + height.
namespace conerbtn {

// Size of the cut: the smaller of a third of the width and a third of the height.
int CutSize(const QRect& r);
// Closed outline of the button shape.
QPolygon Outline(TPlaceConer place, const QRect& r);
// The two open 3D edge lines: first the upper-left one, then the lower-right one.
std::pair<QPolygon, QPolygon> Edges(TPlaceConer place, const QRect& r);
// Leg length of the symbol triangle drawn in r.
int SymbolLeg(const QRect& r);
// Triangle p1, p2 (right angle), p3 of the symbol; empty for pcNone.
QPolygon Symbol(TPlaceConer place, const QRect& r);

}  // namespace conerbtn

class TConerBtn : public BitmapButton {
  Q_OBJECT
  Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
  Q_PROPERTY(int PlaceConer READ PlaceConer WRITE SetPlaceConer)
  Q_PROPERTY(int SymbolState READ SymbolState WRITE SetSymbolState)
  Q_PROPERTY(QColor SymbolColorOpen READ SymbolColorOpen WRITE SetSymbolColorOpen)
  Q_PROPERTY(QColor SymbolColorClose READ SymbolColorClose WRITE SetSymbolColorClose)

 public:
  explicit TConerBtn(QWidget* parent = nullptr);

  bool Flat() const { return flat_; }
  void SetFlat(bool flat);
  TPlaceConer PlaceConer() const { return place_; }
  void SetPlaceConer(int place);
  TSymbolState SymbolState() const { return symbolState_; }
  void SetSymbolState(int state);
  QColor SymbolColorOpen() const { return symbolColorOpen_; }
  void SetSymbolColorOpen(const QColor& color);
  QColor SymbolColorClose() const { return symbolColorClose_; }
  void SetSymbolColorClose(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool flat_ = false;
  TPlaceConer place_ = pcNone;
  TSymbolState symbolState_ = ssClose;
  QColor symbolColorOpen_ = QColor(255, 0, 0);
  QColor symbolColorClose_ = QColor(128, 0, 0);
};
