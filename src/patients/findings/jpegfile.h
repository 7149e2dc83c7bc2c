#pragma once
// JPEG encoding through libjpeg with a chosen quality (the findings store their scanned pages
// at quality 50, small enough for a practice's disk and still legible).
#include <QByteArray>
#include <QImage>

namespace jpegfile {

// The image as a baseline JPEG; empty when it cannot be encoded (null image, libjpeg error).
// Colour images are stored as RGB, grey-scale ones as one channel.
QByteArray Encode(const QImage& image, int quality);

}  // namespace jpegfile
