/*
 * Tests the patient register's SQL helpers against the fixture database. It covers the betegsql
 * conditions that split beteg rows by their AMB text and departure flag, the next card number,
 * rows appended to the jelent change log, and the currentpatient state loaded from a row and put
 * back by a Keep guard. Each test adds rows through AddPatient and reads them back with plain
 * queries.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/currentpatient.h"
#include "patients/patientfixture.h"
#include "patients/betegsql.h"

using namespace patienttest;

namespace {

class RegisterTest : public DatabaseFixture {
 protected:
  // Runs the condition's SQL fragment with its bound values and returns the matching betegIDs in
  // ascending order, so each expectation can compare a whole ordered list.
  QList<int> Ids(const betegsql::Condition& c) {
    QList<int> ids;
    QSqlQuery q = platform::sql::Exec(Db(), "SELECT betegID FROM beteg WHERE " + c.sql + " ORDER BY betegID", c.values);
    while (q.next()) ids << q.value(0).toInt();
    return ids;
  }
};

TEST_F(RegisterTest, StatePredicatesCoverEveryKindOfRow) {
  Patient p{QStringLiteral("Null Amb"), {1970, 1, 1}, QStringLiteral("111111110")};
  const int nullAmb = int(AddPatient(Db(), p));       // AMB NULL
  p.amb = QStringLiteral("");
  const int emptyAmb = int(AddPatient(Db(), p));      // AMB empty
  p.amb = QStringLiteral("A");
  const int ambulant = int(AddPatient(Db(), p));
  // Every row from here on is departed. With AMB "A" that gives the Deleted case, while the next
  // two rows, with AMB null and empty, are the departed ones.
  p.tavozott = true;
  const int deleted = int(AddPatient(Db(), p));
  p.amb = QString();
  const int departed = int(AddPatient(Db(), p));
  p.amb = QStringLiteral("");
  const int departedEmpty = int(AddPatient(Db(), p));

  // Null and empty AMB both count as enrolled only while the row is not departed, and AMB "A"
  // splits into Ambulant or Deleted by the same flag.
  EXPECT_EQ(Ids(betegsql::Enrolled()), (QList<int>{nullAmb, emptyAmb}));
  EXPECT_EQ(Ids(betegsql::Ambulant()), (QList<int>{ambulant}));
  EXPECT_EQ(Ids(betegsql::Departed()), (QList<int>{departed, departedEmpty}));
  EXPECT_EQ(Ids(betegsql::Deleted()), (QList<int>{deleted}));
  // Qualified for joins, same rows.
  QSqlQuery q = platform::sql::Exec(
      Db(), "SELECT COUNT(*) FROM beteg b WHERE " + betegsql::Enrolled("b").sql, betegsql::Enrolled("b").values);
  // Enrolled("b") prefixes its columns with the alias and must still match exactly the two
  // enrolled rows.
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 2);
}

TEST_F(RegisterTest, CardNumbersStartAtOneAndFollowTheHighest) {
  // An empty table gives 1. After that the result is the highest stored karton plus one, so 41 and
  // 7 give 42 whatever order they were added in.
  EXPECT_EQ(betegsql::NextCardNumber(Db()), 1);
  Patient p{QStringLiteral("Első Beteg"), {1970, 1, 1}, QStringLiteral("111111110")};
  p.karton = 41;
  AddPatient(Db(), p);
  p.karton = 7;
  p.tavozott = true;  // a departed patient keeps the number, and it still counts
  AddPatient(Db(), p);
  EXPECT_EQ(betegsql::NextCardNumber(Db()), 42);
}

TEST_F(RegisterTest, RegisterChangeRowsKeepTheirTexts) {
  // Cleared first so that ORDER BY id reads back only the two rows appended here.
  platform::sql::Exec(Db(), "DELETE FROM jelent");
  betegsql::AppendRegisterChange(Db(), {12, {2024, 3, 1}, "Á", "Őri Ödön", "123456788", "6", "00000", "00000"});
  // Empty braces for the last two texts end up as NULL in the table, as the final check shows.
  betegsql::AppendRegisterChange(Db(), {12, {2024, 9, 1}, "K", "Őri Ödön", "123456788", "2", {}, {}});
  QSqlQuery q = platform::sql::Exec(
      Db(), "SELECT Karton, JDATUM, JVALT, JNEV, JTAJ, VALT_OK, EL_ORVOS, EL_KARTON FROM jelent ORDER BY id");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("Á"));
  EXPECT_EQ(q.value(3).toString(), QStringLiteral("Őri Ödön"));
  EXPECT_EQ(q.value(6).toString(), QStringLiteral("00000"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(1).toDate(), QDate(2024, 9, 1));
  EXPECT_EQ(q.value(5).toString(), QStringLiteral("2"));
  EXPECT_TRUE(q.value(6).isNull());  // not written on departure
}

TEST_F(RegisterTest, CurrentPatientIsPutBackAfterWorkThatChangedIt) {
  const int id = int(AddPatient(Db(), {QStringLiteral("Kovács Anna"), {1975, 3, 14}, QStringLiteral("123456788")}));
  currentpatient::Set({.CurrentPatientId = 5, .CurrentPatientName = "Régi", .CurrentPatientEligibility = "I"});
  const currentpatient::Patient before = currentpatient::Get();
  {
    // Keep holds the current patient from here and puts it back when this block ends, which the
    // comparison with before relies on.
    currentpatient::Keep keep;
    ASSERT_TRUE(currentpatient::LoadFromRow(Db(), id));
    EXPECT_EQ(currentpatient::Get().CurrentPatientName, QStringLiteral("Kovács Anna"));
    EXPECT_EQ(currentpatient::Get().BirthDateText(), QStringLiteral("1975.03.14"));
    EXPECT_EQ(currentpatient::Get().CurrentPatientAddress, QStringLiteral("1011 Budapest, Fő utca 1."));
    EXPECT_EQ(currentpatient::Get().CurrentPatientEligibility, QStringLiteral("I"));  // not the row's to set
    // A missing row makes LoadFromRow return false and leaves the patient loaded just before in
    // place, as the next check shows.
    EXPECT_FALSE(currentpatient::LoadFromRow(Db(), id + 1000));
    EXPECT_EQ(currentpatient::Get().CurrentPatientId, id);
  }
  EXPECT_EQ(currentpatient::Get(), before);
  // Clear resets the id to 0 and the name to an empty string.
  currentpatient::Clear();
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, 0);
  EXPECT_EQ(currentpatient::Get().CurrentPatientName, QString());
}

}  // namespace
