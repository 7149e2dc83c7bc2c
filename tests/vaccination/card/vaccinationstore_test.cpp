// Storing a dose while another workstation stores the same product's first batch: neither
// fails on the batch memory's key, and the later batch is remembered.
#include <gtest/gtest.h>

#include "support/text.h"
#include "support/workstation.h"
#include "vaccination/card/vaccinationstore.h"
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

}  // namespace vaccinationstoretest
