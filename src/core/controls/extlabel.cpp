/*
 * Draws the caption several times in light, dark and text colours at small diagonal offsets; the
 * same routine run without a painter measures it for auto-sizing. EffectLayers chooses the
 * drawings, DrawLabelText paints or measures them, and AutoSizeToText turns the measurement into
 * new geometry after any change to caption, font, effect, wrapping or auto-size. The caption's
 * accelerator is grabbed as a shortcut that moves the focus to FocusControl, and the mouse
 * handlers turn presses and releases into click signals.
 */
#include "core/controls/extlabel.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

namespace extlabel {

// Offsets apply to x and y alike: a shadow of 2 puts the dark copy at (2,2) and the text at (0,0);
// -3 puts the dark copy at (0,0) and the text at (3,3), so nothing is drawn at a negative offset.
std::vector<Layer> EffectLayers(TDrawType type, int shadowIndent) {
  using L = Layer;
  switch (type) {
    case dtShadow:
      // The shadow sits s pixels right and down of the text (left and up for negative s), and
      // both stay inside the rectangle.
      if (shadowIndent >= 0) return {{L::Dark, shadowIndent}, {L::Text, 0}};
      return {{L::Dark, 0}, {L::Text, -shadowIndent}};
    case dtLightRaised:
      return {{L::Light, -1}, {L::Text, 0}};
    case dtHeavyRaised:
      return {{L::Light, -1}, {L::Dark, 1}, {L::Text, 0}};
    case dtLightInsert:
      return {{L::Light, 1}, {L::Text, 0}};
    case dtHeavyInsert:
      return {{L::Light, 1}, {L::Dark, -1}, {L::Text, 0}};
    case dtNone:
      break;
  }
  // dtNone draws the caption once, unshifted.
  return {{L::Text, 0}};
}

int AutoSizeMargin(TDrawType type, int shadowIndent) {
  // A shadow needs room for its whole indent, so -3 reserves 3 pixels; every other effect reserves
  // 2.
  return type == dtShadow ? qAbs(shadowIndent) : 2;
}

QChar AccelChar(const QString& caption) {
  // i stops one short of the end, so a trailing '&' marks nothing; "&&" is skipped as a pair, so
  // "Save && E&xit" yields 'x'.
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] == u'&') {
      ++i;
      continue;
    }
    return caption[i + 1];
  }
  return {};
}

QRect AutoSizeGeometry(const QRect& old, int measuredRight, int measuredBottom, int margin,
                       bool rightAligned) {
  // A right-aligned label at x 100, width 80, whose text is measured to 50, moves to x 130 and,
  // with margin 2, becomes 52 wide.
  const int left = rightAligned ? old.left() + (old.width() - measuredRight) : old.left();
  return QRect(left, old.top(), measuredRight + margin, measuredBottom + margin);
}

}  // namespace extlabel

TCustomExtLabel::TCustomExtLabel(QWidget* parent) : QWidget(parent) {
  // Starting size until the first auto-size replaces it.
  resize(66, 18);
  setAttribute(Qt::WA_Hover, false);
}

// The shortcut follows the new accelerator before the repaint and the resize to the new text.
void TCustomExtLabel::SetCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  UpdateShortcut();
  update();
  AutoSizeToText();
}

// Read from the Active group, while SetColor writes the role in every group.
QColor TCustomExtLabel::Color() const { return palette().color(QPalette::Active, backgroundRole()); }

void TCustomExtLabel::SetColor(const QColor& color) {
  QPalette pal = palette();
  pal.setColor(backgroundRole(), color);
  setPalette(pal);
  update();
}

QColor TCustomExtLabel::FontColor() const {
  return palette().color(QPalette::Active, QPalette::WindowText);
}

void TCustomExtLabel::SetFontColor(const QColor& color) {
  // The disabled group keeps the system's grey text.
  QPalette pal = palette();
  pal.setColor(QPalette::Active, QPalette::WindowText, color);
  pal.setColor(QPalette::Inactive, QPalette::WindowText, color);
  setPalette(pal);
  update();
}

