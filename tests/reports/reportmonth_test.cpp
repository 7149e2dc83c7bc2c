// The month and the practice codes a monthly run carries into its files.
#include <gtest/gtest.h>

#include "reports/reportmonth.h"
#include "reports/reportsfixture.h"

namespace reportmonthtest {

using testsupport::S;

class ReportMonth : public reportstest::ReportsFixture {};

TEST_F(ReportMonth, PracticeValuesArePaddedAndTheSubstituteDateKept) {
  // Values come from the base fixture's praxadat update.
  reportmonth::Practice p = reportmonth::ReadPractice(Db());
  EXPECT_EQ(p.countyCode, S("05"));
  EXPECT_EQ(p.providerCode, S("891234"));
  EXPECT_EQ(p.serviceCode, S("1234"));
  EXPECT_EQ(p.operatorCode, S("7654321"));
  // leftJustified pads the name with spaces to 50 characters.
  EXPECT_EQ(p.operatorName, S("Minta Háziorvosi Bt.").leftJustified(50));
  // "Dr. Példa Ödön" is shorter than 30 characters, so the size shows it was padded.
  EXPECT_EQ(p.doctorName.size(), 30);
  EXPECT_FALSE(p.substituteDate.isValid());
  // County "05" and service "1234", then the part taken from the period.
  EXPECT_EQ(reportmonth::NameTail(p, reportmonth::MakePeriod(2024, 3)), S("051234.403"));

  platform::sql::Exec(Db(), S("UPDATE praxadat SET HelyettDatum=?, Orvosnev=?"),
                      {QDate(2024, 2, 3), S("Dr. Nagyon Hosszú Nevű Helyettesítő Orvos")});
  // Read again so the update is seen.
  p = reportmonth::ReadPractice(Db());
  EXPECT_EQ(p.substituteDate, QDate(2024, 2, 3));
  // The long name is cut to its first 30 characters.
  EXPECT_EQ(p.doctorName, S("Dr. Nagyon Hosszú Nevű Helyett"));
}

}  // namespace reportmonthtest
