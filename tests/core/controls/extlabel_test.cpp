/*
 * Checks a label that draws its caption plain or with shadow, raised or inset effects. Pure
 * helpers give the layer list, the margins, the autosize geometry and the accelerator character.
 * Rendering tests build the expected image themselves: the plain-text render serves as a mask,
 * which is stamped once per layer, shifted diagonally and in that layer's colour, and then zero
 * differing pixels are required. This only works because the fixture turns antialiasing off, so
 * every text pixel is exactly kText.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/controls/extlabel.h"

namespace {

using extlabel::Layer;

// Four distinct colours, so each layer in a render can be told apart. kDark is pure red.
const QColor kBack(200, 200, 200);
const QColor kText(0, 0, 0);
const QColor kLight(255, 255, 255);
const QColor kDark(255, 0, 0);

// A fixed-size label drawing without antialiasing, so every effect is its text mask shifted.
struct LabelFixture {
  TExtLabel label;
  // Autosize is off and the size is fixed, so every render has the same geometry and the mask
  // lines up with the effect renders.
  LabelFixture(const QString& caption) {
    QFont f = label.font();
    f.setPointSize(14);
    f.setStyleStrategy(QFont::NoAntialias);
    label.setFont(f);
    label.SetAutoSize(false);
    label.resize(90, 40);
    label.SetAlignment(Qt::AlignHCenter);
    label.SetColor(kBack);
    label.SetFontColor(kText);
    label.SetLightColor(kLight);
    label.SetDarkColor(kDark);
    label.SetCaption(caption);
  }
  // The under colour shows through wherever the label paints nothing. Callers drop
  // DrawWindowBackground to see what the label paints on its own.
  QImage Render(QWidget::RenderFlags flags = QWidget::DrawWindowBackground | QWidget::DrawChildren,
                QColor under = Qt::blue) {
    QImage img(label.size(), QImage::Format_RGB32);
    img.fill(under);
    label.render(&img, QPoint(), QRegion(), flags);
    return img;
  }
};

// Layers are applied in order, each overwriting the last, so the list must follow the label's
// painting order. off shifts both x and y, and pixels shifted off the image are dropped. Mask
// pixels are recognised by kText, so the mask must come from a dtNone render.
QImage Compose(const QImage& mask, const std::vector<std::pair<QColor, int>>& layers) {
  QImage out(mask.size(), QImage::Format_RGB32);
  out.fill(kBack);
  for (const auto& [color, off] : layers)
    for (int y = 0; y < mask.height(); ++y)
      for (int x = 0; x < mask.width(); ++x) {
        if (mask.pixelColor(x, y) != kText) continue;
        const int tx = x + off, ty = y + off;
        if (tx >= 0 && ty >= 0 && tx < out.width() && ty < out.height()) out.setPixelColor(tx, ty, color);
      }
  return out;
}

int Differences(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// A negative shadow indent leaves the shadow in place and shifts the text by 3 instead, so the
// shadow ends up above and left of the text. Raised effects put light at -1 and the heavy form
// adds dark at +1; the inset effects mirror these offsets.
TEST(ExtLabel, EffectLayersInPaintingOrder) {
  struct Case {
    TDrawType type;
    int indent;
    std::vector<Layer> layers;
  };
  const Case cases[] = {
      {dtNone, 2, {{Layer::Text, 0}}},
      {dtShadow, 3, {{Layer::Dark, 3}, {Layer::Text, 0}}},
      {dtShadow, -3, {{Layer::Dark, 0}, {Layer::Text, 3}}},
      {dtLightRaised, 2, {{Layer::Light, -1}, {Layer::Text, 0}}},
      {dtHeavyRaised, 2, {{Layer::Light, -1}, {Layer::Dark, 1}, {Layer::Text, 0}}},
      {dtLightInsert, 2, {{Layer::Light, 1}, {Layer::Text, 0}}},
      {dtHeavyInsert, 2, {{Layer::Light, 1}, {Layer::Dark, -1}, {Layer::Text, 0}}},
  };
  for (const auto& c : cases) EXPECT_EQ(extlabel::EffectLayers(c.type, c.indent), c.layers) << c.type;
  // The shadow margin is the indent's magnitude, 3 for -3. dtHeavyInsert yields 2 even with an
  // indent of 7.
  EXPECT_EQ(extlabel::AutoSizeMargin(dtShadow, -3), 3);
  EXPECT_EQ(extlabel::AutoSizeMargin(dtHeavyInsert, 7), 2);
}

TEST(ExtLabel, RenderedEffectsAreTheTextShiftedInTheirColours) {
  LabelFixture f("Ág&y");
  f.label.SetDrawType(dtNone);
  const QImage mask = f.Render();
  // Compose with no layers is the bare background, so more than 40 differing pixels proves that
  // text was drawn.
  ASSERT_GT(Differences(mask, Compose(mask, {})), 40);  // some text was drawn

  struct Case {
    TDrawType type;
    int indent;
    std::vector<std::pair<QColor, int>> layers;
  };
  const Case cases[] = {
      {dtShadow, 3, {{kDark, 3}, {kText, 0}}},
      {dtShadow, -3, {{kDark, 0}, {kText, 3}}},  // shadow up and left of the text
      {dtLightRaised, 2, {{kLight, -1}, {kText, 0}}},
      {dtHeavyRaised, 2, {{kLight, -1}, {kDark, 1}, {kText, 0}}},
      {dtLightInsert, 2, {{kLight, 1}, {kText, 0}}},
      {dtHeavyInsert, 2, {{kLight, 1}, {kDark, -1}, {kText, 0}}},
  };
  for (const auto& c : cases) {
    f.label.SetDrawType(c.type);
    f.label.SetShadowIndent(c.indent);
    EXPECT_EQ(Differences(f.Render(), Compose(mask, c.layers)), 0) << c.type << " " << c.indent;
  }

  // Disabled: grey text only.
  f.label.SetDrawType(dtHeavyRaised);
  // When disabled, the heavy-raised layers are dropped and only the text remains, in the
  // application palette's disabled WindowText colour.
  f.label.setEnabled(false);
  const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
  EXPECT_EQ(Differences(f.Render(), Compose(mask, {{grey, 0}})), 0);
}

// The accepted range is -50 to 50. A value outside it leaves the previous indent in place.
TEST(ExtLabel, ShadowIndentOutsideRangeIsIgnored) {
  TExtLabel label;
  label.SetShadowIndent(-3);
  label.SetShadowIndent(60);
  EXPECT_EQ(label.ShadowIndent(), -3);
  label.SetShadowIndent(-51);
  EXPECT_EQ(label.ShadowIndent(), -3);
  label.SetShadowIndent(50);
  EXPECT_EQ(label.ShadowIndent(), 50);
}

TEST(ExtLabel, AmpersandDrawnLiterallyWithoutAccelChar) {
  LabelFixture literal("A&B");
  literal.label.SetDrawType(dtNone);
  literal.label.SetShowAccelChar(false);
  LabelFixture escaped("A&&B");  // the accelerator syntax for a literal ampersand
  escaped.label.SetDrawType(dtNone);
  LabelFixture accel("A&B");
  accel.label.SetDrawType(dtNone);
  // With accelerators off, "A&B" must draw exactly like the escaped "A&&B" and must differ from
  // the accelerator rendering of the same text.
  EXPECT_EQ(Differences(literal.Render(), escaped.Render()), 0);
  EXPECT_GT(Differences(literal.Render(), accel.Render()), 0);
}

TEST(ExtLabel, TransparentLabelLeavesTheBackground) {
  LabelFixture f("x");
  // Rendering only children skips the window background, so (1, 1) shows what the label paints
  // itself: kBack when opaque, the blue under-fill when transparent.
  const auto onlyChildren = QWidget::RenderFlags(QWidget::DrawChildren);
  EXPECT_EQ(f.Render(onlyChildren).pixelColor(1, 1), kBack);
  f.label.SetTransparent(true);
  EXPECT_EQ(f.Render(onlyChildren).pixelColor(1, 1), QColor(Qt::blue));
  f.label.SetTransparent(false);
  EXPECT_EQ(f.Render(onlyChildren).pixelColor(1, 1), kBack);
}

TEST(ExtLabel, AutoSizeFollowsTextEffectAndAlignment) {
  TExtLabel label;
  // The margin is 2 with no effect and becomes the indent, 5, with a shadow, on both width and
  // height.
  EXPECT_EQ(label.size(), QSize(66, 18));
  const QFontMetrics fm(label.font());
  // An empty caption still measures one line.
  label.SetCaption("x");
  label.SetCaption("");
  EXPECT_EQ(label.height(), fm.height() + 2);

  label.SetCaption("Hello");
  const int textWidth = fm.boundingRect(QRect(0, 0, 1000, 100), Qt::TextExpandTabs, "Hello").width();
  EXPECT_EQ(label.width(), textWidth + 2);
  label.SetDrawType(dtShadow);
  label.SetShadowIndent(5);
  EXPECT_EQ(label.width(), textWidth + 5);
  EXPECT_EQ(label.height(), fm.height() + 5);
  QFont big = label.font();
  big.setPointSize(big.pointSize() * 3);
  label.setFont(big);
  EXPECT_EQ(label.height(),
            QFontMetrics(label.font()).boundingRect(QRect(0, 0, 1000, 1000), Qt::TextExpandTabs, "Hello").height() + 5);

  // Right-aligned: the right edge stays put, give or take the margin.
  TExtLabel right;
  right.SetAlignment(Qt::AlignRight);
  right.setGeometry(100, 10, 66, 18);
  right.SetCaption("Hello");
  // The right edge moves from 166 to 168 by the margin. In AutoSizeGeometry the width is 40 + 2 =
  // 42 and the height 15 + 2 = 17; right-aligned, x = 100 + 66 - 42 + 2 = 126, so the right edge
  // again lands on 168.
  EXPECT_EQ(right.x() + right.width(), 166 + 2);
  EXPECT_EQ(extlabel::AutoSizeGeometry(QRect(100, 10, 66, 18), 40, 15, 2, true), QRect(126, 10, 42, 17));
  EXPECT_EQ(extlabel::AutoSizeGeometry(QRect(100, 10, 66, 18), 40, 15, 2, false), QRect(100, 10, 42, 17));

  // Word wrap measures at the label's width.
  TExtLabel wrap;
  wrap.SetWordWrap(true);
  wrap.SetCaption("one two three four five six seven");
  EXPECT_GE(wrap.height(), 2 * fm.height());
}

TEST(ExtLabel, AcceleratorFocusesItsControl) {
  // A doubled ampersand is a literal, so "A&&B" has no accelerator and "A&&&B" takes B after the
  // escape. A trailing ampersand marks nothing.
  EXPECT_EQ(extlabel::AccelChar("&Név"), QChar(u'N'));
  EXPECT_EQ(extlabel::AccelChar("A&&B"), QChar());
  EXPECT_EQ(extlabel::AccelChar("A&&&B"), QChar(u'B'));
  EXPECT_EQ(extlabel::AccelChar("Tail&"), QChar());

  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* label = new TExtLabel;
  auto* other = new QLineEdit;
  auto* edit = new QLineEdit;
  layout->addWidget(label);
  layout->addWidget(other);
  layout->addWidget(edit);
  label->SetCaption("&Név");
  window.show();
  QApplication::setActiveWindow(&window);
  other->setFocus();
  QApplication::processEvents();

  // DialogChar returns false without a focus control, for a non-matching character and while the
  // label is disabled. The lowercase 'n' matches the 'N' accelerator.
  EXPECT_FALSE(label->DialogChar(u'n'));  // no focus control yet
  label->SetFocusControl(edit);
  EXPECT_FALSE(label->DialogChar(u'x'));
  label->setEnabled(false);
  EXPECT_FALSE(label->DialogChar(u'n'));
  label->setEnabled(true);
  EXPECT_TRUE(label->DialogChar(u'n'));
  QApplication::processEvents();
  EXPECT_TRUE(edit->hasFocus());

  delete edit;  // a removed focus control is forgotten
  EXPECT_EQ(label->FocusControl(), nullptr);
  EXPECT_FALSE(label->DialogChar(u'n'));
}

TEST(ExtLabel, MouseEnterAndLeaveNotify) {
  TExtLabel label;
  int entered = 0, left = 0;
  QObject::connect(&label, &TExtLabel::OnMouseEnter, [&] { ++entered; });
  QObject::connect(&label, &TExtLabel::OnMouseLeave, [&] { ++left; });
  // One enter event and one leave event each fire their own signal exactly once.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(&label, &enter);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&label, &leave);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 1);
}

}  // namespace
