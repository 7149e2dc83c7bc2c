/*
 * Checks the rotation cipher used for switch fields. The tests cover single-byte rotation with
 * wrapping and masking, byte combining, and fixed enciphered vectors for three fields in both
 * directions. They also round-trip all 256 byte values under three keys. The second test reads the
 * key with the site settings file name set to one file, and sets another name at the end.
 */
#include "installer/uencrypt.h"

#include <gtest/gtest.h>

#include "platform/settings.h"
#include "support/programdir.h"

using uencrypt::RotateByte;
using uencrypt::RotateCipher;

namespace {
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }
}  // namespace

TEST(Uencrypt, RotateByteTurnsInsideOneByte) {
  struct Case {
    int c, n, expected;
  };
  // Right by 3: 0x96 >> 3 is 0x12, and its low three bits moved to the top give 0xC0, so the
  // result is 0xD2. Left by 3 gives 0xB0 | 0x04 = 0xB4.
  for (const Case& k : std::vector<Case>{
           {0x01, 1, 0x80},   // right
           {0x80, -1, 0x01},  // left
           {0x96, 0, 0x96},
           {0x96, 8, 0x96},    // whole turns
           {0x96, 11, 0xD2},   // 11 mod 8 = 3 to the right
           {0x96, -11, 0xB4},  // 3 to the left
           {0x1F6, 4, 0x6F},   // only the low 8 bits count
       })
    EXPECT_EQ(RotateByte(k.c, k.n), k.expected) << k.c << " by " << k.n;
  // Only the low byte of each argument counts, and the second argument becomes the high byte: 0xab
  // and 0xcd give 0xcdab.
  EXPECT_EQ(uencrypt::CombineBytes(0x1ab, 0x2cd), 0xcdab);
}

TEST(Uencrypt, KnownVectorsAndRoundTripOfEveryByte) {
  testsupport::TempProgramDir dir;
  platform::SetSiteSettingsFileName("kestrane.conf");
  // The expected key depends on the settings file name set just above.
  const QByteArray key = uencrypt::SwitchKey();
  EXPECT_EQ(key, "QkarNovumTel");
  struct Vector {
    const char* plain;
    const char* enciphered;
  };
  for (const Vector& v : std::vector<Vector>{{"localhost", "1bf6d80bd868dedcd1"},
                                             {"3307", "cc330cb9"},
                                             {"Torzsek", "15f69cd3e665d6"}}) {
    EXPECT_EQ(uencrypt::EncodeSwitchField(v.plain).toHex(), v.enciphered) << v.plain;
    EXPECT_EQ(uencrypt::DecodeSwitchField(Hex(v.enciphered)), v.plain) << v.plain;
  }
  // Every byte value at odd and even positions, with the key, another key and none.
  QByteArray all;
  for (int i = 0; i < 256; ++i) all.append(static_cast<char>(i));
  all.append('x');  // odd length
  for (const QByteArray& k : {key, QByteArray("k"), QByteArray()}) {
    // Each key, the empty one included, must change the bytes and decipher back to exactly the
    // same bytes.
    const QByteArray enc = RotateCipher(all, k, true);
    EXPECT_NE(enc, all);
    EXPECT_EQ(RotateCipher(enc, k, false), all) << k.constData();
  }
  // Later tests in the run see this file name rather than the one set above.
  platform::SetSiteSettingsFileName("halvenor.conf");
}
