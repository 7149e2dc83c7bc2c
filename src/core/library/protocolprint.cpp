/*
 * Turns a PDF file into the report output's prepared pages, one rendered picture per page. It then
 * prints those pages through the shared print routine, with the printer dialog shown.
 */
#include "core/library/protocolprint.h"

#include <QPdfDocument>

#include "platform/report/output.h"

namespace protocolprint {

platform::report::PreparedReport PreparePages(const QString& pdfPath, double dpi) {
  platform::report::PreparedReport report;
  report.name = QStringLiteral("Protokoll");
  report.title = report.name;
  QPdfDocument doc;
  // A file that fails to load yields a report with no pages, and PrintDocument treats that as
  // failure.
  if (doc.load(pdfPath) != QPdfDocument::Error::None) return report;
  for (int p = 0; p < doc.pageCount(); ++p) {
    const QSizeF points = doc.pagePointSize(p);
    // PDF sizes are in points, 72 to the inch. An A4 page of 595×842 points gives about 210×297
    // mm, and at 150 dpi about 1240×1754 pixels.
    const QSizeF mm(points.width() * 25.4 / 72.0, points.height() * 25.4 / 72.0);
    const QSize pixels((points * dpi / 72.0).toSize());
    platform::report::PreparedPage page;
    page.landscape = mm.width() > mm.height();
    page.paper = page.landscape ? mm.transposed() : mm;
    platform::report::Item item;
    item.kind = platform::report::ItemKind::Picture;
    item.name = QStringLiteral("Oldal%1").arg(p + 1);
    item.rect = QRectF(QPointF(0, 0), mm);
    item.image = doc.render(p, pixels);
    page.items.push_back(std::move(item));
    report.pages.push_back(std::move(page));
  }
  return report;
}

bool PrintDocument(const QString& pdfPath, int printerIndex) {
  const platform::report::PreparedReport report = PreparePages(pdfPath);
  if (report.pages.empty()) return false;
  return platform::report::Print(report, {printerIndex, platform::report::PrinterDialog::Always, 1});
}

}  // namespace protocolprint
