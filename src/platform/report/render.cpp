// Drawing prepared pages, imposing them on sheets, and the PDF writer.
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include "platform/privatefile.h"
#include "platform/report/measure.h"
#include "platform/report/output.h"

namespace platform::report {

// ---- prepared report helpers

std::vector<const Item*> PreparedReport::Items(int page) const {
  // Pages outside the range, negative ones included, give an empty list instead of throwing. The
  // pointers point into that page's item vector, so they stay valid only while that vector is
  // unchanged.
  std::vector<const Item*> result;
  if (page < 0 || page >= static_cast<int>(pages.size())) return result;
  for (const Item& item : pages[static_cast<std::size_t>(page)].items) result.push_back(&item);
  return result;
}

// Names compare without regard to case. When names repeat, the first item in page order wins; the
// result is nullptr when no item matches or when the page is out of range.
const Item* PreparedReport::FindName(int page, const QString& name) const {
  for (const Item* item : Items(page))
    if (item->name.compare(name, Qt::CaseInsensitive) == 0) return item;
  return nullptr;
}

// Only text and rich items are searched, never barcode data. The match is case-sensitive, and an
// empty fragment matches the first text or rich item found.
const Item* PreparedReport::FindText(const QString& fragment, int page) const {
  for (int p = 0; p < static_cast<int>(pages.size()); ++p) {
    if (page >= 0 && p != page) continue;
    for (const Item* item : Items(p))
      if ((item->kind == ItemKind::Text || item->kind == ItemKind::Rich) &&
          item->text.contains(fragment))
        return item;
  }
  return nullptr;
}

QStringList PreparedReport::Texts(int page) const {
  std::vector<const Item*> items;
  for (const Item* item : Items(page))
    if (item->kind == ItemKind::Text || item->kind == ItemKind::Rich) items.push_back(item);
  // Tops within 0.5 mm count as one row, which is then ordered by left edge. An item at top 10.3,
  // left 20 comes before one at top 10.0, left 50. The stable sort keeps page order for equal
  // keys.
  std::stable_sort(items.begin(), items.end(), [](const Item* a, const Item* b) {
    if (qAbs(a->rect.top() - b->rect.top()) > 0.5) return a->rect.top() < b->rect.top();
    return a->rect.left() < b->rect.left();
  });
  QStringList texts;
  for (const Item* item : items) texts << item->text;
  return texts;
}

// In normal mode each page gets a sheet of its own portrait paper size and orientation. In join
// mode pages stack on portrait sheets of joinSheet size. Each copy repeats all pages in order, and
// copies below 1 count as 1.
std::vector<Sheet> Impose(const PreparedReport& report, int copies) {
  std::vector<Sheet> sheets;
  copies = std::max(1, copies);
  for (int copy = 0; copy < copies; ++copy) {
    for (int p = 0; p < static_cast<int>(report.pages.size()); ++p) {
      const PreparedPage& page = report.pages[static_cast<std::size_t>(p)];
      if (report.printMode == PrintMode::Normal) {
        sheets.push_back(Sheet{page.paper, page.landscape, page.paperSource, {{p, QPointF()}}});
        continue;
      }
      // Joined: small pages one below the other on the sheet, a new sheet when full.
      const double height = page.Size().height();
      double used = 0;
      // The next free height is the bottom of the last page placed on the current sheet. This
      // reads the previous sheet across copies too, so a copy's first page can land on the last
      // sheet of the copy before.
      if (!sheets.empty()) {
        const Sheet& last = sheets.back();
        const auto& lp = last.placements.back();
        used = lp.offset.y() + report.pages[static_cast<std::size_t>(lp.page)].Size().height();
      }
      // The 0.01 mm allowance absorbs rounding. On a 297 mm sheet two 148.5 mm pages fit (148.5 +
      // 148.5 ≤ 297.01). A third starts at used 297 and goes to a new sheet.
      if (sheets.empty() || used + height > report.joinSheet.height() + 0.01)
        sheets.push_back(Sheet{report.joinSheet, false, page.paperSource, {{p, QPointF()}}});
      else
        sheets.back().placements.push_back({p, QPointF(0, used)});
    }
  }
  return sheets;
}

// ---- drawing

namespace {

// The width turns mm into device pixels with scale but never drops below one pixel: 0.2 mm at 600
// dpi is about 4.7 px, at 96 dpi about 0.76 px and so 1. Flat caps keep line ends at their
// endpoints.
QPen MakePen(double widthMm, Qt::PenStyle style, double scale) {
  QPen pen(Qt::black, std::max(1.0, widthMm * scale), style);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

void DrawFrame(QPainter& p, const Item& item, const QRectF& r, double scale) {
  if (item.frame == kFrameNone) return;
  p.setPen(MakePen(item.lineWidth, item.lineStyle, scale));
  p.setBrush(Qt::NoBrush);
  // All four sides draw as one rectangle, so the corners join and a radius can round them. Any
  // other combination draws each side as a separate line.
  if (item.frame == kFrameAll) {
    if (item.radius > 0) p.drawRoundedRect(r, item.radius * scale, item.radius * scale);
    else p.drawRect(r);
    return;
  }
  if (item.frame & kFrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
  if (item.frame & kFrameTop) p.drawLine(r.topLeft(), r.topRight());
  if (item.frame & kFrameRight) p.drawLine(r.topRight(), r.bottomRight());
  if (item.frame & kFrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
}

void DrawText(QPainter& p, const Item& item, const QRectF& r, double scale) {
  p.setPen(Qt::black);
  p.setFont(item.font);
  const double lh = item.lineHeight * scale;
  const double block = lh * item.lines.size();
  // Top alignment starts below the vertical padding. Bottom alignment ends the block that padding
  // above the bottom. Vertical centring puts the block's middle on the box's middle, without
  // padding.
  double y = r.top() + kTextPadV * scale;
  if (item.align & Qt::AlignVCenter) y = r.center().y() - block / 2;
  else if (item.align & Qt::AlignBottom) y = r.bottom() - kTextPadV * scale - block;
  // Each printed line is drawn on its own. Single-line drawing keeps Qt from rewrapping it, and no
  // clipping lets text run past the box.
  const int flags = (item.align & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextDontClip |
                    Qt::TextSingleLine;
  const double pad = kTextPadH * scale;
  const bool justify = item.align & Qt::AlignJustify;
  const QFontMetricsF metrics(item.font, p.device());
  for (int i = 0; i < item.lines.size(); ++i) {
    const QRectF box(r.left() + pad, y, r.width() - 2 * pad, lh);
    const QStringList words = item.lines[i].split(' ', Qt::SkipEmptyParts);
    // Only lines marked as going on in their paragraph and holding two or more words are spread.
    // Repeated blanks vanish because empty parts are skipped.
    if (justify && i < item.wrapped.size() && item.wrapped[i] && words.size() > 1) {
      // Words spread so the line fills the box; the paragraph's last line stays left.
      double used = 0;
      for (const QString& word : words) used += metrics.horizontalAdvance(word);
      // The leftover width is shared evenly between the gaps. A 100 px box with words 20, 30 and
      // 10 px wide leaves 40 px, so each of the two gaps is 20 px.
      const double gap = (box.width() - used) / (words.size() - 1);
      double x = box.left();
      for (const QString& word : words) {
        p.drawText(QRectF(x, y, box.right() - x, lh), Qt::AlignLeft | Qt::AlignTop |
                   Qt::TextDontClip | Qt::TextSingleLine, word);
        x += metrics.horizontalAdvance(word) + gap;
      }
    } else {
      // Justified lines that are not spread, such as a paragraph's last line, are drawn left
      // aligned with the justify bit cleared.
      p.drawText(box, justify ? (flags & ~Qt::AlignJustify) | Qt::AlignLeft : flags,
                 item.lines[i]);
    }
    y += lh;
  }
}

void DrawRich(QPainter& p, const Item& item, const QRectF& r, double dpi) {
  QTextDocument doc;
  // The document is laid out for the item's width in mm at this dpi. Drawing is then relative to
  // the box's top-left corner and clipped to the box, and save/restore undoes the translation and
  // clip.
  SetupRichDocument(doc, item.html, item.font, item.rect.width(), p.device(), dpi);
  p.save();
  p.translate(r.topLeft());
  p.setClipRect(QRectF(QPointF(), r.size()));
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, Qt::black);
  doc.documentLayout()->draw(&p, context);
  p.restore();
}

void DrawPicture(QPainter& p, const Item& item, const QRectF& r) {
  if (item.image.isNull()) return;
  QRectF target = r;
  // With keepAspect, the image's pixel size is scaled to fit inside the box. A 400×200 image in a
  // 50×50 box becomes 50×25, top aligned, or moved 12.5 down when centred. Without keepAspect the
  // image is stretched to fill the box.
  if (item.keepAspect) {
    QSizeF size = QSizeF(item.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
    target = QRectF(r.topLeft(), size);
    if (item.center) target.moveCenter(r.center());
  }
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(target, item.image);
}

void DrawCheckBox(QPainter& p, const Item& item, const QRectF& r, double scale) {
  p.setPen(MakePen(item.lineWidth, Qt::SolidLine, scale));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r);
  if (!item.checked) return;
  // The mark sits inside a 20% inset on each side. Its pen is at least 0.3 mm even when the box
  // line is thinner.
  const QRectF in = r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2,
                               -r.height() * 0.2);
  p.setPen(MakePen(std::max(item.lineWidth, 0.3), Qt::SolidLine, scale));
  if (item.crossStyle) {
    p.drawLine(in.topLeft(), in.bottomRight());
    p.drawLine(in.topRight(), in.bottomLeft());
  } else {
    // The tick runs from the left middle down to 40% across the bottom, then up to the top-right
    // corner.
    const QPointF pts[] = {QPointF(in.left(), in.center().y()),
                           QPointF(in.left() + in.width() * 0.4, in.bottom()), in.topRight()};
    p.drawPolyline(pts, 3);
  }
}

void DrawBarcode(QPainter& p, const Item& item, const QRectF& r, double scale) {
  if (item.modules.isEmpty()) return;
  double textHeight = 0;
  // The data text takes one font line at the bottom of the box, and the rows of bars share the
  // height left above it.
  if (item.showText) {
    QFont font = item.font;
    p.setFont(font);
    textHeight = QFontMetricsF(font, p.device()).height();
    p.setPen(Qt::black);
    p.drawText(QRectF(r.left(), r.bottom() - textHeight, r.width(), textHeight),
               Qt::AlignHCenter | Qt::AlignTop, item.text);
  }
  const int columns = item.modules.front().size();
  // Module width comes from the first row's length, so every row is drawn on that grid.
  const double moduleWidth = r.width() / columns;
  const double rowHeight = (r.height() - textHeight) / item.modules.size();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  for (int row = 0; row < item.modules.size(); ++row) {
    const QString& bits = item.modules[row];
    // Each run of consecutive '1' modules is drawn as one rectangle, so "0110" gives a single bar
    // two modules wide, starting at the second module.
    for (int c = 0; c < bits.size();) {
      if (bits[c] != '1') { ++c; continue; }
      int end = c;
      while (end < bits.size() && bits[end] == '1') ++end;
      p.drawRect(QRectF(r.left() + c * moduleWidth, r.top() + row * rowHeight,
                        (end - c) * moduleWidth, rowHeight));
      c = end;
    }
  }
  Q_UNUSED(scale);
}

}  // namespace

// Item rectangles are in mm from the page's corner. offsetMm shifts them to the page's place on a
// sheet, and scale turns mm into device pixels at dpi. Save and restore leave the caller's painter
// state as it was.
void RenderPage(QPainter& painter, const PreparedReport& report, int index, QPointF offsetMm,
                double dpi) {
  const PreparedPage& page = report.pages.at(static_cast<std::size_t>(index));
  const double scale = dpi / 25.4;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (const Item& item : page.items) {
    const QRectF r((item.rect.x() + offsetMm.x()) * scale, (item.rect.y() + offsetMm.y()) * scale,
                   item.rect.width() * scale, item.rect.height() * scale);
    switch (item.kind) {
      case ItemKind::Text:
        DrawText(painter, item, r, scale);
        // Frames are drawn after the content, so a frame lies over the text.
        DrawFrame(painter, item, r, scale);
        break;
      case ItemKind::Rich:
        DrawRich(painter, item, r, dpi);
        DrawFrame(painter, item, r, scale);
        break;
      case ItemKind::Line:
        painter.setPen(MakePen(item.lineWidth, item.lineStyle, scale));
        // A line runs from its box's top-left to its bottom-right corner, so a zero height gives a
        // horizontal line.
        painter.drawLine(r.topLeft(), r.bottomRight());
        break;
      case ItemKind::Rect: DrawFrame(painter, item, r, scale); break;
      case ItemKind::Picture: DrawPicture(painter, item, r); break;
      case ItemKind::CheckBox: DrawCheckBox(painter, item, r, scale); break;
      case ItemKind::Barcode: DrawBarcode(painter, item, r, scale); break;
    }
  }
  painter.restore();
}

QImage RenderPageImage(const PreparedReport& report, int index, double dpi) {
  const QSizeF size = report.pages.at(static_cast<std::size_t>(index)).Size();
  QImage image(qRound(MmToPx(size.width(), dpi)), qRound(MmToPx(size.height(), dpi)),
               QImage::Format_RGB32);
  // Dots per metre are dpi divided by 0.0254 m per inch, so 300 dpi gives 11811. The fill gives
  // the page a white background before any item is drawn.
  const int dpm = qRound(dpi / 0.0254);
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  image.fill(Qt::white);
  QPainter painter(&image);
  RenderPage(painter, report, index, QPointF(), dpi);
  return image;
}

QPageLayout SheetLayout(const Sheet& sheet) {
  // An exact page size with zero margins makes the sheet's mm coordinates start at the paper
  // corner.
  return QPageLayout(QPageSize(sheet.size, QPageSize::Millimeter, QString(),
                               QPageSize::ExactMatch),
                     sheet.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(), QPageLayout::Millimeter);
}

bool PaintSheets(QPagedPaintDevice& device, const PreparedReport& report, int copies,
                 double dpi) {
  const std::vector<Sheet> sheets = Impose(report, copies);
  // An empty report has no sheets and gives false before any painting starts.
  if (sheets.empty()) return false;
  // The first sheet's layout is set before begin because the first page opens with the painter.
  // Each later sheet's layout is set before newPage so the new page takes it.
  device.setPageLayout(SheetLayout(sheets.front()));
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    if (s > 0) {
      device.setPageLayout(SheetLayout(sheets[s]));
      if (!device.newPage()) return false;
    }
    for (const Sheet::Placement& placement : sheets[s].placements)
      RenderPage(painter, report, placement.page, placement.offset, dpi);
  }
  return painter.end();
}

bool ExportPdf(const PreparedReport& report, const QString& path) {
  // Made in memory and written as a private file: the PDF holds what the printout holds.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&pdf);
    // The 600 dpi resolution is also passed as the rendering dpi, so mm convert to the writer's
    // own units. One copy is painted.
    writer.setResolution(600);
    writer.setTitle(PreviewTitle(report));
    writer.setCreator(QStringLiteral("Halvenor"));
    if (!PaintSheets(writer, report, 1, writer.resolution())) return false;
  }
  return files::WriteWhole(path, pdf.data());
}

}  // namespace platform::report
