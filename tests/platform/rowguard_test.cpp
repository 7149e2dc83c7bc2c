#include <gtest/gtest.h>

#include <QSqlQuery>
#include <optional>
#include <stdexcept>

#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "support/database.h"
#include "support/workstation.h"

using platform::sql::Exec;
using platform::sql::ReadCopy;
using platform::sql::RowWriter;
using platform::sql::Scalar;
using platform::sql::Transaction;
using platform::sql::WriteConflict;

namespace rowguard_test {

class RowGuardTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testsupport::FreshDatabase("rowguardtest", "practice"); }
  void SetUp() override {
    db_ = testsupport::Connect("rowguardtest", "rowguardtest");
    Exec(db_, "DROP TABLE IF EXISTS t");
    Exec(db_, "CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY, nev VARCHAR(40), n INT, nap DATE, "
              "betegID INT, UNIQUE KEY beteg_nap (betegID, nap))");
  }
  ReadCopy Read(qint64 id) {
    return ReadCopy::Read(db_, "t", {{"id", id}}, {{"nev", "Név"}, {"n", "Szám"}, {"nap", "Nap"}});
  }
  QSqlDatabase db_;
};

// What a guarded write finds when the other workstation stored between the read and the write.
TEST_F(RowGuardTest, AWriteOverARowChangedSinceItWasReadIsRefusedNamingTheFields) {
  struct Case {
    const char* otherSql;
    const char* typedName;
    QStringList fields;  // empty: the write goes through
  };
  const Case cases[] = {
      {"UPDATE t SET n=2 WHERE id=?", "Béla", {"Szám"}},
      {"UPDATE t SET nev='kovács', nap='2026-01-02' WHERE id=?", "Béla", {"Név", "Nap"}},  // case alone counts
      {"UPDATE t SET betegID=9 WHERE id=?", "Béla", {}},  // a column the dialog did not read
      {"UPDATE t SET n=1 WHERE id=?", "Béla", {}},        // the same value stored again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.otherSql);
    const qint64 id = RowWriter(db_, "t").Set("nev", "Kovács").Set("n", 1).Set("nap", QDate(2026, 1, 1)).Insert();
    const ReadCopy read = Read(id);
    Exec(db_, c.otherSql, {id});
    const QVariantList before = {Scalar(db_, "SELECT nev FROM t WHERE id=?", {id}), Scalar(db_, "SELECT n FROM t WHERE id=?", {id})};
    Transaction tx(db_);
    RowWriter w(db_, "t");
    w.Set("nev", QString::fromUtf8(c.typedName));
    if (c.fields.isEmpty()) {
      w.Update(read);
      tx.Commit();
      EXPECT_EQ(Scalar(db_, "SELECT nev FROM t WHERE id=?", {id}).toString(), QString::fromUtf8(c.typedName));
      continue;
    }
    try {
      w.Update(read);
      FAIL() << "stored over the other workstation's change";
    } catch (const WriteConflict& e) {
      EXPECT_EQ(e.ConflictKind(), WriteConflict::Kind::Changed);
      EXPECT_EQ(e.Fields(), c.fields);
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("A rekordot időközben egy másik munkaállomáson módosították (") +
                                         c.fields.join(", ") + ")"))
          << e.Message().toStdString();
    }
    EXPECT_EQ(Scalar(db_, "SELECT nev FROM t WHERE id=?", {id}), before[0]);
    EXPECT_EQ(Scalar(db_, "SELECT n FROM t WHERE id=?", {id}), before[1]);
  }
}

TEST_F(RowGuardTest, ARowDeletedMeanwhileIsGoneAndAGuardOutsideATransactionIsAFault) {
  const qint64 id = RowWriter(db_, "t").Set("nev", "a").Insert();
  const ReadCopy read = Read(id);
  Exec(db_, "DELETE FROM t WHERE id=?", {id});
  {
    Transaction tx(db_);
    try {
      RowWriter(db_, "t").Set("nev", "b").Update(read);
      FAIL() << "no conflict";
    } catch (const WriteConflict& e) {
      EXPECT_EQ(e.ConflictKind(), WriteConflict::Kind::Gone);
      EXPECT_TRUE(e.Message().startsWith("A rekordot időközben egy másik munkaállomáson törölték."));
    }
  }
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM t").toInt(), 0);
  EXPECT_THROW(RowWriter(db_, "t").Set("nev", "c").Update(Read(id)), std::logic_error);
}

