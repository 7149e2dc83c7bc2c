#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/privatefile.h"
#include "platform/privatefolder.h"
#include "support/otheruser.h"
#include "support/programdir.h"

namespace {

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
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
  EXPECT_FALSE(platform::files::EmptyFolder(dir.filePath("link")));
  EXPECT_EQ(Read(dir.filePath("kint/beteg.txt")), "x");
  EXPECT_EQ(Read(dir.filePath("kint/al/masik.txt")), "x");
  EXPECT_FALSE(platform::files::EmptyFolder(dir.filePath("nincs")));
}

// The program's own folders of health data: one of the user's is made private as before; a link,
// or an open folder of another user, is refused as it is found, named to the user, and nothing is
// written into it. The last case needs the superuser, who alone can give a folder away.
TEST(PrivateFolder, AnOwnFolderThatCannotBeMadePrivateIsRefusedAndNotWritten) {
  const OpenUmask umask;
  QTemporaryDir elsewhere;
  struct Case {
    const char* what;
    const char* name;                                   // in the program folder
    std::function<QString(const QString&)> make;        // makes it; the real folder, empty when it cannot
    bool refused;
  };
  const auto folderOfMode = [](mode_t mode) {
    return [mode](const QString& path) {
      return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0 ? path : QString();
    };
  };
  const auto openFolder = folderOfMode(0777);
  const Case cases[] = {
      {"own, open", "jelentes", openFolder, false},
      // Shut to its owner too: no group or other bits, yet no file could go in as a user other than
      // the superuser; the owner sets 0700.
      {"own, mode 0000", "jelentes", folderOfMode(0000), false},
      {"own, mode 0500", "jelentes", folderOfMode(0500), false},
      {"own, mode 0300", "CDre", folderOfMode(0300), false},
      {"own CD staging, open", "CDre", openFolder, false},
      {"link to an open folder", "CDre",
       [&](const QString& path) {
         const QString target = openFolder(elsewhere.filePath("cel"));
         return QFile::link(target, path) ? target : QString();
       },
       true},
      {"another user's, open", "jelentes",
       [&](const QString& path) {
         return !openFolder(path).isEmpty() && testsupport::GiveToAnotherUser(path) ? path : QString();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testsupport::TempProgramDir program;
    const QString folder = program.File(c.name);
    const QString real = c.make(folder);
    if (real.isEmpty()) GTEST_SKIP() << c.what << ": only the superuser can give a folder to another user";
    const QString file = folder + "/B1131234.403";
    const QString failure = "A fájl nem írható:\r" + file;
    EXPECT_TRUE(platform::files::IsProgramFolderOfHealthData(folder));
    if (!c.refused) {
      EXPECT_EQ(platform::files::MakeOwnFolderPrivate(folder), QString());
      EXPECT_EQ(Mode(real), 0700);
      EXPECT_TRUE(platform::files::WriteWhole(file, "x"));
      EXPECT_EQ(platform::files::NotWrittenText(failure, file), failure);
      continue;
    }
    const long owner = testsupport::OwnerOf(real);
    EXPECT_EQ(platform::files::MakeOwnFolderPrivate(folder), platform::files::NotPrivateText(folder));
    EXPECT_FALSE(platform::files::WriteWhole(file, "x"));
    {
      platform::files::PrivateFile direct(file);
      EXPECT_FALSE(direct.Open());
    }
    EXPECT_EQ(Entries(real), QStringList());
    EXPECT_EQ(Mode(real), 0777);
    EXPECT_EQ(testsupport::OwnerOf(real), owner);
    EXPECT_EQ(platform::files::NotWrittenText(failure, file),
              failure + "\r\r" + platform::files::NotPrivateText(folder));
  }
}

// A file where the program's own folder should be is named as the reason nothing is written.
TEST(PrivateFolder, AFileInTheOwnFoldersPlaceIsNamedAsNoFolder) {
  const testsupport::TempProgramDir program;
  const QString folder = program.File("jelentes");
  {
    QFile f(folder);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString told = "A(z) " + QDir::toNativeSeparators(folder) + " nem mappa, ezért a program nem ír bele.";
  EXPECT_EQ(platform::files::MakeOwnFolderPrivate(folder).toStdString(), told.toStdString());
  const QString file = folder + "/B1131234.403";
  EXPECT_FALSE(platform::files::WriteWhole(file, "x"));
  EXPECT_EQ(platform::files::NotWrittenText("Nem sikerült.", file).toStdString(), ("Nem sikerült.\r\r" + told).toStdString());
  EXPECT_TRUE(QFileInfo(folder).isFile());
}

// As a user other than the superuser (who ignores modes), a report folder of the user's own that
// was shut (0000) takes the report after the program's start has made it private.
TEST(PrivateFolder, AShutFolderOfTheUsersOwnTakesFilesAsAnOrdinaryUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "runs as the superuser, who can become an ordinary user";
  // A home for the ordinary user that it may enter.
  const QByteArray home = QFile::encodeName(QDir::tempPath() + "/halvenor-shut-" + QString::number(::getpid()));
  ASSERT_EQ(::mkdir(home.constData(), 0700), 0);
  ASSERT_EQ(::chown(home.constData(), testsupport::kAnotherUser, testsupport::kAnotherUser), 0);
  const QByteArray folder = home + "/jelentes";
  ASSERT_EQ(::mkdir(folder.constData(), 0000), 0);
  ASSERT_EQ(::chown(folder.constData(), testsupport::kAnotherUser, testsupport::kAnotherUser), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child only calls the routines and ends with what it found: 0 written, 1 refused at
    // start, 2 the write failed, 3 no ordinary user.
    if (::setgid(testsupport::kAnotherUser) != 0 || ::setuid(testsupport::kAnotherUser) != 0) ::_exit(3);
    const QString path = QFile::decodeName(folder);
    if (!platform::files::MakePrivateFolder(path, platform::files::Existing::Restrict)) ::_exit(1);
    ::_exit(platform::files::WriteWhole(path + "/B1131234.403", "x") ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1 refused at start, 2 the write failed, 3 no ordinary user";
  EXPECT_EQ(Mode(QFile::decodeName(folder)), 0700);
  EXPECT_EQ(Read(QFile::decodeName(folder) + "/B1131234.403"), "x");
  QDir(QFile::decodeName(home)).removeRecursively();
}

// A folder the user chose (a drive, a shared scan folder) is used as it is, a link or another
// user's folder too, and its modes are left alone.
TEST(PrivateFolder, AFolderTheUserChoseIsUsedAsItIs) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir().mkpath(dir.filePath("szkennelt")));
  ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("szkennelt")).constData(), 0777), 0);
  ASSERT_TRUE(QFile::link(dir.filePath("szkennelt"), dir.filePath("link")));
  // Given away where this process may: the superuser still writes into an open folder.
  static_cast<void>(testsupport::GiveToAnotherUser(dir.filePath("szkennelt")));
  EXPECT_FALSE(platform::files::IsProgramFolderOfHealthData(dir.filePath("link")));
  ASSERT_TRUE(platform::files::WriteWhole(dir.filePath("link/lelet.jpg"), "x"));
  EXPECT_EQ(Read(dir.filePath("szkennelt/lelet.jpg")), "x");
  EXPECT_EQ(Mode(dir.filePath("szkennelt")), 0777);
  EXPECT_EQ(platform::files::NotWrittenText("nem", dir.filePath("link/lelet.jpg")), "nem");
}
