// The log's writes racing the weekly report of another workstation: each decides under the row
// lock on the state the report leaves, so a report is never lost.
#include <gtest/gtest.h>

#include "sickpay/log/casecorrection.h"
#include "sickpay/log/sickpaylog.h"
#include "sickpay/sickpayfixture.h"
#include "support/workstation.h"

namespace lograce_test {

using namespace sickpaytest;
using platform::sql::Exec;
using platform::sql::Scalar;

class LogRaceTest : public SickPayFixture {
 protected:
  // The weekly report elsewhere: the case marked reported, not yet committed.
  QSqlDatabase ReportHolding(int id) {
    QSqlDatabase report = testsupport::Connect(QStringLiteral("sickpaylog_report"), QString::fromLatin1(testsupport::kPracticeDb));
    Exec(report, QStringLiteral("START TRANSACTION"));
    Exec(report, QStringLiteral("UPDATE tappenz SET F_JELENTVE=1 WHERE ID=?"), {id});
    return report;
  }
};

TEST_F(LogRaceTest, ACaseReportedWhileTheLogDeletesItIsKeptAsADeletionOwed) {
  const int id = AddCase(Db(), AddPatient(Db()), {.tnaploszam = 7});
  QSqlDatabase report = ReportHolding(id);
  testsupport::OtherWorkstation<sickpaylog::Outcome> log(
      QStringLiteral("sickpaylog_delete"), QString::fromLatin1(testsupport::kPracticeDb),
      [&](const QSqlDatabase& db) { return sickpaylog::DeleteCase(db, id); });
  ASSERT_TRUE(log.WaitUntilBlocked());
  Exec(report, QStringLiteral("COMMIT"));
  EXPECT_EQ(log.Result(), sickpaylog::Outcome::MarkedDeleted);
  EXPECT_EQ(Scalar(Db(), QStringLiteral("SELECT FLAG FROM tappenz WHERE ID=?"), {id}).toString(), "t");
}

TEST_F(LogRaceTest, ACorrectionOfACaseReportedMeanwhileOwesTheCorrection) {
  const int id = AddCase(Db(), AddPatient(Db()), {.tnaploszam = 7, .tdg = QStringLiteral("J0690")});
  const QSqlRecord row = sickpaylog::LogRows(Db(), {}, sickpaylog::Order::LogNumber).value(0);
  const casecorrection::Values before = casecorrection::FromRow(row);
  casecorrection::Values after = before;
  after.row.tdg = QStringLiteral("J0600");
  QSqlDatabase report = ReportHolding(id);
  testsupport::OtherWorkstation<casecorrection::Outcome> log(
      QStringLiteral("sickpaylog_correct"), QString::fromLatin1(testsupport::kPracticeDb), [&](const QSqlDatabase& db) {
        return casecorrection::StoreCorrection(db, casecorrection::ShownCopy(row), after, casecorrection::ChangeOf(before, after))
            .outcome;
      });
  ASSERT_TRUE(log.WaitUntilBlocked());
  Exec(report, QStringLiteral("COMMIT"));
  EXPECT_EQ(log.Result(), casecorrection::Outcome::Stored);
  EXPECT_EQ(Scalar(Db(), QStringLiteral("SELECT FLAG FROM tappenz WHERE ID=?"), {id}).toString(), "K");
  EXPECT_EQ(Scalar(Db(), QStringLiteral("SELECT TDG FROM tappenz WHERE ID=?"), {id}).toString(), "J0600");
}

}  // namespace lograce_test
