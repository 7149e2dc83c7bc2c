#pragma once
// Fresh practice and master-data databases with the data module pointed at the test server, a
// temporary program folder, and a few rows the certificate dialogs read.
#include <gtest/gtest.h>

#include <QDate>
#include <QSqlDatabase>
#include <memory>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "platform/sql/sql.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/programdir.h"
#include "support/text.h"
#include "support/workcontext.h"

namespace certtest {

using testsupport::S;

class CertificateFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::FreshAllDatabases();
    testsupport::PointDataModuleAtTestServer(QString::fromLatin1(testsupport::kPracticeDb));
  }
  void SetUp() override {
    programDir_ = std::make_unique<testsupport::TempProgramDir>();
    for (const char* table : {"beteg", "beutalo", "beutsabl", "sablon", "anamnf", "gondozas", "allgyogy", "tappenz"})
      Exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)).toUtf8().constData());
    currentpatient::Set({});
    merkunit::EditionCode = QStringLiteral("PR");
    merkunit::DefaultReferralDevice = 0;
    merkunit::DefaultReferralSize = 0;
  }
  void TearDown() override {
    currentpatient::Set({});
    programDir_.reset();
  }
  static QSqlDatabase Db() { return adatok->Adat(); }
  static void Exec(const char* sql, const QVariantList& values = {}) {
    platform::sql::Exec(Db(), QString::fromUtf8(sql), values);
  }
  static QStringList Rows(const char* sql) { return testsupport::RowTexts(Db(), QString::fromUtf8(sql)); }
  // A patient row, made current.
  int AddCurrentPatient(const QString& name = S("Kovács Éva"), const QString& mother = S("Szabó Ilona")) {
    platform::sql::RowWriter w(Db(), QStringLiteral("beteg"));
    w.Set(QStringLiteral("NEV"), name)
        .Set(QStringLiteral("SZULDATUM"), QDate(1961, 4, 9))
        .Set(QStringLiteral("TAJ"), QStringLiteral("123456788"))
        .Set(QStringLiteral("Irszam"), QStringLiteral("1011"))
        .Set(QStringLiteral("CIM"), S("Budapest, Fő utca 1."))
        .Set(QStringLiteral("NEM"), QStringLiteral("2"))
        .Set(QStringLiteral("ANYALANYN"), mother);
    const int id = static_cast<int>(w.Insert());
    testsupport::MakePatientCurrent(Db(), id);
    return id;
  }
  std::unique_ptr<testsupport::TempProgramDir> programDir_;
};

// Makes the form, runs its show step and shows it, keeping it in `holder` (a pointer to the
// form or to its base).
template <class Form, class Holder>
Form& ShowForm(std::unique_ptr<Holder>& holder) {
  auto form = std::make_unique<Form>();
  Form& shown = *form;
  holder = std::move(form);
  shown.FormShow();
  shown.show();
  return shown;
}

}  // namespace certtest
