// The anamnesis: which page a patient gets (also at the departure date), the child page saved
// with the risk category in one go, the adult page with its flags and the SCORE chart.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/anamnesis/anamndlg.h"
#include "patients/anamnesis/anamnesisdata.h"
#include "patients/patientfixture.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/text.h"
#include "support/workstation.h"

using namespace patienttest;
using platform::sql::Exec;
using platform::sql::Scalar;
using testsupport::S;

namespace anamnesistest {

// Checks the age limit at a given reference date and the choice of that date: the departure date
// is used only when the first argument is true and a departure date is on record, otherwise today.
TEST(AnamnesisRulesTest, AdultAbove16YearsOf365Days6HoursAtTheReferenceDate) {
  const QDate today(2024, 6, 30);
  // 16 x 365.25 = 5844 days: not above 16 yet; a day more is.
  EXPECT_FALSE(anamnesis::IsAdult(today.addDays(-5844), today));
  EXPECT_TRUE(anamnesis::IsAdult(today.addDays(-5845), today));
  // Three years old is a child and seventy an adult, far from the limit on either side.
  EXPECT_FALSE(anamnesis::IsAdult(today.addYears(-3), today));
  EXPECT_TRUE(anamnesis::IsAdult(today.addYears(-70), today));
  // An unknown birth date counts as not adult.
  EXPECT_FALSE(anamnesis::IsAdult({}, today));

  const QDate departed(2019, 1, 15);
  EXPECT_EQ(anamnesis::ReferenceDate(true, departed, today), departed);
  EXPECT_EQ(anamnesis::ReferenceDate(false, departed, today), today);
  EXPECT_EQ(anamnesis::ReferenceDate(true, {}, today), today);  // departed without a date on record
}

// Fixture starting each test with empty child (anamn) and adult (anamnf) anamnesis tables, no
// refusing trigger on beteg and departed-patient browsing off; teardown undoes the same and also
// clears registered service handlers.
class AnamnesisFormTest : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    Exec(Db(), "DELETE FROM anamn");
    Exec(Db(), "DELETE FROM anamnf");
    // Dropped here as well as in teardown, so a test stopped before its own DROP does not leave
    // the trigger for the next.
    Exec(Db(), "DROP TRIGGER IF EXISTS beteg_refused");
    merkunit::BrowsingDepartedPatients = false;
  }
  void TearDown() override {
    Exec(Db(), "DROP TRIGGER IF EXISTS beteg_refused");
    merkunit::BrowsingDepartedPatients = false;
    services::Handlers().clear();
    DatabaseFixture::TearDown();
  }
  // Adds a patient with the given birth date, marked departed with KIDATUM set when a departure
  // date is given and ambulant as "A" when asked, makes it current and returns its id.
  int Choose(const QString& name, const QDate& birth, const QDate& departure = {}, bool ambulant = false) {
    Patient p{name, birth, QStringLiteral("123456788")};
    p.tavozott = departure.isValid();
    p.amb = ambulant ? QStringLiteral("A") : QString();
    const int id = int(AddPatient(Db(), p));
    if (departure.isValid()) Exec(Db(), "UPDATE beteg SET KIDATUM=? WHERE betegID=?", {departure, id});
    testsupport::MakePatientCurrent(Db(), id);
    return id;
  }
  // Reports whether the child page is the visible tab, and checks that exactly one of the child
  // and adult pages is visible and that it agrees with the dialog's Adult().
  static bool ChildPage(TAnamnDlg& f) {
    const bool child = testsupport::Child<QTabWidget>(f, "Lapok")->isTabVisible(testsupport::Child<QTabWidget>(f, "Lapok")->indexOf(testsupport::Child<QWidget>(f, "GyermekLap")));
    EXPECT_NE(child, testsupport::Child<QTabWidget>(f, "Lapok")->isTabVisible(testsupport::Child<QTabWidget>(f, "Lapok")->indexOf(testsupport::Child<QWidget>(f, "FelnottLap"))));
    EXPECT_EQ(child, !f.Adult());
    return child;
  }
  testsupport::MessageScript messages_;
};

