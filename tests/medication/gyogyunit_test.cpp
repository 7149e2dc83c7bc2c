// The prescription in hand against the database: the patient fields, the drug-data date, the
// outdated-data warning and the start-up slots.
#include <gtest/gtest.h>

#include "core/services.h"
#include "medication/gyogyadat.h"
#include "medication/gyogyunit.h"
#include "medication/register.h"
#include "medfixture.h"
#include "support/messagescript.h"

namespace {

using namespace gyogyunit;

// Each test starts with no patients, an empty Gyverzio table (created when missing, since a test
// below drops it), a null DrugDataVersionDate and a reset unknown-date report. This way the
// globals carry nothing over from an earlier test.
class PrescriptionStateTest : public medtest::MedicationFixture {
 protected:
  void SetUp() override {
    Exec(Adat(), "DELETE FROM beteg");
    Exec(Torzs(), "CREATE TABLE IF NOT EXISTS Gyverzio (KIHIRD VARCHAR(20) NOT NULL PRIMARY KEY)");
    Exec(Torzs(), "DELETE FROM Gyverzio");
    DrugDataVersionDate = QDate();
    ResetUnknownDrugDataReport();
  }
  // Leaves exactly one row, so the date read comes from this value.
  static void SetKihird(const char* kihird) {
    Exec(Torzs(), "DELETE FROM Gyverzio");
    Exec(Torzs(), "INSERT INTO Gyverzio (KIHIRD) VALUES (?)", {QString::fromUtf8(kihird)});
  }
  // Values go to the columns in the listed order. The new row id is returned for
  // MakePatientCurrent.
  static int AddPatient(const QVariantList& values) {
    platform::sql::RowWriter w(Adat(), QStringLiteral("beteg"));
    const char* columns[] = {"ALLERGIA", "NEV", "CIM", "TAJ", "SZULDATUM", "KGYIG", "KGYERV", "AllampolgarsagID",
                             "SZEM_AZON"};
    for (int i = 0; i < values.size(); ++i) w.Set(QString::fromLatin1(columns[i]), values[i]);
    return static_cast<int>(w.Insert());
  }
};

TEST_F(PrescriptionStateTest, PatientFieldsComeFromTheCurrentPatientsRow) {
  // This patient has document type 1 and is made current last, to show that a type other than 8
  // gives no European card.
  const int other = AddPatient({"", "Más Beteg", "Máshol", "111111111", QDate(1950, 1, 1), "", QVariant(), "HUN", "1"});
  const int id = AddPatient({"Penicillin", "Őri Ödön", "Győr, Fő utca 1.", "123456788", QDate(2000, 5, 17),
                             "987654321012", QDate(2025, 6, 30), "AUT", "8"});
  testsupport::MakePatientCurrent(Adat(), id);
  Prescription rx;
  // 25 October 2013 is the first date on which the birth date keeps its full form, as the
  // birth-date test below shows.
  LoadRxPatientFields(rx, QDate(2013, 10, 25));
  EXPECT_EQ(rx.RxPatientAllergy, "Penicillin");
  EXPECT_EQ(rx.RxPatientName, "Őri Ödön");
  EXPECT_EQ(rx.RxPatientAddress, "Győr, Fő utca 1.");
  EXPECT_EQ(rx.RxPatientTaj, "123456788");
  EXPECT_EQ(rx.RxPatientBirthDate, QDate(2000, 5, 17));
  EXPECT_EQ(rx.RxPatientBirthDateText, "2000.05.17");
  EXPECT_EQ(rx.RxPatientKgyNumber, "987654321012");
  EXPECT_EQ(rx.RxPatientKgyValidUntil, QDate(2025, 6, 30));
  EXPECT_EQ(rx.RxPatientCitizenship, "AUT");
  EXPECT_TRUE(rx.PatientHasEuCard);

  // Empty dates become null, and a document type other than "8" (or none) is no European card.
  const int bare = AddPatient({QVariant(), "Üres Adat", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                               QVariant(), QVariant()});
  testsupport::MakePatientCurrent(Adat(), bare);
  // rx still holds the previous patient's values, so each check also shows they are overwritten,
  // even without a date argument.
  LoadRxPatientFields(rx);
  EXPECT_EQ(rx.RxPatientName, "Üres Adat");
  EXPECT_FALSE(rx.RxPatientBirthDate.isValid());
  EXPECT_EQ(rx.RxPatientBirthDateText, "");
  EXPECT_FALSE(rx.RxPatientKgyValidUntil.isValid());
  EXPECT_FALSE(rx.PatientHasEuCard);
  testsupport::MakePatientCurrent(Adat(), other);
  LoadRxPatientFields(rx);
  EXPECT_EQ(rx.RxPatientName, "Más Beteg");
  EXPECT_FALSE(rx.PatientHasEuCard);
}

// Before 25 October 2013, the 2000 birth date shows only its year and the 2005 one shows its year
// and month. From that day on both show the full date, here even in 2030.
TEST(PrescriptionBirthDate, FullDateFrom25October2013AndShortenedBefore) {
  const QDate child(2005, 5, 17), adult(2000, 5, 17);
  EXPECT_EQ(PrescriptionBirthDateText(adult, {2013, 10, 25}), "2000.05.17");
  EXPECT_EQ(PrescriptionBirthDateText(child, {2030, 1, 1}), "2005.05.17");
  EXPECT_EQ(PrescriptionBirthDateText(adult, {2013, 10, 24}), "2000");
  EXPECT_EQ(PrescriptionBirthDateText(child, {2013, 10, 24}), "2005.05");
}

// KIHIRD must be eight digits that form a real date. Seven characters, a letter O in place of a
// zero, letters only, and month 13 all give a null date.
TEST_F(PrescriptionStateTest, DrugDataDateFromGyverzio) {
  struct {
    const char* kihird;
    QDate expected;
  } cases[] = {
      {"20240115", {2024, 1, 15}}, {"2024011", {}}, {"2024O115", {}}, {"abcdefgh", {}}, {"20241301", {}},
  };
  for (const auto& c : cases) {
    SetKihird(c.kihird);
    EXPECT_EQ(ReadDrugDataVersionDate(), c.expected) << c.kihird;
  }
  // An empty table gives a null date as well.
  Exec(Torzs(), "DELETE FROM Gyverzio");
  EXPECT_FALSE(ReadDrugDataVersionDate().isValid());
  // A master-data dump without the table at all.
  Exec(Torzs(), "DROP TABLE Gyverzio");
  EXPECT_FALSE(ReadDrugDataVersionDate().isValid());
}

// With version date 31 January 2024, 1 March draws no warning and 2 March draws one.
TEST_F(PrescriptionStateTest, OutdatedWarningOnlyAfterOneMonthAndOneDay) {
  SetKihird("20240131");
  {
    testsupport::MessageScript script;
    WarnIfDrugDataOutdated({2024, 3, 1});
    EXPECT_TRUE(script.Messages().empty());
  }
  // The call reads the date from Gyverzio and stores it in both globals.
  EXPECT_EQ(DrugDataVersionDate, QDate(2024, 1, 31));
  EXPECT_EQ(services::DrugDataVersionDate, QDate(2024, 1, 31));
  {
    testsupport::MessageScript script;
    WarnIfDrugDataOutdated({2024, 3, 2});
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Last().text, "Új gyógyszertörzs van érvényben, frissítése időszerű!");
    EXPECT_EQ(script.Last().caption, "Figyelmeztetés");
    EXPECT_EQ(script.Last().icon, platform::ui::Icon::Warning);
    // The warning has only an OK button.
    EXPECT_EQ(script.Last().buttons, platform::ui::Buttons::Ok);
  }
  // An unknown date is never "old".
  SetKihird("2024013");
  testsupport::MessageScript script;
  WarnIfDrugDataOutdated({2030, 1, 1});
  EXPECT_TRUE(script.Messages().empty());
  // The unreadable date replaces the earlier valid one.
  EXPECT_FALSE(DrugDataVersionDate.isValid());
}

