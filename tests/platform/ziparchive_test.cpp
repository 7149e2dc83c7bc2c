// Caps on what an archive may unpack to: members that declare too much, swell too far or grow
// past what they declare are refused, and nothing of them is left behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "platform/ziparchive.h"
#include "support/zipfixture.h"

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

void WriteUnderstated(const QString& archive, const QByteArray& body, quint32 declared) {
  testsupport::WriteUnderstatedZip(archive, "kep.jpg", body, declared);
}

// An archive whose directory understates a member: the bytes past the declared size are never
// written.
TEST(ZipLimits, AMemberLongerThanItsDeclaredSizeStopsThere) {
  QTemporaryDir dir;
  const QString archive = dir.filePath("b.zip");
  WriteUnderstated(archive, Random(2 * 1024 * 1024), 1024 * 1024);

  const QString out = dir.filePath("ki");
  const QString failure = Failure([&] { platform::zip::ExtractAll(archive, out, kPassword); });
  EXPECT_TRUE(failure.contains(QStringLiteral("hosszabb a megadottnál"))) << failure.toStdString();
  EXPECT_FALSE(QFile::exists(out + "/kep.jpg"));
}

// The member streamed into a restore is held to the same caps: declared over a cap it is refused
// at the start; growing past its declared size (and so past any cap it was let in under), the
// read that passes it fails and gives nothing more.
TEST(ZipLimits, TheStreamedMemberIsHeldToItsDeclaredSizeAndTheCaps) {
  QTemporaryDir dir;
  const QString understated = dir.filePath("b.zip");
  const QByteArray body = Random(2 * 1024 * 1024);
  WriteUnderstated(understated, body, 1024 * 1024);
  {
    const auto member = platform::zip::OpenMember(understated, "kep.jpg", kPassword);
    EXPECT_EQ(member->size(), 1024 * 1024);
    QByteArray read;
    char buffer[64 * 1024];
    qint64 n = 0;
    while ((n = member->read(buffer, sizeof buffer)) > 0) read.append(buffer, n);
    EXPECT_EQ(n, -1);  // a failure, not the member's end
    EXPECT_LE(read.size(), 1024 * 1024);
    EXPECT_TRUE(member->errorString().contains(QStringLiteral("hosszabb a megadottnál")))
        << member->errorString().toStdString();
  }

  const QString whole = dir.filePath("c.zip");
  WriteUnderstated(whole, body, static_cast<quint32>(body.size()));
  EXPECT_EQ(platform::zip::OpenMember(whole, "kep.jpg", kPassword)->readAll(), body);
  const QString over = Failure([&] { platform::zip::OpenMember(whole, "kep.jpg", kPassword, {1 << 20, 1 << 30, 0}); });
  EXPECT_TRUE(over.contains(QStringLiteral("túl nagy"))) << over.toStdString();
  const QString overTotal =
      Failure([&] { platform::zip::OpenMember(whole, "kep.jpg", kPassword, {1 << 30, 1 << 20, 0}); });
  EXPECT_TRUE(overTotal.contains(QStringLiteral("túl nagy"))) << overTotal.toStdString();
}

}  // namespace ziparchivetest
