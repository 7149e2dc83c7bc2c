/*
 * Test base for the care-programme tests. The suite's databases are rebuilt once, and each test
 * then starts from empty beteg and gondozas tables, a fixed doctor stamp and no current patient.
 * Tests insert rows with AddPatient and AddProgramme, drive a dialog, and then read gondozas back
 * through Row or LastId to compare it with an expected "a|b|c" string. TearDown clears the grid
 * layout file and the current patient, so neither carries into the next test.
 */
#pragma once
// A practice database with a few patients and care programmes, the data module pointed at the
// test server, and the helpers that add them.
#include <gtest/gtest.h>

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "platform/sql/sql.h"
#include "platform/ui/datagrid.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/programdir.h"
#include "support/text.h"
#include "support/workcontext.h"

namespace caretest {

using testsupport::S;

// The one database name used both by the per-suite rebuild and by the per-test redirect of the
// data module. Tests that open a second connection pass the same name.
inline constexpr const char* kCareDb = "care_test";

// Defaults for an open programme: KEZD_OKA "H", a start date of 2024-03-05, an empty onset text
// and an invalid end date.
struct Programme {
  int betegID = 0;
  QString bno;
  QString gondkod;
  QString kezdOka = QStringLiteral("H");
  QDate kezdete = QDate(2024, 3, 5);
  QString miota = {};
  QDate vege = {};
};

// Returns the id of the new beteg row from the insert. Tests use it as betegID and to make the
// patient current.
inline int AddPatient(const QString& name, const QDate& birth, const QString& taj = QStringLiteral("123456788")) {
  platform::sql::RowWriter w(adatok->Adat(), QStringLiteral("beteg"));
  w.Set(QStringLiteral("NEV"), name).Set(QStringLiteral("SZULDATUM"), birth).Set(QStringLiteral("TAJ"), taj);
  return static_cast<int>(w.Insert());
}
// An invalid vege is written as a NULL VEGE, which keeps the programme open. Only a valid date
// ends it.
inline int AddProgramme(const Programme& p) {
  platform::sql::RowWriter w(adatok->Adat(), QStringLiteral("gondozas"));
  w.Set(QStringLiteral("betegID"), p.betegID)
      .Set(QStringLiteral("BNO"), p.bno)
      .Set(QStringLiteral("GONDKOD"), p.gondkod)
      .Set(QStringLiteral("KEZD_OKA"), p.kezdOka)
      .Set(QStringLiteral("KEZDETE"), p.kezdete)
      .Set(QStringLiteral("Miota"), p.miota)
      .Set(QStringLiteral("VEGE"), p.vege.isValid() ? QVariant(p.vege) : QVariant());
  return static_cast<int>(w.Insert());
}

// The grid's rows as shown, each as "cell|cell|...".
inline QStringList GridTexts(const platform::ui::DataGrid* grid) {
  QStringList rows;
  for (int r = 0; r < grid->Model()->RowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < grid->Model()->columnCount(); ++c)
      cells << grid->Model()->data(grid->Model()->index(r, c)).toString();
    rows << cells.join(u'|');
  }
  return rows;
}

class CareFixture : public ::testing::Test {
 protected:
  // Runs once before the suite's first test. Everything a single test changes is reset in SetUp
  // instead.
  static void SetUpTestSuite() { testsupport::FreshAllDatabases(kCareDb); }
  void SetUp() override {
    testsupport::PointDataModuleAtTestServer(kCareDb);
    // Both tables are emptied before every test. Ids and counts therefore start from nothing, and
    // LastId gives 0 until something is inserted.
    for (const char* t : {"beteg", "gondozas"}) platform::sql::Exec(Db(), QStringLiteral("DELETE FROM %1").arg(t));
    platform::ui::SetGridLayoutFile(dir_.File("grids.ini"));
    // New programme rows take their ORVKOD from this stamp; the start test expects 54321 there.
    merkunit::CurrentDoctorStamp = QStringLiteral("54321");
    // With no patient current, nothing selected by an earlier test leaks into the dialogs.
    currentpatient::Set({});
  }
  void TearDown() override {
    platform::ui::SetGridLayoutFile({});
    currentpatient::Set({});
  }
  static QSqlDatabase Db() { return adatok->Adat(); }

  // One row of gondozas as "column|column|..." (NULL as "<NULL>").
  static QString Row(const QString& columns, int id) {
    // The column list is spliced into the SQL text, while the id is passed as a bound value.
    QSqlQuery q = platform::sql::Exec(Db(), QStringLiteral("SELECT %1 FROM gondozas WHERE id=?").arg(columns), {id});
    // Kept apart from "<NULL>", so a missing row and a NULL column read differently.
    if (!q.next()) return QStringLiteral("<no row>");
    QStringList values;
    for (int i = 0; i < q.record().count(); ++i)
      values << (q.value(i).isNull() ? QStringLiteral("<NULL>") : q.value(i).toString());
    return values.join(u'|');
  }
  static int LastId() {
    // An empty table gives NULL from MAX, and toInt turns that into 0. The start tests rely on
    // this to prove that nothing was stored.
    return platform::sql::Scalar(Db(), QStringLiteral("SELECT MAX(id) FROM gondozas")).toInt();
  }

  // The temporary directory holds grids.ini for the grid layout and lives as long as the fixture.
  testsupport::TempProgramDir dir_;
};

}  // namespace caretest