void TCustomExtLabel::SetShadowIndent(int indent) {
  // Indents outside -50..50 are ignored; resize and repaint happen only when the shadow effect
  // uses the value.
  if (indent < -50 || indent > 50) return;
  shadowIndent_ = indent;
  if (drawType_ == dtShadow) {
    AutoSizeToText();
    update();
  }
}

void TCustomExtLabel::SetDrawType(int type) {
  // Out-of-range values are ignored; the same value still re-measures and repaints.
  if (type < dtNone || type > dtHeavyInsert) return;
  drawType_ = static_cast<TDrawType>(type);
  AutoSizeToText();
  update();
}

void TCustomExtLabel::SetLightColor(const QColor& color) {
  lightColor_ = color;
  update();
}

void TCustomExtLabel::SetDarkColor(const QColor& color) {
  darkColor_ = color;
  update();
}

void TCustomExtLabel::SetFocusControl(QWidget* control) { focusControl_ = control; }

void TCustomExtLabel::SetAlignment(int alignment) {
  // Only the horizontal bits are kept; paintEvent adds AlignTop, and AutoSizeToText treats only
  // exact Qt::AlignRight as right-aligned.
  alignment &= Qt::AlignHorizontal_Mask;
  if (alignment == alignment_) return;
  alignment_ = alignment;
  update();
}

void TCustomExtLabel::SetAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  AutoSizeToText();
}

void TCustomExtLabel::SetWordWrap(bool wordWrap) {
  if (wordWrap == wordWrap_) return;
  wordWrap_ = wordWrap;
  AutoSizeToText();
}

void TCustomExtLabel::SetShowAccelChar(bool show) {
  if (show == showAccelChar_) return;
  showAccelChar_ = show;
  UpdateShortcut();
  update();
}

void TCustomExtLabel::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  update();
}

void TCustomExtLabel::UpdateShortcut() {
  // The previous grab is released first so an old accelerator never stays active; id 0 means
  // nothing is grabbed.
  if (shortcutId_ != 0) releaseShortcut(shortcutId_);
  shortcutId_ = 0;
  if (showAccelChar_ && !extlabel::AccelChar(caption_).isNull()) {
    shortcutId_ = grabShortcut(QKeySequence::mnemonic(caption_));
  }
}

bool TCustomExtLabel::DialogChar(QChar key) {
  // Declined unless there is a focus target, the label is enabled and accelerators are shown; the
  // key comparison ignores case.
  if (!focusControl_ || !isEnabled() || !showAccelChar_) return false;
  const QChar accel = extlabel::AccelChar(caption_);
  if (accel.isNull() || accel.toLower() != key.toLower()) return false;
  QWidget* target = focusControl_;
  // A disabled, hidden or unfocusable target makes the key unhandled.
  if (!target->isEnabled() || !target->isVisible() || target->focusPolicy() == Qt::NoFocus) return false;
  target->setFocus(Qt::ShortcutFocusReason);
  return true;
}

