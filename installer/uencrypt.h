#pragma once
// The character-rotation cipher of the installer's connection file: every byte of a field is
// rotated inside itself by an amount taken from the key. It works on raw bytes; turning the
// enciphered bytes into text first would corrupt every byte a code page does not map to itself.
#include <QByteArray>
#include <QString>

namespace uencrypt {

// hi * 256 + lo, each taken as 8 bits.
quint16 CombineBytes(int lo, int hi);

// The low 8 bits of c rotated by n bits inside one byte: right for n >= 0, left for n < 0
// (n taken modulo 8 with its sign). Result 0..255.
int RotateByte(int c, int n);

// Every byte rotated by (key byte + sum of the key) bits, alternating direction from byte to
// byte; encipher selects the direction of the odd positions. Deciphering with the same key
// gives the text back.
QByteArray RotateCipher(const QByteArray& text, const QByteArray& key, bool encipher);

// The connection file's key, a site setting ("SwitchCipherKey" in kestrane.conf); throws
// std::runtime_error when it is not set.
QByteArray SwitchKey();

// RotateCipher with the connection file's key.
QByteArray DecodeSwitchField(const QByteArray& field);
QByteArray EncodeSwitchField(const QByteArray& field);

}  // namespace uencrypt
