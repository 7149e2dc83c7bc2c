#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "platform/privatefile.h"
#include "platform/privatefolder.h"

namespace {

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

int Mode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// A process umask that would make ordinary files world-readable, as most desktops have.
struct OpenUmask {
  mode_t previous = ::umask(022);
  ~OpenUmask() { ::umask(previous); }
};

}  // namespace

// The file is private from its first byte, replaces the old one only whole, and an abandoned
// write leaves the old file and no temporary file behind.
TEST(PrivateFile, PrivateFromTheFirstByteAndReplacedOnlyWhole) {
  const OpenUmask umask;
  QTemporaryDir dir;
  const QString target = dir.filePath("sub/adat.csv");
  ASSERT_TRUE(platform::files::WriteWhole(target, "régi"));
  EXPECT_EQ(Mode(target), 0600);
  EXPECT_EQ(Read(target), "régi");

  {
    platform::files::PrivateFile f(target);
    ASSERT_TRUE(f.Open());
    EXPECT_EQ(Mode(f.TempPath()), 0600);
    EXPECT_TRUE(QFileInfo(f.TempPath()).fileName().endsWith(".part"));
    ASSERT_TRUE(f.Write("félig"));
    EXPECT_EQ(Read(target), "régi");
  }  // dropped without Commit
  EXPECT_EQ(Read(target), "régi");
  EXPECT_EQ(QDir(dir.filePath("sub")).entryList(QDir::Files | QDir::Hidden), QStringList{"adat.csv"});

  // An older world-readable file is replaced by a private one.
  QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
  ASSERT_TRUE(platform::files::WriteWhole(target, "új"));
  EXPECT_EQ(Read(target), "új");
  EXPECT_EQ(Mode(target), 0600);
  EXPECT_TRUE(platform::files::IsPrivate(target));

  // A folder that cannot be made: nothing is written and the answer says so.
  ASSERT_TRUE(platform::files::WriteWhole(dir.filePath("fajl"), "x"));
  EXPECT_FALSE(platform::files::WriteWhole(dir.filePath("fajl/alatta.txt"), "x"));
}

TEST(PrivateFile, LeftoversOfAKilledWriteAreRemoved) {
  QTemporaryDir dir;
  for (const char* name : {".adat.zip.a1B2c3.part", "adat.zip", "jegyzet.part", ".rejtett"}) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  platform::files::RemoveLeftovers(dir.path());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{".rejtett", "adat.zip", "jegyzet.part"}));
}

// Folders of health data are private from the moment they are made, at every level made; a
// folder that was there is left alone unless it is the program's own.
TEST(PrivateFolder, EveryLevelMadeIsOwnerOnly) {
  const OpenUmask umask;
  QTemporaryDir dir;
  ASSERT_TRUE(QDir().mkpath(dir.filePath("nyitott")));
  QFile::setPermissions(dir.filePath("nyitott"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                     QFileDevice::ExeOther);
  ASSERT_TRUE(platform::files::WriteWhole(dir.filePath("nyitott/jelentes/CDre/adat.txt"), "x"));
  EXPECT_EQ(Mode(dir.filePath("nyitott/jelentes")), 0700);
  EXPECT_EQ(Mode(dir.filePath("nyitott/jelentes/CDre")), 0700);
  EXPECT_EQ(Mode(dir.filePath("nyitott")), 0705);

  ASSERT_TRUE(platform::files::MakePrivateFolder(dir.filePath("nyitott")));
  EXPECT_EQ(Mode(dir.filePath("nyitott")), 0705);
  ASSERT_TRUE(platform::files::MakePrivateFolder(dir.filePath("nyitott"), platform::files::Existing::Restrict));
  EXPECT_EQ(Mode(dir.filePath("nyitott")), 0700);

  // A file where a folder should be: no folder, and the answer says so.
  EXPECT_FALSE(platform::files::MakePrivateFolder(dir.filePath("nyitott/jelentes/CDre/adat.txt")));
  EXPECT_FALSE(platform::files::MakePrivateFolder(dir.filePath("nyitott/jelentes/CDre/adat.txt/alatta")));
}

// Emptying never leaves the folder: a link inside goes as a link, whatever it points at stays;
// a folder that is itself a link is refused and its target left whole.
TEST(PrivateFolder, EmptyingFollowsNoLink) {
  QTemporaryDir dir;
  const auto write = [&](const char* name) { ASSERT_TRUE(platform::files::WriteWhole(dir.filePath(name), "x")); };
  write("kint/beteg.txt");
  write("kint/al/masik.txt");
  write("CDre/regi.403");
  write("CDre/mappa/belul.txt");
  write("CDre/.rejtett");
  ASSERT_TRUE(QFile::link(dir.filePath("kint"), dir.filePath("CDre/mappalink")));
  ASSERT_TRUE(QFile::link(dir.filePath("kint/beteg.txt"), dir.filePath("CDre/fajllink")));
  ASSERT_TRUE(QFile::link(dir.filePath("nincs"), dir.filePath("CDre/arva")));
  ASSERT_TRUE(QFile::link(dir.filePath("kint"), dir.filePath("CDre/mappa/melylink")));

  EXPECT_TRUE(platform::files::EmptyFolder(dir.filePath("CDre")));
  EXPECT_TRUE(QDir(dir.filePath("CDre")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                  .isEmpty());
  EXPECT_EQ(Read(dir.filePath("kint/beteg.txt")), "x");
  EXPECT_EQ(Read(dir.filePath("kint/al/masik.txt")), "x");

  ASSERT_TRUE(QFile::link(dir.filePath("kint"), dir.filePath("link")));
  EXPECT_TRUE(platform::files::IsSymbolicLink(dir.filePath("link")));
  EXPECT_FALSE(platform::files::IsSymbolicLink(dir.filePath("kint")));
  EXPECT_FALSE(platform::files::EmptyFolder(dir.filePath("link")));
  EXPECT_EQ(Read(dir.filePath("kint/beteg.txt")), "x");
  EXPECT_EQ(Read(dir.filePath("kint/al/masik.txt")), "x");
  EXPECT_FALSE(platform::files::EmptyFolder(dir.filePath("nincs")));
}
