/*
 * Builds the findings dialog's images without widgets: a prepared one-page report around a
 * picture, a drawn PDF placeholder, and a thumbnail loader that picks its method by file kind.
 */
#include "patients/findings/findingprints.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <memory>

#include "patients/findings/findingrules.h"
#include "patients/findings/tiffviewer.h"
#include "platform/report/report.h"

namespace findingprints {

platform::report::PreparedReport PrepareKepReport(const QImage& picture) {
  std::unique_ptr<platform::report::Report> report =
      platform::report::Report::Load(QStringLiteral(":/patients/findings/layouts/frxKepReport.xml"));
  // The picture is placed in the layout's Picture1 object before Prepare renders the report.
  report->GetObject(QStringLiteral("Picture1")).picture = picture;
  return report->Prepare();
}

QImage PdfPlaceholder() {
  // A 120×150 transparent canvas. The page outline runs from (10,5) to (110,145) with its
  // top-right corner cut from (85,5) to (110,30), and the two extra lines draw the folded flap.
  QImage image(120, 150, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath page;
  page.moveTo(10, 5);
  page.lineTo(85, 5);
  page.lineTo(110, 30);
  page.lineTo(110, 145);
  page.lineTo(10, 145);
  page.closeSubpath();
  p.setPen(QPen(Qt::darkGray, 3));
  p.setBrush(Qt::white);
  p.drawPath(page);
  p.drawLine(85, 5, 85, 30);
  p.drawLine(85, 30, 110, 30);
  // An 84×36 red band at (18,80) carries "PDF" centred in bold white 26-pixel text.
  p.fillRect(QRect(18, 80, 84, 36), QColor(200, 20, 20));
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(26);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(18, 80, 84, 36), Qt::AlignCenter, QStringLiteral("PDF"));
  return image;
}

QImage Thumbnail(const QString& folder, const QString& fileName) {
  // The path is plain concatenation, so folder must end with a separator, as FindingsFolder gives
  // it.
  if (fileName.isEmpty() || !QFile::exists(folder + fileName)) return {};
  switch (findingrules::KindOf(fileName)) {
    case findingrules::DocumentKind::Pdf: return PdfPlaceholder();
    case findingrules::DocumentKind::Tiff: return tiffviewer::TiffFirstPageBitmap(folder + fileName);
    // Gif and Picture both load through QImage; an unreadable file gives a null image instead of
    // throwing.
    default: return QImage(folder + fileName);
  }
}

}  // namespace findingprints
