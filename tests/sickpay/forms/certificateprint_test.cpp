// The prepared pages of the two certificate forms for fixture cases: what each box receives by
// kind and relative, the address rule, the TAJ boxes, the closing pairs, the margins, and the
// print routines with their paper messages on the list printer.
#include <gtest/gtest.h>

#include "core/merkunit.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "core/settings/printsettings.h"
#include "platform/report/prepared.h"
#include "sickpay/forms/certificateprint.h"
#include "sickpay/forms/formsservices.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/text.h"

namespace certificateprint_test {

using namespace certificateprint;
using platform::report::PreparedReport;
using testsupport::S;

// The child of a mother on child-care sick pay.
CertificateCase ChildCare() {
  CertificateCase c;
  c.person = S("Kovács Éva");
  // The TAJ of the person drawing the pay. The child's own number is in patientTaj, and the large
  // form prints it in the G boxes.
  c.taj = QStringLiteral("222222220");
  c.kind = QStringLiteral("5");
  c.relative = QStringLiteral("1");
  c.admission = QDate(2026, 3, 1);
  // Fourteen days after admission. The large form prints this as nsz 14 and in words.
  c.closing = QDate(2026, 3, 15);
  c.closingMode = QStringLiteral("K");
  c.logNumber = QStringLiteral("37");
  c.patientTaj = QStringLiteral("111111110");
  c.patientName = S("Kovács Bence");
  c.patientBirth = QDate(2021, 4, 9);
  c.motherMaidenName = S("Kiss Éva");
  c.mothersMother = S("Nagy Ilona");
  c.motherBirthYear = QStringLiteral("1988");
  c.fathersMother = S("Tóth Mária");
  c.fatherBirthYear = QStringLiteral("1985");
  c.postcode = QStringLiteral("3300");
  c.address = S("Eger, Fő utca 1.");
  return c;
}

// The patient on sick pay for an illness of her own.
CertificateCase Own() {
  // Starts from ChildCare so every register field carries over. Only the kind, the relative, the
  // birth date and a TAJ typed with blanks are replaced.
  CertificateCase c = ChildCare();
  c.person = S("Kovács Bence");
  c.kind = QStringLiteral("8");
  c.relative = QStringLiteral("3");
  c.taj = QStringLiteral("123 456 789");
  c.patientBirth = QDate(1980, 5, 6);
  return c;
}

// Reads a named item on page 0. The "<missing>" text makes an absent field fail even where an
// empty text is expected.
QString At(const PreparedReport& r, const char* name) {
  const platform::report::Item* item = r.FindName(0, QString::fromLatin1(name));
  return item ? item->text : QStringLiteral("<missing>");
}

// Joins prefix1..prefixN, so ("T", 9) reads T1 through T9 as one string.
QString Boxes(const PreparedReport& r, const char* prefix, int count) {
  QString text;
  for (int i = 1; i <= count; ++i) text += At(r, (std::string(prefix) + std::to_string(i)).c_str());
  return text;
}

class CertificatePrint : public ::testing::Test {
 protected:
  // Zeroing all four margins makes coordinate checks start from the layout's own positions. Each
  // test may then set its own margins.
  void SetUp() override {
    for (int* m : {&merkunit::SickPayMarginLeft, &merkunit::SickPayMarginTop, &merkunit::SickPaySmallMarginLeft,
                   &merkunit::SickPaySmallMarginTop})
      *m = 0;
    // Printed as pecsetszam on the large form.
    merkunit::CurrentDoctorStamp = QStringLiteral("54321");
    // With index 1 the print jobs go to the printer named "Recept", as the routine test checks.
    merkunit::ListPrinterIndex = 1;
  }
  // Only the printer index is reset. The margins are zeroed again by every SetUp.
  void TearDown() override { merkunit::ListPrinterIndex = 0; }
};

TEST_F(CertificatePrint, ChildCareWithTheMotherPrintsHerMotherAndBirthYearAndTheChildOnTheLargeForm) {
  // The second argument true prints the closing boxes. With false, kepev, nsz and nszbetu stay
  // empty.
  const PreparedReport large = PrepareLarge(ChildCare(), true);
  EXPECT_EQ(At(large, "betegnev"), S("Kovács Éva"));
  EXPECT_EQ(At(large, "szulev"), "1988");
  EXPECT_EQ(At(large, "anyja"), S("Nagy Ilona"));
  EXPECT_EQ(Boxes(large, "T", 9), "222222220");
  EXPECT_EQ(At(large, "gyermeknev"), S("Kovács Bence"));
  EXPECT_EQ(Boxes(large, "G", 9), "111111110");
  EXPECT_EQ(At(large, "gyszulev") + At(large, "gyszulho") + At(large, "gyszulnap"), "20210409");
  EXPECT_EQ(At(large, "gyanyja"), S("Kiss Éva"));
  EXPECT_EQ(At(large, "kerev") + At(large, "kerho") + At(large, "kernap"), "20260301");
  EXPECT_EQ(At(large, "tpjel"), "5");
  EXPECT_EQ(At(large, "kepev") + At(large, "kepho") + At(large, "kepnap"), "20260315");
  // Admission 1 March and closing 15 March are 14 days apart.
  EXPECT_EQ(At(large, "nsz"), "14");
  EXPECT_EQ(At(large, "nszbetu"), S("Tizennégy"));
  EXPECT_EQ(At(large, "naploszam"), "37");
  EXPECT_EQ(At(large, "pecsetszam"), "54321");
  EXPECT_EQ(Boxes(large, "I", 4), "3300");
  EXPECT_EQ(At(large, "cim"), S("Eger, Fő utca 1."));

  // Passing std::nullopt as the right half leaves that half blank.
  const PreparedReport small = PrepareSmall(ChildCare(), false, Half{QDate(2026, 3, 8), QDate(2026, 3, 14)}, std::nullopt);
  EXPECT_EQ(At(small, "nev"), S("Kovács Éva"));
  EXPECT_EQ(Boxes(small, "S", 4), "1988");
  EXPECT_EQ(At(small, "anyja"), S("Nagy Ilona"));
  EXPECT_EQ(Boxes(small, "T", 9), "222222220");
  EXPECT_EQ(At(small, "utca"), S("Eger, Fő utca 1."));
  // The whole address goes into utca, and varos stays empty.
  EXPECT_EQ(At(small, "varos"), "");
}

TEST_F(CertificatePrint, ChildCareOfAnotherCarerLeavesTheRelativesMotherAndBirthYearBlank) {
  CertificateCase c = ChildCare();
  // Relative 4 drops the relative's mother and birth year from both forms.
  c.relative = QStringLiteral("4");
  const PreparedReport large = PrepareLarge(c, false);
  EXPECT_EQ(At(large, "anyja"), "");
  EXPECT_EQ(At(large, "szulev"), "");
  // Without the closing data nothing of it is printed.
  EXPECT_EQ(At(large, "kepev") + At(large, "nsz") + At(large, "nszbetu"), "");
  const PreparedReport small = PrepareSmall(c, false, Half{c.admission, c.admission.addDays(6)}, std::nullopt);
  // Four blanks, one per birth-year box, rather than an empty string.
  EXPECT_EQ(Boxes(small, "S", 4), "    ");
  EXPECT_EQ(At(small, "anyja"), "");
}

TEST_F(CertificatePrint, AnotherKindPrintsThePatientsBirthYearAndMotherAndNoChildFields) {
  const PreparedReport large = PrepareLarge(Own(), false);
  EXPECT_EQ(At(large, "szulev"), "1980");
  EXPECT_EQ(At(large, "anyja"), S("Kiss Éva"));
  EXPECT_EQ(At(large, "tpjel"), "8");
  EXPECT_EQ(At(large, "gyermeknev") + At(large, "gyszulev") + At(large, "gyanyja"), "");
  // The nine child TAJ boxes are filled with spaces for this kind.
  EXPECT_EQ(Boxes(large, "G", 9), QString(9, u' '));
  // The typed TAJ box by box, its blanks too.
  EXPECT_EQ(Boxes(large, "T", 9), "123 456 7");

  // The small form takes the patient's own TAJ from the register.
  const PreparedReport small = PrepareSmall(Own(), false, Half{QDate(2026, 3, 8), QDate(2026, 3, 14)}, std::nullopt);
  // The small form shows patientTaj rather than the typed taj, so the blanks of "123 456 789"
  // never appear here.
  EXPECT_EQ(Boxes(small, "T", 9), "111111110");
  EXPECT_EQ(Boxes(small, "S", 4), "1980");
  EXPECT_EQ(At(small, "anyja"), S("Kiss Éva"));
}

TEST_F(CertificatePrint, AResidenceAddressTakesThePlaceOfTheAddressAndLeavesThePostcodeBlank) {
  CertificateCase c = Own();
  c.residence = S("Budapest, Tartózkodási utca 9.");
  const Half week{c.admission, c.admission.addDays(6)};
  const PreparedReport large = PrepareLarge(c, false);
  const PreparedReport small = PrepareSmall(c, false, week, std::nullopt);
  // A residence blanks the postcode boxes on both forms.
  EXPECT_EQ(Boxes(large, "I", 4), "    ");
  EXPECT_EQ(Boxes(small, "I", 4), "    ");
  EXPECT_EQ(At(large, "cim"), S("Budapest, Tartózkodási utca 9."));
  EXPECT_EQ(At(small, "utca"), S("Budapest, Tartózkodási utca 9."));
  // Without one, the first four characters of the postcode.
  c.residence = QStringLiteral("  ");
  // A residence of blanks only counts as none. A five-character postcode is cut to its first four
  // characters.
  c.postcode = QStringLiteral("33001");
  EXPECT_EQ(Boxes(PrepareLarge(c, false), "I", 4), "3300");
  // An empty postcode still fills all four boxes, with spaces.
  c.postcode.clear();
  EXPECT_EQ(Boxes(PrepareLarge(c, false), "I", 4), "    ");
}

TEST_F(CertificatePrint, AChildCareTajLosesItsFirstBlankOnly) {
  CertificateCase c = ChildCare();
  struct Row {
    const char* typed;
    const char* boxes;
  };
  // Only the first blank is dropped. "22 2 222220" becomes "222 222220", and its first nine
  // characters are "222 22222". A lone blank or an empty string gives nine spaces.
  for (const Row& r : {Row{" 222222220", "222222220"}, Row{"22 2 222220", "222 22222"}, Row{" ", "         "},
                       Row{"", "         "}}) {
    c.taj = QString::fromLatin1(r.typed);
    EXPECT_EQ(Boxes(PrepareLarge(c, false), "T", 9), QString::fromLatin1(r.boxes)) << r.typed;
    EXPECT_EQ(Boxes(PrepareSmall(c, false, Half{c.admission, c.admission}, std::nullopt), "T", 9),
              QString::fromLatin1(r.boxes))
        << r.typed;
  }
}

// Modes map to field pairs as L to tpjog, H to kor, and K and E to kkepes. With both halves given,
// only the right half (jobb) receives the closing, as month 03 and day 15.
TEST_F(CertificatePrint, TheClosingGoesIntoThePairOfItsModeOnTheLastHalfOnly) {
  CertificateCase c = Own();
  const Half left{QDate(2026, 3, 8), QDate(2026, 3, 14)};
  const Half right{QDate(2026, 3, 15), QDate(2026, 3, 17)};
  const char* const closingFields[] = {"kkepesho", "kkepesnap", "tpjogho", "tpjognap", "korho", "kornap"};
  struct Row {
    const char* mode;
    const char* month;
    const char* day;
  };
  for (const Row& row : {Row{"L", "tpjogho", "tpjognap"}, Row{"H", "korho", "kornap"}, Row{"K", "kkepesho", "kkepesnap"},
                         Row{"E", "kkepesho", "kkepesnap"}}) {
    c.closingMode = QString::fromLatin1(row.mode);
    // The second argument true asks for the closing, which lands on the last half given.
    const PreparedReport r = PrepareSmall(c, true, left, right);
    for (const char* side : {"bal", "jobb"})
      for (const char* field : closingFields) {
        const std::string name = std::string(field) + side;
        QString expected;
        if (std::string(side) == "jobb" && field == std::string(row.month)) expected = QStringLiteral("03");
        if (std::string(side) == "jobb" && field == std::string(row.day)) expected = QStringLiteral("15");
        EXPECT_EQ(At(r, name.c_str()), expected) << row.mode << " " << name;
      }
    EXPECT_EQ(At(r, "kkbaltolev") + At(r, "kkbaltolho") + At(r, "kkbaltolnap"), "20260308");
    EXPECT_EQ(At(r, "kkbaligev") + At(r, "kkbaligho") + At(r, "kkbalignap"), "20260314");
    EXPECT_EQ(At(r, "kkjobbtolev") + At(r, "kkjobbtolho") + At(r, "kkjobbtolnap"), "20260315");
    EXPECT_EQ(At(r, "kkjobbigev") + At(r, "kkjobbigho") + At(r, "kkjobbignap"), "20260317");
    // Each half prints the kind code, "8".
    EXPECT_EQ(At(r, "kodbal") + At(r, "kodjobb"), "88");
  }
  // One half with the closing: that half's pair; the other half prints nothing at all.
  c.closingMode = QStringLiteral("L");
  // With a single half, that left half takes the closing pair, and every right-half field stays
  // empty.
  const PreparedReport one = PrepareSmall(c, true, left, std::nullopt);
  EXPECT_EQ(At(one, "tpjoghobal") + At(one, "tpjognapbal"), "0315");
  EXPECT_EQ(At(one, "kkjobbtolev") + At(one, "kodjobb") + At(one, "tpjoghojobb"), "");
}

TEST_F(CertificatePrint, TheWorkstationMarginsPlaceTheFieldsOnThePaper) {
  const PreparedReport zero = PrepareLarge(Own(), false);
  ASSERT_EQ(zero.pages.size(), 1u);
  // The page size and paper source are fixed by the layout and do not follow the margins.
  EXPECT_EQ(zero.pages[0].paper, QSizeF(195, 207));
  EXPECT_EQ(zero.pages[0].paperSource, 270);
  const platform::report::Item* name = zero.FindName(0, QStringLiteral("betegnev"));
  ASSERT_NE(name, nullptr);
  // 30.9 and 21.3 are the layout's own place for the name, with zero margins.
  EXPECT_NEAR(name->rect.left(), 30.9, 0.01);
  EXPECT_NEAR(name->rect.top(), 21.3, 0.01);

  merkunit::SickPayMarginLeft = 4;
  merkunit::SickPayMarginTop = 6;
  merkunit::SickPaySmallMarginLeft = 2;
  merkunit::SickPaySmallMarginTop = 1;
  const PreparedReport moved = PrepareLarge(Own(), false);
  name = moved.FindName(0, QStringLiteral("betegnev"));
  ASSERT_NE(name, nullptr);
  // The large form adds its margins unchanged: 30.9 + 4 = 34.9 and 21.3 + 6 = 27.3.
  EXPECT_NEAR(name->rect.left(), 34.9, 0.01);
  EXPECT_NEAR(name->rect.top(), 27.3, 0.01);
  const PreparedReport small = PrepareSmall(Own(), false, Half{QDate(2026, 3, 8), QDate(2026, 3, 8)}, std::nullopt);
  EXPECT_NEAR(small.FindName(0, QStringLiteral("nev"))->rect.left(), 34.7, 0.01);
  EXPECT_NEAR(small.FindName(0, QStringLiteral("nev"))->rect.top(), 47.6, 0.01);
}

TEST_F(CertificatePrint, EachRoutineAsksForItsPaperAndPrintsOnTheListPrinter) {
  testsupport::MessageScript messages;
  testsupport::ReportCapture capture;
  // Each routine shows its paper message before printing and returns whether printing succeeded.
  ASSERT_TRUE(nyomtNagyAlaku(Own(), false));
  // The third argument false selects the right half, so days 8 and 10 appear as "0810".
  ASSERT_TRUE(nyomtKisAlaku(Own(), false, false, QDate(2026, 3, 8), QDate(2026, 3, 10)));
  ASSERT_TRUE(nyomtKisAlakuKETOLDAL(Own(), false, QDate(2026, 3, 8), QDate(2026, 3, 14), QDate(2026, 3, 15),
                                    QDate(2026, 3, 16)));
  EXPECT_EQ(messages.Texts(), (QStringList{S("Helyezzen egy nagy alakú táppénzes nyomtatványt a nyomtatóba."),
                                          S("Helyezzen egy kisalakú táppénzes nyomtatványt a nyomtatóba."),
                                          S("Helyezzen egy kisalakú táppénzes nyomtatványt a nyomtatóba.")}));
  for (const auto& m : messages.Messages()) EXPECT_EQ(m.caption, S("Nyomtatás"));
  ASSERT_EQ(capture.Jobs().size(), 3u);
  for (const auto& job : capture.Jobs()) EXPECT_EQ(job.job.printerName, "Recept");
  // "Not the left half" fills the right one.
  const PreparedReport& right = capture.Jobs()[1].report;
  EXPECT_EQ(At(right, "kkjobbtolnap") + At(right, "kkjobbignap"), "0810");
  EXPECT_EQ(At(right, "kkbaltolnap"), "");

  // Once printing fails, the routine reports false.
  capture.FailPrinting();
  EXPECT_FALSE(nyomtNagyAlaku(Own(), false));
}

TEST_F(CertificatePrint, ThePrintSettingsTestPagesUseTheRealLayoutsWithTheDialogsValues) {
  testsupport::MessageScript messages;
  testsupport::ReportCapture capture;
  // Registers the form services so the print-settings routines below can be looked up.
  RegisterSickPayFormServices();
  printsettings::TPrintSettings values;
  // List printer 2 routes the jobs to "Beutalo" instead of "Recept".
  values.listPrinter = 2;
  values.sickPayLeft = 5;
  values.sickPaySmallTop = 7;
  ASSERT_TRUE(services::RunWith(servicekeys::routine::TestPrintTPpapir, values));
  ASSERT_TRUE(services::RunWith(servicekeys::routine::TestPrintTPKicsi, values));
  ASSERT_EQ(capture.Jobs().size(), 2u);
  EXPECT_EQ(capture.Jobs()[0].job.printerName, "Beutalo");
  const PreparedReport& large = capture.Jobs()[0].report;
  // sickPayLeft 5 gives 30.9 + 5 = 35.9, so the test pages take the dialog's values rather than
  // the workstation margins.
  EXPECT_NEAR(large.FindName(0, QStringLiteral("betegnev"))->rect.left(), 35.9, 0.01);
  EXPECT_EQ(At(large, "nszbetu"), S("Háromszázhatvanöt"));
  const PreparedReport& small = capture.Jobs()[1].report;
  // Compared with 47.6 at small top margin 1, a small top of 7 lands 6 mm lower, at 53.6.
  EXPECT_NEAR(small.FindName(0, QStringLiteral("nev"))->rect.top(), 53.6, 0.01);
  EXPECT_EQ(At(small, "kkjobbtolev"), "1992");
}

}  // namespace certificateprint_test
