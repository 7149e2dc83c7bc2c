// The fixed-width record writer and the register-change layout built on it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/records/fixedrecord.h"
#include "core/records/registerchange.h"
#include "core/routines/dates.h"
#include "platform/privatefile.h"
#include "support/text.h"

namespace fixedrecordtest {

using records::FixedRecord;
using testsupport::S;

TEST(FixedRecord, FieldsPadCutAndKeepStoredText) {
  struct Case {
    const char* what;
    FixedRecord record;
    const char* expected;
  };
  const Case cases[] = {
      {"padded short", FixedRecord().Padded(S("Kovács"), 8), "Kovács  "},
      {"padded cut", FixedRecord().Padded(S("Abcdefghij"), 4), "Abcd"},
      {"zero pad keeps the last digits", FixedRecord().Zero(123456, 5), "23456"},
      {"zero pad fills", FixedRecord().Zero(7, 5), "00007"},
      {"stored as is", FixedRecord().Stored(S(" 12 ")), " 12 "},
      {"date digits", FixedRecord().Date(QDate(2024, 2, 9)), "20240209"},
      {"null date blank", FixedRecord().Date(QDate()), "        "},
      {"zero date blank", FixedRecord().Date(merkunit::kZeroDate), "        "},
      {"tag then fields", FixedRecord(S("X_1  ")).Blanks(2).Zero(3, 2), "X_1    03"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.record.Line(), S(c.expected)) << c.what;
}

TEST(RecordFile, LinesEndInCrLfInWindows1250AndReplaceTheFile) {
  records::RecordFile file;
  file.Add(FixedRecord(S("A")).Padded(S("őű"), 3));
  file.Add(FixedRecord(S("B")));
  // Letters where Windows-1250 and ISO-8859-2 differ.
  file.Add(FixedRecord(S("C")).Padded(S("ŠšŤťŽžĄą"), 8));
  const QByteArray expected("A\xF5\xFB \r\nB\r\nC\x8A\x9A\x8D\x9D\x8E\x9E\xA5\xB9\r\n");
  EXPECT_EQ(file.Bytes(), expected);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("uj/mappa/B1.412"));  // folder made on the way
  {
    QFile old(dir.filePath(QStringLiteral("x")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(file.Write(path));
  EXPECT_TRUE(platform::files::IsPrivate(path));
  ASSERT_TRUE(records::WriteWhole(path, QByteArray("rovid")));  // a shorter file replaces it whole
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), QByteArray("rovid"));
  // A path under a file (not a folder) cannot be written and says so.
  EXPECT_FALSE(file.Write(dir.filePath(QStringLiteral("x/B1.412"))));
}

// Widths are bytes of the Windows-1250 file: a character the code page lacks is one '?', however
// many UTF-16 units it takes, and control characters never reach the line.
TEST(FixedRecord, PaddingAndCuttingCountEncodedBytesWithoutControlCharacters) {
  struct Case {
    const char* what;
    QString value;
    int width;
    QByteArray expected;
  };
  const Case cases[] = {
      {"outside the code page, cut", S("Kov\u00e1cs \U0001F600 Anna Lili"), 12, "Kov\xE1" "cs ? Ann"},
      {"outside the code page, padded", S("\U0001F600\u4E2D"), 4, "??  "},
      {"line break inside", S("Kov\u00e1cs\r\nBK_1011 Anna"), 16, "Kov\xE1" "csBK_1011 An"},
      {"tab, DEL and C1 controls", S("a\tb\x7f" "c\u0085d"), 5, "abcd "},
  };
  for (const Case& c : cases) {
    const FixedRecord padded = FixedRecord().Padded(c.value, c.width);
    EXPECT_EQ(padded.Bytes(), c.expected) << c.what;
    EXPECT_EQ(padded.Width(), c.width) << c.what;
  }
  EXPECT_EQ(FixedRecord(S("X")).Stored(S("1\r\n2")).Bytes(), QByteArray("X12"));
}

TEST(FixedRecord, AStoredValueOfTheWrongWidthIsRefused) {
  EXPECT_EQ(FixedRecord().Stored(S("123456788"), 9, S("TAJ")).Bytes(), QByteArray("123456788"));
  for (const char* wrong : {"12345678", "1234567890", "", "12345678\n"}) {
    try {
      FixedRecord().Stored(S(wrong), 9, S("TAJ szám"));
      ADD_FAILURE() << "accepted: " << wrong;
    } catch (const records::FieldWidthError& e) {
      EXPECT_TRUE(e.Message().contains(S("TAJ szám"))) << e.Message().toStdString();
    }
  }
  // A column's value fitted to its width: a shorter one is blank-filled, a longer one refused.
  EXPECT_EQ(FixedRecord().Fitted(S(""), 3, S("kód")).Fitted(S("é"), 2, S("kód")).Bytes(), QByteArray("   \xE9 "));
  EXPECT_THROW(FixedRecord().Fitted(S("HUNG"), 3, S("állampolgárság")), records::FieldWidthError);
}

TEST(RegisterChangeLayout, HeaderVariants) {
  records::registerchange::Header h;
  h.operatorCode = S("1234567");
  h.countyCode = S("01");
  h.serviceCode = S("0001");
  h.lastDay = QDate(2024, 12, 31);
  h.doctorStamp = S("54321");
  h.changes = 3;
  h.registered = 1250;
  h.enrolled = 2;
  h.departed = 1;
  EXPECT_EQ(records::registerchange::HeaderRecord(h).Line(),
            S("BK_100FA" "1234567" "01" "009" "0001" "20241231" "54321" "             "
              "00003" "01250" "00002" "00001" "00000" "                              "));
  h.substitute = true;
  h.substitutionDate = QDate(2024, 12, 5);
  h.visits = records::registerchange::VisitCounts{10, 12, 2, 3};
  EXPECT_EQ(records::registerchange::HeaderRecord(h).Line(),
            S("BK_100FA" "1234567" "01" "009" "0001" "20241231" "99999" "54321" "20241205"
              "00003" "01250" "00002" "00001" "00000" "00010" "00012" "00002" "00003" "00000" "00000"));
}

TEST(RegisterChangeLayout, PatientStillRegisteredOrDeparted) {
  records::registerchange::Patient p;
  p.taj = S("123456788");
  p.karton = 123456;
  p.birthDate = QDate(1950, 3, 4);
  p.name = S("Nagy Ödön Bertalan Kristóf Zoltán");  // 33 characters: cut to 30
  p.enrolled = QDate(2020, 1, 2);
  p.reason = S("5");
  p.sex = S("1");
  const QString still = records::registerchange::PatientRecord(p).Line();
  EXPECT_EQ(still, S("BK_1011 " "123456788" "23456" "19500304" "Nagy Ödön Bertalan Kristóf Zol" "20200102"
                     "        " "5" "00000" "00000" "1"));
  EXPECT_EQ(still.size(), 88);
  // A name with a character outside the code page and a forged record after a line break
  // still makes one record of 88 bytes.
  records::registerchange::Patient hostile = p;
  hostile.name = S("Nagy \U0001F600d\u00f6n\r\nBK_1011 999999999 Kiss Kristóf Zoltán Bence");
  records::RecordFile file;
  file.Add(records::registerchange::PatientRecord(hostile));
  const QByteArray bytes = file.Bytes();
  EXPECT_EQ(bytes.size(), 88 + 2);
  EXPECT_EQ(bytes.count("\r\n"), 1);
  EXPECT_EQ(bytes.mid(30, 30), QByteArray("Nagy ?d\xF6nBK_1011 999999999 Kis"));
  // A stored field of the wrong width names the patient and makes no record.
  hostile.taj = S("12345678");
  try {
    records::registerchange::PatientRecord(hostile);
    ADD_FAILURE() << "an 8-digit TAJ was written";
  } catch (const records::FieldWidthError& e) {
    EXPECT_TRUE(e.Message().contains(S("TAJ szám (Nagy"))) << e.Message().toStdString();
  }

  // A zero departure date is no departure.
  p.departed = merkunit::kZeroDate;
  EXPECT_EQ(records::registerchange::PatientRecord(p).Line(), still);

  p.departed = QDate(2024, 12, 15);
  p.reason = S("3");
  EXPECT_EQ(records::registerchange::PatientRecord(p).Line(),
            S("BK_1011 " "123456788" "23456" "19500304" "Nagy Ödön Bertalan Kristóf Zol" "20200102"
              "20241215" "3" "          " "1"));
}

}  // namespace fixedrecordtest
