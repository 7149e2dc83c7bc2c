/*
 * Builds a one-member archive with libzip, then rewrites its uncompressed-size fields, at offset
 * 22 of the local header and 24 of the central entry, to `declared`; the compressed size and CRC
 * stay true to the body.
 */
#include "support/zipfixture.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QFile>

namespace testsupport {

void WriteUnderstatedZip(const QString& archive, const QString& member, const QByteArray& body, quint32 declared) {
  {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    zip_source_t* src = zip_source_buffer(z, body.constData(), static_cast<zip_uint64_t>(body.size()), 0);
    const zip_int64_t index = zip_file_add(z, member.toUtf8().constData(), src, 0);
    ASSERT_GE(index, 0);
    // Stored, so the archive holds the body's bytes unchanged.
    ASSERT_EQ(zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0), 0);
    ASSERT_EQ(zip_close(z), 0);
  }
  QFile f(archive);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  const auto put = [&](qsizetype at) {
    // Little-endian: declared 5 writes 05 00 00 00.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((declared >> (8 * i)) & 0xFF);
  };
  ASSERT_TRUE(bytes.startsWith("PK\x03\x04"));
  put(22);
  const qsizetype central = bytes.lastIndexOf("PK\x01\x02");
  ASSERT_GT(central, 0);
  put(central + 24);
  f.seek(0);
  ASSERT_EQ(f.write(bytes), bytes.size());
}

}  // namespace testsupport