TEST_F(PrescriptionStateTest, StartUpSlotsCreateTheModuleSwitchFeaturesAndReportAnUnknownDateOnce) {
  RegisterMedicationServices();
  ASSERT_TRUE(services::CreateMedicationModules);
  services::CreateMedicationModules();
  ASSERT_NE(gyogyadat, nullptr);
  Tgyogyadat* first = gyogyadat;
  // A second call keeps the first module, so the module is created once.
  services::CreateMedicationModules();
  EXPECT_EQ(gyogyadat, first);

  // All flags are cleared first, so the check shows the call sets each of them.
  PermanentDrugsEnabled = MedicalAidsEnabled = MagistralEnabled = BathPrescriptionEnabled = GpPrescriber = false;
  services::EnablePrescriptionFeatures();
  EXPECT_TRUE(PermanentDrugsEnabled && MedicalAidsEnabled && MagistralEnabled && BathPrescriptionEnabled &&
              GpPrescriber);

  testsupport::MessageScript script;
  SetKihird("20240115");
  // A readable date is stored and raises no message.
  EXPECT_EQ(services::ReadDrugDataVersionDate(), QDate(2024, 1, 15));
  EXPECT_EQ(DrugDataVersionDate, QDate(2024, 1, 15));
  EXPECT_TRUE(script.Messages().empty());

  Exec(Torzs(), "DELETE FROM Gyverzio");
  EXPECT_FALSE(services::ReadDrugDataVersionDate().isValid());
  // The first null read reports the old drug data once. ResetUnknownDrugDataReport in SetUp rearms
  // this report for each test.
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().text, "A gyógyszer adatbázis túl régi!");
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Warning);
  // Re-read after an update: not said again.
  EXPECT_FALSE(services::ReadDrugDataVersionDate().isValid());
  EXPECT_EQ(script.Messages().size(), 1u);

  SetKihird("20240131");
  // Cleared so that only the outdated warning is counted.
  script.Clear();
  services::WarnIfDrugDataOutdated();  // today is long after: the warning
  EXPECT_EQ(script.Messages().size(), 1u);
}

