/*
 * Lays out and paints a push button with a strip of glyph images and a caption, and lets a click
 * close its dialog with a set result. CalcLayout is a pure function that places the glyph and the
 * text in a client rectangle for one of four layouts; DrawGlyphAndCaption picks the state's image
 * from the strip, can mask its background colour, measures the caption and draws both where
 * CalcLayout put them. Most setters ignore an unchanged value and otherwise repaint.
 */
#include "core/controls/bitmapbutton.h"

#include <QBitmap>
#include <QDialog>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace bitmapbutton {

GlyphLayout CalcLayout(const QRect& client, QSize glyphSize, QSize textSize, TButtonLayout layout,
                       int margin, int spacing) {
  const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
  const int cw = client.width();
  const int ch = client.height();
  QPoint glyph;
  QPoint text;
  if (horizontal) {
    // Centred across the main axis; the +1 rounds up odd differences, e.g. height 25 with a
    // 16-pixel glyph gives (25-16+1)/2 = 5.
    glyph.setY((ch - glyphSize.height() + 1) / 2);
    text.setY((ch - textSize.height() + 1) / 2);
  } else {
    glyph.setX((cw - glyphSize.width() + 1) / 2);
    text.setX((cw - textSize.width() + 1) / 2);
  }
  // Spacing only separates two things.
  if (textSize.width() == 0 || glyphSize.width() == 0) spacing = 0;
  const int glyphLen = horizontal ? glyphSize.width() : glyphSize.height();
  const int textLen = horizontal ? textSize.width() : textSize.height();
  const int clientLen = horizontal ? cw : ch;
  if (margin == -1) {
    if (spacing == -1) {
      // Both automatic: the free space is split into three equal parts, e.g. length 100, glyph 16,
      // text 40 gives margin and spacing 14.
      margin = (clientLen - glyphLen - textLen) / 3;
      spacing = margin;
    } else {
      // Automatic margin with fixed spacing centres glyph, spacing and text as one group.
      margin = (clientLen - (glyphLen + spacing + textLen) + 1) / 2;
    }
  } else if (spacing == -1) {
    // Fixed margin with automatic spacing centres the text in the space after the glyph: length
    // 100, margin 4, glyph 16, text 40 gives total 80 and spacing 20, so the text spans 40 to 80.
    const int total = clientLen - (margin + glyphLen);
    spacing = textLen == 0 ? total / 2 : (total - textLen) / 2;
  }
  switch (layout) {
    case blGlyphLeft:
      glyph.setX(margin);
      text.setX(glyph.x() + glyphSize.width() + spacing);
      break;
    case blGlyphRight:
      // Right and bottom layouts measure the margin from the far edge and put the text before the
      // glyph.
      glyph.setX(cw - margin - glyphSize.width());
      text.setX(glyph.x() - spacing - textSize.width());
      break;
    case blGlyphTop:
      glyph.setY(margin);
      text.setY(glyph.y() + glyphSize.height() + spacing);
      break;
    case blGlyphBottom:
      glyph.setY(ch - margin - glyphSize.height());
      text.setY(glyph.y() - spacing - textSize.height());
      break;
  }
  GlyphLayout result;
  // Positions are worked out relative to the client rectangle and then moved by its top-left
  // corner.
  result.glyphPos = glyph + client.topLeft();
  result.textRect = QRect(text + client.topLeft(), textSize);
  return result;
}

}  // namespace bitmapbutton

BitmapButton::BitmapButton(QWidget* parent) : QPushButton(parent) {
  color_ = palette().color(QPalette::Base);
  // Both owner-drawn buttons paint every pixel themselves.
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(this, &QPushButton::clicked, this, &BitmapButton::OnClicked);
}

void BitmapButton::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  update();
}

void BitmapButton::SetColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  update();
}

void BitmapButton::SetGlyph(const QPixmap& glyph) {
  glyph_ = glyph;
  if (!glyph_.isNull() && glyph_.height() > 0) {
    // A strip as wide as a whole number of squares holds that many images.
    if (glyph_.width() % glyph_.height() == 0) numGlyphs_ = qBound(1, glyph_.width() / glyph_.height(), 4);
  }
  update();
}

