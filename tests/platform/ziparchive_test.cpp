// Caps on what an archive may unpack to: members that declare too much, swell too far or grow
// past what they declare are refused, and nothing of them is left behind.
#include <gtest/gtest.h>

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "platform/ziparchive.h"

namespace ziparchivetest {

const QString kPassword = QStringLiteral("titok");

QByteArray Random(qint64 size) {
  QByteArray bytes(size, Qt::Uninitialized);
  QRandomGenerator generator(7);
  generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
  return bytes;
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// What an archive's extraction does: the error's text, or empty when it was extracted.
template <typename F>
QString Failure(F&& extract) {
  try {
    extract();
    return {};
  } catch (const platform::zip::ZipError& e) {
    return QString::fromUtf8(e.what());
  }
}

TEST(ZipLimits, AMemberThatSwellsTooFarOrDeclaresTooMuchIsRefusedBeforeAnythingIsWritten) {
  QTemporaryDir dir;
  // 32 MB of zeros pack into some 32 kB: far beyond what any scan shrinks to.
  Write(dir.filePath("mentes.sql"), QByteArray(32 * 1024 * 1024, '\0'));
  Write(dir.filePath("kep.jpg"), Random(64 * 1024));
  const QString archive = dir.filePath("a.zip");
  platform::zip::CreateEncrypted(archive, {dir.filePath("kep.jpg"), dir.filePath("mentes.sql")}, kPassword);
  ASSERT_LT(QFileInfo(archive).size(), 1024 * 1024);

  const QString out = dir.filePath("ki");
  QDir().mkpath(out);
  // A dump member is held to its size alone.
  const QString member = Failure([&] {
    platform::zip::ExtractMember(archive, "mentes.sql", out + "/m.sql", kPassword, {}, {16 << 20, 16 << 20, 0});
  });
  EXPECT_TRUE(member.contains(QStringLiteral("túl nagy"))) << member.toStdString();
  const QString all = Failure([&] { platform::zip::ExtractAll(archive, out, kPassword); });
  EXPECT_TRUE(all.contains(QStringLiteral("túl nagy"))) << all.toStdString();
  EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());  // not even the picture before it
}

TEST(ZipLimits, CapsOnAMemberAndOnTheTotalCountDeclaredAndReadBytes) {
  platform::zip::UnpackBudget budget({1000, 1500, 200});
  EXPECT_NO_THROW(budget.Declare("a", 1000, 900));
  EXPECT_THROW(budget.Declare("b", 1001, 1001), platform::zip::ZipError);  // one member over
  EXPECT_THROW(budget.Declare("c", 600, 600), platform::zip::ZipError);    // the total over
  platform::zip::UnpackBudget reading({1000, 1500, 200});
  reading.Begin("a", 800);
  EXPECT_NO_THROW(reading.Read(800));
  EXPECT_THROW(reading.Read(1), platform::zip::ZipError);  // past what it declared
  reading.Begin("b", 1000);
  EXPECT_NO_THROW(reading.Read(600));
  EXPECT_THROW(reading.Read(100), platform::zip::ZipError);  // the read total over
}

// An archive whose directory understates a member: the bytes past the declared size are never
// written.
TEST(ZipLimits, AMemberLongerThanItsDeclaredSizeStopsThere) {
  QTemporaryDir dir;
  const QString archive = dir.filePath("b.zip");
  const QByteArray body = Random(2 * 1024 * 1024);
  {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    zip_source_t* src = zip_source_buffer(z, body.constData(), static_cast<zip_uint64_t>(body.size()), 0);
    const zip_int64_t index = zip_file_add(z, "kep.jpg", src, 0);
    ASSERT_GE(index, 0);
    ASSERT_EQ(zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0), 0);
    ASSERT_EQ(zip_close(z), 0);
  }
  // Declare 1 MB uncompressed in the local and the central header.
  QFile f(archive);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  const quint32 declared = 1024 * 1024;
  const auto put = [&](qsizetype at) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((declared >> (8 * i)) & 0xFF);
  };
  ASSERT_TRUE(bytes.startsWith("PK\x03\x04"));
  put(22);
  const qsizetype central = bytes.lastIndexOf("PK\x01\x02");
  ASSERT_GT(central, 0);
  put(central + 24);
  f.seek(0);
  f.write(bytes);
  f.close();

  const QString out = dir.filePath("ki");
  const QString failure = Failure([&] { platform::zip::ExtractAll(archive, out, kPassword); });
  EXPECT_TRUE(failure.contains(QStringLiteral("hosszabb a megadottnál"))) << failure.toStdString();
  EXPECT_FALSE(QFile::exists(out + "/kep.jpg"));
}

}  // namespace ziparchivetest