// 5844 days old is still a child and 5845 days an adult; a patient twenty now and fifteen at
// departure gets the child page while departed patients are browsed and the adult page otherwise.
// While browsing, the store button is hidden and the age label is empty.
TEST_F(AnamnesisFormTest, PageFollowsTheAgeLimitAndADepartedPatientsAgeAtDeparture) {
  const QDate today = QDate::currentDate();
  struct Case {
    const char* name;
    QDate birth, departure;
    bool browsing, child;
  } cases[] = {
      {"Tizenhat Éves", today.addDays(-5844), {}, false, true},
      {"Egy Nappal Idősebb", today.addDays(-5845), {}, false, false},
      // Twenty now, fifteen when de-registered: judged at the departure while browsing them.
      {"Elment Gyerek", today.addYears(-20), today.addYears(-5), true, true},
      {"Elment Gyerek", today.addYears(-20), today.addYears(-5), false, false},
  };
  for (const Case& c : cases) {
    // Set before the dialog is built and shown, so each case has its own value in place for
    // FormShow.
    merkunit::BrowsingDepartedPatients = c.browsing;
    Choose(S(c.name), c.birth, c.departure);
    TAnamnDlg f;
    ASSERT_TRUE(f.FormShow());
    EXPECT_EQ(ChildPage(f), c.child) << c.name << c.browsing;
    EXPECT_EQ(testsupport::Child<QPushButton>(f, "RogzitBtn")->isVisibleTo(&f), !c.browsing);
    EXPECT_EQ(testsupport::Child<QLabel>(f, "KorLabel")->text(), c.browsing ? QString() : merkunit::AgeText(c.birth, today));
    EXPECT_EQ(testsupport::Child<QLabel>(f, "NevLabel")->text(), S(c.name));
  }
  // No message may appear in any of the four cases.
  EXPECT_TRUE(messages_.Messages().empty());
}

// An ambulant four-year-old gets the child page, with the ambulant label shown and both combos
// empty. A combo's stored value is its index plus one, so index -1 stores 0, index 1 stores 2 and
// index 2 stores 3; an emptied field stores NULL.
TEST_F(AnamnesisFormTest, ChildAnamnesisAndRiskCategoryAreSavedAndShownAgain) {
  const int child = Choose(S("Kis Ödön"), QDate::currentDate().addYears(-4), {}, true);
  {
    TAnamnDlg f;
    ASSERT_TRUE(f.FormShow());
    ASSERT_TRUE(ChildPage(f));
    EXPECT_TRUE(testsupport::Child<QLabel>(f, "AmbLabel")->isVisibleTo(&f));
    EXPECT_EQ(testsupport::Child<QComboBox>(f, "SzulmodCombo")->currentIndex(), -1);
    EXPECT_EQ(testsupport::Child<QComboBox>(f, "VeszelyCombo")->currentIndex(), -1);
    f.SetFieldText("GESTHET", "38");
    f.SetFieldText("SZSULY", "3250");
    f.SetFieldText("PROBLEMA", S("Újszülöttkori sárgaság,\nfényterápia"));
    f.SetFieldText("FERTBET1N", S("Mumpsz"));
    f.SetFieldText("FERTBET1EV", "2023");
    ASSERT_TRUE(f.RogzitBtnClick());  // nothing chosen in the combos: 0
  }
  EXPECT_EQ(Scalar(Db(), "SELECT SZULMOD FROM anamn WHERE betegID=?", {child}).toInt(), 0);
  // The risk category goes into the patient row in beteg, not into anamn.
  EXPECT_EQ(Scalar(Db(), "SELECT VESZELY FROM beteg WHERE betegID=?", {child}).toInt(), 0);
  EXPECT_EQ(Scalar(Db(), "SELECT PROBLEMA FROM anamn WHERE betegID=?", {child}).toString(),
            S("Újszülöttkori sárgaság,\nfényterápia"));
  {
    TAnamnDlg f;
    ASSERT_TRUE(f.FormShow());
    EXPECT_EQ(f.FieldText("FERTBET1N"), S("Mumpsz"));
    EXPECT_EQ(f.FieldText("SZSULY"), "3250");
    EXPECT_EQ(testsupport::Child<QComboBox>(f, "SzulmodCombo")->currentIndex(), -1);
    testsupport::Child<QComboBox>(f, "SzulmodCombo")->setCurrentIndex(1);  // "Sectio"
    testsupport::Child<QComboBox>(f, "VeszelyCombo")->setCurrentIndex(2);  // "koraszülött"
    f.SetFieldText("SZSULY", "");
    ASSERT_TRUE(f.RogzitBtnClick());
  }
  // The second store updated the patient's one anamn row instead of adding another.
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM anamn WHERE betegID=?", {child}).toInt(), 1);
  EXPECT_EQ(Scalar(Db(), "SELECT SZULMOD FROM anamn WHERE betegID=?", {child}).toInt(), 2);
  EXPECT_EQ(Scalar(Db(), "SELECT VESZELY FROM beteg WHERE betegID=?", {child}).toInt(), 3);
  // SZSULY, emptied on screen, is stored as NULL rather than as an empty string.
  EXPECT_TRUE(Scalar(Db(), "SELECT SZSULY FROM anamn WHERE betegID=?", {child}).isNull());
  TAnamnDlg again;
  ASSERT_TRUE(again.FormShow());
  // Read again, the stored 2 and 3 select the same entries as before.
  EXPECT_EQ(testsupport::Child<QComboBox>(again, "SzulmodCombo")->currentText(), "Sectio");
  EXPECT_EQ(testsupport::Child<QComboBox>(again, "VeszelyCombo")->currentText(), S("koraszülött"));
  EXPECT_TRUE(messages_.Messages().empty());
}

