// Storing an open case while another workstation reports it: the store waits for the report's
// row lock and then leaves the reported admission as reported.
#include <gtest/gtest.h>

#include "sickpay/sickcase/sickcasestore.h"
#include "sickpay/sickpayfixture.h"
#include "support/workstation.h"

namespace {

using namespace sickpaytest;

class SickCaseStoreTest : public SickPayFixture {};

TEST_F(SickCaseStoreTest, AnAdmissionReportedMeanwhileIsNotOverwritten) {
  const QDate today = QDate::currentDate();
  const int id = AddCase(Db(), AddPatient(Db()), {.tnaploszam = 7, .tvdatum = today.addDays(-6)});
  // The weekly report on this workstation: the row locked and marked reported, not yet committed.
  QSqlDatabase report = testsupport::Connect(QStringLiteral("sickcase_report"), QString::fromLatin1(testsupport::kPracticeDb));
  platform::sql::Exec(report, QStringLiteral("START TRANSACTION"));
  platform::sql::Exec(report, QStringLiteral("UPDATE tappenz SET F_JELENTVE=1 WHERE ID=?"), {id});

  // The case dialog on another workstation, opened before the report, stores a new name and a closing.
  sickcasestore::Admission changed;
  changed.tnev = QStringLiteral("Valaki Más");
  changed.tvdatum = today.addDays(-2);
  changed.tnaploszam = 99;
  testsupport::OtherWorkstation<sickcasestore::Outcome> dialog(
      QStringLiteral("sickcase_dialog"), QString::fromLatin1(testsupport::kPracticeDb), [&](const QSqlDatabase& db) {
        return sickcasestore::StoreOpen(db, id, changed, sickcasestore::Closing{today, QStringLiteral("K")});
      });
  ASSERT_TRUE(dialog.WaitUntilBlocked());
  platform::sql::Exec(report, QStringLiteral("COMMIT"));
  EXPECT_EQ(dialog.Result(), sickcasestore::Outcome::Stored);

  EXPECT_EQ(testsupport::RowTexts(Db(), QStringLiteral("SELECT TNEV, TNAPLOSZAM, TVDATUM, TKIDATUM, TNAPOK, KIIRMODJA, "
                                                       "F_JELENTVE FROM tappenz WHERE ID=%1")
                                            .arg(id)),
            QStringList{testsupport::S("Kovács Anna|7|%1|%2|6|K|1")
                            .arg(today.addDays(-6).toString(Qt::ISODate), today.toString(Qt::ISODate))});
}

TEST_F(SickCaseStoreTest, ACaseDeletedMeanwhileIsGone) {
  const int id = AddCase(Db(), AddPatient(Db()), {});
  platform::sql::Exec(Db(), QStringLiteral("DELETE FROM tappenz WHERE ID=?"), {id});
  EXPECT_EQ(sickcasestore::StoreOpen(Db(), id, {}, std::nullopt), sickcasestore::Outcome::Gone);
  EXPECT_EQ(platform::sql::Scalar(Db(), QStringLiteral("SELECT COUNT(*) FROM tappenz")).toInt(), 0);
}

}  // namespace
