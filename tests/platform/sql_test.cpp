#include <gtest/gtest.h>

#include <QSqlQuery>

#include "platform/sql/sql.h"
#include "support/database.h"

using platform::sql::Exec;
using platform::sql::Scalar;

class SqlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testsupport::FreshDatabase("sqltest", "practice"); }
  void SetUp() override {
    db_ = testsupport::Connect("sqltest", "sqltest");
    Exec(db_, "DROP TABLE IF EXISTS t");
    Exec(db_, "CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY, nev VARCHAR(40), n INT)");
  }
  QSqlDatabase db_;
};

TEST_F(SqlTest, HungarianNameRoundTripsThroughLatin2Table) {
  EXPECT_EQ(Scalar(db_, "SELECT TABLE_COLLATION FROM information_schema.TABLES "
                        "WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME='t'").toString(),
            "latin2_hungarian_ci");
  platform::sql::RowWriter w(db_, "t");
  qint64 id = w.Set("nev", QStringLiteral("Őrző Űrsula")).Set("n", 1).Insert();
  ASSERT_GT(id, 0);
  EXPECT_EQ(Scalar(db_, "SELECT nev FROM t WHERE id=?", {id}).toString(), QStringLiteral("Őrző Űrsula"));
  // Stored as latin2 bytes: Ő = D5, ő = F5, Ű = DB.
  EXPECT_EQ(Scalar(db_, "SELECT HEX(nev) FROM t WHERE id=?", {id}).toString(), "D5727AF520DB7273756C61");
}

TEST_F(SqlTest, BoundValuesAreNeverSqlAndLikeEscapes) {
  const QString hostile = "x'); DROP TABLE t; --";
  platform::sql::RowWriter(db_, "t").Set("nev", hostile).Insert();
  platform::sql::RowWriter(db_, "t").Set("nev", "100%_kész").Insert();
  platform::sql::RowWriter(db_, "t").Set("nev", "100 kész").Insert();
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM t WHERE nev=?", {hostile}).toInt(), 1);
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM t WHERE nev LIKE ?",
                   {platform::sql::EscapeLike("100%_") + "%"}).toInt(), 1);
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM t WHERE nev LIKE '100%'").toInt(), 2);
}

TEST_F(SqlTest, UpdateCountsMatchedRowsAndErrorsCarryTheServerCode) {
  qint64 id = platform::sql::RowWriter(db_, "t").Set("nev", "a").Insert();
  platform::sql::RowWriter w(db_, "t");
  w.Set("nev", "a");
  EXPECT_EQ(w.Overwrite("id", id), 1);  // unchanged values still count
  try {
    Exec(db_, "SELECT nincs FROM t");
    FAIL() << "no error";
  } catch (const platform::sql::SqlError& e) {
    EXPECT_EQ(e.NativeCode(), 1054);
  }
}

TEST_F(SqlTest, TransactionRollsBackUnlessCommitted) {
  {
    platform::sql::Transaction tr(db_);
    platform::sql::RowWriter(db_, "t").Set("nev", "eldobott").Insert();
  }
  {
    platform::sql::Transaction tr(db_);
    platform::sql::RowWriter(db_, "t").Set("nev", "megtartott").Insert();
    tr.Commit();
  }
  EXPECT_EQ(Scalar(db_, "SELECT GROUP_CONCAT(nev) FROM t").toString(), "megtartott");
}
