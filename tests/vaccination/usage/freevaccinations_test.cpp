// The free vaccinations of a period: the detailed list and its CSV files, the age-group
// statement of the influenza products and the dose statement of Vaxigrip Junior.
#include <gtest/gtest.h>

#include <QFile>

#include "core/adatok.h"
#include "platform/codepage.h"
#include "support/text.h"
#include "vaccination/usage/freevaccfixture.h"
#include "vaccination/usage/freevaccinations.h"

namespace freevacctest {

using testsupport::S;

// Of the five doses, the paid one and the one after the period are left out. The list is ordered
// by date, not by the order the rows were stored.
TEST_F(FreeVaccinations, ListCsvHasHeadingsTajInGroupsAndTheLaterExportOverwritesInfluenzaCsv) {
  const int kis = Patient("Kis Anna", QDate(1950, 3, 2));
  const int nagy = Patient("Nagy Béla", QDate(1980, 7, 9));
  Dose(nagy, kFrom.addDays(5), "3fluart plus", "902", true, "F2");  // the pattern's start, any case
  Dose(kis, kFrom, "3Fluart", "902", true, "F1");
  Dose(kis, kFrom.addDays(1), "3Fluart", "902", false);              // paid for
  Dose(kis, kTo.addDays(1), "3Fluart", "902");                       // after the period
  Dose(kis, kFrom.addDays(2), "Fluval AB", "903", true, "A1");
  const QString path = freevaccinations::CsvPath(0);
  // Lists 0 and 1 share influenza.csv, so the second export replaces the first.
  EXPECT_EQ(path, freevaccinations::CsvPath(1));
  EXPECT_TRUE(path.endsWith(QStringLiteral("/jelentes/influenza.csv")));
  ASSERT_TRUE(freevaccinations::ExportList(freevaccinations::ReadList(Adat(), 0, kFrom, kTo), 0, kFrom, kTo, path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file is CP1250 with semicolon separators and CRLF line ends. Dates are yyyy.MM.dd, and the
  // TAJ is split into three groups of three digits.
  EXPECT_EQ(file.readAll(), platform::ToCp1250(S("Dátum;Név;Szül.;TAJ;Lakcím;Gyárt. szám\r\n"
                                                 "2026.10.01;Kis Anna;1950.03.02;123-456-789;Pécs, Rákóczi út 5.;F1\r\n"
                                                 "2026.10.06;Nagy Béla;1980.07.09;123-456-789;Pécs, Rákóczi út 5.;F2\r\n")));
  file.close();
  // List 1 holds only the Fluval AB dose.
  ASSERT_TRUE(freevaccinations::ExportList(freevaccinations::ReadList(Adat(), 1, kFrom, kTo), 1, kFrom, kTo, path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), platform::ToCp1250(S("Dátum;Név;Szül.;TAJ;Lakcím;Gyárt. szám\r\n"
                                                 "2026.10.03;Kis Anna;1950.03.02;123-456-789;Pécs, Rákóczi út 5.;A1\r\n")));
  // No Prevenar dose was written, so list 4 is empty.
  EXPECT_TRUE(freevaccinations::ReadList(Adat(), 4, kFrom, kTo).empty());
  EXPECT_TRUE(freevaccinations::CsvPath(2).endsWith(QStringLiteral("influenzap.csv")));
  EXPECT_TRUE(freevaccinations::CsvPath(3).endsWith(QStringLiteral("vaxigrip.csv")));
  EXPECT_TRUE(freevaccinations::CsvPath(4).endsWith(QStringLiteral("prevenar.csv")));
}

// The product name must match exactly, ignoring case. The age on the dose's day decides the
// column, and a patient under 3 is left out. The total row carries only the grand sum, 4.
TEST_F(FreeVaccinations, AgeGroupsFollowBirthdaysAndCountOnlyTheExactProduct) {
  const QDate day(2026, 10, 10);
  Dose(Patient("Hatvanöt", day.addYears(-65)), day, "3FLUART", "902");                // 65 on the day
  Dose(Patient("Hatvannégy", day.addYears(-65).addDays(1)), day, "3fluart", "902");   // one day short
  Dose(Patient("Húsz", day.addYears(-20)), day, "3Fluart", "9010");
  Dose(Patient("Három", day.addYears(-3)), day, "3Fluart", "9010");
  Dose(Patient("Kettő", day.addYears(-3).addDays(1)), day, "3Fluart", "9010");         // under 3: left out
  Dose(Patient("Plusz", day.addYears(-70)), day, "3Fluart plus", "902");               // not the exact name
  Dose(Patient("Fluval", day.addYears(-70)), day, "Fluval AB", "902");                 // the other product
  EXPECT_EQ(Rows(freevaccinations::AgeGroupSummary(Adat(), QStringLiteral("3fluart"), kFrom, kTo)),
            QStringList({S("Krónikus beteg|1|1|||2"), S("Idős személy|||1|1|2"), S("Összesen|||||4")}));
  // Outside any dose, each indication naming Fluval AB still gets a row, with empty counts and a
  // sum of 0.
  EXPECT_EQ(Rows(freevaccinations::AgeGroupSummary(Adat(), QStringLiteral("fluval ab"), kTo.addDays(1), kTo.addDays(9))),
            QStringList({S("Krónikus beteg|||||0"), S("Terhes|||||0"), S("Összesen|||||0")}));
}

// Among the Koraszülött doses, the child doses at 6 months and at 36 months are left out by age.
// Korábban's dose in October counts as a first dose, because its September dose lies outside the
// period. This gives 2 first doses and Kétszer's later dose as 1 second dose.
TEST_F(FreeVaccinations, DosesAreOrderedByDateAcrossIndicationsAndAnEarlierDoseOutsideDoesNotCount) {
  const QDate birth(2025, 1, 1);
  const int twice = Patient("Kétszer", birth);
  Dose(twice, kFrom.addDays(20), "Vaxigrip Junior", "905");  // stored first, given later: the second dose
  Dose(twice, kFrom.addDays(2), "Vaxigrip Junior", "904");
  const int earlier = Patient("Korábban", birth);
  Dose(earlier, kFrom.addDays(-30), "Vaxigrip Junior", "904");
  Dose(earlier, kFrom.addDays(3), "Vaxigrip Junior", "904");
  Dose(Patient("Kicsi", kFrom.addMonths(-6).addDays(1)), kFrom, "Vaxigrip Junior", "904");  // under 6 months
  Dose(Patient("Nagy", kFrom.addMonths(-36)), kFrom, "Vaxigrip Junior", "904");             // 36 months
  EXPECT_EQ(Rows(freevaccinations::DoseSummary(Adat(), kFrom, kTo)),
            QStringList({S("Koraszülött|2||2"), S("Krónikus beteg gyermek||1|1"), S("Összesen|||3")}));
}

TEST_F(FreeVaccinations, PrintoutsCarryTitleDoctorPeriodAndTotals) {
  // The address line of the dose statement comes from this value.
  merkunit::OperatorAddress = S("Pécs, Fő utca 1.");
  // A list with no rows still carries the Vaxigrip Junior title and the period.
  const auto list = freevaccinations::PrepareList({}, 3, kFrom, kTo, true).Texts(0);
  EXPECT_TRUE(list.contains(S("Ingyenes Vaxigrip Junior oltások")));
  EXPECT_TRUE(list.contains(S("2026.10.01-2026.10.31")));
  const auto doses =
      freevaccinations::PrepareDoseSummary(freevaccinations::DoseSummary(Adat(), kFrom, kTo), kFrom, kTo).Texts(0);
  EXPECT_TRUE(doses.contains(S("Oltóorvos neve: Dr. Oltó Olga")));
  EXPECT_TRUE(doses.contains(S("Oltóorvos telephelye, címe: Pécs, Fő utca 1.")));
  EXPECT_TRUE(doses.contains(S("Elszámolási időszak: 2026.10.01-2026.10.31")));
  EXPECT_TRUE(doses.contains(S("Összesen")));
  const auto ages = freevaccinations::PrepareAgeGroupSummary(
                        freevaccinations::AgeGroupSummary(Adat(), QStringLiteral("fluval ab"), kFrom, kTo), kFrom, kTo)
                        .Texts(0);
  // Some line holds both the activity heading and the word háziorvos.
  EXPECT_FALSE(ages.filter(S("tevékenysége szerint:")).filter(S("háziorvos")).isEmpty());
  EXPECT_TRUE(ages.contains(S("Terhes")));
}

}  // namespace freevacctest
