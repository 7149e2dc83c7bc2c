// The laboratories' result files as read from the lab folder: columns, text ranges and the
// repair of the DOS-code-page letters.
#include <gtest/gtest.h>

#include "patients/lab/labfiles.h"

namespace labfilestest {

using labfiles::ParseGpc;
using labfiles::ParseTxp;

TEST(LabFilesTxp, HeaderColumnsAndRepairedTrimmedText) {
  QByteArray bytes = "ADATA LABOR EXPORT\r\n";
  bytes += "A10 123456788 2024.03.05 \r\n";
  // Every byte of the repair table once, between blanks that the trim removes.
  bytes += "   \x81\x82\x90\x93\x94\x99\xA0\xA1\xA2\xA3\xB5\xE0  \r\n";
  bytes += "Kolon \x82rt\x82k: 5,2\r\n";  // "é" twice
  bytes += "Vizsg\xA0lva\xA0\r\n";       // a final 0xA0 is a letter, not a blank
  bytes += "\r\n";                        // an empty line stays
  bytes += "V\x82ge \x84X\x94\r\n";      // 0x84 is no repair: Windows-1250 reads it as it is
  const labfiles::TxpFile f = ParseTxp(bytes);
  EXPECT_EQ(f.header.code, "A10");
  EXPECT_EQ(f.header.taj, "123456788");
  EXPECT_EQ(f.header.dateText, "2024.03.05");
  ASSERT_EQ(f.lines.size(), 5);
  EXPECT_EQ(f.lines[0], QString::fromUtf8("üéÉőöÖáíóúÁÓ"));
  EXPECT_EQ(f.lines[1], QString::fromUtf8("Kolon érték: 5,2"));
  EXPECT_EQ(f.lines[2], QString::fromUtf8("Vizsgálvaá"));
  EXPECT_EQ(f.lines[3], "");
  EXPECT_EQ(f.lines[4], QString::fromUtf8("Vége „Xö"));
  EXPECT_EQ(labfiles::JoinLines({"a", "b"}), "a\r\nb\r\n");
  // What latin2 lacks is stored as "?", and compared that way.
  EXPECT_EQ(labfiles::AsStored(f.lines[4]), QString::fromUtf8("Vége ?Xö"));
}

TEST(LabFilesTxp, ShortOrMissingSecondLineGivesEmptyFields) {
  for (const QByteArray& bytes : {QByteArray("csak egy sor\r\n"), QByteArray("x\n002 1234")}) {
    const labfiles::TxpFile f = ParseTxp(bytes);
    EXPECT_TRUE(f.header.dateText.isEmpty());
    EXPECT_TRUE(f.lines.isEmpty());
  }
  EXPECT_EQ(ParseTxp("x\n002 1234").header.taj, "1234");
}

// A GPC file: "00" with the date at columns 29-36, "20" with TAJ at 4-12 and the name at 23-82.
QByteArray Gpc(const QByteArray& body) {
  QByteArray b;
  b += "00" + QByteArray(17, ' ') + "CIMZETT01" + "20240305" + "\r\n";
  b += "20 123456788" + QByteArray(10, ' ') + "Minta P\xE9ter\r\n";
  b += "20 999999999" + QByteArray(10, ' ') + "Masodik\r\n";  // only the first counts
  b += body;
  return b;
}

TEST(LabFilesGpc, RecordsAndTheTextBetweenFortyAndSeventy) {
  const labfiles::TGPCLelet g = ParseGpc(Gpc("30xxxxxNot text\r\n"
                                             "40xxxxxVérkép\r\n"
                                             "50Teljes sor harmadik karaktertől\r\n"
                                             "60xxxxxNyolcadiktól\r\n"
                                             "45yyyyyMás típus\r\n"
                                             "70xxxxxVége\r\n"
                                             "40xxxxxNem kerül be\r\n"));
  EXPECT_TRUE(g.has00);
  EXPECT_TRUE(g.has20);
  EXPECT_EQ(g.cimzett, "CIMZETT01");
  EXPECT_EQ(g.datumstr, "2024.03.05");
  EXPECT_EQ(g.TAJ, "123456788");
  EXPECT_EQ(g.betegnev, QString::fromUtf8("Minta Péter"));
  // The file is Windows-1250 bytes: the UTF-8 text above reads as its bytes would.
  const QStringList expected = {"Vérkép", "Teljes sor harmadik karaktertől", "Nyolcadiktól", "Más típus"};
  ASSERT_EQ(g.text.size(), expected.size());
  for (int i = 0; i < expected.size(); ++i)
    EXPECT_EQ(g.text[i], labfiles::DecodeAnsi(expected[i].toUtf8())) << i;
}

TEST(LabFilesGpc, MissingRecordsStopAtTheEndOfTheFile) {
  const labfiles::TGPCLelet noSeventy = ParseGpc(Gpc("40xxxxxEgy\r\n50Ket"));
  EXPECT_EQ(noSeventy.text, (QStringList{"Egy", "Ket"}));
  const labfiles::TGPCLelet noHeader = ParseGpc("40xxxxxEgy\r\n");
  EXPECT_FALSE(noHeader.has00);
  EXPECT_FALSE(noHeader.has20);
  const labfiles::TGPCLelet shortLines = ParseGpc("00\r\n20\r\n4\r\n");
  EXPECT_TRUE(shortLines.has20);
  EXPECT_EQ(shortLines.datumstr, "..");
  EXPECT_TRUE(shortLines.TAJ.isEmpty());
}

}  // namespace labfilestest
