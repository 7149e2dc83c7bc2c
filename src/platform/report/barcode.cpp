// Barcodes through libzint, and TIFF pages through libtiff.
#include <tiffio.h>
#include <zint.h>

#include <QFile>
#include <stdexcept>

#include "platform/report/report.h"

namespace platform::report {

// Matches the name case-insensitively against the table and returns the symbol as rows of '0' and
// '1', one character per module. An unknown name throws, and so does a zint result at or above
// ZINT_ERROR; lower codes are warnings and pass.
QStringList EncodeBarcode(const QString& symbology, const QString& data) {
  static const std::pair<const char*, int> kinds[] = {
      {"code128", BARCODE_CODE128}, {"code39", BARCODE_CODE39}, {"ean13", BARCODE_EANX},
      {"pdf417", BARCODE_PDF417},   {"qr", BARCODE_QRCODE},     {"datamatrix", BARCODE_DATAMATRIX}};
  int type = 0;
  for (const auto& [name, value] : kinds)
    if (symbology.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) type = value;
  if (type == 0) throw std::runtime_error("unknown barcode type " + symbology.toStdString());

  std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
  symbol->symbology = type;
  symbol->input_mode = UNICODE_MODE;
  const QByteArray bytes = data.toUtf8();
  const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size()));
  if (rc >= ZINT_ERROR) throw std::runtime_error(symbol->errtxt);

  QStringList rows;
  for (int r = 0; r < symbol->rows; ++r) {
    QString row;
    row.reserve(symbol->width);
    for (int c = 0; c < symbol->width; ++c)
      row += ((symbol->encoded_data[r][c >> 3] >> (c & 7)) & 1) ? '1' : '0';
    rows << row;
  }
  return rows;
}

namespace {
struct TiffCloser {
  void operator()(TIFF* tif) const { if (tif) TIFFClose(tif); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

TiffPtr OpenTiff(const QString& path) {
  // A null warning handler keeps libtiff's warnings from being reported; errors are not affected
  // by this call.
  TIFFSetWarningHandler(nullptr);
  return TiffPtr(TIFFOpen(QFile::encodeName(path).constData(), "r"));
}
}  // namespace

// Steps through the directories until TIFFReadDirectory fails. A file TIFFOpen refuses counts 0
// pages, and any opened file counts at least 1.
int TiffPageCount(const QString& path) {
  TiffPtr tif = OpenTiff(path);
  if (!tif) return 0;
  int count = 0;
  do ++count; while (TIFFReadDirectory(tif.get()));
  return count;
}

// Pages are 0-based. The result is a null image for a failed open, a negative or missing page, a
// zero width or height, or a failed decode.
QImage ReadTiffPage(const QString& path, int page) {
  TiffPtr tif = OpenTiff(path);
  if (!tif || page < 0 || !TIFFSetDirectory(tif.get(), static_cast<tdir_t>(page))) return {};
  uint32_t width = 0, height = 0;
  TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
  if (width == 0 || height == 0) return {};
  // The product is taken in size_t rather than uint32_t, so two large sides do not wrap before
  // allocating.
  std::vector<uint32_t> raster(static_cast<std::size_t>(width) * height);
  // ORIENTATION_TOPLEFT makes raster row 0 the image's top, so each row copies straight into its
  // scanline.
  if (!TIFFReadRGBAImageOriented(tif.get(), width, height, raster.data(), ORIENTATION_TOPLEFT, 0))
    return {};
  QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
  for (uint32_t y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t p = raster[static_cast<std::size_t>(y) * width + x];
      line[x] = qRgba(TIFFGetR(p), TIFFGetG(p), TIFFGetB(p), TIFFGetA(p));
    }
  }
  float xres = 0, yres = 0;
  uint16_t unit = RESUNIT_INCH;
  if (TIFFGetField(tif.get(), TIFFTAG_XRESOLUTION, &xres) &&
      TIFFGetField(tif.get(), TIFFTAG_YRESOLUTION, &yres) && xres > 0 && yres > 0) {
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_RESOLUTIONUNIT, &unit);
    // Resolution is turned into dots per metre. Per-centimetre values are multiplied by 100, and
    // any other unit is taken as inch and divided by 0.0254, so 300 gives about 11811.
    const double toMeter = unit == RESUNIT_CENTIMETER ? 100.0 : 1 / 0.0254;
    image.setDotsPerMeterX(qRound(xres * toMeter));
    image.setDotsPerMeterY(qRound(yres * toMeter));
  }
  return image;
}

}  // namespace platform::report
