/*
 * Gives each nursing test an empty practice database named by kNursingDb, reached through the data
 * module, plus static helpers that insert nurses, patients, nursed patients and visits into it.
 * SetUpTestSuite rebuilds the databases once per suite. SetUp then empties the five tables,
 * restarts the nurse counter and resets the current nurse, printer index and current patient, so
 * no test sees another's rows or state. Every helper writes through Db(), so the helpers work only
 * after SetUp has pointed the data module at the test server. TearDown clears the grid layout
 * file, patient and nurse again before dir_ goes away.
 */
#pragma once
// A practice database with nurses, patients and nursed patients, the data module pointed at the
// test server, and the steps that add them.
#include <gtest/gtest.h>

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTime>

#include "sickpay/care/carefixture.h"
#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "platform/sql/sql.h"
#include "platform/ui/datagrid.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/programdir.h"
#include "support/text.h"
#include "support/workcontext.h"

namespace nursingtest {

using testsupport::S;

inline constexpr const char* kNursingDb = "nursing_test";

struct NursingVisit {
  int apid = 0;
  QDate datum = {};
  QVariant apolonoId = QVariant(QMetaType(QMetaType::Int));  // NULL unless given
  QString types = {};                                          // letters of the ticked types
  // Left invalid, time1 and time2 are not written by AddVisit at all, so the columns keep whatever
  // the table gives them.
  QTime time1 = {};
  QTime time2 = {};
};

class NursingFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testsupport::FreshAllDatabases(kNursingDb); }
  void SetUp() override {
    testsupport::PointDataModuleAtTestServer(kNursingDb);
    for (const char* t : {"beteg", "apoltak", "apolasok", "apjel1", "apolok"})
      platform::sql::Exec(Db(), QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    // Only apolok gets its counter restarted, so after the DELETE above each test's first nurse
    // gets id 1 again; the other emptied tables keep counting.
    platform::sql::Exec(Db(), QStringLiteral("ALTER TABLE apolok AUTO_INCREMENT=1"));
    // The grid layout file lives in this test's temporary program directory. TearDown sets it back
    // to empty before dir_ and its folder are destroyed.
    platform::ui::SetGridLayoutFile(dir_.File("grids.ini"));
    merkunit::CurrentNurseId = 0;
    merkunit::ListPrinterIndex = 0;
    currentpatient::Set({});
  }
  void TearDown() override {
    platform::ui::SetGridLayoutFile({});
    currentpatient::Set({});
    merkunit::CurrentNurseId = 0;
  }
  // The connection SetUp pointed at the test server; the static helpers below all write through
  // it.
  static QSqlDatabase Db() { return adatok->Adat(); }

  static int AddPatient(const QString& name, const QString& taj) {
    platform::sql::RowWriter w(Db(), QStringLiteral("beteg"));
    w.Set(QStringLiteral("NEV"), name).Set(QStringLiteral("SZULDATUM"), QDate(1940, 2, 3)).Set(QStringLiteral("TAJ"), taj);
    // Insert's 64-bit id is narrowed to the int ids the tests use.
    return static_cast<int>(w.Insert());
  }
  static int AddNurse(const QString& name) {
    platform::sql::RowWriter w(Db(), QStringLiteral("apolok"));
    w.Set(QStringLiteral("nev"), name);
    return static_cast<int>(w.Insert());
  }
  // betegId defaults to beteg row 1 whatever AddPatient has inserted, so callers linking to
  // another patient must pass its id.
  static void AddNursed(int apid, const QString& name, const QString& taj, int betegId = 1) {
    platform::sql::RowWriter w(Db(), QStringLiteral("apoltak"));
    w.Set(QStringLiteral("APID"), apid)
        .Set(QStringLiteral("betegID"), betegId)
        .Set(QStringLiteral("NEV"), name)
        .Set(QStringLiteral("TAJ"), taj);
    w.Insert();
  }
  static qint64 AddVisit(const NursingVisit& v) {
    platform::sql::RowWriter w(Db(), QStringLiteral("apolasok"));
    w.Set(QStringLiteral("APID"), v.apid)
        .Set(QStringLiteral("DATUM"), v.datum.isValid() ? QVariant(v.datum) : QVariant(QMetaType(QMetaType::QDate)))
        .Set(QStringLiteral("apolonoID"), v.apolonoId)
        .Set(QStringLiteral("TIPUS_A"), v.types.contains(u'A') ? 1 : 0)
        .Set(QStringLiteral("TIPUS_K"), v.types.contains(u'K') ? 1 : 0)
        .Set(QStringLiteral("TIPUS_G"), v.types.contains(u'G') ? 1 : 0)
        .Set(QStringLiteral("TIPUS_E"), v.types.contains(u'E') ? 1 : 0);
    if (v.time1.isValid()) w.Set(QStringLiteral("time1"), v.time1);
    if (v.time2.isValid()) w.Set(QStringLiteral("time2"), v.time2);
    // Returns the id Insert gives the new visit row.
    return w.Insert();
  }
  // The practice's two nurses and the first nursed patient, Anna.
  void AddNursesAndAnna() {
    // The ids are kept in kiss_ and nagy_ rather than assumed, although the counter restart in
    // SetUp makes them the first two.
    kiss_ = AddNurse(S("Kiss Ilona"));
    nagy_ = AddNurse(S("Nagy Júlia"));
    // Anna is apid 1, tied to beteg row 1 through AddNursed's default.
    AddNursed(1, S("Őri Anna"), "111111110");
  }
  // Rows as "column|column|..." (NULL as "<NULL>").
  static QStringList Rows(const QString& sql) { return testsupport::RowTexts(Db(), sql); }

  testsupport::TempProgramDir dir_;
  // Zero until AddNursesAndAnna fills them.
  int kiss_ = 0, nagy_ = 0;
};

// The grid's rows as shown, each as "cell|cell|...".
using caretest::GridTexts;

}  // namespace nursingtest
