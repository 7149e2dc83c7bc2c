#pragma once
// The certificate databases with the firearms examinations emptied, the practice's operator and
// doctor set, and a patient maker.
#include <QDate>

#include "certificates/certfixture.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"

namespace firearmstest {

using testsupport::S;

class FirearmsFixture : public certtest::CertificateFixture {
 protected:
  void SetUp() override {
    CertificateFixture::SetUp();
    Exec("DELETE FROM lofegyver");
    merkunit::CurrentDoctorStamp = QStringLiteral("12345");
    merkunit::OperatorName = S("Példa Háziorvosi Bt.");
    merkunit::OperatorAddress = S("7621 Pécs, Király utca 1.");
    merkunit::ListPrinterIndex = 1;
  }
  // A current patient born on the day, with the place of birth given.
  int AddPatient(const QDate& born, const QString& birthPlace = QStringLiteral("Pécs")) {
    platform::sql::RowWriter w(Db(), QStringLiteral("beteg"));
    w.Set(QStringLiteral("NEV"), S("Lövész Lóránt"))
        .Set(QStringLiteral("SZULDATUM"), born)
        .Set(QStringLiteral("SZULHELY"), birthPlace)
        .Set(QStringLiteral("Irszam"), QStringLiteral("7621"))
        .Set(QStringLiteral("CIM"), S("Pécs, Fő utca 2."));
    const int id = int(w.Insert());
    testsupport::MakePatientCurrent(Db(), id);
    return id;
  }
  testsupport::MessageScript messages_;
  testsupport::ReportCapture printed_;
};

}  // namespace firearmstest
