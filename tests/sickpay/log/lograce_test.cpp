// The log's writes racing the weekly report of another workstation: each decides under the row
// lock on the state the report leaves, so a report is never lost.
#include <gtest/gtest.h>

#include "platform/sql/rowguard.h"
#include "sickpay/log/casecorrection.h"
#include "sickpay/log/sickpaylog.h"
#include "sickpay/sickpayfixture.h"
#include "support/workstation.h"

namespace lograce_test {

using namespace sickpaytest;
using platform::sql::Exec;
using platform::sql::Scalar;

// Fixture adding a helper that stages the weekly report on its own connection, so a test can hold
// the case's row lock while the log works from another workstation.
class LogRaceTest : public SickPayFixture {
 protected:
  // The weekly report elsewhere: the case marked reported, not yet committed.
  QSqlDatabase ReportHolding(int id) {
    // The report gets its own named connection, so its transaction is separate from the fixture's
    // and from the log workstation's.
    QSqlDatabase report = testsupport::Connect(QStringLiteral("sickpaylog_report"), QString::fromLatin1(testsupport::kPracticeDb));
    // The transaction is left open on return, so the row lock taken by the update stays held until
    // the caller commits the returned connection.
    Exec(report, QStringLiteral("START TRANSACTION"));
    Exec(report, QStringLiteral("UPDATE tappenz SET F_JELENTVE=1 WHERE ID=?"), {id});
    return report;
  }
};

// The case starts unreported. DeleteCase blocks on the report's lock and, once the report commits,
// sees F_JELENTVE=1, so it must mark the row rather than remove it.
TEST_F(LogRaceTest, ACaseReportedWhileTheLogDeletesItIsKeptAsADeletionOwed) {
  const int id = AddCase(Db(), AddPatient(Db()), {.tnaploszam = 7});
  QSqlDatabase report = ReportHolding(id);
  testsupport::OtherWorkstation<sickpaylog::Outcome> log(
      QStringLiteral("sickpaylog_delete"), QString::fromLatin1(testsupport::kPracticeDb),
      [&](const QSqlDatabase& db) { return sickpaylog::DeleteCase(db, id); });
  // The commit must wait until the log is blocked. Committing earlier would let the delete run
  // wholly before or after the report, and the decision under the lock would go untested.
  ASSERT_TRUE(log.WaitUntilBlocked());
  Exec(report, QStringLiteral("COMMIT"));
  // Result waits for the other workstation. MarkedDeleted with FLAG 't' shows the delete judged
  // the committed report, not the unreported state the case began with.
  EXPECT_EQ(log.Result(), sickpaylog::Outcome::MarkedDeleted);
  EXPECT_EQ(Scalar(Db(), QStringLiteral("SELECT FLAG FROM tappenz WHERE ID=?"), {id}).toString(), "t");
}

TEST_F(LogRaceTest, ACorrectionOfACaseReportedMeanwhileOwesTheCorrection) {
  // The diagnosis is changed from J0690 to J0600 below. Per the reporting-state table, a changed
  // admission of a reported case owes a correction, while an unreported case is left with no flag.
  const int id = AddCase(Db(), AddPatient(Db()), {.tnaploszam = 7, .tdg = QStringLiteral("J0690")});
  // The row is read before the report takes the lock, so the correction starts from a copy that
  // still shows the case as unreported.
  const QSqlRecord row = sickpaylog::LogRows(Db(), {}, sickpaylog::Order::LogNumber).value(0);
  const casecorrection::Values before = casecorrection::FromRow(row);
  casecorrection::Values after = before;
  after.row.tdg = QStringLiteral("J0600");
  QSqlDatabase report = ReportHolding(id);
  testsupport::OtherWorkstation<casecorrection::Outcome> log(
      QStringLiteral("sickpaylog_correct"), QString::fromLatin1(testsupport::kPracticeDb), [&](const QSqlDatabase& db) {
        // StoreCorrection gets the shown copy, the new values and the change between them, and
        // blocks on the report's row lock until COMMIT.
        return casecorrection::StoreCorrection(db, casecorrection::ShownCopy(row), after, casecorrection::ChangeOf(before, after))
            .outcome;
      });
  ASSERT_TRUE(log.WaitUntilBlocked());
  Exec(report, QStringLiteral("COMMIT"));
  EXPECT_EQ(log.Result(), casecorrection::Outcome::Stored);
  // 'K' is only right because the store used the state the report left. Judged on the stale
  // unreported copy, the diagnosis change would have left no flag.
  EXPECT_EQ(Scalar(Db(), QStringLiteral("SELECT FLAG FROM tappenz WHERE ID=?"), {id}).toString(), "K");
  EXPECT_EQ(Scalar(Db(), QStringLiteral("SELECT TDG FROM tappenz WHERE ID=?"), {id}).toString(), "J0600");
}

// The log listed the case; another workstation deleted it (a reported one is kept as a deletion
// owed, an unreported one goes) and still holds the row while the log sends it again.
TEST_F(LogRaceTest, AResendOfACaseDeletedMeanwhileDoesNotUndoTheDeletion) {
  struct Case {
    const char* name;
    bool reported;
  };
  // Both variants run in one test, and SCOPED_TRACE tags any failure with the variant's name.
  for (const Case& c : {Case{"reported", true}, Case{"unreported", false}}) {
    SCOPED_TRACE(c.name);
    const int id = AddCase(Db(), AddPatient(Db()), {.tnaploszam = 7, .fJelentve = c.reported});
    // listed is the log's copy from before the other workstation touches the row, and ResendCase
    // is handed this stale copy.
    const QSqlRecord listed = sickpaylog::LogRow(Db(), id).value();
    QSqlDatabase other =
        testsupport::Connect(QStringLiteral("sickpaylog_deleting_") + QString::fromLatin1(c.name), QString::fromLatin1(testsupport::kPracticeDb));
    Exec(other, QStringLiteral("START TRANSACTION"));
    // A reported case is kept with FLAG 't' (deletion owed), and an unreported one is removed,
    // matching DeleteWayFor.
    if (c.reported) Exec(other, QStringLiteral("UPDATE tappenz SET FLAG='t' WHERE ID=?"), {id});
    else Exec(other, QStringLiteral("DELETE FROM tappenz WHERE ID=?"), {id});
    testsupport::OtherWorkstation<sickpaylog::Outcome> log(
        QStringLiteral("sickpaylog_resend"), QString::fromLatin1(testsupport::kPracticeDb),
        [&](const QSqlDatabase& db) { return sickpaylog::ResendCase(db, listed); });
    ASSERT_TRUE(log.WaitUntilBlocked());
    Exec(other, QStringLiteral("COMMIT"));
    // The resend must throw WriteConflict: Changed when the row now carries 't', Gone when it no
    // longer exists. Any returned result means the resend was stored and fails the test.
    try {
      log.Result();
      ADD_FAILURE() << "the re-send was stored";
    } catch (const platform::sql::WriteConflict& e) {
      EXPECT_EQ(e.ConflictKind(), c.reported ? platform::sql::WriteConflict::Kind::Changed : platform::sql::WriteConflict::Kind::Gone);
    }
    // Checking the row afterwards shows the refused resend left the other workstation's deletion
    // in place.
    if (c.reported) EXPECT_EQ(Scalar(Db(), QStringLiteral("SELECT FLAG FROM tappenz WHERE ID=?"), {id}).toString(), "t");
    else EXPECT_EQ(Scalar(Db(), QStringLiteral("SELECT COUNT(*) FROM tappenz WHERE ID=?"), {id}).toInt(), 0);
  }
}

}  // namespace lograce_test
