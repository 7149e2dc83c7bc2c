#pragma once
// The certificate databases with the referrals emptied too, the doctor and the practice set,
// and patients of a chosen sex with their sick-pay cases.
#include <QDate>

#include "certificates/certfixture.h"
#include "certificates/expert/expertreferral.h"
#include "core/merkunit.h"
#include "core/routines/dates.h"

namespace experttest {

using testsupport::S;

class ExpertFixture : public certtest::CertificateFixture {
 protected:
  void SetUp() override {
    CertificateFixture::SetUp();
    Exec("DELETE FROM orszi");
    merkunit::CurrentDoctorStamp = QStringLiteral("54321");
    merkunit::CurrentDoctorName = S("Dr. Példa Péter");
    merkunit::OperatorName = S("Példa Háziorvosi Bt.");
    merkunit::OperatorAddress = S("7621 Pécs, Király utca 1.");
    merkunit::OperatorPhone = QStringLiteral("72/123-456");
    merkunit::ListPrinterIndex = 1;
  }
  // A patient of that sex ("1", "2" or another code) with a birth name, made current.
  int AddPatient(const QString& sex) {
    platform::sql::RowWriter w(Db(), QStringLiteral("beteg"));
    w.Set(QStringLiteral("NEV"), S("Szabó Erzsébet"))
        .Set(QStringLiteral("Szulnev"), S("Kiss Erzsébet"))
        .Set(QStringLiteral("SZULDATUM"), QDate(1968, 11, 3))
        .Set(QStringLiteral("SZULHELY"), S("Győr"))
        .Set(QStringLiteral("TAJ"), QStringLiteral("123456788"))
        .Set(QStringLiteral("Irszam"), QStringLiteral("9021"))
        .Set(QStringLiteral("CIM"), S("Győr, Baross út 4."))
        .Set(QStringLiteral("NEM"), sex)
        .Set(QStringLiteral("ANYALANYN"), S("Tóth Ilona"));
    const int id = static_cast<int>(w.Insert());
    testsupport::MakePatientCurrent(Db(), id);
    return id;
  }
  // A sick-pay case that started `daysAgo` days before the server's today, open when
  // `lastDays` is negative.
  void AddSickPay(int betegId, int daysAgo, int lastDays, const char* bno, const char* flag = nullptr) {
    const QString end = lastDays < 0 ? QStringLiteral("NULL")
                                     : QStringLiteral("DATE_ADD(DATE_SUB(CURDATE(), INTERVAL ? DAY), INTERVAL ? DAY)");
    QVariantList values{betegId, daysAgo};
    if (lastDays >= 0) values << daysAgo << lastDays;
    values << QString::fromLatin1(bno) << (flag ? QVariant(QString::fromLatin1(flag)) : QVariant());
    platform::sql::Exec(Db(),
                        QStringLiteral("INSERT INTO tappenz (betegID, TVDATUM, TKIDATUM, TDG, FLAG) VALUES "
                                       "(?, DATE_SUB(CURDATE(), INTERVAL ? DAY), %1, ?, ?)")
                            .arg(end),
                        values);
  }
  static QDate DaysAgo(int days) {
    return platform::sql::Scalar(Db(), QStringLiteral("SELECT DATE_SUB(CURDATE(), INTERVAL ? DAY)"), {days}).toDate();
  }
};

}  // namespace experttest
