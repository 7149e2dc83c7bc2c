#include "patients/findings/scanner.h"

#include <QInputDialog>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sane/sane.h>
#include <sane/saneopts.h>

#include "platform/ui/workwindow.h"

namespace scanner {
namespace {

// Function-local statics are built on first use. They start empty, so Make and ChooseSource fall
// back to SANE and the list dialog until a replacement is set.
Factory& CurrentFactory() {
  static Factory factory;
  return factory;
}
SourceChooser& CurrentChooser() {
  static SourceChooser chooser;
  return chooser;
}

QString StatusText(SANE_Status status) { return QString::fromUtf8(sane_strstatus(status)); }

// The option's index by name, or -1.
int FindOption(SANE_Handle handle, const char* name) {
  // SANE's option 0 is the option count, so names are searched from 1. The first null descriptor
  // marks the end of the options.
  for (SANE_Int i = 1;; ++i) {
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
    if (!d) return -1;
    // An option that exists but is inactive is reported as not found, so callers leave it alone.
    if (d->name && std::strcmp(d->name, name) == 0) return SANE_OPTION_IS_ACTIVE(d->cap) ? i : -1;
  }
}

void SetColourMode(SANE_Handle handle) {
  const int index = FindOption(handle, SANE_NAME_SCAN_MODE);
  if (index < 0) return;
  const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, index);
  // Only a string option with a fixed list of modes is set; any other shape keeps the device's own
  // mode.
  if (d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST) return;
  for (const SANE_String_Const* mode = d->constraint.string_list; *mode; ++mode) {
    if (std::strcmp(*mode, SANE_VALUE_SCAN_MODE_COLOR) == 0) {
      // The value buffer has the option's declared size and is zero-filled. Copying at most size-1
      // bytes keeps the terminating zero.
      std::vector<char> value(std::size_t(d->size), 0);
      std::strncpy(value.data(), *mode, value.size() - 1);
      sane_control_option(handle, index, SANE_ACTION_SET_VALUE, value.data(), nullptr);
      return;
    }
  }
}

void SetResolution(SANE_Handle handle, int dpi) {
  const int index = FindOption(handle, SANE_NAME_SCAN_RESOLUTION);
  if (index < 0) return;
  const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, index);
  // A fixed-point option needs the dpi in SANE's fixed format; an integer option takes it as it
  // is.
  SANE_Word value = d->type == SANE_TYPE_FIXED ? SANE_FIX(dpi) : dpi;
  if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
    const SANE_Range* r = d->constraint.range;
    value = std::clamp(value, r->min, r->max);
  } else if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
    // The listed value nearest the wish.
    const SANE_Word* list = d->constraint.word_list;
    SANE_Word best = value;
    // list[0] is the count, and the first entry seeds the search. A wish of 150 with the list 75,
    // 300, 600 gives 75 (75 away), because 300 is 150 away and that is not nearer. An empty list
    // leaves the wish unchanged.
    for (SANE_Word i = 1; i <= list[0]; ++i)
      if (i == 1 || std::abs(list[i] - value) < std::abs(best - value)) best = list[i];
    value = best;
  }
  // The status is not checked. A device that refuses the value scans at its current setting.
  sane_control_option(handle, index, SANE_ACTION_SET_VALUE, &value, nullptr);
}

// Turns the frames SANE delivers into an image: grey or RGB, 1, 8 or 16 bits a sample, one
// frame or three (red, green, blue one after the other).
class FrameReader {
 public:
  bool Read(SANE_Handle handle, QImage* image, QString* error) {
    // One pass per frame. A three-pass device delivers red, green and blue, each after its own
    // sane_start, until last_frame is set.
    for (;;) {
      SANE_Status status = sane_start(handle);
      if (status != SANE_STATUS_GOOD) return Fail(error, status);
      SANE_Parameters p{};
      status = sane_get_parameters(handle, &p);
      if (status != SANE_STATUS_GOOD) return Fail(error, status);
      QByteArray data;
      std::vector<SANE_Byte> buffer(64 * 1024);
      for (;;) {
        SANE_Int length = 0;
        status = sane_read(handle, buffer.data(), SANE_Int(buffer.size()), &length);
        // EOF ends the current frame, not the whole scan.
        if (status == SANE_STATUS_EOF) break;
        if (status != SANE_STATUS_GOOD) return Fail(error, status);
        data.append(reinterpret_cast<const char*>(buffer.data()), length);
      }
      if (p.bytes_per_line <= 0 || p.pixels_per_line <= 0) return Fail(error, SANE_STATUS_INVAL);
      // When the device does not know the height in advance, the data size gives it: 1,000,000
      // bytes at 4,000 bytes a line makes 250 lines.
      const int lines = p.lines > 0 ? p.lines : int(data.size() / p.bytes_per_line);
      if (lines <= 0) return Fail(error, SANE_STATUS_INVAL);
      // Only the first frame sizes the image. Later frames paint into the same image, and the
      // white fill shows wherever no data arrives.
      if (image->isNull()) {
        *image = QImage(p.pixels_per_line, lines, QImage::Format_RGB32);
        image->fill(Qt::white);
      }
      Paint(p, data, lines, image);
      if (p.last_frame) return true;
    }
  }

