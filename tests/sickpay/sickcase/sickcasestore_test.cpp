// Storing an open case while another workstation reports it: the store waits for the report's
// row lock and then leaves the reported admission as reported.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "sickpay/sickcase/sickcasereaders.h"
#include "sickpay/sickcase/sickcaserules.h"
#include "sickpay/sickcase/sickcasestore.h"
#include "sickpay/sickpayfixture.h"
#include "support/workstation.h"

namespace {

using namespace sickpaytest;

class SickCaseStoreTest : public SickPayFixture {
 protected:
  // The copy the case dialog keeps of the case it shows.
  static platform::sql::ReadCopy ShownCase(int id) {
    const int patient = platform::sql::Scalar(Db(), QStringLiteral("SELECT betegID FROM tappenz WHERE ID=?"), {id}).toInt();
    for (const sickcasereaders::ReadCase& c : sickcasereaders::PatientCasesRead(Db(), patient))
      if (c.row.id == id) return c.shown;
    return {};
  }
};

TEST_F(SickCaseStoreTest, AnAdmissionReportedMeanwhileIsNotOverwritten) {
  const QDate today = QDate::currentDate();
  const int id = AddCase(Db(), AddPatient(Db()), {.tnaploszam = 7, .tvdatum = today.addDays(-6)});
  const platform::sql::ReadCopy read = ShownCase(id);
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
        return sickcasestore::StoreOpen(db, read, changed, sickcasestore::Closing{today, QStringLiteral("K")});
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
  const platform::sql::ReadCopy read = ShownCase(id);
  platform::sql::Exec(Db(), QStringLiteral("DELETE FROM tappenz WHERE ID=?"), {id});
  EXPECT_EQ(sickcasestore::StoreOpen(Db(), read, {}, std::nullopt), sickcasestore::Outcome::Gone);
  EXPECT_EQ(platform::sql::Scalar(Db(), QStringLiteral("SELECT COUNT(*) FROM tappenz")).toInt(), 0);
}

// Case dialogs opened at once all offer the year's next number. Storing at once, one after the
// other under the numbering lock, each case gets a number of its own, the first the one
// offered. A number typed over the offer is the user's: it is stored as typed.
TEST_F(SickCaseStoreTest, CasesStoredAtOnceWithTheSameOfferedNumberGetNumbersOfTheirOwn) {
  constexpr int kStations = 3;
  const QDate today = QDate::currentDate();
  const int year = sickcaserules::LogYear(today);
  const int patient = AddPatient(Db());
  AddCase(Db(), patient, {.ev = year, .tnaploszam = 41});
  sickcasestore::Admission a;
  a.tnev = QStringLiteral("Kovács Anna");
  a.ev = year;
  a.tnaploszam = sickcasereaders::HighestLogNumber(Db(), year) + 1;
  a.tvdatum = today;
  ASSERT_EQ(a.tnaploszam, 42);
  const sickcasestore::Opening opening{patient, today, QStringLiteral("54321")};

  std::vector<std::unique_ptr<testsupport::OtherWorkstation<int>>> stations;
  {
    // Every store is held at the numbering until all of them are seen waiting there.
    QSqlDatabase observer =
        testsupport::Connect(QStringLiteral("sickcase_numbering"), QString::fromLatin1(testsupport::kPracticeDb));
    platform::sql::NamedLock hold(observer, sickcasestore::kLogNumberLock, 5, QStringLiteral("foglalt"));
    for (int i = 0; i < kStations; ++i)
      stations.push_back(std::make_unique<testsupport::OtherWorkstation<int>>(
          QStringLiteral("sickcase_ws%1").arg(i), QString::fromLatin1(testsupport::kPracticeDb),
          [&](const QSqlDatabase& db) { return sickcasestore::StoreNew(db, opening, a, std::nullopt, {42}).tnaploszam; }));
    for (auto& s : stations) EXPECT_TRUE(s->WaitUntilBlocked());
  }
  std::multiset<int> numbers;
  for (auto& s : stations) numbers.insert(s->Result());
  EXPECT_EQ(numbers, (std::multiset<int>{42, 43, 44}));
  const QString sql = QStringLiteral("SELECT TNAPLOSZAM FROM tappenz WHERE Ev=%1 ORDER BY TNAPLOSZAM").arg(year);
  EXPECT_EQ(testsupport::RowTexts(Db(), sql), QStringList({"41", "42", "43", "44"}));

  sickcasestore::Admission typed = a;
  typed.tnaploszam = 41;
  const sickcasestore::Numbered stored = sickcasestore::StoreNew(Db(), opening, typed, std::nullopt, {45});
  EXPECT_EQ(stored.tnaploszam, 41);
  EXPECT_FALSE(stored.renumbered);
}

}  // namespace
