// A message offered to the mail client through the configured command: its words reach the
// command as separate arguments, and a command that fails or cannot start is no mail client.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/ui/desktop.h"

namespace {

class DesktopMail : public ::testing::Test {
 protected:
  void TearDown() override { qunsetenv("HALVENOR_MAILCOMMAND"); }
  QTemporaryDir dir_;
};

TEST_F(DesktopMail, TheMessageReachesTheCommandWordForWord) {
  const QString script = dir_.filePath("mail.sh");
  const QString out = dir_.filePath("args.txt");
  QFile f(script);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n--\\n' \"$a\"; done > '%1'\n").arg(out).toUtf8());
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("HALVENOR_MAILCOMMAND", script.toUtf8());
  const platform::desktop::MailMessage m{{}, QString::fromUtf8("Oltási értesítő - Kis Kata"),
                                         QString::fromUtf8("T. Címzett!\n\nÜdvözlettel"), dir_.filePath("oltás_Kis Kata.pdf")};
  ASSERT_TRUE(platform::desktop::OfferMail(m));
  QFile args(out);
  ASSERT_TRUE(args.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(args.readAll()).split(QStringLiteral("\n--\n"), Qt::SkipEmptyParts),
            QStringList({"--utf8", "--subject", m.subject, "--body", m.body, "--attach", m.attachment}));
}

TEST_F(DesktopMail, AFailingOrMissingCommandTookNothing) {
  for (const char* command : {"false", "/nonexistent/mail-client"}) {
    qputenv("HALVENOR_MAILCOMMAND", command);
    EXPECT_FALSE(platform::desktop::OfferMail({{}, "s", "b", {}})) << command;
  }
}

}  // namespace
