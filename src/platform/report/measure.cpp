/*
 * Measures text against one shared 600 dpi image, so line breaks and heights come out the same
 * whatever device later draws them. ReferenceDevice builds that image once. BreakText splits plain
 * text into lines, with wrap flags and a line height in millimetres. The rich-text helpers lay
 * HTML out on the same image to get its height or its plain text.
 */
#include "platform/report/measure.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QTextDocument>
#include <QTextLayout>

namespace platform::report {

QPaintDevice* ReferenceDevice() {
  // Built on the first call and kept for the program's life, so the Arial substitution is in place
  // before anything is measured.
  static QImage* device = [] {
    // Layouts name Arial; where it is missing, its metric twins keep texts in their boxes.
    const QStringList families = QFontDatabase::families();
    for (const QString& twin : {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")})
      if (!families.contains(QStringLiteral("Arial")) && families.contains(twin))
        QFont::insertSubstitution(QStringLiteral("Arial"), twin);
    auto* image = new QImage(8, 8, QImage::Format_ARGB32);
    // Dots per metre: 600 / 0.0254 rounds to 23622.
    const int dpm = qRound(kRefDpi / 0.0254);
    image->setDotsPerMeterX(dpm);
    image->setDotsPerMeterY(dpm);
    return image;
  }();
  return device;
}

TextBreak BreakText(const QString& text, const QFont& font, double widthMm, bool wrap) {
  TextBreak result;
  QFontMetricsF metrics(font, ReferenceDevice());
  result.lineHeight = PxToMm(metrics.height(), kRefDpi);
  // Padding comes off both sides and the width never goes negative: 20 mm leaves 19 mm, about
  // 448.8 px.
  const double width = MmToPx(std::max(0.0, widthMm - 2 * kTextPadH), kRefDpi);
  // Empty text yields no lines at all, while "\n" yields two empty ones; the line height is set
  // either way.
  if (text.isEmpty()) return result;
  for (const QString& paragraph : text.split('\n')) {
    if (!wrap || paragraph.isEmpty()) {
      result.lines << paragraph;
      result.wrapped << false;
      continue;
    }
    QTextLayout layout(paragraph, font, ReferenceDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      QString piece = paragraph.mid(line.textStart(), line.textLength());
      while (piece.endsWith(' ')) piece.chop(1);
      result.lines << piece;
      // True for every line except a paragraph's last one.
      result.wrapped << (line.textStart() + line.textLength() < paragraph.size());
    }
    layout.endLayout();
  }
  return result;
}

void SetupRichDocument(QTextDocument& doc, const QString& html, const QFont& font,
                       double widthMm, QPaintDevice* device, double dpi) {
  // The device is set before the HTML so the layout uses its metrics.
  doc.documentLayout()->setPaintDevice(device ? device : ReferenceDevice());
  doc.setDocumentMargin(0);
  doc.setDefaultFont(font);
  doc.setHtml(html);
  doc.setTextWidth(MmToPx(widthMm, dpi));
}

double RichHeight(const QString& html, const QFont& font, double widthMm) {
  QTextDocument doc;
  SetupRichDocument(doc, html, font, widthMm);
  return PxToMm(doc.size().height(), kRefDpi);
}

QString RichPlainText(const QString& html, const QFont& font) {
  QTextDocument doc;
  doc.setDefaultFont(font);
  doc.setHtml(html);
  return doc.toPlainText().replace(QChar::LineSeparator, '\n');
}

}  // namespace platform::report
