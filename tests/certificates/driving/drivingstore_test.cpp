// Storing examinations: the day's row of a kind corrected, else added; the licence's next
// examination in the patient's row; deleting; two workstations storing one examination, first or
// corrected; the fee.
#include <gtest/gtest.h>

#include "certificates/driving/drivingstore.h"
#include "certificates/driving/drivingfixture.h"
#include "support/workstation.h"

using drivingrules::ExamKind;
using drivingstore::Examination;
using testsupport::S;

namespace drivingtest {
namespace {

Examination Licence(int betegId, const QDate& day) {
  Examination e;
  e.betegID = betegId;
  e.kind = ExamKind::Licence;
  e.datum = day;
  e.szigsz = QStringLiteral("123456AB");
  e.jogsiszama = QStringLiteral("PA'123456");  // an apostrophe must reach the table as typed
  e.elozofelt = S("01. 01. szemüveg");
  e.kovvizsg = day.addYears(10);
  e.orvos = QStringLiteral("12345");
  return e;
}

class DrivingStoreTest : public DrivingFixture {};

TEST_F(DrivingStoreTest, TheDaysRowOfAKindIsCorrectedAndTheOtherKindIsAnotherRow) {
  const int id = AddCurrent();
  const QDate day(2026, 5, 7);
  const int licenceRow = Store(Licence(id, day));
  Examination boat = Licence(id, day);
  boat.kind = ExamKind::Boat;
  boat.szigsz.clear();
  boat.kovvizsg = QDate(2036, 5, 7);
  const int boatRow = Store(boat);
  EXPECT_NE(licenceRow, boatRow);
  EXPECT_EQ(Rows(id), 2);

  // A second licence examination on the day corrects the first; another doctor does not take it over.
  Examination again = Licence(id, day);
  again.csoport = 2;
  again.alkalmas = drivingrules::kFitWithRestriction;
  again.feltetel = S("01. 01. szemüveg");
  again.kovvizsg = QDate(2031, 5, 7);
  again.orvos = QStringLiteral("99999");
  EXPECT_EQ(Store(again), licenceRow);
  EXPECT_EQ(Rows(id), 2);

  const auto stored = drivingstore::FindExamination(Db(), id, day, ExamKind::Licence);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->id, licenceRow);
  EXPECT_EQ(stored->jogsiszama, "PA'123456");
  EXPECT_EQ(stored->csoport, 2);
  EXPECT_EQ(stored->alkalmas, 2);
  EXPECT_EQ(stored->feltetel, S("01. 01. szemüveg"));
  EXPECT_EQ(stored->kovvizsg, QDate(2031, 5, 7));
  EXPECT_EQ(stored->orvos, "12345");
  const auto otherKind = drivingstore::FindExamination(Db(), id, day, ExamKind::Boat);
  ASSERT_TRUE(otherKind);
  EXPECT_EQ(otherKind->kovvizsg, QDate(2036, 5, 7));  // correcting the licence left the boat alone
  EXPECT_FALSE(drivingstore::FindExamination(Db(), id, day.addDays(1), ExamKind::Licence));

  const std::vector<Examination> all = drivingstore::PatientExaminations(Db(), id);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].kind, ExamKind::Licence);
  EXPECT_EQ(all[1].kind, ExamKind::Boat);
}

TEST_F(DrivingStoreTest, OnlyALicenceExaminationSetsJogsiervAndDeletingLeavesIt) {
  const int id = AddCurrent({.jogsierv = QDate(2020, 1, 1)});
  Examination boat = Licence(id, QDate(2026, 5, 7));
  boat.kind = ExamKind::Boat;
  Store(boat);
  EXPECT_EQ(Jogsierv(id), QDate(2020, 1, 1));

  const int row = Store(Licence(id, QDate(2026, 5, 7)));
  EXPECT_EQ(Jogsierv(id), QDate(2036, 5, 7));
  drivingstore::DeleteExamination(Db(), row);
  EXPECT_EQ(Rows(id), 1);
  EXPECT_EQ(Jogsierv(id), QDate(2036, 5, 7));
}

TEST_F(DrivingStoreTest, AFailedStoreChangesNothing) {
  const int id = AddCurrent({.jogsierv = QDate(2020, 1, 1)});
  Examination e = Licence(id, QDate(2026, 5, 7));
  e.szigsz = QString(21, u'9');  // longer than the column: the server refuses the row
  EXPECT_THROW(Store(e), platform::sql::SqlError);
  EXPECT_EQ(Rows(id), 0);
  EXPECT_EQ(Jogsierv(id), QDate(2020, 1, 1));
}

