/*
 * Tests the two connection files the installer reads. prg.dat is written and read back, and its
 * bytes are checked: after a settings-given offset come five blocks of 169 bytes, each a length
 * byte followed by dot-separated decimal numbers, each number a character's code plus that block's
 * subtrahend. Damaged, short or missing files and out-of-range settings must throw
 * std::runtime_error. DBSwitch.dat holds fixed-size records whose fields are checked at their byte
 * positions and read back entry by entry.
 */
#include "installer/connsources.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/inifile.h"
#include "platform/settings.h"
#include "support/programdir.h"

using namespace kestrane;

// Each test reads its settings from the test settings file in its own program folder; TearDown
// sets the other file name back for the tests that follow in the same process.
class ConnSources : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetSiteSettingsFileName("kestrane.conf"); }
  void TearDown() override { platform::SetSiteSettingsFileName("halvenor.conf"); }
  testsupport::TempProgramDir dir_;
};

TEST_F(ConnSources, PrgDatRoundTripAndItsLayout) {
  // The first field and the password carry accented letters and the password a semicolon, so the
  // round trip covers non-ASCII text and a semicolon inside a field.
  WritePrgDat(dir_.File("prg.dat"), QStringLiteral("Rendelő 1"), "192.168.10.5", "orvos",
              QStringLiteral("Jelszó;ő"));
  QString first, server, user, password;
  ReadPrgDat(dir_.File("prg.dat"), first, server, user, password);
  EXPECT_EQ(first, QStringLiteral("Rendelő 1"));
  EXPECT_EQ(server, "192.168.10.5");
  EXPECT_EQ(user, "orvos");
  EXPECT_EQ(password, QStringLiteral("Jelszó;ő"));

  // Block 3 at the configured offset: numbers less 113 are the characters.
  const PrgDatConstants c = PrgDatConstants::FromSettings();
  const QByteArray data = dir_.Read("prg.dat");
  // Only the five blocks of 169 bytes follow the offset, so the file size is exact.
  EXPECT_EQ(data.size(), c.offset + 5 * 169);
  // Block 3 starts two blocks past the offset; its first byte is the length of the text after it,
  // read as unsigned so a length above 127 does not turn negative.
  const qsizetype at = c.offset + 2 * 169;
  const QByteArray block3 = data.mid(at + 1, static_cast<unsigned char>(data[at]));
  // Block 3 uses subtrahends[1]: with a subtrahend of 10, '1' (49) and '9' (57) would be written
  // "59." and "67.", so the encoded address starts with those two numbers.
  EXPECT_TRUE(block3.startsWith(QByteArray::number('1' + c.subtrahends[1]) + "." +
                                QByteArray::number('9' + c.subtrahends[1]) + "."));
  EXPECT_EQ(UnscrambleField(block3, c.subtrahends[1]), "192.168.10.5");
}

TEST_F(ConnSources, PrgDatEmptyFieldsAndDamage) {
  WritePrgDat(dir_.File("prg.dat"), "", "szerver", "", "");
  // The password starts as "x" so the check shows an empty field overwrites the output.
  QString first, server, user, password = "x";
  ReadPrgDat(dir_.File("prg.dat"), first, server, user, password);
  EXPECT_EQ(server, "szerver");
  EXPECT_TRUE(user.isEmpty());
  EXPECT_TRUE(password.isEmpty());

  // Each dot-separated decimal has the given number taken off: 75 − 10 = 65 and 76 − 10 = 66 give
  // "AB"; an empty input gives an empty result.
  EXPECT_EQ(UnscrambleField("", 10), "");
  EXPECT_EQ(UnscrambleField("75.76", 10), "AB");
  // Each must throw: a non-digit, an empty piece between dots, 5 (5 − 10 is negative), a space in
  // place of a dot, and 300 (300 − 10 = 290, more than a byte holds).
  for (const char* bad : {"75.x6", "75..76", "5", "75 76", "300"})
    EXPECT_THROW(UnscrambleField(bad, 10), std::runtime_error) << bad;

  // 500 bytes is less than the 845 of the five blocks alone, so the file is short whatever the
  // offset.
  dir_.Write("short.dat", dir_.Read("prg.dat").left(500));
  EXPECT_THROW(ReadPrgDat(dir_.File("short.dat"), first, server, user, password),
               std::runtime_error);
  // A file that does not exist throws too.
  EXPECT_THROW(ReadPrgDat(dir_.File("nincs.dat"), first, server, user, password),
               std::runtime_error);
}