// The anamnesis row and the patient's risk category are written together or not at all.
TEST_F(AnamnesisFormTest, ChildSaveThatFailsOnThePatientRowLeavesNoAnamnesis) {
  const int child = Choose(S("Kis Ödön"), QDate::currentDate().addYears(-4));
  // The trigger refuses every update of a beteg row with an error, so the risk category part of
  // the child save fails.
  Exec(Db(), "CREATE TRIGGER beteg_refused BEFORE UPDATE ON beteg FOR EACH ROW "
             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
  TAnamnDlg f;
  ASSERT_TRUE(f.FormShow());
  f.SetFieldText("GESTHET", "40");
  testsupport::Child<QComboBox>(f, "VeszelyCombo")->setCurrentIndex(1);
  EXPECT_FALSE(f.RogzitBtnClick());
  // Exactly one message, an error, and the dialog is not accepted: its result stays 0.
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Error);
  EXPECT_EQ(f.result(), 0);
  // No anamn row is left: the anamnesis insert did not survive the failed patient update.
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM anamn WHERE betegID=?", {child}).toInt(), 0);
  Exec(Db(), "DROP TRIGGER beteg_refused");
  // With the trigger gone the same dialog stores on a second click; the risk index 1 is stored as
  // 2.
  EXPECT_TRUE(f.RogzitBtnClick());
  EXPECT_EQ(Scalar(Db(), "SELECT GESTHET FROM anamn WHERE betegID=?", {child}).toString(), "40");
  EXPECT_EQ(Scalar(Db(), "SELECT VESZELY FROM beteg WHERE betegID=?", {child}).toInt(), 2);
}