 private:
  static bool Fail(QString* error, SANE_Status status) {
    if (error) *error = StatusText(status);
    return false;
  }
  static int Sample(const SANE_Parameters& p, const uchar* line, int x, int channel, int channels) {
    if (p.depth == 1) {
      const int bit = x;
      // One bit a pixel, most significant first: x = 10 reads byte 1 under mask 0x20. A set bit
      // gives 0 (black), a clear bit 255.
      return (line[bit / 8] & (0x80 >> (bit % 8))) ? 0 : 255;  // 1 is black
    }
    if (p.depth == 16) {
      const auto* words = reinterpret_cast<const quint16*>(line);
      // 16-bit samples keep only their high byte, which maps 0..65535 onto 0..255.
      return words[x * channels + channel] >> 8;
    }
    return line[x * channels + channel];
  }
  static void Paint(const SANE_Parameters& p, const QByteArray& data, int lines, QImage* image) {
    // Clipped to the image made from the first frame, so a later frame of another size cannot
    // write past it.
    const int height = std::min(lines, image->height());
    const int width = std::min(p.pixels_per_line, image->width());
    for (int y = 0; y < height; ++y) {
      // A line the data does not fully cover, and every line after it, is left as it was.
      if (qsizetype(y + 1) * p.bytes_per_line > data.size()) break;
      const auto* line = reinterpret_cast<const uchar*>(data.constData()) + qsizetype(y) * p.bytes_per_line;
      auto* out = reinterpret_cast<QRgb*>(image->scanLine(y));
      for (int x = 0; x < width; ++x) {
        QRgb& px = out[x];
        switch (p.format) {
          case SANE_FRAME_GRAY: {
            const int v = Sample(p, line, x, 0, 1);
            px = qRgb(v, v, v);
            break;
          }
          case SANE_FRAME_RGB:
            px = qRgb(Sample(p, line, x, 0, 3), Sample(p, line, x, 1, 3), Sample(p, line, x, 2, 3));
            break;
          // Single-colour frames replace one channel of the pixel and keep the two filled by the
          // other frames.
          case SANE_FRAME_RED: px = qRgb(Sample(p, line, x, 0, 1), qGreen(px), qBlue(px)); break;
          case SANE_FRAME_GREEN: px = qRgb(qRed(px), Sample(p, line, x, 0, 1), qBlue(px)); break;
          case SANE_FRAME_BLUE: px = qRgb(qRed(px), qGreen(px), Sample(p, line, x, 0, 1)); break;
          default: break;
        }
      }
    }
  }
};

class SaneScanner : public Scanner {
 public:
  // SANE is started once per scanner object. started_ gates every other call, and sane_exit runs
  // only when the start succeeded.
  explicit SaneScanner(int dpi) : dpi_(dpi) {
    SANE_Int version = 0;
    started_ = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
  }
  ~SaneScanner() override {
    if (started_) sane_exit();
  }
  bool Available() override { return started_; }
  std::vector<Source> Sources() override {
    std::vector<Source> sources;
    if (!started_) return sources;
    const SANE_Device** devices = nullptr;
    // SANE_TRUE asks for local devices only.
    if (sane_get_devices(&devices, SANE_TRUE) != SANE_STATUS_GOOD || !devices) return sources;
    for (const SANE_Device** d = devices; *d; ++d)
      sources.push_back({QString::fromUtf8((*d)->name),
                         QString::fromUtf8((*d)->vendor) + u' ' + QString::fromUtf8((*d)->model)});
    return sources;
  }
  QImage Acquire(const QString& sourceName, QString* error) override {
    if (!started_) {
      if (error) *error = StatusText(SANE_STATUS_UNSUPPORTED);
      return {};
    }
    SANE_Handle handle = nullptr;
    const SANE_Status status = sane_open(sourceName.toUtf8().constData(), &handle);
    if (status != SANE_STATUS_GOOD) {
      if (error) *error = StatusText(status);
      return {};
    }
    SetColourMode(handle);
    SetResolution(handle, dpi_);
    QImage image;
    const bool ok = FrameReader().Read(handle, &image, error);
    // Cancelling after the first page ends the scan, so a feeder with more pages is not read on.
    sane_cancel(handle);  // one page per request
    sane_close(handle);
    // On failure a null image is returned, with the reason already written to error.
    return ok ? image : QImage();
  }

 private:
  int dpi_;
  bool started_ = false;
};

// Offers each source as "description (name)" in the given order. Its position in the list is the
// returned index; cancel gives -1. Two identical entries both map to the first.
int DefaultChooser(const std::vector<Source>& sources) {
  QStringList items;
  for (const Source& s : sources) items << s.description + QStringLiteral(" (") + s.name + u')';
  bool ok = false;
  const QString chosen = QInputDialog::getItem(platform::ui::WorkWindow(), QStringLiteral("Scanner választása"),
                                               QStringLiteral("Scanner:"), items, 0, false, &ok);
  return ok ? int(items.indexOf(chosen)) : -1;
}

}  // namespace

std::unique_ptr<Scanner> MakeSaneScanner(int dpi) { return std::make_unique<SaneScanner>(dpi); }

void SetFactory(Factory factory) { CurrentFactory() = std::move(factory); }
// An empty factory falls back to SANE at 150 dpi.
std::unique_ptr<Scanner> Make() { return CurrentFactory() ? CurrentFactory()() : MakeSaneScanner(); }

void SetSourceChooser(SourceChooser chooser) { CurrentChooser() = std::move(chooser); }
int ChooseSource(const std::vector<Source>& sources) {
  // No sources gives -1 and one source gives 0 without asking; only two or more reach the chooser.
  if (sources.empty()) return -1;
  if (sources.size() == 1) return 0;
  return CurrentChooser() ? CurrentChooser()(sources) : DefaultChooser(sources);
}

}  // namespace scanner
