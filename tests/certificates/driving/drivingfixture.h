/*
 * Gives each driving test an empty patient and examination table in the practice database, a fresh
 * temporary program folder and fixed doctor, operator and printer settings, so every test starts
 * from the same state. The suite setup renews all databases once and points the data module at the
 * test server, and Db() reaches the practice database through that module. AddPerson writes a
 * patient row, AddCurrent also makes it current, Store writes an examination as the form does, and
 * Jogsierv and Rows read results back.
 */
#pragma once
// A practice database with the fitness-examination tables emptied, the data module pointed at
// the test server, a temporary program folder and a patient maker.
#include <gtest/gtest.h>

#include <QDate>
#include <QSqlDatabase>
#include <memory>

#include "certificates/driving/drivingstore.h"
#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "platform/sql/sql.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/programdir.h"
#include "support/text.h"
#include "support/workcontext.h"

namespace drivingtest {

struct Person {
  QString nev = testsupport::S("Kormány Kálmán");
  QDate szuldatum = QDate(1980, 3, 15);
  QString szulhely = QStringLiteral("Pécs");
  QString anyalanyn = testsupport::S("Fekete Mária");
  // The default {} is a null string and reaches AMB as NULL; an empty literal is not null, so it
  // is written as an empty string, a case the lists test keeps apart from NULL.
  QString amb = {};  // "A" for an ambulant patient
  bool tavozott = false;
  QDate jogsierv = {};
};

class DrivingFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::FreshAllDatabases();
    testsupport::PointDataModuleAtTestServer(QString::fromLatin1(testsupport::kPracticeDb));
  }
  void SetUp() override {
    programDir_ = std::make_unique<testsupport::TempProgramDir>();
    platform::sql::Exec(Db(), QStringLiteral("DELETE FROM jogsi"));
    platform::sql::Exec(Db(), QStringLiteral("DELETE FROM beteg"));
    currentpatient::Set({});
    // The form tests read these back: the stamp as the stored doctor, the operator name on the
    // printed opinion and printer index 1 in the print job.
    merkunit::CurrentDoctorStamp = QStringLiteral("12345");
    merkunit::OperatorName = testsupport::S("Példa Háziorvosi Bt.");
    merkunit::OperatorAddress = testsupport::S("7621 Pécs, Király utca 1.");
    merkunit::ListPrinterIndex = 1;
  }
  void TearDown() override { programDir_.reset(); }
  static QSqlDatabase Db() { return adatok->Adat(); }

  static int AddPerson(const Person& p) {
    platform::sql::RowWriter w(Db(), QStringLiteral("beteg"));
    w.Set(QStringLiteral("NEV"), p.nev)
        .Set(QStringLiteral("SZULDATUM"), p.szuldatum)
        .Set(QStringLiteral("SZULHELY"), p.szulhely)
        .Set(QStringLiteral("ANYALANYN"), p.anyalanyn)
        .Set(QStringLiteral("Irszam"), QStringLiteral("7621"))
        .Set(QStringLiteral("CIM"), testsupport::S("Pécs, Fő utca 2."))
        .Set(QStringLiteral("AMB"), p.amb.isNull() ? QVariant() : QVariant(p.amb))
        .Set(QStringLiteral("TAVOZOTT"), p.tavozott)
        .Set(QStringLiteral("JOGSIERV"), p.jogsierv.isValid() ? QVariant(p.jogsierv) : QVariant());
    // The new row's id, narrowed to int; the fixed Irszam and CIM give the printed address "7621
    // Pécs, Fő utca 2.".
    return int(w.Insert());
  }
  // The patient made current, as the picker would.
  static int AddCurrent(const Person& p = {}) {
    const int id = AddPerson(p);
    testsupport::MakePatientCurrent(Db(), id);
    return id;
  }
  // Stores an examination as a form opened on its day now would: over the day's row as read.
  static int Store(const drivingstore::Examination& e) {
    return drivingstore::StoreExamination(Db(), e,
                                          drivingstore::OpenExamination(Db(), e.betegID, e.datum, e.kind).read);
  }
  static QDate Jogsierv(int id) {
    return platform::sql::Scalar(Db(), QStringLiteral("SELECT JOGSIERV FROM beteg WHERE betegID=?"), {id}).toDate();
  }
  static int Rows(int id) {
    return platform::sql::Scalar(Db(), QStringLiteral("SELECT COUNT(*) FROM jogsi WHERE betegID=?"), {id}).toInt();
  }

  std::unique_ptr<testsupport::TempProgramDir> programDir_;
};

}  // namespace drivingtest