// Two workstations on one anamnesis: the other stores between this dialog's reading and its
// store, over a row both read or as the first row of a patient who had none. This store is
// refused, the other's row stays, and the typed values stay on screen when the reload is declined.
TEST_F(AnamnesisFormTest, AnAnamnesisAnotherWorkstationStoredIsNotOverwritten) {
  const int adult = Choose(S("Nagy Éva"), QDate::currentDate().addYears(-52));
  Exec(Db(), "INSERT INTO anamnf (betegID, MATER) VALUES (?, ?)", {adult, S("régi")});
  // A second named connection stands for the other workstation; its statements run apart from the
  // dialog's connection.
  QSqlDatabase other = testsupport::OpenConnection("anamn_other", testsupport::kPracticeDb);
  {
    TAnamnDlg f;
    ASSERT_TRUE(f.FormShow());
    // The other change comes after FormShow, so the value the dialog read is already out of date
    // when it stores.
    Exec(other, "UPDATE anamnf SET MATER=? WHERE betegID=?", {S("másik gép"), adult});
    f.SetFieldText("MATER", S("ez a gép"));
    // The scripted answer is queued before the click and answers the reload question the refused
    // store asks.
    messages_.No();
    EXPECT_FALSE(f.RogzitBtnClick());
    // The message names the changed field by its caption in parentheses, here "Anya" for MATER.
    EXPECT_TRUE(messages_.Last().text.contains(S("másik munkaállomáson módosították (Anya)")))
        << messages_.Last().text.toStdString();
    EXPECT_EQ(f.FieldText("MATER"), S("ez a gép"));
    EXPECT_EQ(Scalar(Db(), "SELECT MATER FROM anamnf WHERE betegID=?", {adult}).toString(), S("másik gép"));
    messages_.Yes();
    // Answering yes reloads the stored value into the field, and the click still reports no store.
    EXPECT_FALSE(f.RogzitBtnClick());
    EXPECT_EQ(f.FieldText("MATER"), S("másik gép"));
    f.SetFieldText("PATER", S("tudatosan"));
    // After the reload the dialog's read matches the stored row, so this store goes through.
    EXPECT_TRUE(f.RogzitBtnClick());
    EXPECT_EQ(Scalar(Db(), "SELECT PATER FROM anamnf WHERE betegID=?", {adult}).toString(), S("tudatosan"));
  }
  const int child = Choose(S("Kis Ödön"), QDate::currentDate().addYears(-4));
  {
    TAnamnDlg f;
    ASSERT_TRUE(f.FormShow());
    // The other workstation inserts the first row while this dialog read none; the refused store
    // reports the row as already recorded.
    Exec(other, "INSERT INTO anamn (betegID, GESTHET) VALUES (?, '39')", {child});
    f.SetFieldText("GESTHET", "40");
    messages_.No();
    EXPECT_FALSE(f.RogzitBtnClick());
    EXPECT_TRUE(messages_.Last().text.contains(S("már rögzítették"))) << messages_.Last().text.toStdString();
    EXPECT_EQ(f.FieldText("GESTHET"), "40");
  }
  // The other's row stays alone with its value 39; the refused store added no second row.
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM anamn WHERE betegID=?", {child}).toInt(), 1);
  EXPECT_EQ(Scalar(Db(), "SELECT GESTHET FROM anamn WHERE betegID=?", {child}).toString(), "39");
  testsupport::CloseConnection("anamn_other");
}

