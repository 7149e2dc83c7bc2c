/*
 * Reads TIFF pages into upright 32-bit images through libtiff. Open wraps the handle so it is
 * closed on every exit, including throws. TiffPageBitmap selects one directory and converts it,
 * and TiffFirstPageBitmap uses it for page 0. PrepareTiff clones the layout's first page once for
 * each further page and fills its pictures, then hands the report to the preview with the default
 * printer.
 */
#include "patients/findings/tiffviewer.h"

#include <QDir>
#include <QFile>
#include <memory>
#include <utility>

#include "platform/report/output.h"
#include "platform/report/report.h"

namespace tiffviewer {
namespace {
const QString kLayout = QStringLiteral(":/patients/findings/layouts/TiffViewer.xml");

struct Closer {
  void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffFile = std::unique_ptr<TIFF, Closer>;

TiffFile Open(const QString& path) {
  // A null handler silences libtiff's warnings.
  TIFFSetWarningHandler(nullptr);
  TiffFile tif(TIFFOpen(QFile::encodeName(path).constData(), "r"));
  if (!tif) throw TiffError(OpenFailedText(path));
  return tif;
}
}  // namespace

QString OpenFailedText(const QString& path) {
  return QStringLiteral("Fájl megnyitása sikertelen: '") + QDir::toNativeSeparators(path) + u'\'';
}

void SwapRedBlue(int width, int height, void* pixels) {
  auto* bytes = static_cast<unsigned char*>(pixels);
  const qsizetype count = qsizetype(width) * height;
  // Four bytes a pixel; the alpha and green bytes stay in place.
  for (qsizetype i = 0; i < count; ++i, bytes += 4) std::swap(bytes[0], bytes[2]);
}

QImage TiffPageBitmap(TIFF* tif, int page) {
  uint32_t width = 0, height = 0;
  // Selecting the page's directory must succeed and give a non-zero size; otherwise the page is
  // reported as a buffer failure.
  if (!TIFFSetDirectory(tif, static_cast<tdir_t>(page)) || !TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) ||
      !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height) || width == 0 || height == 0)
    throw TiffError(QString::fromUtf8(kBufferFailed));
  QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
  // TIFFReadRGBAImage writes width x height packed words, so the rows must have no padding.
  if (image.isNull() || image.bytesPerLine() != qsizetype(width) * 4) throw TiffError(QString::fromUtf8(kBufferFailed));
  image.fill(Qt::white);
  // libtiff's raster starts with the bottom row; read it as it comes and turn it upright.
  TIFFReadRGBAImage(tif, width, height, reinterpret_cast<uint32_t*>(image.bits()), 0);
  SwapRedBlue(image.width(), image.height(), image.bits());
  return image.mirrored(false, true);
}

QImage TiffFirstPageBitmap(const QString& path) {
  TiffFile tif = Open(path);
  return TiffPageBitmap(tif.get(), 0);
}

platform::report::PreparedReport PrepareTiff(const QString& path) {
  TiffFile tif = Open(path);
  const int pages = TIFFNumberOfDirectories(tif.get());
  std::unique_ptr<platform::report::Report> report = platform::report::Report::Load(kLayout);
  platform::report::Page first = report->GetPage(QStringLiteral("Page1"));
  report->GetObject(QStringLiteral("Picture1")).picture = TiffPageBitmap(tif.get(), 0);
  // Page1 is copied after its picture holds page 0. Each copy is named Page2, Page3 and so on, and
  // every picture object on it gets TIFF page n.
  for (int n = 1; n < pages; ++n) {
    platform::report::Page page = first;
    page.name = QStringLiteral("Page%1").arg(n + 1);
    for (auto& band : page.bands)
      for (auto& object : band.objects)
        if (object.kind == platform::report::ObjectKind::Picture) object.picture = TiffPageBitmap(tif.get(), n);
    report->pages.push_back(std::move(page));
  }
  // The file is closed before the report is prepared, since every page is already decoded.
  tif.reset();
  return report->Prepare();
}

}  // namespace tiffviewer

void TTiffViewer::ShowTiff(const QString& path) {
  platform::report::PreviewRequest request;
  request.printDialog = platform::report::PrinterDialog::Never;  // the default printer, as shown
  platform::report::Preview(tiffviewer::PrepareTiff(path), request);
}
