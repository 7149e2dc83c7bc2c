// Storing a dose while another workstation stores the same product's first batch: neither
// fails on the batch memory's key, and the later batch is remembered.
#include <gtest/gtest.h>

#include "platform/sql/rowguard.h"
#include "support/text.h"
#include "support/workstation.h"
#include "vaccination/card/vaccinationstore.h"
#include "vaccination/card/vaccinereaders.h"
#include "vaccination/vaccfixture.h"

using testsupport::S;

namespace vaccinationstoretest {

class VaccinationStoreTest : public vacctest::VaccinationFixture {};

TEST_F(VaccinationStoreTest, AProductsFirstBatchStoredOnTwoWorkstationsAtOnceKeepsTheLaterOne) {
  const int patient = AddCurrentPatient(S("Oltott Olívia"), QDate(1950, 1, 1));
  vaccinationstore::DoseEntry entry;
  entry.patientId = patient;
  entry.date = QDate(2026, 10, 20);
  entry.product = QStringLiteral("Vaxigrip Tetra");
  entry.batch = QStringLiteral("A-1");
  entry.batchProductId = 10;
  const QSqlDatabase b = Adat();
  {
    // The other workstation has written the product's first batch and not yet committed.
    platform::sql::Transaction tx(b);
    platform::sql::Run(b, "INSERT INTO oltas_gysz (idOltoanyag, utolso_gysz) VALUES (10, 'B-1')");
    testsupport::OtherWorkstation<int> a("oltas_a", testsupport::kPracticeDb, [&](const QSqlDatabase& db) {
      return vaccinationstore::StoreDose(db, entry);
    });
    ASSERT_TRUE(a.WaitUntilBlocked());
    tx.Commit();
    EXPECT_GT(a.Result(), 0);
  }
  EXPECT_EQ(platform::sql::Scalar(Adat(), "SELECT GROUP_CONCAT(CONCAT(idOltoanyag, '|', utolso_gysz)) FROM oltas_gysz")
                .toString(),
            "10|A-1");
  EXPECT_EQ(platform::sql::Scalar(Adat(), "SELECT COUNT(*) FROM oltasok WHERE gyariszam='A-1'").toInt(), 1);
}

// A dose edited on two workstations: the later store, made from the dose as read before the
// other's, is refused naming the field the other changed, and the other's batch stays.
TEST_F(VaccinationStoreTest, ADoseEditedElsewhereMeanwhileIsNotOverwritten) {
  vaccinationstore::DoseEntry entry;
  entry.patientId = AddCurrentPatient(S("Oltott Olívia"), QDate(1950, 1, 1));
  entry.date = QDate(2026, 10, 20);
  entry.product = QStringLiteral("Vaxigrip Tetra");
  entry.batch = QStringLiteral("A-1");
  entry.doctor = QStringLiteral("54321");
  const int id = vaccinationstore::StoreDose(Adat(), entry);
  const vaccinereaders::Dose here = *vaccinereaders::ReadDose(Adat(), id);
  testsupport::OtherWorkstation<int> other("oltas_other", testsupport::kPracticeDb, [&](const QSqlDatabase& db) {
    vaccinationstore::DoseEntry batch = entry;
    batch.batch = QStringLiteral("B-2");
    return vaccinationstore::StoreDose(db, batch, vaccinereaders::ReadDose(db, id)->shown);
  });
  ASSERT_EQ(other.Result(), id);
  vaccinationstore::DoseEntry doctor = entry;
  doctor.doctor = QStringLiteral("99999");
  try {
    vaccinationstore::StoreDose(Adat(), doctor, here.shown);
    ADD_FAILURE() << "stored over the other workstation's batch";
  } catch (const platform::sql::WriteConflict& e) {
    EXPECT_EQ(e.Fields(), QStringList{S("Gyártási szám")});
  }
  EXPECT_EQ(platform::sql::Scalar(Adat(), "SELECT CONCAT(gyariszam, '|', oltoorvos) FROM oltasok WHERE id=?", {id})
                .toString(),
            "B-2|54321");
}

}  // namespace vaccinationstoretest