// ClearRxItemFields empties the per-item texts but keeps the item kind, entitlement code, Kgy text
// and barcode product code. ClearRxPatientFields empties the patient texts and both Kgy texts, but
// keeps the allergy.
TEST(PrescriptionState, ItemClearingKeepsThePerItemCodes) {
  Prescription rx;
  for (QString* s : {&rx.RxBno, &rx.RxDateText, &rx.RxTickNorm, &rx.RxTickHM, &rx.RxTickKgy, &rx.RxTickUzemi, &rx.RxTickKiemelt,
                     &rx.RxTickEmelt, &rx.RxTickEgyedi, &rx.RxTickTeljes, &rx.RxTickNemhely, &rx.RxHeadingText, &rx.RxItemText,
                     &rx.RxSuppliedText, &rx.RxRecommendationDateText, &rx.RxRecommendationStamp, &rx.RxJournalNumber})
    *s = QStringLiteral("x");
  rx.RxItemKind = itemkind::ItemKind::Drug;
  rx.RxEntitlementCode = "001";
  rx.RxKgyText = "KGY 1";
  rx.RxKgyValidityText = "2030.01.01";
  rx.RxBarcodeProductCode = "211111111";
  ClearRxItemFields(rx);
  for (const QString* s : {&rx.RxBno, &rx.RxDateText, &rx.RxTickNorm, &rx.RxTickHM, &rx.RxTickKgy, &rx.RxTickUzemi, &rx.RxTickKiemelt,
                           &rx.RxTickEmelt, &rx.RxTickEgyedi, &rx.RxTickTeljes, &rx.RxTickNemhely, &rx.RxHeadingText, &rx.RxItemText,
                           &rx.RxSuppliedText, &rx.RxRecommendationDateText, &rx.RxRecommendationStamp, &rx.RxJournalNumber})
    EXPECT_TRUE(s->isEmpty());
  EXPECT_EQ(rx.RxItemKind, itemkind::ItemKind::Drug);
  EXPECT_EQ(rx.RxEntitlementCode, "001");
  EXPECT_EQ(rx.RxKgyText, "KGY 1");
  EXPECT_EQ(rx.RxBarcodeProductCode, "211111111");

  rx.RxPatientName = rx.RxPatientAddress = rx.RxPatientBirthDateText = rx.RxPatientTaj = QStringLiteral("x");
  rx.RxPatientAllergy = "Penicillin";
  ClearRxPatientFields(rx);
  EXPECT_TRUE(rx.RxPatientName.isEmpty() && rx.RxPatientAddress.isEmpty() && rx.RxPatientBirthDateText.isEmpty() &&
              rx.RxPatientTaj.isEmpty() && rx.RxKgyText.isEmpty() && rx.RxKgyValidityText.isEmpty());
  EXPECT_EQ(rx.RxPatientAllergy, "Penicillin");
}

// 3 gives III with its Latin word. 10000 gives ten M characters and an empty Latin part.
TEST(PrescriptionState, RomanAndLatinQuantity) {
  EXPECT_EQ(FormatRomanLatinQuantity(3), "III (tres)");
  EXPECT_EQ(FormatRomanLatinQuantity(10000), "MMMMMMMMMM ()");
}

}  // namespace
