// Delivering a report file to a drive: the copy replaces an older one whole, stays private, and
// a copy that cannot be made says so.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/records/drivecopy.h"
#include "platform/privatefile.h"

namespace drivecopytest {

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(DriveCopy, ReplacesTheCopyOnTheDriveAndKeepsItPrivate) {
  QTemporaryDir source, drive;
  const QString path = source.filePath(QStringLiteral("N3051234.412"));
  ASSERT_TRUE(platform::files::WriteWhole(path, QByteArray("B_300F  uj\r\n")));
  {
    QFile old(drive.filePath(QStringLiteral("N3051234.412")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("egy sokkal hosszabb, korabbi jelentes\r\n");
  }
  ASSERT_TRUE(records::CopyToDrive(path, drive.path()));
  const QString target = records::DriveTarget(path, drive.path());
  EXPECT_EQ(target, QDir(drive.path()).filePath(QStringLiteral("N3051234.412")));
  EXPECT_EQ(Read(target), QByteArray("B_300F  uj\r\n"));
  EXPECT_TRUE(platform::files::IsPrivate(target));
}

TEST(DriveCopy, AMissingSourceOrDriveIsAFailure) {
  QTemporaryDir source, drive;
  const QString path = source.filePath(QStringLiteral("B1051234.412"));
  EXPECT_FALSE(records::CopyToDrive(path, drive.path()));  // nothing to copy
  EXPECT_FALSE(QFile::exists(QDir(drive.path()).filePath(QStringLiteral("B1051234.412"))));
  ASSERT_TRUE(platform::files::WriteWhole(path, QByteArray("x")));
  EXPECT_FALSE(records::CopyToDrive(path, drive.filePath(QStringLiteral("nincs-ilyen"))));
}

}  // namespace drivecopytest
