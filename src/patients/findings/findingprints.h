#pragma once
// The pictures of the findings dialog that need no widgets: the enlargement printout of a
// document page, the picture that stands for a PDF document, and the loading of a stored
// document as a thumbnail.
#include <QImage>
#include <QString>

#include "platform/report/prepared.h"

namespace findingprints {

// frxKepReport: one A4 page with the picture filling it, centred, its proportions kept.
platform::report::PreparedReport PrepareKepReport(const QImage& picture);

// A small page with a folded corner and "PDF" on it: a slot that holds a PDF document.
QImage PdfPlaceholder();

// What a stored document shows as its thumbnail, by its kind: the placeholder for a PDF, the
// first page of a TIFF, the picture itself otherwise; a null image when the name is empty or
// the file is missing. A TIFF that cannot be read throws tiffviewer::TiffError.
QImage Thumbnail(const QString& folder, const QString& fileName);

}  // namespace findingprints
