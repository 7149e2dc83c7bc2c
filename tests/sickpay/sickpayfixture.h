/*
 * Sets up each sick-pay test on real databases. Once per suite, the three databases are brought
 * back to their loaded state and the data module is pointed at the practice one. Before every
 * test, a new temporary program folder is made, the case and patient tables are emptied, no
 * patient is current, and the edition and doctor stamp are set. AddPatient and AddCase each insert
 * one row through RowWriter and return its new ID, which later steps take as the patient's or
 * case's key. TearDown clears the work area before dropping the folder.
 */
#pragma once
// Fresh practice, Torzsek and Common databases with the data module pointed at them, a
// temporary program folder, and steps that add a patient and a sick-pay case.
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
#include "support/workcontext.h"

namespace sickpaytest {

// The defaults make one complete patient, and its TAJ equals Case's default TPTAJ, so a case added
// without overrides belongs to this patient.
struct Patient {
  QString nev = testsupport::S("Kovács Anna");
  QDate szuldatum = QDate(1980, 5, 6);
  QString taj = QStringLiteral("111111110");
  QString nem = QStringLiteral("2");
  QString anyanev = testsupport::S("Kovács Éva");
  QString anyataj = QStringLiteral("222222220");
  QString apanev = testsupport::S("Kovács Péter");
  QString apataj = QStringLiteral("333333330");
};

inline int AddPatient(const QSqlDatabase& db, const Patient& p = {}) {
  platform::sql::RowWriter w(db, QStringLiteral("beteg"));
  w.Set(QStringLiteral("NEV"), p.nev)
      .Set(QStringLiteral("SZULDATUM"), p.szuldatum)
      .Set(QStringLiteral("TAJ"), p.taj)
      .Set(QStringLiteral("NEM"), p.nem)
      .Set(QStringLiteral("ANYANEV"), p.anyanev)
      .Set(QStringLiteral("ANYATAJ"), p.anyataj)
      .Set(QStringLiteral("Apanev"), p.apanev)
      .Set(QStringLiteral("ApaTAJ"), p.apataj);
  // The value Insert returns, narrowed to int, is the new row's ID; AddCase takes it as betegId
  // and the tests look cases up by it.
  return int(w.Insert());
}

// A case as another day's dialog left it.
struct Case {
  int ev = 2026;
  int tnaploszam = 1;
  // The admission date depends on the real clock, three days back, so a test that needs a fixed
  // week sets tvdatum itself.
  QDate tvdatum = QDate::currentDate().addDays(-3);
  QDate tkidatum = {};
  // An empty string rather than null, so a new case stores FLAG as '' unless a test gives another
  // flag.
  QVariant flag = QStringLiteral("");
  QString tdg = QStringLiteral("J0690");
  bool fJelentve = false;
  bool mJelentve = false;
  QString kiirmodja = {};
  QString tptaj = QStringLiteral("111111110");
  int enaploszam = 0;
  QString felvmodja = QStringLiteral("I");
  QString tpjellege = QStringLiteral("8");
  QString tnev = testsupport::S("Kovács Anna");
};

// TKIO, GYEREKTAJ, BETEGNEME and BETEGKORA are the same for every case, so any report line built
// from a case carries these same values.
inline int AddCase(const QSqlDatabase& db, int betegId, const Case& c) {
  platform::sql::RowWriter w(db, QStringLiteral("tappenz"));
  w.Set(QStringLiteral("betegID"), betegId)
      .Set(QStringLiteral("Ev"), c.ev)
      .Set(QStringLiteral("TNAPLOSZAM"), c.tnaploszam)
      .Set(QStringLiteral("ENAPLOSZAM"), c.enaploszam)
      .Set(QStringLiteral("TVDATUM"), c.tvdatum)
      .Set(QStringLiteral("TKIDATUM"), c.tkidatum)
      .Set(QStringLiteral("FLAG"), c.flag)
      .Set(QStringLiteral("TNEV"), c.tnev)
      .Set(QStringLiteral("TKIO"), QStringLiteral("3"))
      .Set(QStringLiteral("TDG"), c.tdg)
      .Set(QStringLiteral("TPTAJ"), c.tptaj)
      .Set(QStringLiteral("GYEREKTAJ"), QStringLiteral("000000000"))
      .Set(QStringLiteral("BETEGNEME"), QStringLiteral("2"))
      .Set(QStringLiteral("BETEGKORA"), QStringLiteral("45"))
      .Set(QStringLiteral("felvmodja"), c.felvmodja)
      .Set(QStringLiteral("tpjellege"), c.tpjellege)
      .Set(QStringLiteral("KIIRMODJA"), c.kiirmodja)
      .Set(QStringLiteral("F_JELENTVE"), c.fJelentve)
      .Set(QStringLiteral("M_JELENTVE"), c.mJelentve);
  return int(w.Insert());
}

class SickPayFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::FreshAllDatabases();
    testsupport::PointDataModuleAtTestServer(QString::fromLatin1(testsupport::kPracticeDb));
  }
  void SetUp() override {
    programDir_ = std::make_unique<testsupport::TempProgramDir>();
    // Cases are removed before the patients their betegID refers to, so each test counts only its
    // own rows.
    for (const char* table : {"tappenz", "beteg"})
      platform::sql::Exec(Db(), QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    // No patient stays current from an earlier test.
    currentpatient::Set({});
    merkunit::EditionCode = QStringLiteral("PR");
    merkunit::CurrentDoctorStamp = QStringLiteral("54321");
  }
  void TearDown() override {
    merkunit::SetWorkArea({});
    programDir_.reset();
  }
  // The connection the data module holds, which SetUpTestSuite pointed at the practice database.
  static QSqlDatabase Db() { return adatok->Adat(); }
  // A patient made current from its new row.
  static int CurrentPatient(const Patient& p = {}) {
    // The row is written first and then made current by its ID, so the returned ID is the current
    // patient's.
    const int id = AddPatient(Db(), p);
    testsupport::MakePatientCurrent(Db(), id);
    return id;
  }
  // Owned per test and reset in TearDown, which removes the folder and everything a test wrote
  // into it.
  std::unique_ptr<testsupport::TempProgramDir> programDir_;
};

}  // namespace sickpaytest
