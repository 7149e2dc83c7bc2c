/*
 * Tests the connection list file. It covers a byte-wise running-key cipher, a fixed-size record
 * layout, and the reader that fills the program-wide merkunit::ConnectionList with quoted,
 * semicolon-separated lines. It also covers the parser that turns such a line back into a record.
 * Files produced by an external writer tool must read back field for field, so the tool and the
 * library are checked against each other. The ConnectionFile fixture saves and restores the global
 * list, because ReadConnectionFile replaces it. Cipher keys come from an environment variable when
 * it is set, otherwise from a site setting.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include "core/login/connlist.h"
#include "core/merkunit.h"
#include "platform/codepage.h"
#include "platform/settings.h"
#include "support/programdir.h"
#include "support/text.h"

using connlist::ConnectionRecord;

namespace {

using testsupport::S;

// The tool is built beside the tests: <build>/tools/dbconns-write.
QString ToolPath() {
  // A path given in the environment wins, so the tests can run from a build layout other than the
  // default two levels up.
  const QString env = qEnvironmentVariable("HALVENOR_DBCONNS_WRITE");
  if (!env.isEmpty()) return env;
  return QCoreApplication::applicationDirPath() + "/../../tools/dbconns-write";
}

// Returns the tool's exit code, or -1 when it cannot start or does not exit normally, so a failed
// start never looks like success (0). When out is given, it receives standard output.
int RunTool(const QStringList& args, QByteArray* out = nullptr, const QByteArray& input = {}) {
  QProcess p;
  p.start(ToolPath(), args);
  if (!p.waitForStarted()) return -1;
  p.write(input);
  // Closing the write channel gives the tool end-of-file on standard input, even when input is
  // empty.
  p.closeWriteChannel();
  p.waitForFinished();
  if (out) *out = p.readAllStandardOutput();
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Leaves the program-wide list as it found it.
class ConnectionFile : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = merkunit::ConnectionList; }
  void TearDown() override { merkunit::ConnectionList = saved_; }
  testsupport::TempProgramDir dir;
  QStringList saved_;
};


// Random bytes of every length from 0 to 255 must survive encrypt and then decrypt at the same
// length, so the cipher adds no padding and copes with zero bytes. The fixed seed gives the same
// data on every run.
TEST(ConnsCipher, RoundTripsAnyTextAndChainsThroughEveryByte) {
  testsupport::TempProgramDir dir;
  const connlist::CipherKeys k = connlist::ConnsCipherKeys();
  // With a multiplier of 0 the key would become the addend after the first byte, and every later
  // byte would be masked with the same value.
  EXPECT_NE(k.multiplier, 0);
  QRandomGenerator rng(1285);
  for (int len = 0; len <= 255; ++len) {
    QByteArray plain(len, '\0');
    for (char& c : plain) c = static_cast<char>(rng.bounded(256));
    const QByteArray coded = connlist::ConnsEncrypt(plain);
    ASSERT_EQ(coded.size(), len);
    ASSERT_EQ(connlist::ConnsDecrypt(coded), plain) << len;
  }
  // Each enciphered byte depends on every byte before it, not on the ones after.
  const QByteArray a = connlist::ConnsEncrypt("praxis_a");
  // The two inputs differ only in their third byte. The first two coded bytes stay equal, the
  // third differs, and through the key chain every later byte differs as well.
  const QByteArray b = connlist::ConnsEncrypt("prbxis_a");
  EXPECT_EQ(a.left(2), b.left(2));
  EXPECT_NE(a[2], b[2]);
  EXPECT_NE(a.mid(3), b.mid(3));
  // The running key by hand: byte XOR high byte, then key := (key + c) * M + A.
  const QByteArray two = connlist::ConnsCrypt("AB", 0x1234, true, 3, 5);
  const quint8 c0 = 'A' ^ 0x12;
  const quint16 k1 = static_cast<quint16>((0x1234 + c0) * 3 + 5);
  EXPECT_EQ(static_cast<quint8>(two[0]), c0);
  EXPECT_EQ(static_cast<quint8>(two[1]), static_cast<quint8>('B' ^ (k1 >> 8)));
}

TEST(ConnsCipher, KeysComeFromTheSiteSetting) {
  testsupport::TempProgramDir dir;
  // The setting is three comma-separated numbers: start, multiplier and addend. Two values throw,
  // and so does 70000, which does not fit 16 bits.
  qputenv("HALVENOR_CONNSCIPHER", "1,2,3");
  const connlist::CipherKeys k = connlist::ConnsCipherKeys();
  EXPECT_EQ(k.start, 1);
  EXPECT_EQ(k.multiplier, 2);
  EXPECT_EQ(k.addend, 3);
  qputenv("HALVENOR_CONNSCIPHER", "1,2");
  EXPECT_THROW(connlist::ConnsCipherKeys(), std::runtime_error);
  qputenv("HALVENOR_CONNSCIPHER", "1,2,70000");
  EXPECT_THROW(connlist::ConnsCipherKeys(), std::runtime_error);
  qunsetenv("HALVENOR_CONNSCIPHER");
  // After the variable is removed, the keys must still be available from the site settings.
  EXPECT_TRUE(platform::HasSiteSetting("ConnsCipher"));
}

// Each field is a length byte followed by its bytes in a fixed slot. The slots start at
// DisplayName 0, Database 256, Server 512, Port 768 (4 bytes), Field5 773 and Field6 1029. Every
// slot except Port holds 255 bytes, which gives 1029 + 256 = 1285 in total. Longer values are cut,
// so port 33071 becomes 3307 and Field6 keeps 255 characters. The identity function stands in for
// the cipher so the plain bytes can be checked.
TEST(ConnectionRecordLayout, FieldsSitAtTheirOffsetsWithPlainLengthBytes) {
  ConnectionRecord r;
  r.DisplayName = S("Dr. Kő Ödön háziorvos");
  r.Database = "praxis1";
  r.Server = "192.168.1.10";
  r.Port = "33071";  // five digits: only four fit
  r.Field5 = "x";
  r.Field6 = QString(300, u'y');  // cut to 255
  const auto identity = [](const QByteArray& b) { return b; };
  const QByteArray bytes = connlist::PackRecord(r, identity);
  ASSERT_EQ(bytes.size(), 1285);
  EXPECT_EQ(static_cast<quint8>(bytes[0]), 21);
  // The name is stored in Windows-1250, so its 21 characters take 21 bytes.
  EXPECT_EQ(bytes.mid(1, 21), platform::ToCp1250(r.DisplayName));
  EXPECT_EQ(bytes[256], 7);
  EXPECT_EQ(bytes.mid(257, 7), "praxis1");
  EXPECT_EQ(bytes[512], 12);
  EXPECT_EQ(bytes[768], 4);
  EXPECT_EQ(bytes.mid(769, 4), "3307");
  EXPECT_EQ(bytes[773], 1);
  EXPECT_EQ(static_cast<quint8>(bytes[1029]), 255);
  EXPECT_EQ(bytes[1284], 'y');
  const ConnectionRecord back = connlist::UnpackRecord(bytes, identity);
  EXPECT_EQ(back.DisplayName, r.DisplayName);
  EXPECT_EQ(back.Port, "3307");
  EXPECT_EQ(back.Field6, QString(255, u'y'));
}

TEST_F(ConnectionFile, WrittenByTheToolAndReadBackFieldForField) {
  ASSERT_TRUE(QFileInfo(ToolPath()).isExecutable()) << ToolPath().toStdString();
  // The first entry has four fields and the second has all six, so both the short and the full
  // forms go through the tool.
  ASSERT_EQ(RunTool({"--program-dir", dir.Path(), S("Dr. Minta Mária rendelője;praxis_a;127.0.0.1;3307"),
                     S("Központi praxis;praxis_b;kozpont.halvenor.hu;3306;ötödik;hatodik")}),
            0);
  const QByteArray raw = dir.Read("DBconns.dat");
  // The file is just the records, each 1285 bytes, with no header or separator.
  ASSERT_EQ(raw.size(), 2 * 1285);
  EXPECT_FALSE(raw.contains("praxis_a"));  // enciphered
  // Only the data bytes are enciphered, so the length 8 of praxis_a is readable as-is.
  EXPECT_EQ(raw[256], 8);                   // the length byte stays plain

  // A stale line shows that ReadConnectionFile replaces the list rather than appending to it.
  merkunit::ConnectionList = QStringList{"régi sor"};
  ASSERT_TRUE(connlist::ReadConnectionFile());
  ASSERT_EQ(merkunit::ConnectionList.size(), 2);
  // List lines quote the display name and carry six fields, so empty Field5 and Field6 appear as
  // ;; at the end.
  EXPECT_EQ(merkunit::ConnectionList[0], S("\"Dr. Minta Mária rendelője\";praxis_a;127.0.0.1;3307;;"));
  EXPECT_EQ(merkunit::ConnectionList[1], S("\"Központi praxis\";praxis_b;kozpont.halvenor.hu;3306;ötödik;hatodik"));

  // ReadConnectionRecords returns whole records, including Field5 and Field6, which
  // ParseConnectionLine does not fill.
  const QList<ConnectionRecord> records = connlist::ReadConnectionRecords(connlist::ConnectionFilePath());
  ASSERT_EQ(records.size(), 2);
  EXPECT_EQ(records[1].DisplayName, S("Központi praxis"));
  EXPECT_EQ(records[1].Database, "praxis_b");
  EXPECT_EQ(records[1].Server, "kozpont.halvenor.hu");
  EXPECT_EQ(records[1].Port, "3306");
  EXPECT_EQ(records[1].Field5, S("ötödik"));
  EXPECT_EQ(records[1].Field6, "hatodik");

  // The list line parses back to the first four fields.
  const ConnectionRecord parsed = connlist::ParseConnectionLine(merkunit::ConnectionList[0]);
  EXPECT_EQ(parsed.DisplayName, S("Dr. Minta Mária rendelője"));
  EXPECT_EQ(parsed.Database, "praxis_a");
  EXPECT_EQ(parsed.Server, "127.0.0.1");
  EXPECT_EQ(parsed.Port, "3307");

  QByteArray listed;
  ASSERT_EQ(RunTool({"--program-dir", dir.Path(), "--list"}, &listed), 0);
  // --list prints the same lines the library builds, one per line, each followed by a newline.
  EXPECT_EQ(QString::fromUtf8(listed), merkunit::ConnectionList.join('\n') + '\n');

  // Entries from standard input; a wrong entry is refused.
  ASSERT_EQ(RunTool({"--program-dir", dir.Path(), "--out", dir.File("masik.dat"), "-"}, nullptr,
                    "Egy;db1;h1;3307\n\nKetto;db2;h2;3308\n"),
            0);
  EXPECT_EQ(dir.Read("masik.dat").size(), 2 * 1285);
  // Three fields are too few, so the tool must exit with a nonzero code.
  EXPECT_NE(RunTool({"--program-dir", dir.Path(), "csak;harom;mezo"}), 0);
}

// A missing file returns false and keeps the old list. An empty file returns true with an empty
// list. A trailing fragment shorter than one record is ignored.
TEST_F(ConnectionFile, MissingEmptyAndPartialFiles) {
  merkunit::ConnectionList = QStringList{"régi"};
  EXPECT_FALSE(connlist::ReadConnectionFile());
  EXPECT_EQ(merkunit::ConnectionList, QStringList{"régi"});

  dir.Write("DBconns.dat", QByteArray());
  EXPECT_TRUE(connlist::ReadConnectionFile());
  EXPECT_TRUE(merkunit::ConnectionList.isEmpty());

  ConnectionRecord r;
  r.DisplayName = "A";
  r.Database = "a";
  r.Server = "h";
  r.Port = "3307";
  connlist::WriteConnectionFile(dir.File("DBconns.dat"), {r});
  QByteArray bytes = dir.Read("DBconns.dat") + QByteArray(100, 'z');  // a trailing partial record
  dir.Write("DBconns.dat", bytes);
  EXPECT_TRUE(connlist::ReadConnectionFile());
  EXPECT_EQ(merkunit::ConnectionList, QStringList{"\"A\";a;h;3307;;"});
}

// Whatever the file holds, the list line gives back the same fields.
TEST_F(ConnectionFile, ListLinesQuoteFieldsSoTheyParseBack) {
  // The cases put quotes, semicolons and blanks into several fields and include an empty name. The
  // line builder has to quote each such field for SplitConnectionLine to separate it again.
  const ConnectionRecord records[] = {
      {S("Dr. \"Kis\" rendelő"), "praxis", "10.0.0.5", "3307", "", ""},
      {"\"", "db", "h", "1", "", ""},
      {S("név; pontosvesszővel"), "my db", "host;x", "33", "", ""},
      {"", "\"a\"", "h h", "3306", "", ""},
  };
  connlist::WriteConnectionFile(dir.File("DBconns.dat"), QList<ConnectionRecord>(std::begin(records), std::end(records)));
  ASSERT_TRUE(connlist::ReadConnectionFile());
  ASSERT_EQ(merkunit::ConnectionList.size(), 4);
  for (int i = 0; i < 4; ++i) {
    const ConnectionRecord back = connlist::ParseConnectionLine(merkunit::ConnectionList[i]);
    EXPECT_EQ(back.DisplayName, records[i].DisplayName) << merkunit::ConnectionList[i].toStdString();
    EXPECT_EQ(back.Database, records[i].Database) << merkunit::ConnectionList[i].toStdString();
    EXPECT_EQ(back.Server, records[i].Server) << merkunit::ConnectionList[i].toStdString();
    EXPECT_EQ(back.Port, records[i].Port) << merkunit::ConnectionList[i].toStdString();
  }
}

// Items are split at semicolons and at blanks outside quotes, and blanks around a semicolon are
// dropped. Two semicolons in a row keep an empty item. A doubled quote inside quotes stands for
// one quote. An unclosed quote takes the rest of the line, without that quote, as one item.
TEST(ConnectionLine, SplitsAtSemicolonsAndBlanksOutsideQuotes) {
  struct Case {
    const char* line;
    QStringList items;
  } cases[] = {
      {"\"Dr. Minta rendelő\";praxis;127.0.0.1;3307;;", {S("Dr. Minta rendelő"), "praxis", "127.0.0.1", "3307", "", ""}},
      {"\"A\";my db;host;3307;;", {"A", "my", "db", "host", "3307", "", ""}},  // a blank splits
      {"  \"A\" ; b ;c;d", {"A", "b", "c", "d"}},
      {"\"Idéző \"\"jel\"\"\";b;c;d", {S("Idéző \"jel\""), "b", "c", "d"}},
      {"a;;b;c", {"a", "", "b", "c"}},
      {"\"nyitott idézet;b;c", {"nyitott idézet;b;c"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(connlist::SplitConnectionLine(S(c.line)), c.items) << c.line;

  // Items 0 to 3 are taken by position and the port is cut to four characters. Field5 stays empty
  // even though the line has a fifth item.
  const ConnectionRecord r = connlist::ParseConnectionLine("\"Kis Praxis\";kis;10.0.0.5;33071;x;y");
  EXPECT_EQ(r.DisplayName, "Kis Praxis");
  EXPECT_EQ(r.Database, "kis");
  EXPECT_EQ(r.Server, "10.0.0.5");
  EXPECT_EQ(r.Port, "3307");  // cut to four characters
  EXPECT_TRUE(r.Field5.isEmpty());

  // A database name with a blank shifts the items: the server becomes "db".
  const ConnectionRecord shifted = connlist::ParseConnectionLine("\"A\";my db;host;3307;;");
  EXPECT_EQ(shifted.Database, "my");
  EXPECT_EQ(shifted.Server, "db");
  EXPECT_EQ(shifted.Port, "host");

  // Fewer than four items throw std::out_of_range. A display name longer than 255 characters is
  // cut to 255 to fit its slot.
  EXPECT_THROW(connlist::ParseConnectionLine("\"A\";b;c"), std::out_of_range);
  EXPECT_EQ(connlist::ParseConnectionLine(QString("\"%1\";b;c;d").arg(QString(300, u'n'))).DisplayName.size(), 255);
}

}  // namespace
