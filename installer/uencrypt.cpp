/*
 * Implements the byte-rotation cipher of the connection file. RotateByte rotates one byte,
 * RotateCipher applies it along a field with amounts from the key, and the Switch functions fetch
 * the key from the site settings on every call.
 */
#include "installer/uencrypt.h"

#include <stdexcept>

#include "platform/settings.h"

namespace uencrypt {

quint16 CombineBytes(int lo, int hi) {
  return static_cast<quint16>(((hi & 0xFF) << 8) | (lo & 0xFF));
}

// A worked example: c=0x01 and n=1 put 0x0100 into w, which shifts to 0x80. For n=-1 with c=0x80,
// w becomes 0x100 and the result is 0x01. ORing the two halves of w wraps the bits that shifted
// out back in.
int RotateByte(int c, int n) {
  const int r = n % 8;  // C++ keeps the sign of n, as the rotation needs
  const int b = c & 0xFF;
  unsigned w;
  if (r >= 0)
    w = static_cast<unsigned>(CombineBytes(0, b)) >> r;
  else
    w = static_cast<unsigned>(CombineBytes(b, 0)) << -r;
  return static_cast<int>((w & 0xFF) | ((w >> 8) & 0xFF));
}

// For example, with key bytes {1,2}, sum is 3. When enciphering, byte 1 rotates right by 4 and
// byte 2 rotates left by 5. With an empty key, the 1-based position is used as k and sum is 0.
QByteArray RotateCipher(const QByteArray& text, const QByteArray& key, bool encipher) {
  int sum = 0;
  for (char k : key) sum += static_cast<unsigned char>(k);
  const int sign = encipher ? -1 : 1;
  QByteArray out(text.size(), Qt::Uninitialized);
  qsizetype j = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const int position = static_cast<int>(i) + 1;
    const int k = key.isEmpty() ? position : static_cast<unsigned char>(key[j]);
    const int amount = (position % 2 == 1 ? -sign : sign) * (k + sum);
    out[i] = static_cast<char>(RotateByte(static_cast<unsigned char>(text[i]), amount));
    if (!key.isEmpty() && ++j == key.size()) j = 0;
  }
  return out;
}

// The key is converted to Latin-1 bytes, and an unset key stops both directions with an exception.
QByteArray SwitchKey() {
  const QString key = platform::SiteSetting(QStringLiteral("SwitchCipherKey"));
  if (key.isEmpty())
    throw std::runtime_error("A kestrane.conf nem tartalmazza a SwitchCipherKey beállítást.");
  return key.toLatin1();
}

QByteArray DecodeSwitchField(const QByteArray& field) {
  return RotateCipher(field, SwitchKey(), false);
}

QByteArray EncodeSwitchField(const QByteArray& field) {
  return RotateCipher(field, SwitchKey(), true);
}

}  // namespace uencrypt
