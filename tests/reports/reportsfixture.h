#pragma once
// Fresh practice, Torzsek and Common databases with the data module pointed at them, a
// temporary program folder, and the practice record the monthly files carry.
#include <gtest/gtest.h>

#include <QDate>
#include <QSqlDatabase>
#include <memory>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "core/routines/forms.h"
#include "platform/sql/sql.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/programdir.h"
#include "support/text.h"

namespace reportstest {

// The tables a monthly report reads; each test starts from none of their rows.
inline const char* const kReportTables[] = {"beteg",  "rendel", "bno_has_rendel", "adatkezeles", "gondozas",
                                            "beutalo", "oltasok", "recept",        "magi",        "status",
                                            "szures", "betegidegen"};

class ReportsFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::FreshAllDatabases();
    testsupport::PointDataModuleAtTestServer(QString::fromLatin1(testsupport::kPracticeDb));
  }
  void SetUp() override {
    programDir_ = std::make_unique<testsupport::TempProgramDir>();
    for (const char* table : kReportTables)
      platform::sql::Exec(Db(), QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    platform::sql::Exec(
        Db(), QStringLiteral("UPDATE praxadat SET MEGYEKOD=?, SZOLGKOD=?, Mukodkod=?, Mukodtetocim=?, MukodtetoNev=?, "
                             "Orvosnev=?, OrvosPecset=?, HelyettDatum=NULL, Naplokotet=?"),
        {QStringLiteral("05"), QStringLiteral("891234"), QStringLiteral("7654321"),
         testsupport::S("3530 Miskolc, Fő utca 1."), testsupport::S("Minta Háziorvosi Bt."),
         testsupport::S("Dr. Példa Ödön"), QStringLiteral("67890"), QStringLiteral("1")});
    merkunit::JournalVolume = QStringLiteral("1");
    merkunit::EditionCode = QStringLiteral("PR");
    currentpatient::Set({});
  }
  void TearDown() override {
    merkunit::SetWorkArea({});
    programDir_.reset();
  }
  static QSqlDatabase Db() { return adatok->Adat(); }
  std::unique_ptr<testsupport::TempProgramDir> programDir_;
};

}  // namespace reportstest
