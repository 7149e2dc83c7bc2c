/*
 * Builds a prepared report of single-line texts placed on a grid of lines and pixel columns.
 * Positions are measured with Arial on a small image that carries only the fixed resolution kDpi.
 * Text appends to the last page, and NewPage starts another one, so the constructor makes the
 * first.
 */
#include "platform/report/lineprinter.h"

#include <QFontMetricsF>
#include <QImage>

#include "platform/report/measure.h"

namespace platform::report {

namespace {
QPaintDevice* LineDevice() {
  static QImage* device = [] {
    auto* image = new QImage(8, 8, QImage::Format_ARGB32);
    // kDpi converted to dots per metre; the image exists only to give the font metrics this
    // resolution and is kept for the process's lifetime.
    const int dpm = qRound(LinePrinter::kDpi / 0.0254);
    image->setDotsPerMeterX(dpm);
    image->setDotsPerMeterY(dpm);
    return image;
  }();
  return device;
}
}  // namespace

LinePrinter::LinePrinter(const QString& title, double pointSize)
    : font_(QStringLiteral("Arial")) {
  ReferenceDevice();  // installs the font substitutions
  font_.setPointSizeF(pointSize);
  // The font's height rounded up to whole pixels, plus 2; line n then starts n times this below
  // the page top.
  lineHeight_ = qCeil(QFontMetricsF(font_, LineDevice()).height()) + 2;
  report_.name = title;
  report_.title = title;
  NewPage();
}

void LinePrinter::Text(int line, int x, const QString& text) {
  const QFontMetricsF metrics(font_, LineDevice());
  Item item;
  item.kind = ItemKind::Text;
  item.font = font_;
  item.text = text;
  item.lines = QStringList{text};
  item.lineHeight = PxToMm(lineHeight_, kDpi);
  // The text's own box starts at the pixel asked for; the engine's inner padding is undone.
  item.rect = QRectF(PxToMm(x, kDpi) - kTextPadH, PxToMm(lineHeight_ * line, kDpi) - kTextPadV,
                     PxToMm(metrics.horizontalAdvance(text), kDpi) + 2 * kTextPadH + 1,
                     item.lineHeight + 2 * kTextPadV);
  report_.pages.back().items.push_back(std::move(item));
}

void LinePrinter::NewPage() {
  PreparedPage page;
  page.templateName = report_.name;
  report_.pages.push_back(std::move(page));
}

}  // namespace platform::report