// Numbers from kestrane.conf are checked before any arithmetic: none may crash the installer.
TEST_F(ConnSources, PrgDatSettingsOutOfRangeAreRefused) {
  // The original settings file is kept so each case starts from it and the folder gets it back
  // after the loop.
  const QByteArray conf = dir_.Read("kestrane.conf");
  const QString confPath = dir_.File("kestrane.conf");
  // Offsets at or near the 64-bit limit, one past the signed 32-bit range, a negative one, a
  // subtrahend at each 32-bit int extreme, and a list of only three subtrahends must each be
  // refused.
  struct Case {
    const char* offset;
    const char* subtrahends;
  } cases[] = {
      {"9223372036854775807", "1,2,3,4"}, {"9223372036854774000", "1,2,3,4"},
      {"4000000000", "1,2,3,4"},          {"-1", "1,2,3,4"},
      {"0", "2147483647,1,1,1"},          {"0", "1,-2147483648,1,1"},
      {"0", "1,2,3"},
  };
  for (const Case& c : cases) {
    dir_.Write("kestrane.conf", conf);
    platform::IniFile(confPath).WriteString("Settings", "PrgDatOffset", c.offset);
    platform::IniFile(confPath).WriteString("Settings", "PrgDatSubtrahends", c.subtrahends);
    EXPECT_THROW(PrgDatConstants::FromSettings(), std::runtime_error) << c.offset << " " << c.subtrahends;
  }
  dir_.Write("kestrane.conf", conf);
}

TEST_F(ConnSources, DBSwitchRecordsAreDecipheredFromTheRawBytes) {
  // The first entry has an accented name and a database, server and port unlike its text; the
  // second is named exactly like its database.
  const SwitchList entries = {
      {QStringLiteral("Győri rendelő"), TString("halvenor_gy", "10.0.0.7", "3307")},
      {"Torzsek", TString("Torzsek", "localhost", "3307")},
  };
  WriteDBSwitch(dir_.File("DBSwitch.dat"), entries);
  const QByteArray data = dir_.Read("DBSwitch.dat");
  // Each entry takes exactly one record of kRecordSize bytes, with nothing before or after.
  ASSERT_EQ(data.size(), 2 * kRecordSize);
  // The second record's database: length 7, then "Torzsek" enciphered, 0x9C among its bytes,
  // a byte Windows-1250 turns into a character above 255.
  EXPECT_EQ(data.mid(kRecordSize + 256, 8).toHex(), "0715f69cd3e665d6");
  EXPECT_NE(platform::FromCp1250(QByteArray("\x9c")).at(0).unicode(), 0x9c);
  // The second record's port field starts 768 bytes in: a length byte of 4 for "3307", then its
  // four enciphered bytes.
  EXPECT_EQ(data.mid(kRecordSize + 768, 5).toHex(), "04cc330cb9");

  // Reading gives the entries back in file order with every field equal to what was written.
  const SwitchList read = ReadDBSwitch(dir_.File("DBSwitch.dat"));
  ASSERT_EQ(read.size(), 2u);
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].Text, entries[i].Text);
    EXPECT_EQ(read[i].Object.Database, entries[i].Object.Database);
    EXPECT_EQ(read[i].Object.IP, entries[i].Object.IP);
    EXPECT_EQ(read[i].Object.Port, entries[i].Object.Port);
  }
}

TEST_F(ConnSources, DBSwitchEmptyTruncatedAndOverlong) {
  dir_.Write("DBSwitch.dat", "");
  // An empty file is zero records, not an error.
  EXPECT_TRUE(ReadDBSwitch(dir_.File("DBSwitch.dat")).empty());

  WriteDBSwitch(dir_.File("DBSwitch.dat"), {{"a", TString("a", "h", "1")}});
  QByteArray data = dir_.Read("DBSwitch.dat");
  // One whole record followed by its own first 100 bytes leaves a partial record at the end, which
  // is refused.
  dir_.Write("DBSwitch.dat", data + data.left(100));
  EXPECT_THROW(ReadDBSwitch(dir_.File("DBSwitch.dat")), std::runtime_error);

  // data still holds the single whole record, and byte 768 is its port length, here set to 9.
  data[768] = 9;  // a port longer than its field
  dir_.Write("DBSwitch.dat", data);
  EXPECT_THROW(ReadDBSwitch(dir_.File("DBSwitch.dat")), std::runtime_error);

  // A five-digit port is refused already when writing.
  EXPECT_THROW(WriteDBSwitch(dir_.File("x.dat"), {{"a", TString("a", "h", "33070")}}),
               std::runtime_error);
}
