#pragma once
// Scanned findings kept as (multi-page) TIFF files, shown read-only: the first page as the
// finding's thumbnail and a print preview of every page, one page of paper per TIFF page.
#include <QImage>
#include <QString>
#include <stdexcept>

#include <tiffio.h>

#include "platform/report/prepared.h"

namespace tiffviewer {

// A TIFF that cannot be opened or a page that cannot be held in memory.
class TiffError : public std::runtime_error {
 public:
  explicit TiffError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString Message() const { return QString::fromStdString(what()); }
};

QString OpenFailedText(const QString& path);  // "Fájl megnyitása sikertelen: '<path>'"
inline const char* const kBufferFailed = "Unable to create TBitmap buffer";

// Exchanges the first and third byte of each of the width x height 32-bit pixels: libtiff
// gives red in the low byte, a 32-bit image wants blue there.
void SwapRedBlue(int width, int height, void* pixels);
// Page n (0 first) of an open file, upright, as a 32-bit image; pages are read on past a
// damaged strip. Throws TiffError.
QImage TiffPageBitmap(TIFF* tif, int page);
// The first page of the file. Throws TiffError.
QImage TiffFirstPageBitmap(const QString& path);
// The preview of every page of the file, page 1 first. Throws TiffError.
platform::report::PreparedReport PrepareTiff(const QString& path);

}  // namespace tiffviewer

class TTiffViewer {
 public:
  // Previews every page of the file on the default printer's paper. Throws TiffError.
  static void ShowTiff(const QString& path);
};
