/*
 * Checks conversion between Qt strings and two single-byte code pages, and an INI reader and
 * writer that follows Windows rules. Under those rules, names match in any case, the first
 * matching section and key win, and a write changes only the line it touches. Further cases check
 * that an unreadable file is never rewritten, and that written values and names cannot add lines
 * or sections. They also check that a UTF-8 byte order mark and lone CR line ends are read and
 * kept. The unreadable case runs on a thread that has dropped the capabilities letting root bypass
 * file permissions.
 */
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <functional>
#include <thread>

#include "platform/codepage.h"
#include "platform/inifile.h"
#include "support/programdir.h"

TEST(CodePage, HungarianLettersRoundTripInBothCodePages) {
  const QString text = QStringLiteral("Őrző Űrsula, tűzőgép: ő ű Ő Ű á é í ó ö ú ü");
  const QByteArray cp = platform::ToCp1250(text);
  const QByteArray l2 = platform::ToLatin2(text);
  // Every character maps to exactly one byte, so the byte count equals the string's length.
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
  // A character the code page holds keeps its single byte, and one it lacks becomes '?'. Either
  // way one character gives one byte.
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
  // Both key lines match "RPrinter" in any case. The earlier one gives 2, and the spaces around
  // its '=' do not stop the match.
  EXPECT_EQ(ini.ReadInteger("printers", "RPrinter", -1), 2);  // first match, any case
  // "[other]" and "[Other]" are the same section to the lookup. Only the first is read, so the
  // later "E" is never seen.
  EXPECT_EQ(ini.ReadString("OTHER", "mentesdrive", "C"), "D");  // first section wins
  // The surrounding double quotes are removed from the value read back.
  EXPECT_EQ(ini.ReadString("Other", "name"), QStringLiteral("Őz Ödön"));
  EXPECT_EQ(ini.ReadString("Other", "missing", "def"), "def");
  EXPECT_EQ(ini.ReadString("Nope", "x", "def"), "def");
  // "abc" is not a number, so ReadInteger falls back to its default of 7.
  EXPECT_EQ(ini.ReadInteger("Other", "flag", 7), 7);
  EXPECT_TRUE(ini.ReadBool("Other", "flag", true));
  // A line starting with ';' is a comment, so "comment" is no key and the read is empty.
  EXPECT_FALSE(ini.ReadString("Printers", "comment").size());
}