// The risk category is the patient row's, stored with the child anamnesis over the value read.
// A store that waits for another workstation's open change of it (seen by the server) is refused
// once that one commits, with no anamnesis written; in the dialog the typed values stay until the
// stored ones are read again.
TEST_F(AnamnesisFormTest, ARiskCategoryChangedElsewhereMeanwhileRefusesTheChildAnamnesis) {
  const int child = Choose(S("Kis Ödön"), QDate::currentDate().addYears(-4));
  Exec(Db(), "UPDATE beteg SET VESZELY=2 WHERE betegID=?", {child});
  // The patient facts are read while VESZELY is 2; that stored risk is what the later save expects
  // to find.
  const anamnesis::PatientFacts read = *anamnesis::ReadPatient(Db(), child);
  {
    // This transaction holds an uncommitted change of the same beteg row to 4 until the commit
    // below.
    platform::sql::Transaction tx(Db());
    Exec(Db(), "UPDATE beteg SET VESZELY=4 WHERE betegID=?", {child});
    // The save on the second connection runs apart from this one and, needing the same row, waits
    // on the open transaction.
    testsupport::OtherWorkstation<QString> second("anamn_risk", testsupport::kPracticeDb, [&](const QSqlDatabase& db) {
      try {
        // Saves risk 3 with the risk read earlier, 2, as the expected value; the catch below shows
        // a mismatch ends in a WriteConflict.
        anamnesis::SaveChild(db, child, std::nullopt, {{"GESTHET", "38"}}, 3, read.storedRisk);
        return QStringLiteral("stored");
      } catch (const platform::sql::WriteConflict& e) {
        return e.Message();
      }
    });
    // Waits until the server sees the second save blocked, so the commit below surely comes while
    // it is waiting.
    ASSERT_TRUE(second.WaitUntilBlocked());
    tx.Commit();
    EXPECT_EQ(second.Result(),
              platform::sql::ConflictText(platform::sql::WriteConflict::Kind::Changed, {S("Veszélyeztetett")}));
  }
  // The committed 4 stands and no anamnesis was written by the refused save.
  EXPECT_EQ(Scalar(Db(), "SELECT VESZELY FROM beteg WHERE betegID=?", {child}).toInt(), 4);
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM anamn WHERE betegID=?", {child}).toInt(), 0);

  TAnamnDlg f;
  ASSERT_TRUE(f.FormShow());
  QSqlDatabase other = testsupport::OpenConnection("anamn_other", testsupport::kPracticeDb);
  // Changed to 5 after FormShow read 4, which makes the dialog's read stale.
  Exec(other, "UPDATE beteg SET VESZELY=5 WHERE betegID=?", {child});
  testsupport::CloseConnection("anamn_other");
  f.SetFieldText("GESTHET", "40");
  messages_.No();
  EXPECT_FALSE(f.RogzitBtnClick());
  EXPECT_TRUE(messages_.Last().text.contains(S("módosították (Veszélyeztetett)"))) << messages_.Last().text.toStdString();
  EXPECT_EQ(f.FieldText("GESTHET"), "40");
  // Index 3 is the read 4 less one: the combo keeps the value read, not the other's 5.
  EXPECT_EQ(testsupport::Child<QComboBox>(f, "VeszelyCombo")->currentIndex(), 3);
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM anamn WHERE betegID=?", {child}).toInt(), 0);
  messages_.Yes();
  EXPECT_FALSE(f.RogzitBtnClick());
  // After the yes, the reload shows the other's 5 as index 4.
  EXPECT_EQ(testsupport::Child<QComboBox>(f, "VeszelyCombo")->currentIndex(), 4);
  // The typed value is entered again after the reload, before the store that now succeeds.
  f.SetFieldText("GESTHET", "40");
  EXPECT_TRUE(f.RogzitBtnClick());
  EXPECT_EQ(Scalar(Db(), "SELECT GESTHET FROM anamn WHERE betegID=?", {child}).toString(), "40");
  EXPECT_EQ(Scalar(Db(), "SELECT VESZELY FROM beteg WHERE betegID=?", {child}).toInt(), 5);
}

