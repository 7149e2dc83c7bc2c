// Storing a sick-pay case while another workstation writes it: the store waits for the other's
// row lock, then leaves what the other stored as stored.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sickpay/sickcase/caserow.h"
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
  // The case dialog's store of `typed` over the copy it read, on its own workstation: its result
  // is "stored", or the fields a refusal names.
  static std::unique_ptr<testsupport::OtherWorkstation<std::string>> StoreOpenOnTheDialogsWorkstation(
      const platform::sql::ReadCopy& read, const caserow::CaseRow& typed) {
    return std::make_unique<testsupport::OtherWorkstation<std::string>>(
        QStringLiteral("sickcase_dialog"), QString::fromLatin1(testsupport::kPracticeDb), [&](const QSqlDatabase& db) {
          try {
            EXPECT_EQ(sickcasestore::StoreOpen(db, read, typed), sickcasestore::Outcome::Stored);
            return std::string("stored");
          } catch (const platform::sql::WriteConflict& e) {
            EXPECT_EQ(e.ConflictKind(), platform::sql::WriteConflict::Kind::Changed);
            return e.Fields().join(QStringLiteral(", ")).toStdString();
          }
        });
  }
};

// The case dialog on one workstation stores the open case it read while another workstation
// holds the row: the weekly report marks the admission reported, or a user there changes a
// column the dialog shows. The store waits for the row; a report is kept and the rest stored,
// a changed column refuses the store, naming it, and the other workstation's values stay.
TEST_F(SickCaseStoreTest, AnOpenCaseWrittenElsewhereMeanwhileIsNotOverwritten) {
  const QDate today = QDate::currentDate();
  const QString rows = QStringLiteral(
      "SELECT TNEV, TDG, TNAPLOSZAM, TVDATUM, TKIDATUM, TNAPOK, KIIRMODJA, F_JELENTVE FROM tappenz WHERE ID=%1");
  const QString admitted = today.addDays(-6).toString(Qt::ISODate);
  const QString closedThere = today.addDays(-1).toString(Qt::ISODate);
  struct Case {
    const char* what;
    QString there;     // the other workstation's write, on the row as the dialog read it
    const char* told;  // "stored", or the columns the refusal names
    QString stored;    // the row afterwards
  };
  const Case cases[] = {
      {"admission reported", QStringLiteral("UPDATE tappenz SET F_JELENTVE=1 WHERE ID=?"), "stored",
       testsupport::S("Kovács Anna|J0690|7|%1|%2|6|K|1").arg(admitted, today.toString(Qt::ISODate))},
      {"diagnosis changed", QStringLiteral("UPDATE tappenz SET TDG='M5450' WHERE ID=?"), "Diagnózis",
       testsupport::S("Kovács Anna|M5450|7|%1|<NULL>|<NULL>|<NULL>|0").arg(admitted)},
      {"name changed", testsupport::S("UPDATE tappenz SET TNEV='Kovács Éva' WHERE ID=?"), "Táppénzes neve",
       testsupport::S("Kovács Éva|J0690|7|%1|<NULL>|<NULL>|<NULL>|0").arg(admitted)},
      {"closed there",
       QStringLiteral("UPDATE tappenz SET TKIDATUM=TVDATUM + INTERVAL 5 DAY, TNAPOK=5, KIIRMODJA='K' WHERE ID=?"),
       "Keresőképes, Kiírás módja", testsupport::S("Kovács Anna|J0690|7|%1|%2|5|K|0").arg(admitted, closedThere)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int id = AddCase(Db(), AddPatient(Db()), {.tnaploszam = 7, .tvdatum = today.addDays(-6)});
    const platform::sql::ReadCopy read = ShownCase(id);
    QSqlDatabase there =
        testsupport::Connect(QStringLiteral("sickcase_there"), QString::fromLatin1(testsupport::kPracticeDb));
    platform::sql::Exec(there, QStringLiteral("START TRANSACTION"));
    platform::sql::Exec(there, c.there, {id});

    // The dialog, opened before, stores another name, diagnosis and admission, and a closing.
    caserow::CaseRow changed;
    changed.tnev = testsupport::S("Valaki Más");
    changed.tdg = QStringLiteral("J0600");
    changed.tvdatum = today.addDays(-2);
    changed.tnaploszam = 99;
    changed.tkidatum = today;
    changed.kiirmodja = QStringLiteral("K");
    const auto dialog = StoreOpenOnTheDialogsWorkstation(read, changed);
    ASSERT_TRUE(dialog->WaitUntilBlocked());
    platform::sql::Exec(there, QStringLiteral("COMMIT"));
    EXPECT_EQ(dialog->Result(), c.told);
    EXPECT_EQ(testsupport::RowTexts(Db(), rows.arg(id)).join(u';').toStdString(), c.stored.toStdString());
  }
}

// Both parts of the case are reported, so the dialog's store writes none of its columns; a
// diagnosis changed on another workstation after the dialog read the case still refuses it, and
// the other workstation's values stay.
TEST_F(SickCaseStoreTest, AReportedCaseChangedElsewhereMeanwhileIsRefusedThoughNothingIsWritten) {
  const QDate today = QDate::currentDate();
  const int patient = AddPatient(Db());
  AddCase(Db(), patient,
          {.tnaploszam = 7, .tvdatum = today.addDays(-6), .tkidatum = today.addDays(-1), .fJelentve = true,
           .mJelentve = true, .kiirmodja = QStringLiteral("K")});
  const std::vector<sickcasereaders::ReadCase> cases = sickcasereaders::PatientCasesRead(Db(), patient);
  ASSERT_EQ(cases.size(), 1u);
  const int id = cases[0].row.id;
  const QString row =
      QStringLiteral("SELECT TNEV, TDG, TNAPLOSZAM, TVDATUM, TKIDATUM, KIIRMODJA FROM tappenz WHERE ID=%1").arg(id);
  QSqlDatabase there =
      testsupport::Connect(QStringLiteral("sickcase_there"), QString::fromLatin1(testsupport::kPracticeDb));
  platform::sql::Exec(there, QStringLiteral("START TRANSACTION"));
  platform::sql::Exec(there, QStringLiteral("UPDATE tappenz SET TDG='M5450' WHERE ID=?"), {id});
  const QStringList afterThere = testsupport::RowTexts(there, row);

  // The dialog, opened before, holds another name and diagnosis: neither may be written.
  caserow::CaseRow typed = cases[0].row;
  typed.tnev = testsupport::S("Valaki Más");
  typed.tdg = QStringLiteral("J0600");
  const auto dialog = StoreOpenOnTheDialogsWorkstation(cases[0].shown, typed);
  ASSERT_TRUE(dialog->WaitUntilBlocked());
  platform::sql::Exec(there, QStringLiteral("COMMIT"));
  EXPECT_EQ(dialog->Result(), "Diagnózis");
  EXPECT_EQ(testsupport::RowTexts(Db(), row), afterThere);
}

TEST_F(SickCaseStoreTest, ACaseDeletedMeanwhileIsGone) {
  const int id = AddCase(Db(), AddPatient(Db()), {});
  const platform::sql::ReadCopy read = ShownCase(id);
  platform::sql::Exec(Db(), QStringLiteral("DELETE FROM tappenz WHERE ID=?"), {id});
  EXPECT_EQ(sickcasestore::StoreOpen(Db(), read, {}), sickcasestore::Outcome::Gone);
  EXPECT_EQ(platform::sql::Scalar(Db(), QStringLiteral("SELECT COUNT(*) FROM tappenz")).toInt(), 0);
}

// Case dialogs opened at once all offer the year's next number. Storing at once, one after the
// other under the numbering lock, each case gets a number of its own, the first the one
// offered. A number typed over the offer is the user's: it is stored as typed.
TEST_F(SickCaseStoreTest, CasesStoredAtOnceWithTheSameOfferedNumberGetNumbersOfTheirOwn) {
  constexpr int kStations = 3;
  const QDate today = QDate::currentDate();
  const int year = sickcaserules::LogYear(today);
  AddCase(Db(), AddPatient(Db()), {.ev = year, .tnaploszam = 41});
  caserow::CaseRow a;
  a.tnev = QStringLiteral("Kovács Anna");
  a.ev = year;
  a.tnaploszam = sickcasereaders::HighestLogNumber(Db(), year) + 1;
  a.tvdatum = today;
  a.rdatum = today;
  a.torvos = QStringLiteral("54321");
  ASSERT_EQ(a.tnaploszam, 42);
  // Each dialog admits a patient of its own.
  const auto admitting = [&](caserow::CaseRow row) {
    row.betegId = AddPatient(Db());
    return row;
  };

  std::vector<std::unique_ptr<testsupport::OtherWorkstation<int>>> stations;
  {
    // Every store is held at the numbering until all of them are seen waiting there.
    QSqlDatabase observer =
        testsupport::Connect(QStringLiteral("sickcase_numbering"), QString::fromLatin1(testsupport::kPracticeDb));
    platform::sql::NamedLock hold(observer, sickcasestore::kLogNumberLock, 5, QStringLiteral("foglalt"));
    for (int i = 0; i < kStations; ++i)
      stations.push_back(std::make_unique<testsupport::OtherWorkstation<int>>(
          QStringLiteral("sickcase_ws%1").arg(i), QString::fromLatin1(testsupport::kPracticeDb),
          [row = admitting(a)](const QSqlDatabase& db) { return sickcasestore::StoreNew(db, row, {42}).tnaploszam; }));
    for (auto& s : stations) EXPECT_TRUE(s->WaitUntilBlocked());
  }
  std::multiset<int> numbers;
  for (auto& s : stations) numbers.insert(s->Result());
  EXPECT_EQ(numbers, (std::multiset<int>{42, 43, 44}));
  const QString sql = QStringLiteral("SELECT TNAPLOSZAM FROM tappenz WHERE Ev=%1 ORDER BY TNAPLOSZAM").arg(year);
  EXPECT_EQ(testsupport::RowTexts(Db(), sql), QStringList({"41", "42", "43", "44"}));

  caserow::CaseRow typed = admitting(a);
  typed.tnaploszam = 41;
  const sickcasestore::Numbered stored = sickcasestore::StoreNew(Db(), typed, {45});
  EXPECT_EQ(stored.tnaploszam, 41);
  EXPECT_FALSE(stored.renumbered);
}

// Two workstations admit one patient at once: both dialogs opened on "no open case" and both
// stores reach the server together. The first stores the admission; the second is refused as
// stored first, writes nothing, and the patient keeps one open case. Alike whether the dialog
// offered the year's next number (the numbering lock is taken before the patient's) or the
// number was typed.
TEST_F(SickCaseStoreTest, ASecondAdmissionOfOnePatientAtOnceIsRefusedAsStoredFirst) {
  const QDate today = QDate::currentDate();
  const int year = sickcaserules::LogYear(today);
  for (const bool offered : {true, false}) {
    SCOPED_TRACE(offered ? "offered number" : "typed number");
    platform::sql::Exec(Db(), QStringLiteral("DELETE FROM tappenz"));
    const int patient = AddPatient(Db());
    AddCase(Db(), patient, {.ev = year, .tnaploszam = 3, .tvdatum = today.addDays(-20), .tkidatum = today.addDays(-10)});
    const sickcasestore::NumberOffer offer{offered ? 4 : 0};
    const auto admission = [&](const char* name, const char* bno) {
      caserow::CaseRow a;
      a.betegId = patient;
      a.rdatum = today;
      a.tnev = QString::fromUtf8(name);
      a.ev = year;
      a.tnaploszam = 4;
      a.tvdatum = today;
      a.tdg = QString::fromLatin1(bno);
      return a;
    };
    // 1: stored; 0: refused as stored first.
    const auto store = [&](const caserow::CaseRow& a) {
      return [&offer, a](const QSqlDatabase& db) {
        try {
          sickcasestore::StoreNew(db, a, offer);
          return 1;
        } catch (const platform::sql::WriteConflict& conflict) {
          EXPECT_EQ(conflict.ConflictKind(), platform::sql::WriteConflict::Kind::StoredFirst);
          return 0;
        }
      };
    };
    std::unique_ptr<testsupport::OtherWorkstation<int>> first, second;
    {
      // Both stores are held until each is seen waiting: the first on the patient, the second
      // behind it.
      QSqlDatabase observer =
          testsupport::Connect(QStringLiteral("sickcase_admitting"), QString::fromLatin1(testsupport::kPracticeDb));
      platform::sql::FirstStore(observer, QStringLiteral("tappenz"), {{QStringLiteral("betegID"), patient}}, [&] {
        first = std::make_unique<testsupport::OtherWorkstation<int>>(QStringLiteral("sickcase_first"),
                                                                     QString::fromLatin1(testsupport::kPracticeDb),
                                                                     store(admission("Kovács Anna", "J0690")));
        EXPECT_TRUE(first->WaitUntilBlocked());
        second = std::make_unique<testsupport::OtherWorkstation<int>>(QStringLiteral("sickcase_second"),
                                                                      QString::fromLatin1(testsupport::kPracticeDb),
                                                                      store(admission("Kovács Éva", "M5450")));
        EXPECT_TRUE(second->WaitUntilBlocked());
      });
    }
    const int firstStored = first->Result();
    EXPECT_EQ(firstStored + second->Result(), 1);
    // The open case is the one stored, whole; nothing of the refused one is written.
    EXPECT_EQ(testsupport::RowTexts(Db(), QStringLiteral("SELECT TNEV, TDG FROM tappenz WHERE betegID=%1 AND TKIDATUM IS NULL")
                                              .arg(patient)),
              QStringList{firstStored ? testsupport::S("Kovács Anna|J0690") : testsupport::S("Kovács Éva|M5450")});
  }
}

}  // namespace
