// The referral's readers and its save: the sick-pay cases of the last two years, the birth name
// by sex, new and continued rows.
#include <gtest/gtest.h>

#include "certificates/expert/expertfixture.h"
#include "certificates/expert/expertstore.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "support/workstation.h"

namespace experttest {
namespace {

using expertreferral::Referral;

// Store-level tests need nothing beyond the fixture's patients and sick-pay rows.
class ExpertStore : public ExpertFixture {};

// After dropping the 730-day case, the two deleted ones and the other patient's case, six remain:
// 729, 600, 500, 400, 300 and 20 days ago. The latest four are returned oldest first. The open "u"
// case counts.
TEST_F(ExpertStore, SickPayShowsTheLatestFourCasesOfTwoYearsOldestFirstWithoutDeletedOnes) {
  const int id = AddPatient(QStringLiteral("2"));
  const int other = AddPatient(QStringLiteral("1"));
  AddSickPay(id, 730, 10, "J0690");   // one day too old
  AddSickPay(id, 729, 10, "J0690");   // the oldest of six: pushed out by the four later ones
  AddSickPay(id, 600, 12, "X9999");   // pushed out too
  AddSickPay(id, 500, 14, "X9999");   // a code the BNO table lacks
  AddSickPay(id, 400, 7, "");
  AddSickPay(id, 300, 30, "E1190");
  AddSickPay(id, 250, 5, "J0690", "t");  // deleted, either letter
  AddSickPay(id, 200, 5, "J0690", "T");
  AddSickPay(id, 20, -1, "J0690", "u");  // open, and only waiting to be reported
  AddSickPay(other, 5, -1, "E1190");

  const std::vector<expertreferral::SickPayRow> rows = expertstore::RecentSickPay(Db(), id);
  // Four rows, although six qualify.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].from, DaysAgo(500));
  // 500 days ago plus 14 days gives 486 days ago.
  EXPECT_EQ(rows[0].to, DaysAgo(486));
  EXPECT_EQ(rows[0].bno, "X9999");
  // A code absent from the BNO table reads as "-", while an empty code reads as an empty name.
  EXPECT_EQ(rows[0].bnoName, "-");
  EXPECT_EQ(rows[1].from, DaysAgo(400));
  EXPECT_EQ(rows[1].bnoName, "");
  EXPECT_EQ(rows[2].from, DaysAgo(300));
  EXPECT_EQ(rows[2].bnoName, S("Nem-inzulin-dependens diabetes mellitus szövődmények nélkül"));
  EXPECT_EQ(rows[3].from, DaysAgo(20));
  // An open case has no end, so `to` is an invalid date.
  EXPECT_FALSE(rows[3].to.isValid());
  EXPECT_EQ(rows[3].bnoName, S("Heveny felső légúti fertőzés, k.m.n."));

  // With fewer cases the window's edge shows: 729 days is in, 730 is out.
  Exec("DELETE FROM tappenz WHERE TVDATUM > DATE_SUB(CURDATE(), INTERVAL 729 DAY)");
  // Deleting every case later than 729 days ago leaves the 729- and 730-day rows; only the 729-day
  // one is inside the window.
  const auto edge = expertstore::RecentSickPay(Db(), id);
  ASSERT_EQ(edge.size(), 1u);
  EXPECT_EQ(edge[0].from, DaysAgo(729));
}

// Only sex "1" fills the previous name and only "2" the maiden name; "0" and an empty code leave
// both empty.
TEST_F(ExpertStore, TheBirthNameIsTheManPreviousNameAndTheWomansMaidenName) {
  const struct {
    const char* sex;
    const char* previous;
    const char* maiden;
  } cases[] = {{"1", "Kiss Erzsébet", ""}, {"2", "", "Kiss Erzsébet"}, {"0", "", ""}, {"", "", ""}};
  // Each case inserts its own patient with the same birth name.
  for (const auto& c : cases) {
    const expertstore::BirthNames names =
        expertstore::BirthNamesFor(expertstore::ReadPatient(Db(), AddPatient(QString::fromLatin1(c.sex))));
    EXPECT_EQ(names.elozoNev, S(c.previous)) << "sex " << c.sex;
    EXPECT_EQ(names.leanyNev, S(c.maiden)) << "sex " << c.sex;
  }
}

// A referral as typed on a fresh form: every choice at its default, every text and memo empty,
// then four values. Dates and checks not inserted are absent from their maps.
Referral Typed() {
  Referral r;
  for (const expertreferral::Field& f : expertreferral::Fields()) {
    if (f.kind == expertreferral::FieldKind::Choice) r.choices.insert(f.column, expertreferral::DefaultChoice(f.column));
    if (f.kind == expertreferral::FieldKind::Text || f.kind == expertreferral::FieldKind::Memo)
      r.texts.insert(f.column, QString());
  }
  r.texts.insert("Alapbetegseg", S("Lumbágó"));
  r.texts.insert("RStatusz", S("Első sor\nMásodik sor, ő és ű"));
  r.dates.insert("Kerktol1", QDate(2025, 3, 4));
  r.checks.insert("Latasi", true);
  return r;
}

// Passing 0 as the referral id creates a row, and Save returns the new IDorszi. Absent dates are
// NULL, absent checks 0, an empty Bnokod is stored as a string rather than NULL, and Fov's default
// is -1.
TEST_F(ExpertStore, ANewReferralLeavesUntouchedDatesNullAndAnUnchosenReasonMinusOne) {
  const int patient = AddPatient(QStringLiteral("2"));
  const int id = expertstore::Save(Db(), Typed(), patient, 0, QDate(2026, 5, 7), QStringLiteral("54321"));
  EXPECT_EQ(Rows("SELECT IDorszi, BetegId, Datum, Pecsetszam, Alapbetegseg, RStatusz, Bnokod IS NULL, Kerktol1, Kerkig1, "
                 "Ktol1, Kig4, TpjLejar, Fov, Orehab, VizsgHely, Latasi, Hallasi FROM orszi"),
            QStringList{QStringLiteral("%1|%2|2026-05-07|54321|%3|%4|0|2025-03-04|<NULL>|<NULL>|<NULL>|<NULL>|-1|1|0|1|0")
                            .arg(id)
                            .arg(patient)
                            .arg(S("Lumbágó"), S("Első sor\nMásodik sor, ő és ű"))});
}

// Saving with an existing id updates that row. Datum and Pecsetszam take the new values, a date
// removed from the map keeps its stored value, a changed date and an emptied text are written.
TEST_F(ExpertStore, AContinuedReferralIsTheSameRowWithTodayTheCurrentStampAndItsEmptiedDatesKept) {
  const int patient = AddPatient(QStringLiteral("2"));
  Referral r = Typed();
  r.dates.insert("Ktol1", QDate(2025, 1, 10));
  r.dates.insert("Kig1", QDate(2025, 1, 20));
  const int id = expertstore::Save(Db(), r, patient, 0, QDate(2026, 5, 6), QStringLiteral("11111"));

  // The next day another doctor continues it: one date emptied, one changed, a text emptied.
  r.dates.remove("Ktol1");
  r.dates.insert("Kig1", QDate(2025, 1, 22));
  r.texts.insert("Alapbetegseg", QString());
  r.choices.insert("Fov", 1);
  EXPECT_EQ(expertstore::Save(Db(), r, patient, id, QDate(2026, 5, 7), QStringLiteral("54321")), id);
  EXPECT_EQ(Rows("SELECT IDorszi, Datum, Pecsetszam, Ktol1, Kig1, Alapbetegseg, Fov FROM orszi"),
            QStringList{QStringLiteral("%1|2026-05-07|54321|2025-01-10|2025-01-22||1").arg(id)});

  // A continued row deleted meanwhile: what was typed becomes a new referral.
  Exec("DELETE FROM orszi");
  // The continued id no longer exists, so a fresh row is inserted under a new id.
  const int again = expertstore::Save(Db(), r, patient, id, QDate(2026, 5, 7), QStringLiteral("54321"));
  EXPECT_NE(again, id);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM orszi"), QStringList{"1"});
  // What was saved reads back as it was typed.
  const auto back = expertstore::ReadReferral(Db(), again);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Text("RStatusz"), S("Első sor\nMásodik sor, ő és ű"));
  EXPECT_EQ(back->Date("Kig1"), QDate(2025, 1, 22));
  EXPECT_FALSE(back->Date("Ktol1").isValid());
  EXPECT_EQ(back->Choice("Fov"), 1);
  EXPECT_TRUE(back->Check("Latasi"));
  EXPECT_EQ(back->pecsetszam, "54321");
}

// Both saves pass the referral they read. Each writes only what it changed against that read, so
// the first's Alapbetegseg and Fov survive the second's RStatusz and Latasi. The row takes the
// later date and stamp.
TEST_F(ExpertStore, TwoWorkstationsContinuingOneReferralKeepEachOthersChanges) {
  const int patient = AddPatient(QStringLiteral("2"));
  const int id = expertstore::Save(Db(), Typed(), patient, 0, QDate(2026, 5, 6), QStringLiteral("11111"));
  const Referral read = *expertstore::ReadReferral(Db(), id);  // both open the same row

  Referral first = read;
  first.texts.insert("Alapbetegseg", S("Isiász"));
  first.choices.insert("Fov", 1);
  // The other save runs on its own connection named "orszi_first" to the practice database; Result
  // gives its return value.
  testsupport::OtherWorkstation<int> other(
      QStringLiteral("orszi_first"), QString::fromLatin1(testsupport::kPracticeDb), [&](const QSqlDatabase& db) {
        return expertstore::Save(db, first, patient, id, QDate(2026, 5, 7), QStringLiteral("22222"), &read);
      });
  EXPECT_EQ(other.Result(), id);

  Referral second = read;
  second.texts.insert("RStatusz", S("Javult"));
  second.checks.insert("Latasi", false);
  EXPECT_EQ(expertstore::Save(Db(), second, patient, id, QDate(2026, 5, 8), QStringLiteral("33333"), &read), id);
  EXPECT_EQ(Rows("SELECT Datum, Pecsetszam, Alapbetegseg, Fov, RStatusz, Latasi, Kerktol1 FROM orszi"),
            QStringList{QStringLiteral("2026-05-08|33333|%1|1|%2|0|2025-03-04").arg(S("Isiász"), S("Javult"))});
}

// When both change the same field from the same read, the second save throws WriteConflict and
// writes nothing, not even its other change to RStatusz.
TEST_F(ExpertStore, TwoWorkstationsChangingOneFieldOfAReferralTheLaterIsRefused) {
  const int patient = AddPatient(QStringLiteral("2"));
  const int id = expertstore::Save(Db(), Typed(), patient, 0, QDate(2026, 5, 6), QStringLiteral("11111"));
  const Referral read = *expertstore::ReadReferral(Db(), id);  // both open the same row

  Referral first = read;
  first.texts.insert("Alapbetegseg", S("Isiász"));
  testsupport::OtherWorkstation<int> other(
      QStringLiteral("orszi_same"), QString::fromLatin1(testsupport::kPracticeDb), [&](const QSqlDatabase& db) {
        return expertstore::Save(db, first, patient, id, QDate(2026, 5, 7), QStringLiteral("22222"), &read);
      });
  EXPECT_EQ(other.Result(), id);

  Referral second = read;
  second.texts.insert("Alapbetegseg", S("Ischias"));
  second.texts.insert("RStatusz", S("Javult"));
  // The row still holds the first save's date, stamp and text.
  EXPECT_THROW(expertstore::Save(Db(), second, patient, id, QDate(2026, 5, 8), QStringLiteral("33333"), &read),
               platform::sql::WriteConflict);
  EXPECT_EQ(Rows("SELECT Datum, Pecsetszam, Alapbetegseg, RStatusz='Javult' FROM orszi"),
            QStringList{QStringLiteral("2026-05-07|22222|%1|0").arg(S("Isiász"))});
}

// The deleting transaction holds a row lock, so the other workstation's save of the continuation
// blocks. Once the delete commits, that save finds no row and inserts its typed values as a new
// referral.
TEST_F(ExpertStore, AContinuedRowDeletedByAnotherWorkstationDuringTheSaveBecomesANewReferral) {
  const int patient = AddPatient(QStringLiteral("2"));
  const int id = expertstore::Save(Db(), Typed(), patient, 0, QDate(2026, 5, 6), QStringLiteral("11111"));
  Referral typed = Typed();
  typed.texts.insert("Alapbetegseg", S("Isiász"));

  // This workstation deletes the row; the other saves its continuation meanwhile and has to wait.
  platform::sql::Transaction deleting(Db());
  // FOR UPDATE inside the open transaction keeps the row locked until Commit.
  platform::sql::Exec(Db(), QStringLiteral("SELECT IDorszi FROM orszi WHERE IDorszi=? FOR UPDATE"), {id});
  testsupport::OtherWorkstation<int> other(
      QStringLiteral("orszi_continue"), QString::fromLatin1(testsupport::kPracticeDb), [&](const QSqlDatabase& db) {
        return expertstore::Save(db, typed, patient, id, QDate(2026, 5, 7), QStringLiteral("22222"));
      });
  // The delete must happen only after the other save is waiting on the lock.
  ASSERT_TRUE(other.WaitUntilBlocked());
  platform::sql::Exec(Db(), QStringLiteral("DELETE FROM orszi WHERE IDorszi=?"), {id});
  deleting.Commit();

  const int saved = other.Result();
  EXPECT_NE(saved, id);
  EXPECT_EQ(Rows("SELECT IDorszi, Alapbetegseg, Pecsetszam FROM orszi"),
            QStringList{QStringLiteral("%1|%2|22222").arg(saved).arg(S("Isiász"))});
}

// Blank mask text means empty. Only a complete, existing date parses; partial or impossible text
// is neither empty nor a date, so Valid() is false.
TEST(ExpertTypedDate, OnlyAWholeDateIsADate) {
  const struct {
    const char* text;
    bool empty;
    QDate date;
  } cases[] = {
      {"    .  .  ", true, {}},
      {"2025.03.04", false, QDate(2025, 3, 4)},
      {"2025.03.  ", false, {}},
      {"    .03.04", false, {}},
      {"2025.02.30", false, {}},
  };
  for (const auto& c : cases) {
    const expertreferral::TypedDate t = expertreferral::ReadTypedDate(QString::fromLatin1(c.text));
    EXPECT_EQ(t.empty, c.empty) << c.text;
    EXPECT_EQ(t.date, c.date) << c.text;
    // Valid holds for an empty entry or a real date, for example "2025.02.30" is invalid because
    // February has no 30th.
    EXPECT_EQ(t.Valid(), c.empty || c.date.isValid()) << c.text;
  }
}

}  // namespace
}  // namespace experttest
