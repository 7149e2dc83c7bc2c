/*
 * Encodes a QImage to JPEG bytes in memory with libjpeg, using one grey channel or three RGB
 * channels depending on the source. Errors raised inside libjpeg reach OnError, which jumps back
 * to the setjmp in Encode, where the compressor and output buffer are released and an empty array
 * is returned. Messages libjpeg would print are dropped by Silence.
 */
#include "patients/findings/jpegfile.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace jpegfile {
namespace {
// libjpeg ends the process on an error unless the error manager jumps back to us.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void OnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  // Never returns: control resumes at the setjmp in Encode, which then sees the value 1.
  std::longjmp(manager->jump, 1);
}
void Silence(j_common_ptr, int) {}
}  // namespace

QByteArray Encode(const QImage& source, int quality) {
  if (source.isNull()) return {};
  const bool grey = source.isGrayscale();
  // Converting first gives rows laid out as the compressor is told below: one byte per pixel for
  // grey, three for RGB.
  const QImage image = source.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);

  jpeg_compress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.emit_message = Silence;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Everything that must survive the jump lives outside the protected part.
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    // buffer is still null if the jump came before jpeg_mem_dest set it, and freeing null does
    // nothing.
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.width());
  info.image_height = static_cast<JDIMENSION>(image.height());
  info.input_components = grey ? 1 : 3;
  info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // QByteArray copies the bytes here, so the libjpeg buffer can be freed right after.
  QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

}  // namespace jpegfile
