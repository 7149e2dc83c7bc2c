/*
 * Converts text between QString and single-byte code pages through iconv. Encode feeds UTF-32LE
 * into a Converter, Decode feeds the code page's bytes and reads UTF-8 back; both go through
 * Converter::Run, which turns each unconvertible unit into a replacement and goes on.
 */
#include "platform/codepage.h"

#include <QList>
#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

class Converter {
 public:
  // iconv_open signals failure with (iconv_t)-1, and an unknown code page name throws here.
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("no code page conversion ") + from + " -> " + to);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts what it can; an unconvertible input sequence is replaced by `replacement`
  // and skipped (inputStep bytes).
  QByteArray Run(const QByteArray& in, const QByteArray& replacement, size_t inputStep) {
    QByteArray out;
    out.reserve(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = static_cast<size_t>(in.size());
    char buffer[4096];
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      // iconv advances src and dst itself; whatever it wrote before stopping is appended even on
      // error.
      size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, static_cast<qsizetype>(dst - buffer));
      if (r == static_cast<size_t>(-1)) {
        // E2BIG only means the buffer is full: it has been flushed, so the loop continues from
        // where iconv stopped.
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: skip one unit of input.
        out.append(replacement);
        size_t step = std::min(inputStep, srcLeft);
        src += step;
        srcLeft -= step;
        // Resets the conversion state after a skipped unit, so the next unit starts clean.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

QByteArray Encode(const QString& text, const char* codePage) {
  // UTF-32 input makes "one unit" one character.
  QByteArray in(reinterpret_cast<const char*>(text.toUcs4().constData()),
                text.toUcs4().size() * 4);
  // With four-byte units, a character missing from the code page skips exactly four bytes and
  // becomes one '?'.
  Converter c(codePage, "UTF-32LE");
  return c.Run(in, "?", 4);
}

QString Decode(const QByteArray& bytes, const char* codePage) {
  Converter c("UTF-8", codePage);
  // Decode skips a single byte per bad unit, since the code pages here are single-byte.
  return QString::fromUtf8(c.Run(bytes, "\xEF\xBF\xBD", 1));
}

QByteArray ToCp1250(const QString& text) { return Encode(text, "WINDOWS-1250"); }
QString FromCp1250(const QByteArray& bytes) { return Decode(bytes, "WINDOWS-1250"); }
QByteArray ToLatin2(const QString& text) { return Encode(text, "ISO-8859-2"); }
QString FromLatin2(const QByteArray& bytes) { return Decode(bytes, "ISO-8859-2"); }

}  // namespace platform