// Both workstations opened the form on a day without an examination. This one is half-way
// through storing its first examination (added, not committed); the other's first store waits
// for it and then finds the day's examination stored: it writes nothing and says so, and the
// first workstation's examination stays.
TEST_F(DrivingStoreTest, AWorkstationStoringTheSameFirstExaminationWaitsAndIsToldTheFirstWasStored) {
  const int id = AddCurrent();
  const QDate day(2026, 5, 7);
  const platform::sql::ReadCopy readThere = drivingstore::OpenExamination(Db(), id, day, ExamKind::Licence).read;
  platform::sql::Transaction first(Db());
  platform::sql::Exec(Db(), QStringLiteral("INSERT INTO jogsi (betegID, hajo, DATUM, SZIGSZ, CSOPORT) VALUES (?,0,?,?,1)"),
                      {id, day, QStringLiteral("ELSO")});

  Examination second = Licence(id, day);
  second.szigsz = QStringLiteral("MASODIK");
  testsupport::OtherWorkstation<QString> other(
      QStringLiteral("driving_second"), QString::fromLatin1(testsupport::kPracticeDb),
      [second, readThere](const QSqlDatabase& db) {
        try {
          return QString::number(drivingstore::StoreExamination(db, second, readThere));
        } catch (const platform::sql::WriteConflict& e) {
          return e.Message();
        }
      });
  ASSERT_TRUE(other.WaitUntilBlocked());
  first.Commit();

  const QString told = other.Result();
  EXPECT_TRUE(told.startsWith(S("Ezt a rekordot időközben egy másik munkaállomáson már rögzítették.")))
      << told.toStdString();
  EXPECT_EQ(Rows(id), 1);
  const auto stored = drivingstore::FindExamination(Db(), id, day, ExamKind::Licence);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->szigsz, "ELSO");
  EXPECT_FALSE(Jogsierv(id).isValid());
}

// Both workstations opened the day's stored examination; this one is half-way through correcting
// it (written, not committed). The other's correction waits, then finds the licence number, the
// condition and the next examination changed: nothing of it is written and it names them.
TEST_F(DrivingStoreTest, ACorrectionOfAnExaminationChangedMeanwhileIsRefusedNamingTheFields) {
  const int id = AddCurrent();
  const QDate day(2026, 5, 7);
  const int row = Store(Licence(id, day));
  const platform::sql::ReadCopy readThere = drivingstore::OpenExamination(Db(), id, day, ExamKind::Licence).read;

  Examination there = Licence(id, day);
  there.szigsz = QStringLiteral("999999ZZ");  // the other corrects only the identity card
  platform::sql::Transaction tx(Db());
  platform::sql::Exec(Db(),
                      QStringLiteral("UPDATE jogsi SET JOGSISZAMA='PB111111', ALKALMAS=?, FELTETEL=?, KOVVIZSG=? "
                                     "WHERE id=?"),
                      {drivingrules::kFitWithRestriction, S("01. 01. szemüveg"), QDate(2029, 5, 7), row});
  testsupport::OtherWorkstation<QString> other(
      QStringLiteral("driving_other"), QString::fromLatin1(testsupport::kPracticeDb),
      [there, readThere](const QSqlDatabase& db) {
        try {
          drivingstore::StoreExamination(db, there, readThere);
          return QStringLiteral("stored");
        } catch (const platform::sql::WriteConflict& e) {
          return e.Fields().join(u'|');
        }
      });
  ASSERT_TRUE(other.WaitUntilBlocked());
  tx.Commit();

  EXPECT_EQ(other.Result(), S("Jogosítvány száma|Vizsgálat eredménye|Legközelebbi vizsg. időpontja"));
  const auto stored = drivingstore::FindExamination(Db(), id, day, ExamKind::Licence);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->jogsiszama, "PB111111");
  EXPECT_EQ(stored->feltetel, S("01. 01. szemüveg"));
  EXPECT_EQ(stored->kovvizsg, QDate(2029, 5, 7));
  EXPECT_EQ(stored->szigsz, "123456AB");
  EXPECT_EQ(Jogsierv(id), day.addYears(10));  // the refused store did not reach the patient's row
}

TEST_F(DrivingStoreTest, TheFeeOfABandComesFromTheFirstRowOfJogsiar) {
  EXPECT_EQ(drivingstore::Fee(adatok->Torzs(), drivingrules::FeeBand::Under50), 8000);
  EXPECT_EQ(drivingstore::Fee(adatok->Torzs(), drivingrules::FeeBand::From50To60), 6000);
  EXPECT_EQ(drivingstore::Fee(adatok->Torzs(), drivingrules::FeeBand::Over60), 4000);
  EXPECT_EQ(drivingstore::Fee(adatok->Torzs(), drivingrules::FeeBand::Over70), 2000);
}

}  // namespace
}  // namespace drivingtest
