// Push button with a glyph bitmap beside its caption: the base of the program's owner-drawn
// buttons. Glyph strips hold NumGlyphs images side by side (up, disabled, down, exclusive); the
// layout rule places glyph and caption the way the program's dialogs were designed for.
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QSize>

class QPainter;

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

namespace bitmapbutton {

struct GlyphLayout {
  QPoint glyphPos;
  QRect textRect;
};

// Places a glyph of glyphSize and a one-line caption of textSize inside client.
// margin -1 centres the pair; spacing -1 spreads the free space evenly.
GlyphLayout CalcLayout(const QRect& client, QSize glyphSize, QSize textSize, TButtonLayout layout,
                       int margin, int spacing);

}  // namespace bitmapbutton

class BitmapButton : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(QPixmap Glyph READ Glyph WRITE SetGlyph)
  Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
  Q_PROPERTY(int Layout READ Layout WRITE SetLayout)
  Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
  Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)
  Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
  Q_PROPERTY(QColor Color READ Color WRITE SetColor)
  Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)

 public:
  explicit BitmapButton(QWidget* parent = nullptr);

  QPixmap Glyph() const { return glyph_; }
  void SetGlyph(const QPixmap& glyph);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int n);
  int Layout() const { return layout_; }
  void SetLayout(int layout);
  int Margin() const { return margin_; }
  void SetMargin(int margin);
  int Spacing() const { return spacing_; }
  void SetSpacing(int spacing);
  // Non-zero: a click closes the owning dialog with this result.
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  // The face colour.
  QColor Color() const { return color_; }
  void SetColor(const QColor& color);
  // No face fill, and the glyph's background colour left out.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  // The image of the glyph strip for a state; a disabled image is derived when the strip
  // has fewer than two.
  QPixmap GlyphFor(TButtonState state) const;

 protected:
  TButtonState GlyphState() const;
  // Draws glyph and caption inside r; a disabled caption is embossed.
  void DrawGlyphAndCaption(QPainter& p, const QRect& r, bool transparentGlyph) const;
  QColor Highlight3D() const;
  QColor Shadow3D() const;
  QColor WindowFrame() const;

 private:
  void OnClicked();

  QPixmap glyph_;
  int numGlyphs_ = 1;
  int layout_ = blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
  int modalResult_ = 0;
  QColor color_;
  bool transparent_ = false;
};