TEST(IniFile, WritesReplaceFirstMatchAndAppendInPlace) {
  testsupport::TempProgramDir dir;
  dir.Write("b.ini", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  platform::IniFile ini(dir.File("b.ini"));
  ASSERT_TRUE(ini.WriteString("a", "X", "9"));
  ASSERT_TRUE(ini.WriteString("A", "z", QStringLiteral("ű")));
  ASSERT_TRUE(ini.WriteBool("C", "w", true));
  // "X" replaces the existing "x" line under the name as written, and "z" goes after [A]'s last
  // key, before its blank line. The missing [C] is appended after a blank line at the end. The new
  // value is stored as one code-page byte.
  EXPECT_EQ(dir.Read("b.ini"),
            QByteArray("[A]\r\nX=9\r\nz=\xFB\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nw=1\r\n"));
  EXPECT_EQ(ini.ReadSections(), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(ini.ReadSection("a"), (QStringList{"X", "z"}));
}

namespace {
// Runs `work` on a thread of its own that has given up the capabilities that let root read and
// write any file, so file permissions stop it whoever runs the test. Capabilities belong to a
// thread: the rest of the process keeps its own. False when they could not be given up.
bool WithFilePermissionsEnforced(const std::function<void()>& work) {
  // dropped stays false unless both capget and capset succeed; work then runs on that same thread,
  // after the drop.
  bool dropped = false;
  std::thread t([&] {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) return;
    // Only the effective set loses the two capabilities that bypass file permission checks, so the
    // thread is then bound by the mode bits.
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) data[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
    if (syscall(SYS_capset, &header, data) != 0) return;
    dropped = true;
    work();
  });
  t.join();
  return dropped;
}
}  // namespace

TEST(IniFile, AFileThatCannotBeReadIsNeverOverwritten) {
  testsupport::TempProgramDir dir;
  const QByteArray before = "[Settings]\r\nLocalDbPassword=titok\r\n[Egyeb]\r\nx=1\r\n";
  dir.Write("c.ini", before);
  const QString path = dir.File("c.ini");
  // Owner write only: the file can be opened for writing but not for reading.
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
  bool readable = true;
  bool written = true, erased = true, deleted = true;
  // The writer must refuse all three changes to a file it could not read first.
  ASSERT_TRUE(WithFilePermissionsEnforced([&] {
    readable = QFile(path).open(QIODevice::ReadOnly);
    platform::IniFile ini(path);
    written = ini.WriteString("Scan", "Folder", "/tmp");
    erased = ini.EraseSection("Egyeb");
    deleted = ini.DeleteKey("Egyeb", "x");
  }));
  ASSERT_FALSE(readable);
  EXPECT_FALSE(written);
  EXPECT_FALSE(erased);
  EXPECT_FALSE(deleted);
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  // With read permission restored, the bytes must equal the original exactly.
  EXPECT_EQ(dir.Read("c.ini"), before);
}

TEST(IniFile, LinesAWriteDoesNotTouchKeepTheirBytes) {
  testsupport::TempProgramDir dir;
  // Bytes without a character in Windows-1250, a lone LF line end and no end on the last line.
  const QByteArray odd = "; \x81\x83\x88\x90\x98\r\n[A]\r\nnev=\x81x\x98\nk=1\r\n[B]\r\ny=\x90";
  dir.Write("d.ini", odd);
  platform::IniFile ini(dir.File("d.ini"));
  // Only the k line is rewritten. The comment with bytes outside the code page, the lone LF after
  // nev and the unterminated last line all come back byte for byte.
  ASSERT_TRUE(ini.WriteString("A", "k", QStringLiteral("ő")));
  EXPECT_EQ(dir.Read("d.ini"),
            QByteArray("; \x81\x83\x88\x90\x98\r\n[A]\r\nnev=\x81x\x98\nk=\xF5\r\n[B]\r\ny=\x90"));
  // A key added after a last line with no line end gets that line ended with CRLF first.
  ASSERT_TRUE(ini.WriteString("B", "z", "2"));
  EXPECT_EQ(dir.Read("d.ini"),
            QByteArray("; \x81\x83\x88\x90\x98\r\n[A]\r\nnev=\x81x\x98\nk=\xF5\r\n[B]\r\ny=\x90\r\nz=2\r\n"));
  EXPECT_EQ(ini.ReadString("A", "k"), QStringLiteral("ő"));
}

TEST(IniFile, WrittenValuesAndNamesCannotMakeNewLines) {
  testsupport::TempProgramDir dir;
  dir.Write("e.ini", "[Scan]\r\nFolder=a\r\n");
  platform::IniFile ini(dir.File("e.ini"));
  // CR and LF in a value must not split it into new lines. Afterwards only the Scan section with
  // its one key exists, and the value read back holds neither character.
  ASSERT_TRUE(ini.WriteString("Scan", "Folder", "x\r\n[Settings]\r\nLocalDbPassword=betort\ry\nz"));
  EXPECT_EQ(ini.ReadSections(), QStringList{"Scan"});
  EXPECT_EQ(ini.ReadString("Settings", "LocalDbPassword", "nincs"), "nincs");
  EXPECT_EQ(ini.ReadSection("Scan"), QStringList{"Folder"});
  EXPECT_FALSE(ini.ReadString("Scan", "Folder").contains('\n'));
  EXPECT_FALSE(ini.ReadString("Scan", "Folder").contains('\r'));
  const QByteArray before = dir.Read("e.ini");
  // Names the file could not give back are refused and nothing is written.
  for (const auto& [section, key] : std::vector<std::pair<QString, QString>>{
           {"Scan]x", "k"}, {"Sc\nan", "k"}, {"", "k"}, {"Scan", "a=b"}, {"Scan", "k\r\nx"},
           {"Scan", ""}, {"Scan", "[k]"}, {"Scan", ";k"}}) {
    EXPECT_FALSE(ini.WriteString(section, key, "v")) << section.toStdString() << "/" << key.toStdString();
  }
  EXPECT_EQ(dir.Read("e.ini"), before);
}

TEST(IniFile, ReadsAUtf8ByteOrderMarkAndCarriageReturnLineEnds) {
  testsupport::TempProgramDir dir;
  // The file starts with a UTF-8 byte order mark, so values are read as UTF-8. The mark is kept,
  // and a new value is written as UTF-8.
  dir.Write("bom.ini", "\xEF\xBB\xBF[Settings]\r\nLocalDbPort=3307\r\nNev=\xC5\x90z\r\n");
  platform::IniFile bom(dir.File("bom.ini"));
  EXPECT_EQ(bom.ReadInteger("Settings", "LocalDbPort", 0), 3307);
  EXPECT_EQ(bom.ReadString("Settings", "Nev"), QStringLiteral("Őz"));
  ASSERT_TRUE(bom.WriteString("Settings", "Uj", QStringLiteral("ű")));
  EXPECT_EQ(dir.Read("bom.ini"),
            QByteArray("\xEF\xBB\xBF[Settings]\r\nLocalDbPort=3307\r\nNev=\xC5\x90z\r\nUj=\xC5\xB1\r\n"));

  // Lone CR ends split lines too. A new key is written with the same CR ending, just before the
  // next section.
  dir.Write("cr.ini", "[A]\rx=1\ry=2\r[B]\rz=3\r");
  platform::IniFile cr(dir.File("cr.ini"));
  EXPECT_EQ(cr.ReadSections(), (QStringList{"A", "B"}));
  EXPECT_EQ(cr.ReadInteger("A", "y", 0), 2);
  EXPECT_EQ(cr.ReadInteger("B", "z", 0), 3);
  ASSERT_TRUE(cr.WriteString("A", "w", "4"));
  EXPECT_EQ(dir.Read("cr.ini"), QByteArray("[A]\rx=1\ry=2\rw=4\r[B]\rz=3\r"));
}
