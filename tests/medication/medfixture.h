#pragma once
// Fresh practice, Torzsek and Common databases (the drug sample included) with the data module
// pointed at the test server.
#include <gtest/gtest.h>

#include <QSqlDatabase>

#include "core/adatok.h"
#include "core/merkunit.h"
#include "platform/sql/sql.h"
#include "support/datamodule.h"
#include "support/database.h"

namespace medtest {

class MedicationFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::FreshAllDatabases();
    testsupport::PointDataModuleAtTestServer(QString::fromLatin1(testsupport::kPracticeDb));
  }
  static QSqlDatabase Adat() { return adatok->Adat(); }
  static QSqlDatabase Torzs() { return adatok->Torzs(); }
  static void Exec(const QSqlDatabase& db, const char* sql, const QVariantList& values = {}) {
    platform::sql::Exec(db, QString::fromUtf8(sql), values);
  }
  static QVariant Scalar(const QSqlDatabase& db, const char* sql, const QVariantList& values = {}) {
    return platform::sql::Scalar(db, QString::fromUtf8(sql), values);
  }
};

}  // namespace medtest
