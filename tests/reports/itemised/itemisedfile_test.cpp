// The itemised traffic file of a fixture month, byte for byte, and how its writer fails.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/merkunit.h"
#include "core/routines/dates.h"
#include "reports/fixturemonth.h"
#include "platform/programdir.h"
#include "reports/itemised/itemisedfile.h"
#include "reports/reportsfixture.h"
#include "support/database.h"

namespace itemisedfiletest {

using testsupport::S;

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ItemisedFile : public reportstest::ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    merkunit::ProgramIdText = S("Corvel Plus 3.1.4").leftJustified(30);
    practice_ = reportmonth::ReadPractice(Db());
  }
  reportmonth::Practice practice_;
  const reportmonth::Period march_ = reportmonth::MakePeriod(2024, 3);
  const QDateTime created_{QDate(2024, 4, 2), QTime(9, 5, 7)};
};

TEST_F(ItemisedFile, FixtureMonthMatchesTheGoldenFile) {
  const reportstest::FixtureMonth m = reportstest::AddFixtureMonth(Db());
  // A diagnosis row left without a code beside the ambulant visit's coded one.
  reportstest::Insert(Db(), "bno_has_rendel", {{"rendelid", m.ambulantVisit}, {"bno", ""}, {"ell_ok", "1"}});
  int lastDone = 0, total = 0;
  const itemised::Written w = itemised::TetjelMake2(Db(), practice_, march_, created_, [&](int done, int of) {
    lastDone = done;
    total = of;
  });
  ASSERT_TRUE(w.written);
  EXPECT_EQ(w.fileName, S("N3051234.403"));
  EXPECT_EQ(w.path, platform::ProgramDir() + S("jelentes/N3051234.403"));
  const QByteArray golden =
      ReadFile(testsupport::SourceDir() + S("/tests/reports/itemised/golden/N3051234.403"));
  const QByteArray written = ReadFile(w.path);
  ASSERT_FALSE(golden.isEmpty());
  EXPECT_EQ(written, golden) << written.toStdString();
  // The gauge covers the saved visits.
  EXPECT_EQ(total, 3);
  EXPECT_EQ(lastDone, 3);

  // The summary: both examinations and both adult screenings, the two referrals to an institution, one dose of each of
  // the first and third counted vaccines.
  EXPECT_EQ(w.counts.statusExams, 2);
  EXPECT_EQ(w.counts.screenings, 2);
  EXPECT_EQ(w.counts.referrals, 2);
  EXPECT_EQ(w.counts.vaccines, (std::array<int, 4>{1, 0, 1, 0}));

  // Made again the same data gives the same file.
  EXPECT_EQ(itemised::BuildReport(Db(), practice_, march_, created_).file.Bytes(), golden);
}

TEST_F(ItemisedFile, AnEmptyMonthIsTheHeaderAlone) {
  const QByteArray bytes = itemised::BuildReport(Db(), practice_, march_, created_).file.Bytes();
  EXPECT_EQ(bytes, QByteArray("B_300F  " "7654321" "05" "009" "1234" "20240301" "20240331" "000000"
                             "Corvel Plus 3.1.4             " "0008" "20240402090507" "3\r\n"));
}

// The card is judged on the day the file is made (here 2 April 2024), not on the visit day.
TEST(ItemisedCard, ReportedUnlessExpiredBeforeTheDayTheFileIsMade) {
  const QDate today(2024, 4, 2);
  struct Case {
    const char* what;
    const char* card;
    QDate expiry;
    bool reported;
  } cases[] = {
      {"expires that day", "123456789", today, true},
      {"expired the day before", "123456789", today.addDays(-1), false},
      {"expired on the month's last day, valid at the visit", "123456789", QDate(2024, 3, 31), false},
      {"no expiry date", "123456789", QDate(), true},
      {"the zero date", "123456789", merkunit::kZeroDate, true},
      {"no card number", "  ", QDate(2030, 1, 1), false},
  };
  for (const Case& c : cases) EXPECT_EQ(itemised::CardReported(S(c.card), c.expiry, today), c.reported) << c.what;
}

TEST_F(ItemisedFile, ScreeningCodesByExaminationKindAndSex) {
  struct Case {
    const char* kind;
    bool boy;
    const char* codes;
  } cases[] = {
      {"1", true, "010 020 030 040 050 060 061 070"}, {"3", false, "010 020 030 040 050 060 061"},
      {"5", true, "010 025 030 045 050 060 070"},     {"4", false, "010 025 030 045 050 060"},
      {"7", true, "010 025 030 045 050 060 070 090"}, {"8", false, "010 025 030 045 050 060 090"},
      {"9", true, "010 025 030 045 050 060 070 090 011"},
      {"9", false, "010 025 030 045 050 060 090 011"},
      {"B", true, "011 045 050 060 090"},             {"F", false, "011 045 050 060 090 100"},
      {"G", true, ""},                                {"", true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(itemised::StatusScreeningCodes(S(c.kind), c.boy).join(u' '), S(c.codes)) << c.kind << c.boy;
}

TEST_F(ItemisedFile, AFailedWriterLeavesNoFileBehind) {
  reportstest::AddFixtureMonth(Db());
  // A recipe amount that is no amount, or a stored value longer than its field, stops the file
  // before anything is written, naming what to mend.
  struct Case {
    const char* mend;
    const char* named;
  } cases[] = {
      {"UPDATE magi SET ANYAG1MENY='sok'", "sok"},
      {"UPDATE magi SET ANYAG1MENY='inf'", "inf"},
      {"UPDATE magi SET ANYAG1MENY='nan'", "nan"},
      {"UPDATE magi SET ANYAG1MENY='-2'", "-2"},
      {"UPDATE rendel SET rorvos='678901' WHERE naploszam='03051003'", "orvosi pecsétszám (RORVOS) (napló: 03051003)"},
      {"UPDATE beteg SET KGYIG='12345678901234' WHERE KGYIG='123456789'", "közgyógyellátási igazolvány"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mend);
    platform::sql::Transaction tx(Db());
    platform::sql::Exec(Db(), S(c.mend));
    try {
      itemised::TetjelMake2(Db(), practice_, march_, created_);
      ADD_FAILURE() << "written";
    } catch (const records::FieldWidthError& e) {
      EXPECT_TRUE(e.Message().contains(S(c.named))) << e.Message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(platform::ProgramDir() + S("jelentes/N3051234.403")));
  }

  // A folder that cannot be written: the writer says so and leaves no file.
  platform::sql::Exec(Db(), S("UPDATE magi SET ANYAG1MENY='12.5'"));
  QFile blocker(platform::ProgramDir() + S("jelentes"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(itemised::TetjelMake2(Db(), practice_, march_, created_).written);

  // A service code that does not fill its field is refused rather than shifting the header.
  practice_.serviceCode = S("12");
  EXPECT_THROW(itemised::BuildReport(Db(), practice_, march_, created_), records::FieldWidthError);
}

}  // namespace itemisedfiletest