QRect TCustomExtLabel::DrawLabelText(QPainter* painter, const QRect& rect, int flags) const {
  // Only the first 255 characters are drawn or measured.
  QString text = caption_.left(255);
  const bool measuring = painter == nullptr;
  // When measuring, an empty caption or a lone "&" counts as one space, so an auto-sized label
  // keeps one line's height.
  if (measuring && (text.isEmpty() || (showAccelChar_ && text == QLatin1String("&")))) {
    text = QStringLiteral(" ");
  }
  if (showAccelChar_) flags |= Qt::TextShowMnemonic;
  const QFontMetrics fm(font());
  QRect last;
  // Each call draws or measures rect shifted by offset, and last keeps the rectangle of the most
  // recent call.
  auto drawOnce = [&](const QColor& color, int offset) {
    const QRect r = rect.translated(offset, offset);
    if (measuring) {
      last = fm.boundingRect(r, flags, text);
    } else {
      painter->setPen(color);
      painter->drawText(r, flags, text, &last);
    }
  };
  if (!measuring) {
    painter->setFont(font());
    painter->setBrush(Qt::NoBrush);
  }
  // A disabled label draws the caption once in the application's disabled text colour, without any
  // effect.
  if (!measuring && !isEnabled()) {
    drawOnce(QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText), 0);
    return last;
  }
  for (const auto& layer : extlabel::EffectLayers(drawType_, shadowIndent_)) {
    const QColor color = layer.ink == extlabel::Layer::Light  ? lightColor_
                         : layer.ink == extlabel::Layer::Dark ? darkColor_
                                                              : FontColor();
    drawOnce(color, layer.offset);
  }
  // The last layer is the text at offset 0; for raised and inset effects its rectangle is extended
  // one pixel up and left.
  if (measuring && drawType_ >= dtLightRaised) last.setTopLeft(last.topLeft() - QPoint(1, 1));
  return last;
}

QSize TCustomExtLabel::MeasuredSize() const {
  const int flags = Qt::TextExpandTabs | (wordWrap_ ? Qt::TextWordWrap : 0);
  const QRect m = DrawLabelText(nullptr, QRect(QPoint(0, 0), size()), flags);
  const int margin = extlabel::AutoSizeMargin(drawType_, shadowIndent_);
  // Right and bottom edges plus margin: text at (0,0,40,13) under a raised effect measures
  // (-1,-1,41,14), so x+w = 40, y+h = 13 and the size is 42×15.
  return QSize(m.x() + m.width() + margin, m.y() + m.height() + margin);
}

void TCustomExtLabel::AutoSizeToText() {
  if (!autoSize_) return;
  const int flags = Qt::TextExpandTabs | (wordWrap_ ? Qt::TextWordWrap : 0);
  const QRect m = DrawLabelText(nullptr, QRect(QPoint(0, 0), size()), flags);
  setGeometry(extlabel::AutoSizeGeometry(geometry(), m.x() + m.width(), m.y() + m.height(),
                                         extlabel::AutoSizeMargin(drawType_, shadowIndent_),
                                         alignment_ == Qt::AlignRight));
  // Lets an enclosing layout ask sizeHint again after the geometry change.
  updateGeometry();
}

// Without auto-size the hint is the current size, so layouts keep the label as it is.
QSize TCustomExtLabel::sizeHint() const { return autoSize_ ? MeasuredSize() : size(); }

void TCustomExtLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!transparent_) p.fillRect(rect(), Color());
  DrawLabelText(&p, rect(), Qt::TextExpandTabs | Qt::TextWordWrap | alignment_ | Qt::AlignTop);
}

void TCustomExtLabel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A font change re-measures the text.
  if (event->type() == QEvent::FontChange) AutoSizeToText();
}

bool TCustomExtLabel::event(QEvent* event) {
  if (event->type() == QEvent::Shortcut) {
    auto* se = static_cast<QShortcutEvent*>(event);
    // This label's own shortcut is consumed even when DialogChar declines; other shortcut events
    // go to QWidget.
    if (se->shortcutId() == shortcutId_) {
      DialogChar(extlabel::AccelChar(caption_));
      return true;
    }
  }
  return QWidget::event(event);
}

void TCustomExtLabel::NotifyMouseEnter() { emit OnMouseEnter(); }
void TCustomExtLabel::NotifyMouseLeave() { emit OnMouseLeave(); }

void TCustomExtLabel::enterEvent(QEnterEvent*) { NotifyMouseEnter(); }
void TCustomExtLabel::leaveEvent(QEvent*) { NotifyMouseLeave(); }

void TCustomExtLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void TCustomExtLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs a left press and a left release inside the label; releasing outside cancels it.
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) emit OnClick();
}

void TCustomExtLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() == Qt::LeftButton) emit OnDblClick();
}
