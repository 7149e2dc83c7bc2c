#pragma once
// Fresh practice and master databases, the data module pointed at them, a temporary program
// folder, and a patient of a given birth date made current.
#include <gtest/gtest.h>

#include <QDate>
#include <QSqlDatabase>
#include <memory>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "core/routines/dates.h"
#include "platform/sql/sql.h"
#include "platform/ui/desktop.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/programdir.h"
#include "support/workcontext.h"

namespace vacctest {

class VaccinationFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::FreshAllDatabases();
    testsupport::PointDataModuleAtTestServer(QString::fromLatin1(testsupport::kPracticeDb));
  }
  void SetUp() override {
    programDir_ = std::make_unique<testsupport::TempProgramDir>();
    for (const char* table : {"oltasok", "oltas_gysz", "beteg"})
      platform::sql::Exec(Adat(), QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    currentpatient::Set({});
    merkunit::CurrentDoctorStamp = QStringLiteral("12345");
    merkunit::CurrentDoctorName = QStringLiteral("Dr. Oltó Olga");
    merkunit::BrowsingDepartedPatients = false;
  }
  void TearDown() override {
    platform::desktop::OpenUrl = nullptr;
    merkunit::BrowsingDepartedPatients = false;
    currentpatient::Set({});
    programDir_.reset();
  }
  static QSqlDatabase Adat() { return adatok->Adat(); }

  // A patient row made current.
  int AddCurrentPatient(const QString& name, const QDate& birth, const QString& mother = {}) {
    platform::sql::RowWriter w(Adat(), QStringLiteral("beteg"));
    w.Set(QStringLiteral("NEV"), name)
        .Set(QStringLiteral("SZULDATUM"), birth)
        .Set(QStringLiteral("TAJ"), QStringLiteral("123456788"))
        .Set(QStringLiteral("Irszam"), QStringLiteral("7622"))
        .Set(QStringLiteral("CIM"), QString::fromUtf8("Pécs, Rákóczi út 5."))
        .Set(QStringLiteral("ANYALANYN"), mother)
        .Set(QStringLiteral("NEM"), QStringLiteral("2"));
    const int id = static_cast<int>(w.Insert());
    testsupport::MakePatientCurrent(Adat(), id);
    return id;
  }

  // Files handed to the desktop (a saved list) are kept in opened_ instead of being opened.
  void CaptureOpenedFiles() {
    platform::desktop::OpenUrl = [this](const QUrl& url) {
      opened_ << url.toLocalFile();
      return true;
    };
  }

  std::unique_ptr<testsupport::TempProgramDir> programDir_;
  QStringList opened_;
};

}  // namespace vacctest
