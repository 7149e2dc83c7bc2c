// Failures of the network and archive libraries reach the user in Hungarian, with the library's
// own (English) words in the log only.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/errortexts.h"
#include "platform/net/http.h"
#include "platform/ziparchive.h"
#include "support/httpserver.h"

namespace errortextstest {

// Sends everything passed to platform::errors::LogDetail into logged_, so a test can see what
// reached the log. TearDown clears the hook, so a later call cannot write into a fixture that no
// longer exists.
class ErrorTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::errors::LogDetail = [this](const QString& text) { logged_ << text; };
  }
  void TearDown() override { platform::errors::LogDetail = nullptr; }
  QStringList logged_;
};

// Nothing of the libraries' English in a text meant for the user.
void ExpectNoEnglish(const QString& text) {
  // The search is case-sensitive, so a fragment only counts when it appears exactly as listed.
  for (const char* word : {"Couldn't", "Could not", "resolve", "connect", "server", "Not a zip", "archive", "error"})
    EXPECT_FALSE(text.contains(QString::fromLatin1(word))) << text.toStdString();
}

TEST_F(ErrorTexts, DownloadFailuresAreToldInHungarianAndLoggedInTheLibrarysWords) {
  struct Case {
    const char* url;
    const char* told;
  };
  const Case cases[] = {
      // No name server answers for ".invalid", with or without a network.
      {"http://nincs-ilyen-szerver.invalid/adat.zip",
       "a szerver neve nem található (nincs internetkapcsolat, vagy hibás a cím)"},
      {"http://127.0.0.1:1/adat.zip", "a szerverhez nem sikerült kapcsolódni"},  // nobody listens on port 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    logged_.clear();
    // The third argument is a timeout of 10 seconds.
    const platform::http::Response r = platform::http::Get(QString::fromLatin1(c.url), {}, 10);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QString::fromUtf8(c.told));
    ExpectNoEnglish(r.error);
    // Each failure is logged exactly once, as the Hungarian text followed by " [" and then the
    // library's own words.
    ASSERT_EQ(logged_.size(), 1);
    EXPECT_TRUE(logged_[0].startsWith(QString::fromUtf8(c.told) + QStringLiteral(" ["))) << logged_[0].toStdString();
  }
  testsupport::HttpServer server;
  const platform::http::Response missing = platform::http::Get(server.Url("/nincs"));
  // A server that answers with an error status gets a text that includes the status code.
  EXPECT_EQ(missing.error, QStringLiteral("a szerver hibával válaszolt (HTTP 404)"));
}

TEST_F(ErrorTexts, AnArchiveThatIsNotOneIsToldInHungarian) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("mentes.zip"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // 4096 'x' bytes, with no zip structure anywhere in them.
  f.write(QByteArray(4096, 'x'));
  f.close();
  try {
    platform::zip::MemberNames(path);
    FAIL() << "a file of x's opened as an archive";
  } catch (const platform::zip::ZipError& e) {
    const QString told = QString::fromUtf8(e.what());
    EXPECT_TRUE(told.contains(QStringLiteral("a fájl nem tömörített (zip) fájl"))) << e.what();
    ExpectNoEnglish(told);
  }
  // Exactly one log line, and it carries the library's own English wording.
  ASSERT_EQ(logged_.size(), 1);
  EXPECT_TRUE(logged_[0].contains(QStringLiteral("Not a zip archive"))) << logged_[0].toStdString();
}

TEST_F(ErrorTexts, CodesWithoutTheirOwnTextStillSayWhatFailed) {
  // A code with no text of its own falls back to a general phrase that includes the code number.
  EXPECT_EQ(platform::errors::Network(9999, QStringLiteral("x")), QStringLiteral("hálózati hiba (9999. kód)"));
  EXPECT_EQ(platform::errors::Zip(9999, QStringLiteral("x")), QStringLiteral("tömörítési hiba (9999. kód)"));
  // NoError means nothing failed, so the text is empty.
  EXPECT_EQ(platform::errors::File(QFileDevice::NoError, QStringLiteral("x")), QString());
  // Without a log, nothing is lost but the library's words.
  platform::errors::LogDetail = nullptr;
  EXPECT_EQ(platform::errors::File(QFileDevice::WriteError, QStringLiteral("No space left on device")),
            QStringLiteral("a fájl nem írható (megtelt vagy írásvédett a lemez?)"));
}

}  // namespace errortextstest
