#pragma once
// Fresh practice, Torzsek and Common databases (the drug sample included) with the data module
// pointed at the test server.
#include <gtest/gtest.h>

#include <QRect>
#include <QSqlDatabase>

#include "core/adatok.h"
#include "core/merkunit.h"
#include "core/routines/forms.h"
#include "medication/gyogyadat.h"
#include "medication/gyogyunit.h"
#include "platform/sql/sql.h"
#include "platform/ui/datagrid.h"
#include "support/datamodule.h"
#include "support/database.h"
#include "support/workcontext.h"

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
  // Drug selection as the tests open it: the full edition with every tab allowed, no special
  // mode, no patient, permanent list or recipe left from an earlier test, a 1280 x 1024 screen,
  // grid layouts kept in gridFile.
  static void PrepareDrugSelection(const QString& gridFile) {
    CreateGyogyadat();
    platform::ui::SetGridLayoutFile(gridFile);
    merkunit::SetWorkArea(QRect(0, 0, 1280, 1024));
    merkunit::EditionCode = QStringLiteral("PR");
    using namespace gyogyunit;
    BlankPrescription = false;
    MagistralEnabled = MedicalAidsEnabled = PermanentDrugsEnabled = BathPrescriptionEnabled = true;
    Exec(Adat(), "DELETE FROM beteg");
    Exec(Adat(), "DELETE FROM allgyogy");
    Exec(Adat(), "DELETE FROM magi");
  }
};

}  // namespace medtest
