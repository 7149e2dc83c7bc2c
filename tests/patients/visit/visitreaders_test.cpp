// What the visit sheet reads and writes without its widgets, against a real database, and the
// consent choices and declaration form.
#include <gtest/gtest.h>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "patients/visit/visitconsent.h"
#include "patients/visit/visitreaders.h"
#include "patients/visit/visitsave.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "support/database.h"
#include "support/programdir.h"
#include "support/text.h"
#include "support/workstation.h"

using platform::sql::Exec;
using platform::sql::Scalar;
using testsupport::S;

namespace {
// Schema name used by the suite set-up and by every connection the fixture opens, so all tests
// here work on one database that is recreated once per run.
const char* const kReadersDb = "visitreaders_test";
}  // namespace

// Gives each test an empty set of visit tables and two fresh patients, so the tests can check that
// one patient's rows never reach a reader asked about the other.
class VisitReadersTest : public ::testing::Test {
 protected:
  // Runs once before the first test and recreates the databases; emptying the tables between tests
  // is left to SetUp.
  static void SetUpTestSuite() { testsupport::FreshAllDatabases(kReadersDb); }
  void SetUp() override {
    db_ = testsupport::Connect("visitreaders_admin", kReadersDb);
    // Every table a reader or store touches is emptied before each test, so counts and first or
    // last answers never see rows from another test; the patient rows are deleted too, which is
    // why both patients are recreated right after.
    for (const char* t : {"rendel", "bno_has_rendel", "adatkezeles", "beteg", "recept", "szures", "status", "tappenz",
                          "torzskarton"})
      Exec(db_, QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    patient_ = Patient(S("Kovács Anna"));
    other_ = Patient(S("Szabó Béla"));
  }
  // Inserts a patient with danger level 2 and the memo text that the memo tests later pass as the
  // one read, and returns the generated id.
  int Patient(const QString& name) {
    return int(platform::sql::RowWriter(db_, "beteg").Set("NEV", name).Set("VESZELY", 2).Set("memo", "").Insert());
  }
  // Inserts a visit row for the day and then one diagnosis row for each code and activity pair;
  // saved is stored in mentve as 1 or 0, the column that VisitRowSaved and DiscardNewRow go by
  // later.
  int Visit(int patient, const QDate& day, bool saved, std::vector<std::pair<const char*, int>> diagnoses = {}) {
    const int id = int(platform::sql::RowWriter(db_, "rendel")
                           .Set("betegid", patient).Set("rdatum", day).Set("mentve", saved ? 1 : 0).Insert());
    for (const auto& [bno, tev] : diagnoses)
      Exec(db_, "INSERT INTO bno_has_rendel (rendelid, bno, tevkod) VALUES (?, ?, ?)", {id, bno, tev});
    return id;
  }

  QSqlDatabase db_;
  int patient_ = 0;
  int other_ = 0;
  // A fixed day instead of the clock, so the May 2024 sick-pay rows come out open or ended the
  // same way on every run.
  const QDate today_ = QDate(2024, 5, 15);
};

TEST_F(VisitReadersTest, PatientRowAndDangerLevel) {
  EXPECT_EQ(visitreaders::PatientRow(db_, patient_).value("NEV").toString(), S("Kovács Anna"));
  // An id with no row gives an empty record rather than an error; DangerLevel falls back to 0 in
  // the same case below.
  EXPECT_TRUE(visitreaders::PatientRow(db_, 999999).isEmpty());
  EXPECT_EQ(visitreaders::DangerLevel(db_, patient_), 2);
  EXPECT_EQ(visitreaders::DangerLevel(db_, 999999), 0);
}

// Two workstations store the memo both read: the second waits for the first one's row (seen by
// the server) and is refused once it commits; the first one's memo stays.
TEST_F(VisitReadersTest, AMemoIsStoredOnlyOverTheTextAsRead) {
  {
    // The first workstation's transaction stays open while the second one tries, so the second's
    // write has to wait on the row the first has changed.
    platform::sql::Transaction tx(db_);
    visitsave::StoreMemo(db_, patient_, "", S("első gép"));
    // The second workstation runs on its own connection; a WriteConflict is turned into its
    // message, so the text can be compared with the conflict text for a changed memo.
    testsupport::OtherWorkstation<QString> second("memo_second", kReadersDb, [this](const QSqlDatabase& db) {
      platform::sql::Transaction t(db);
      try {
        visitsave::StoreMemo(db, patient_, "", S("második gép"));
        t.Commit();
        return QStringLiteral("stored");
      } catch (const platform::sql::WriteConflict& e) {
        return e.Message();
      }
    });
    // Committing only after the second is seen blocked makes the test go through both the wait and
    // the refusal, not just two writes one after the other.
    ASSERT_TRUE(second.WaitUntilBlocked());
    tx.Commit();
    EXPECT_EQ(second.Result(), platform::sql::ConflictText(platform::sql::WriteConflict::Kind::Changed, {"Memo"}));
  }
  EXPECT_EQ(Scalar(db_, "SELECT memo FROM beteg WHERE betegID=?", {patient_}).toString(), S("első gép"));
  // A memo already changed is refused at once; without a transaction no lock would hold.
  platform::sql::Transaction tx(db_);
  // The memo now holds the first workstation's text, so passing the creation-time text as the one
  // read is refused at once, inside a transaction.
  EXPECT_THROW(visitsave::StoreMemo(db_, patient_, "", S("harmadik")), platform::sql::WriteConflict);
  tx.Commit();
  // With no transaction open, even a read text that matches is rejected with logic_error, and
  // nothing is written.
  EXPECT_THROW(visitsave::StoreMemo(db_, patient_, S("első gép"), S("harmadik")), std::logic_error);
  EXPECT_EQ(Scalar(db_, "SELECT memo FROM beteg WHERE betegID=?", {patient_}).toString(), S("első gép"));
}

TEST_F(VisitReadersTest, OpenSickPayCaseIsTheFirstOpenUnflaggedOne) {
  EXPECT_FALSE(visitreaders::OpenSickPayCase(db_, patient_, today_));
  // Five rows: one ended before the fixed day, one flagged T, two open with an empty or a NULL
  // flag, and one belonging to the other patient.
  Exec(db_, "INSERT INTO tappenz (betegID, tnaploszam, TVDATUM, TKIDATUM, TDG, FLAG) VALUES "
            "(?, 10, '2024-01-02', '2024-01-09', 'J0690', ''), "   // ended
            "(?, 11, '2024-05-01', NULL, 'I10H0', 'T'), "          // flagged
            "(?, 12, '2024-05-10', NULL, 'J0690', NULL), "         // open
            "(?, 13, '2024-05-12', NULL, 'E1190', ''), "           // open, later
            "(?, 14, '2024-05-11', NULL, 'F3290', '')",            // another patient's
       {patient_, patient_, patient_, patient_, other_});
  // All four of this patient's rows are listed, the ended and flagged ones too; only the other
  // patient's row is left out.
  EXPECT_EQ(visitreaders::SickPayCases(db_, patient_).size(), 4u);
  // Rows 12 and 13 are both open and unflagged; 12 comes first both by start date and by
  // insertion, and its NULL flag counts as unflagged just as an empty flag does.
  const auto open = visitreaders::OpenSickPayCase(db_, patient_, today_);
  ASSERT_TRUE(open);
  EXPECT_EQ(open->tnaploszam, 12);
  EXPECT_EQ(open->bno, "J0690");
  EXPECT_EQ(open->start, QDate(2024, 5, 10));
}

TEST_F(VisitReadersTest, MasterCardsAndTheLastWeight) {
  EXPECT_FALSE(visitreaders::LastMasterCardDate(db_, patient_).isValid());
  EXPECT_FALSE(visitreaders::LastRecordedWeight(db_, patient_));
  // The 2024-02-01 card is this patient's newest but has weight 0; the 2024-04-01 card belongs to
  // the other patient.
  Exec(db_, "INSERT INTO torzskarton (betegID, DATUM, SULY) VALUES (?, '2023-03-01', 71), (?, '2024-02-01', 0), "
            "(?, '2022-01-01', 65), (?, '2024-04-01', 90)",
       {patient_, patient_, patient_, other_});
  // The newest card's date counts, whatever weight it carries.
  EXPECT_EQ(visitreaders::LastMasterCardDate(db_, patient_), QDate(2024, 2, 1));
  auto weight = visitreaders::LastRecordedWeight(db_, patient_);
  ASSERT_TRUE(weight);  // the last card with a weight, not the last card
  EXPECT_EQ(weight->weight, 71);
  EXPECT_EQ(weight->date, QDate(2023, 3, 1));
  // A child status exam with a weight wins over the cards, whatever their dates.
  Exec(db_, "INSERT INTO status (betegID, STDATUM, SULY) VALUES (?, '2020-06-01', 3500), (?, '2021-06-01', NULL)",
       {patient_, patient_});
  // The 2021 status row has no weight, so the 2020 row with 3500 wins, even though the cards from
  // 2022 and 2023 are newer.
  weight = visitreaders::LastRecordedWeight(db_, patient_);
  ASSERT_TRUE(weight);
  EXPECT_EQ(weight->weight, 3500);
  EXPECT_EQ(weight->date, QDate(2020, 6, 1));
}

TEST_F(VisitReadersTest, PrescriptionsAndScreeningsOfTheDay) {
  // Yesterday's prescription of this patient and today's prescription of the other patient must
  // both be ignored.
  Exec(db_, "INSERT INTO recept (betegID, rpdatum) VALUES (?, ?), (?, ?)",
       {patient_, today_.addDays(-1), other_, today_});
  EXPECT_FALSE(visitreaders::PrescriptionOnDay(db_, patient_, today_));
  Exec(db_, "INSERT INTO recept (betegID, rpdatum) VALUES (?, ?)", {patient_, today_});
  EXPECT_TRUE(visitreaders::PrescriptionOnDay(db_, patient_, today_));

  Exec(db_, "INSERT INTO szures (betegid, datum) VALUES (?, ?)", {patient_, today_});
  Exec(db_, "INSERT INTO status (betegID, STDATUM) VALUES (?, ?)", {other_, today_});
  // The last argument picks which record counts: false looks for a screening row and true for a
  // status row. The other patient has only a status row that day, and the last two checks show the
  // switch from that side.
  EXPECT_TRUE(visitreaders::ScreeningOnDay(db_, patient_, today_, false));
  EXPECT_FALSE(visitreaders::ScreeningOnDay(db_, patient_, today_, true));
  EXPECT_FALSE(visitreaders::ScreeningOnDay(db_, patient_, today_.addDays(1), false));
  EXPECT_TRUE(visitreaders::ScreeningOnDay(db_, other_, today_, true));
  EXPECT_FALSE(visitreaders::ScreeningOnDay(db_, other_, today_, false));
}

TEST_F(VisitReadersTest, ConsentDeclarationAndTheChoicesAfterIt) {
  EXPECT_FALSE(visitreaders::LastConsentDeclaration(db_, patient_));
  // Two declarations 30 days apart; the later one's code, 2, is the one read back.
  visitsave::StoreConsent(db_, patient_, 1, today_.addDays(-30));
  visitsave::StoreConsent(db_, patient_, 2, today_);
  EXPECT_EQ(visitreaders::LastConsentDeclaration(db_, patient_), 2);

  struct Case {
    std::optional<int> last;
    QStringList items;
    int selected;
    visitconsent::Shade shade;
  };
  const QStringList two{S("Hozzájárult"), "Megtiltotta"};
  // Each case maps the last declaration code to the offered choices. With no declaration a third
  // item is offered and selected. Code 1 selects the first item and code 2 the second. Codes
  // outside 1..2 fall to the closer one: 0 to the first, 7 to the second.
  const Case cases[] = {
      {std::nullopt, two + QStringList{"Nyilatkozat nincs"}, 2, visitconsent::Shade::None},
      {1, two, 0, visitconsent::Shade::Consents},
      {2, two, 1, visitconsent::Shade::Refuses},
      {0, two, 0, visitconsent::Shade::Consents},  // an unknown code is read as the nearest choice
      {7, two, 1, visitconsent::Shade::Refuses},
  };
  for (const Case& c : cases) {
    const visitconsent::Choices choices = visitconsent::ChoicesAfter(c.last);
    EXPECT_EQ(choices.items, c.items);
    // The last code is streamed so a failing case can be told apart; -1 marks the case with no
    // declaration.
    EXPECT_EQ(choices.selected, c.selected) << c.last.value_or(-1);
    EXPECT_EQ(choices.shade, c.shade) << c.last.value_or(-1);
  }
}

TEST_F(VisitReadersTest, DeclarationFormTicksTheChoiceAndNamesThePatient) {
  // The form is built inside a temporary program directory that stays in place for the whole loop.
  testsupport::TempProgramDir dir;
  // Both choices are printed, so each tick box is seen both ticked and unticked.
  for (bool consents : {true, false}) {
    const platform::report::PreparedReport form =
        visitconsent::PrepareAdatkezel(consents, S("Kovács Anna"), "111111110", QDate(2024, 5, 15));
    ASSERT_FALSE(form.pages.empty());
    EXPECT_NE(form.FindText("NYILATKOZAT"), nullptr);
    EXPECT_NE(form.FindText(S("Kovács Anna")), nullptr);
    EXPECT_NE(form.FindText("111111110"), nullptr);
    EXPECT_NE(form.FindText(S("Dátum: 2024.05.15")), nullptr);
    // The tick boxes are looked up by name on page 0; this null check guards the dereferences on
    // the next two lines.
    ASSERT_NE(form.FindName(0, "Engedi"), nullptr);
    EXPECT_EQ(form.FindName(0, "Engedi")->checked, consents);
    EXPECT_EQ(form.FindName(0, "Tiltja")->checked, !consents);
  }
}

TEST_F(VisitReadersTest, CitizenshipPaymentCategoryWhenTheMasterDataHasOne) {
  // Works on the shared master-data schema, so the test creates its own table here and drops it at
  // the end.
  QSqlDatabase torzs = testsupport::Connect("visitreaders_torzs", "Torzsek");
  Exec(torzs, "DROP TABLE IF EXISTS Allampolgarsag");
  Exec(torzs, "CREATE TABLE Allampolgarsag (AllampolgarsagID CHAR(3), nev VARCHAR(40))");
  Exec(torzs, "INSERT INTO Allampolgarsag VALUES ('HUN', 'magyar')");
  // Without a terkat column the reader returns an empty list instead of failing on its query.
  EXPECT_TRUE(visitreaders::CitizenshipPaymentCategories(torzs, "HUN").isEmpty());  // no such column
  Exec(torzs, "ALTER TABLE Allampolgarsag ADD terkat CHAR(3)");
  // The stored value has a leading blank, and the reader returns it trimmed to "0A".
  Exec(torzs, "UPDATE Allampolgarsag SET terkat=' 0A'");
  Exec(torzs, "INSERT INTO Allampolgarsag VALUES ('AUT', 'osztrák', '0T')");
  EXPECT_EQ(visitreaders::CitizenshipPaymentCategories(torzs, "HUN"), QStringList{"0A"});
  EXPECT_EQ(visitreaders::CitizenshipPaymentCategories(torzs, "AUT"), QStringList{"0T"});
  EXPECT_TRUE(visitreaders::CitizenshipPaymentCategories(torzs, "XXX").isEmpty());
  Exec(torzs, "DROP TABLE Allampolgarsag");
}

TEST_F(VisitReadersTest, DiagnosesOfAVisitAndTheEarlierOnes) {
  // Only the oldest visit's id is kept, and its two diagnoses must come back as stored, in
  // insertion order.
  const int old = Visit(patient_, today_.addDays(-100), true, {{"J0690", 0}, {"I10H0", 7}});
  // J0690 with activity 0 is on both of this patient's visits; as the same pair it is listed once,
  // at day -10, where it sorts after E1190 by text.
  Visit(patient_, today_.addDays(-10), true, {{"E1190", 5}, {"J0690", 0}});
  Visit(other_, today_, true, {{"F3290", 1}});
  const std::vector<visitreaders::VisitDiagnosis> stored{{"J0690", 0}, {"I10H0", 7}};
  EXPECT_EQ(visitreaders::VisitDiagnoses(db_, old), stored);
  // Draws on every saved visit of this patient; the other patient's F3290 must not appear.
  const auto earlier = visitreaders::EarlierDiagnoses(db_, patient_);
  QStringList codes;
  for (const auto& e : earlier) codes << e.text.left(5);
  // Each pair once, by its latest day; on the same day by text.
  EXPECT_EQ(codes, QStringList({"E1190", "J0690", "I10H0"}));
  // The text is the five-character code, two blanks, then the name from master data.
  EXPECT_EQ(earlier[0].text, S("E1190  Nem-inzulin-dependens diabetes mellitus szövődmények nélkül"));
  EXPECT_EQ(earlier[0].activity, 5);
  // I10H0 keeps the activity 7 it had on the visit 100 days back.
  EXPECT_EQ(earlier[2].activity, 7);
}

TEST_F(VisitReadersTest, ANewRowIsDiscardedOnlyWhileNeverSaved) {
  // A never-saved visit with one diagnosis, and a saved visit of the other patient.
  const int fresh = Visit(patient_, today_, false, {{"J0690", 0}});
  const int saved = Visit(other_, today_, true, {{"I10H0", 7}});
  EXPECT_FALSE(visitreaders::VisitRowSaved(db_, fresh));
  EXPECT_TRUE(visitreaders::VisitRowSaved(db_, saved));
  // Discarding is asked for both rows; only the unsaved row and its diagnosis rows go, and the
  // saved row stays.
  visitsave::DiscardNewRow(db_, fresh);
  visitsave::DiscardNewRow(db_, saved);
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM rendel WHERE id=?", {fresh}).toInt(), 0);
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM bno_has_rendel WHERE rendelid=?", {fresh}).toInt(), 0);
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM rendel WHERE id=?", {saved}).toInt(), 1);

  {
    // StoreMemo needs an open transaction, as the memo test shows, so the write is wrapped in one.
    platform::sql::Transaction tx(db_);
    visitsave::StoreMemo(db_, patient_, "", S("új memo"));
    tx.Commit();
  }
  EXPECT_EQ(Scalar(db_, "SELECT memo FROM beteg WHERE betegID=?", {patient_}).toString(), S("új memo"));
  // There is no WHERE clause, so both patients get the flag; the two checks below then show that
  // the clear touches only the given patient.
  Exec(db_, "UPDATE beteg SET OJOTERES='I'");
  visitsave::ClearEligibilityResult(db_, patient_);
  EXPECT_EQ(Scalar(db_, "SELECT OJOTERES FROM beteg WHERE betegID=?", {patient_}).toString(), "");
  EXPECT_EQ(Scalar(db_, "SELECT OJOTERES FROM beteg WHERE betegID=?", {other_}).toString(), "I");
}
