#pragma once
// Fresh practice, Torzsek and Common databases (the drug sample included) with the data module
// pointed at the test server.
#include <gtest/gtest.h>

#include <QSqlDatabase>

#include "core/adatok.h"
#include "core/merkunit.h"
#include "platform/sql/sql.h"
#include "support/database.h"

namespace medtest {

class MedicationFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::FreshAllDatabases();
    if (!adatok) adatok = new Tadatok;
    const auto& s = testsupport::Server();
    adatok->SetTarget(Tadatok::AdatConnection,
                      {s.host, s.port, s.user, s.password, QString::fromLatin1(testsupport::kPracticeDb)});
    adatok->SetTarget(Tadatok::TorzsConnection, {s.host, s.port, s.user, s.password, QStringLiteral("Torzsek")});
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
