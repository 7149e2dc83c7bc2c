#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/inifile.h"
#include "support/programdir.h"

TEST(CodePage, HungarianLettersRoundTripInBothCodePages) {
  const QString text = QStringLiteral("Őrző Űrsula, tűzőgép: ő ű Ő Ű á é í ó ö ú ü");
  const QByteArray cp = platform::ToCp1250(text);
  const QByteArray l2 = platform::ToLatin2(text);
  EXPECT_EQ(cp.size(), text.size());  // one byte a letter
  EXPECT_EQ(platform::FromCp1250(cp), text);
  EXPECT_EQ(platform::FromLatin2(l2), text);
  // The bytes that differ between the two code pages and from Latin-1.
  EXPECT_EQ(static_cast<unsigned char>(platform::ToCp1250(QStringLiteral("ő"))[0]), 0xF5);
  EXPECT_EQ(static_cast<unsigned char>(platform::ToCp1250(QStringLiteral("Ű"))[0]), 0xDB);
  EXPECT_EQ(static_cast<unsigned char>(platform::ToCp1250(QStringLiteral("Š"))[0]), 0x8A);
  EXPECT_EQ(static_cast<unsigned char>(platform::ToLatin2(QStringLiteral("Š"))[0]), 0xA9);
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(platform::ToCp1250(QStringLiteral("a€b☃c")), QByteArray("a\x80" "b?c"));
  EXPECT_EQ(platform::ToLatin2(QStringLiteral("x☃y")), QByteArray("x?y"));
}

TEST(IniFile, WindowsSemantics) {
  testsupport::TempProgramDir dir;
  dir.Write("a.ini", platform::ToCp1250(QStringLiteral(
                         "[Printers]\r\nrprinter = 2\r\nRPRINTER=5\r\n; comment=1\r\n"
                         "[other]\r\nmentesdrive=D\r\nname=\"Őz Ödön\"\r\nflag=abc\r\n"
                         "[Other]\r\nmentesdrive=E\r\n")));
  platform::IniFile ini(dir.File("a.ini"));
  EXPECT_EQ(ini.ReadInteger("printers", "RPrinter", -1), 2);  // first match, any case
  EXPECT_EQ(ini.ReadString("OTHER", "mentesdrive", "C"), "D");  // first section wins
  EXPECT_EQ(ini.ReadString("Other", "name"), QStringLiteral("Őz Ödön"));
  EXPECT_EQ(ini.ReadString("Other", "missing", "def"), "def");
  EXPECT_EQ(ini.ReadString("Nope", "x", "def"), "def");
  EXPECT_EQ(ini.ReadInteger("Other", "flag", 7), 7);
  EXPECT_TRUE(ini.ReadBool("Other", "flag", true));
  EXPECT_FALSE(ini.ReadString("Printers", "comment").size());
}

TEST(IniFile, WritesReplaceFirstMatchAndAppendInPlace) {
  testsupport::TempProgramDir dir;
  dir.Write("b.ini", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  platform::IniFile ini(dir.File("b.ini"));
  ASSERT_TRUE(ini.WriteString("a", "X", "9"));
  ASSERT_TRUE(ini.WriteString("A", "z", QStringLiteral("ű")));
  ASSERT_TRUE(ini.WriteBool("C", "w", true));
  EXPECT_EQ(dir.Read("b.ini"),
            QByteArray("[A]\r\nX=9\r\nz=\xFB\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nw=1\r\n"));
  EXPECT_EQ(ini.ReadSections(), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(ini.ReadSection("a"), (QStringList{"X", "z"}));
}