// The other workstation reads the same row, then waits on the row lock this workstation's
// store holds; when this one commits, the other finds the row changed and writes nothing.
TEST_F(RowGuardTest, TwoWorkstationsStoringOneRowTheLaterIsRefused) {
  const qint64 id = RowWriter(db_, "t").Set("nev", "Kovács").Set("n", 1).Insert();
  const ReadCopy readHere = Read(id);
  const ReadCopy readThere = Read(id);
  Transaction tx(db_);
  RowWriter(db_, "t").Set("nev", "Itt").Update(readHere);
  testsupport::OtherWorkstation<QString> other("rowguard_other", "rowguardtest", [&](const QSqlDatabase& db) {
    Transaction otherTx(db);
    try {
      RowWriter(db, "t").Set("n", 5).Update(readThere);
      otherTx.Commit();
      return QStringLiteral("stored");
    } catch (const WriteConflict& e) {
      return e.Fields().join(',');
    }
  });
  ASSERT_TRUE(other.WaitUntilBlocked());
  tx.Commit();
  EXPECT_EQ(other.Result(), "Név");
  EXPECT_EQ(Scalar(db_, "SELECT CONCAT(nev, '/', n) FROM t WHERE id=?", {id}).toString(), "Itt/1");
}

// Two dialogs opened on a day with no row both store the first row: the later learns that the
// other stored first, by the unique key or, where there is none, by the key's named lock.
TEST_F(RowGuardTest, AFirstStoreFindsTheRowAnotherWorkstationStoredFirst) {
  const QDate day(2026, 3, 1);
  RowWriter(db_, "t").Set("betegID", 7).Set("nap", day).Set("nev", "első").InsertFirst();
  try {
    RowWriter(db_, "t").Set("betegID", 7).Set("nap", day).Set("nev", "második").InsertFirst();
    FAIL() << "no conflict";
  } catch (const WriteConflict& e) {
    EXPECT_EQ(e.ConflictKind(), WriteConflict::Kind::StoredFirst);
    EXPECT_TRUE(e.Message().startsWith("Ezt a rekordot időközben egy másik munkaállomáson már rögzítették."));
  }

  // Without a unique key the key's named lock keeps them apart: the other waits while this row
  // is written and not committed, then finds it.
  const platform::sql::RowKey key{{"n", 42}};
  const auto storeThere = [&key](const QSqlDatabase& db) {
    try {
      platform::sql::InsertAbsent(db, "t", key, [&] { RowWriter(db, "t").Set("n", 42).Set("nev", "ott").Insert(); });
      return QStringLiteral("stored");
    } catch (const WriteConflict& e) {
      EXPECT_EQ(e.ConflictKind(), WriteConflict::Kind::StoredFirst);
      return QStringLiteral("stored first elsewhere");
    }
  };
  std::optional<testsupport::OtherWorkstation<QString>> other;
  platform::sql::InsertAbsent(db_, "t", key, [&] {
    RowWriter(db_, "t").Set("n", 42).Set("nev", "itt").Insert();
    other.emplace("rowguard_first", "rowguardtest", storeThere);
    EXPECT_TRUE(other->WaitUntilBlocked());
  });
  EXPECT_EQ(other->Result(), "stored first elsewhere");
  EXPECT_EQ(Scalar(db_, "SELECT GROUP_CONCAT(nev) FROM t WHERE n=42").toString(), "itt");

  // Its commit is the first store's own: inside another transaction it is refused.
  Transaction tx(db_);
  EXPECT_THROW(platform::sql::InsertAbsent(db_, "t", {{"n", 43}}, [&] { RowWriter(db_, "t").Set("n", 43).Insert(); }),
               std::logic_error);
}

}  // namespace rowguard_test