void BitmapButton::SetNumGlyphs(int n) {
  n = qBound(1, n, 4);
  if (n == numGlyphs_) return;
  numGlyphs_ = n;
  update();
}

void BitmapButton::SetLayout(int layout) {
  // Values outside the four layouts are ignored.
  if (layout < blGlyphLeft || layout > blGlyphBottom || layout == layout_) return;
  layout_ = layout;
  update();
}

void BitmapButton::SetMargin(int margin) {
  // -1 means automatic; anything lower is refused, while spacing takes any value.
  if (margin < -1 || margin == margin_) return;
  margin_ = margin;
  update();
}

void BitmapButton::SetSpacing(int spacing) {
  if (spacing == spacing_) return;
  spacing_ = spacing;
  update();
}

void BitmapButton::OnClicked() {
  // 0 marks a plain button; otherwise the enclosing window ends with this result, but only when it
  // is a QDialog.
  if (modalResult_ == 0) return;
  if (auto* dialog = qobject_cast<QDialog*>(window())) dialog->done(modalResult_);
}

TButtonState BitmapButton::GlyphState() const {
  if (!isEnabled()) return bsDisabled;
  if (isDown()) return bsDown;
  return bsUp;
}

QPixmap BitmapButton::GlyphFor(TButtonState state) const {
  if (glyph_.isNull()) return {};
  // Each image is width/count pixels wide; the state's numeric value picks the image, and a state
  // without one gets the first.
  const int w = glyph_.width() / numGlyphs_;
  int index = static_cast<int>(state);
  if (index >= numGlyphs_) index = 0;
  QPixmap image = glyph_.copy(index * w, 0, w, glyph_.height());
  // With a single image, the disabled look is generated by the style.
  if (state == bsDisabled && numGlyphs_ < 2) {
    QStyleOption opt;
    opt.initFrom(this);
    image = style()->generatedIconPixmap(QIcon::Disabled, image, &opt);
  }
  return image;
}

void BitmapButton::DrawGlyphAndCaption(QPainter& p, const QRect& r, bool transparentGlyph) const {
  const TButtonState state = GlyphState();
  QPixmap image = GlyphFor(state);
  // Only images without an alpha channel get a mask.
  if (transparentGlyph && !image.isNull() && !image.hasAlphaChannel()) {
    // The bottom-left pixel gives the colour that lets the face show through.
    const QImage img = image.toImage();
    image.setMask(QBitmap::fromImage(
        img.createMaskFromColor(img.pixel(0, img.height() - 1), Qt::MaskInColor)));
  }
  const QString caption = text();
  const QFontMetrics fm(font());
  const QSize textSize =
      caption.isEmpty() ? QSize(0, 0)
                        : fm.size(Qt::TextSingleLine | Qt::TextShowMnemonic, caption);
  const auto place = bitmapbutton::CalcLayout(r, image.isNull() ? QSize(0, 0) : image.size(),
                                              textSize, static_cast<TButtonLayout>(layout_),
                                              margin_, spacing_);
  if (!image.isNull()) p.drawPixmap(place.glyphPos, image);
  if (caption.isEmpty()) return;
  const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
  p.setFont(font());
  // A disabled caption is drawn twice, light and one pixel down-right under the dark one, giving
  // an engraved look.
  if (state == bsDisabled) {
    p.setPen(Highlight3D());
    p.drawText(place.textRect.translated(1, 1), flags, caption);
    p.setPen(Shadow3D());
    p.drawText(place.textRect, flags, caption);
  } else {
    p.setPen(palette().color(QPalette::Active, QPalette::ButtonText));
    p.drawText(place.textRect, flags, caption);
  }
}

QColor BitmapButton::Highlight3D() const { return palette().color(QPalette::Active, QPalette::Light); }
QColor BitmapButton::Shadow3D() const { return palette().color(QPalette::Active, QPalette::Dark); }
QColor BitmapButton::WindowFrame() const { return QColor(Qt::black); }