// An adult patient gets the adult page, no ambulant label and all three risk flags unchecked; the
// SCORE button runs the registered chart handler once. The store writes only anamnf, and a second
// store updates the same row.
TEST_F(AnamnesisFormTest, AdultAnamnesisStartsWithoutRisksAndOpensTheScoreChart) {
  const int adult = Choose(S("Nagy Éva"), QDate::currentDate().addYears(-52));
  int scoreRuns = 0;
  // The handler counts its runs; TearDown clears it with the other handlers.
  services::Register(servicekeys::dialog::kScoreChart, [&] { ++scoreRuns; });
  {
    TAnamnDlg f;
    ASSERT_TRUE(f.FormShow());
    ASSERT_FALSE(ChildPage(f));
    EXPECT_FALSE(testsupport::Child<QLabel>(f, "AmbLabel")->isVisibleTo(&f));
    EXPECT_FALSE(testsupport::Child<QCheckBox>(f, "CVrizikoBox")->isChecked() || testsupport::Child<QCheckBox>(f, "DiabrizikoBox")->isChecked() || testsupport::Child<QCheckBox>(f, "VeserizikoBox")->isChecked());
    testsupport::Child<QPushButton>(f, "ScoreBtn")->click();
    EXPECT_EQ(scoreRuns, 1);
    f.SetFieldText("MATER", S("Hypertonia, 2-es típusú diabétesz"));
    f.SetFieldText("FELNOTTBET", S("Őszi szénanátha"));
    f.SetFieldText("TERHESSEG", "3");
    f.SetFieldText("SZULES", "2");
    testsupport::Child<QCheckBox>(f, "DiabrizikoBox")->setChecked(true);
    ASSERT_TRUE(f.RogzitBtnClick());
  }
  QSqlQuery q = Exec(Db(), "SELECT MATER, FELNOTTBET, TERHESSEG, SZULES, CVriziko, Diabriziko, Veseriziko, PATER "
                           "FROM anamnf WHERE betegID=?", {adult});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), S("Hypertonia, 2-es típusú diabétesz"));
  EXPECT_EQ(q.value(1).toString(), S("Őszi szénanátha"));
  EXPECT_EQ(q.value(2).toInt(), 3);
  EXPECT_EQ(q.value(3).toInt(), 2);
  // The flags match the boxes: only the diabetes box was checked.
  EXPECT_FALSE(q.value(4).toBool());
  EXPECT_TRUE(q.value(5).toBool());
  EXPECT_FALSE(q.value(6).toBool());
  // PATER was never filled, so it stays NULL.
  EXPECT_TRUE(q.value(7).isNull());
  EXPECT_FALSE(q.next());
  // Nothing of the child page was touched.
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM anamn").toInt(), 0);
  // The adult's risk category in beteg stays NULL as well.
  EXPECT_TRUE(Scalar(Db(), "SELECT VESZELY FROM beteg WHERE betegID=?", {adult}).isNull());

  TAnamnDlg again;
  ASSERT_TRUE(again.FormShow());
  EXPECT_TRUE(testsupport::Child<QCheckBox>(again, "DiabrizikoBox")->isChecked());
  EXPECT_EQ(again.FieldText("TERHESSEG"), "3");
  again.SetFieldText("SZULES", "");
  testsupport::Child<QCheckBox>(again, "CVrizikoBox")->setChecked(true);
  ASSERT_TRUE(again.RogzitBtnClick());
  // Still one row after the second store, with the emptied SZULES as NULL and the newly checked
  // box stored.
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM anamnf WHERE betegID=?", {adult}).toInt(), 1);
  EXPECT_TRUE(Scalar(Db(), "SELECT SZULES FROM anamnf WHERE betegID=?", {adult}).isNull());
  EXPECT_TRUE(Scalar(Db(), "SELECT CVriziko FROM anamnf WHERE betegID=?", {adult}).toBool());
}

// A count that is no number, however it got into its field, refuses the save by the field's
// caption; nothing is stored and the text stays.
TEST_F(AnamnesisFormTest, ACountThatIsNoNumberRefusesTheSave) {
  const int adult = Choose(S("Nagy Éva"), QDate::currentDate().addYears(-52));
  const std::pair<const char*, const char*> fields[] = {{"TERHESSEG", "Terhességek száma"},
                                                        {"SZULES", "Szülések száma"}};
  for (const auto& [column, caption] : fields) {
    SCOPED_TRACE(column);
    // Messages are cleared per field, so each round must show exactly one.
    messages_.Clear();
    TAnamnDlg f;
    ASSERT_TRUE(f.FormShow());
    f.SetFieldText("MATER", S("Hypertonia"));
    f.SetFieldText(column, "1x");  // two characters: all the field holds
    EXPECT_FALSE(f.RogzitBtnClick());
    ASSERT_EQ(messages_.Messages().size(), 1u);
    // The message quotes the field's caption, not its column name.
    EXPECT_EQ(messages_.Last().text, S("A(z) „%1” mezőbe csak egész számot lehet írni.").arg(S(caption)))
        << messages_.Last().text.toStdString();
    EXPECT_EQ(f.FieldText(column), "1x");
  }
  // Neither refused save wrote an anamnf row.
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM anamnf WHERE betegID=?", {adult}).toInt(), 0);
}

}  // namespace anamnesistest
