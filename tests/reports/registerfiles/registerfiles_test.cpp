// The register-change, ambulant and international files of a fixture month, byte for byte.
#include <gtest/gtest.h>

#include <QFile>

#include "core/logger.h"
#include "reports/fixturemonth.h"
#include "platform/programdir.h"
#include "reports/registerfiles/registerfiles.h"
#include "reports/reportsfixture.h"
#include "support/database.h"

namespace registerfilestest {

using reportstest::Insert;
using testsupport::S;

// Reads the expected bytes from the golden folder in the source tree. A missing or unreadable file
// gives an empty array, so the comparison then fails instead of throwing.
QByteArray Golden(const char* name) {
  QFile f(testsupport::SourceDir() + S("/tests/reports/registerfiles/golden/") + QString::fromLatin1(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RegisterFiles : public reportstest::ReportsFixture {
 protected:
  // ReadPractice runs after the base SetUp has written the praxadat codes, so practice_ holds the
  // fixture's values. Any later change to praxadat needs a fresh read.
  void SetUp() override {
    ReportsFixture::SetUp();
    practice_ = reportmonth::ReadPractice(Db());
  }
  // Enrolled long ago and still registered; enrolled and departed in March; enrolled in March
  // and departed in May; departed in March; enrolled after March; enrolled in March and staying;
  // leaving on the first of April, so still registered at the end of March.
  void AddRegister() {
    Insert(Db(), "beteg",
           {{"NEV", S("Régi Rozália")}, {"NEM", "2"}, {"TAJ", "111111110"}, {"karton", 1},
            {"SZULDATUM", QDate(1940, 1, 2)}, {"BEDATUM", QDate(1990, 1, 1)}, {"Beoka", 5}});
    Insert(Db(), "beteg",
           {{"NEV", S("Átutazó Ákos")}, {"NEM", "1"}, {"TAJ", "222222220"}, {"karton", 2},
            {"SZULDATUM", QDate(1980, 3, 4)}, {"BEDATUM", QDate(2024, 3, 2)}, {"Beoka", 6},
            {"KIDATUM", QDate(2024, 3, 28)}, {"TAVOKA", "2"}, {"TAVOZOTT", 1}});
    // The longest name and karton number of the set.
    Insert(Db(), "beteg",
           {{"NEV", S("Később Kelemen Árpád Bertalan Zsigmond")}, {"NEM", "1"}, {"TAJ", "333333330"},
            {"karton", 123456}, {"SZULDATUM", QDate(1990, 5, 6)}, {"BEDATUM", QDate(2024, 3, 10)}, {"Beoka", 5},
            {"KIDATUM", QDate(2024, 5, 2)}, {"TAVOKA", "1"}, {"TAVOZOTT", 1}});
    Insert(Db(), "beteg",
           {{"NEV", S("Távozó Teréz")}, {"NEM", "2"}, {"TAJ", "444444440"}, {"karton", 4},
            {"SZULDATUM", QDate(1930, 7, 8)}, {"BEDATUM", QDate(2000, 1, 1)}, {"Beoka", 5},
            {"KIDATUM", QDate(2024, 3, 15)}, {"TAVOKA", "4"}, {"TAVOZOTT", 1}});
    Insert(Db(), "beteg",
           {{"NEV", S("Friss Flóra")}, {"NEM", "2"}, {"TAJ", "666666660"}, {"karton", 6},
            {"SZULDATUM", QDate(1995, 9, 9)}, {"BEDATUM", QDate(2024, 3, 20)}, {"Beoka", 6}});
    Insert(Db(), "beteg",
           {{"NEV", S("Új Ubul")}, {"NEM", "1"}, {"TAJ", "555555550"}, {"karton", 5},
            {"SZULDATUM", QDate(2000, 1, 1)}, {"BEDATUM", QDate(2024, 4, 1)}, {"Beoka", 5}});
    // With KIDATUM on the first of April she is still registered on the last day of March.
    Insert(Db(), "beteg",
           {{"NEV", S("Áprilisi Ágota")}, {"NEM", "2"}, {"TAJ", "777777770"}, {"karton", 7},
            {"SZULDATUM", QDate(1960, 2, 2)}, {"BEDATUM", QDate(2010, 1, 1)}, {"Beoka", 5},
            {"KIDATUM", QDate(2024, 4, 1)}, {"TAVOKA", "2"}, {"TAVOZOTT", 1}});
  }
  // Reads back the file at the returned path; it gives an empty array if the file cannot be
  // opened.
  QByteArray Written(const registerfiles::Written& w) {
    QFile f(w.path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  reportmonth::Practice practice_;
  // The period whose name tail, with the fixture's county and service codes, is "051234.403" as
  // the month test shows; that tail ends each file name below.
  const reportmonth::Period march_ = reportmonth::MakePeriod(2024, 3);
};

TEST_F(RegisterFiles, RegisterChangeNormalAndSubstitute) {
  AddRegister();
  const reportstest::FixtureMonth m = reportstest::AddFixtureMonth(Db());
  // A second surgery visit of Anna in the month: two visits, one patient.
  Insert(Db(), "rendel", {{"betegid", m.anna}, {"rdatum", QDate(2024, 3, 25)}, {"naploszam", "03251004"},
                          {"ell_hely", "1"}});
  // Writes the file into the temporary program folder and returns its path, name and counts.
  const registerfiles::Written w = registerfiles::Valtozasjelentes2(Db(), practice_, march_);
  ASSERT_TRUE(w.written);
  EXPECT_EQ(w.fileName, S("B0051234.403"));
  // AddRegister has three BEDATUM dates in March (the 2nd, 10th and 20th) and two KIDATUM dates in
  // March (the 15th and 28th); the dates in April and May fall outside.
  EXPECT_EQ(w.enrolled, 3);
  EXPECT_EQ(w.departed, 2);
  EXPECT_EQ(Written(w), Golden("B0051234.403"));

  // With a substitution date the doctor block names the substitute's report.
  platform::sql::Exec(Db(), S("UPDATE praxadat SET HelyettDatum=?"), {QDate(2024, 3, 18)});
  practice_ = reportmonth::ReadPractice(Db());
  // Compares the bytes built in memory, without writing a file.
  const QByteArray substitute = registerfiles::BuildRegisterChange(Db(), practice_, march_).file.Bytes();
  EXPECT_EQ(substitute, Golden("B0051234.403.helyettes"));
}

TEST_F(RegisterFiles, AmbulantFileByIdentityType) {
  // Three ambulant patients: one with no SZEM_AZON, one with "3" and one with "8" plus a
  // citizenship.
  const int hungarian = Insert(Db(), "beteg", {{"NEV", S("Vándor Vilma")}, {"TAJ", "666666660"}, {"AMB", "A"},
                                               {"SZULDATUM", QDate(1970, 1, 1)}});
  const int substituteTaj = Insert(Db(), "beteg", {{"NEV", S("Képzett Kornél")}, {"TAJ", "712345678"}, {"AMB", "A"},
                                                   {"SZEM_AZON", "3"}, {"SZULDATUM", QDate(1985, 2, 3)}});
  const int foreign = Insert(Db(), "beteg", {{"NEV", S("Fremder Fritz")}, {"TAJ", "DE1234567"}, {"AMB", "A"},
                                             {"SZEM_AZON", "8"}, {"AllampolgarsagID", "DEU"},
                                             {"SZULDATUM", QDate(1975, 6, 30)}});
  Insert(Db(), "rendel", {{"betegid", hungarian}, {"rdatum", QDate(2024, 3, 1)}, {"naploszam", "03011001"},
                          {"ell_form", "2"}, {"elljogcim", "T"}, {"terkat", "04"}, {"vdij", "1"}, {"vdijmod", "2"}});
  Insert(Db(), "rendel", {{"betegid", substituteTaj}, {"rdatum", QDate(2024, 3, 2)}, {"naploszam", "03021001"},
                          {"ell_form", "2"}, {"elljogcim", "T"}});
  Insert(Db(), "rendel", {{"betegid", foreign}, {"rdatum", QDate(2024, 3, 3)}, {"naploszam", "03031001"},
                          {"ell_form", "2"}, {"elljogcim", "T"}, {"eu_adatlap", "1"}});
  // Not the insurer's, and not ambulant: neither is reported.
  Insert(Db(), "rendel", {{"betegid", hungarian}, {"rdatum", QDate(2024, 3, 4)}, {"naploszam", "03041001"},
                          {"ell_form", "2"}, {"elljogcim", "N"}});
  Insert(Db(), "rendel", {{"betegid", foreign}, {"rdatum", QDate(2024, 3, 5)}, {"naploszam", "03051001"},
                          {"ell_form", "1"}, {"elljogcim", "T"}});
  const registerfiles::Written w = registerfiles::Ambjelentes(Db(), practice_, march_);
  ASSERT_TRUE(w.written);
  EXPECT_EQ(w.fileName, S("A0051234.403"));
  EXPECT_EQ(Written(w), Golden("A0051234.403"));

  // A practice stamp of another width is refused rather than shifting the record; no file is made.
  ASSERT_TRUE(QFile::remove(w.path));
  // One stamp six characters wide and one four characters wide, around the five-character "67890"
  // set by the base fixture.
  for (const char* stamp : {"678901", "6789"}) {
    practice_.doctorStamp = S(stamp);
    // Streaming the stamp names the width that failed to throw.
    EXPECT_THROW(registerfiles::Ambjelentes(Db(), practice_, march_), records::FieldWidthError) << stamp;
  }
  EXPECT_FALSE(QFile::exists(w.path));
}

TEST_F(RegisterFiles, InternationalCardAndFormTails) {
  const int card = Insert(Db(), "beteg", {{"NEV", S("Müller   Hans Peter")}, {"NEM", "1"}, {"AMB", "A"},
                                          {"SZULDATUM", QDate(1960, 10, 11)}});
  const int form = Insert(Db(), "beteg", {{"NEV", S("Ronaldo")}, {"NEM", "1"}, {"AMB", "A"},
                                          {"SZULDATUM", QDate(1985, 2, 5)}});
  // The card patient's row carries card fields (number and expiry); the form patient's row carries
  // form fields (start date, insurer name and address).
  Insert(Db(), "betegidegen", {{"BetegID", card}, {"NyomtAzon", "EUCARD"}, {"BiztAzon", "X123456789"},
                               {"KbiztOrszagID", "DE"}, {"KbiztAzon", "AOK-101"}, {"KartyaAzon", "80276001234"},
                               {"KartyaDat", QDate(2026, 12, 31)}});
  Insert(Db(), "betegidegen", {{"BetegID", form}, {"NyomtAzon", "S2"}, {"BiztAzon", "PT987"},
                               {"KbiztOrszagID", "PT"}, {"KbiztAzon", "SNS Lisboa"}, {"NyomtTolDat", QDate(2024, 1, 1)},
                               {"KbiztNev", S("Serviço Nacional")}, {"KbiztCim", "Lisboa"}});
  Insert(Db(), "rendel", {{"betegid", card}, {"rdatum", QDate(2024, 3, 12)}, {"naploszam", "03121001"},
                          {"eu_adatlap", "1"}});
  Insert(Db(), "rendel", {{"betegid", form}, {"rdatum", QDate(2024, 3, 13)}, {"naploszam", "03131001"},
                          {"eu_adatlap", "1"}});
  // A third visit with a different eu_adatlap value, for the same patient as the form visit.
  Insert(Db(), "rendel", {{"betegid", form}, {"rdatum", QDate(2024, 3, 14)}, {"naploszam", "03141001"},
                          {"eu_adatlap", "2"}});
  const registerfiles::Written w = registerfiles::Nemzetkozi(Db(), practice_, march_);
  ASSERT_TRUE(w.written);
  EXPECT_EQ(w.fileName, S("TET4321.INT"));
  EXPECT_EQ(Written(w), Golden("TET4321.INT"));
  // A month without such visits gives an empty file.
  EXPECT_TRUE(registerfiles::BuildInternational(Db(), practice_, reportmonth::MakePeriod(2024, 4)).Bytes().isEmpty());
}

}  // namespace registerfilestest
