/*
 * Drives the login dialog and the practice switch against real test databases. Three practice
 * databases are built once per suite. Before each test, each one is reset to a main doctor with
 * the hashed password titok, no nurses, no doctors and no substitutes, and a connection file
 * listing all three is written. The tests type into TJelszoDlg and read the result from its
 * Outcome and from the merkunit globals a login fills, while MessageScript collects the message
 * boxes shown. Modal doctor choices are answered by timers queued before the click. Further tests
 * cover loginrules, passwords and the connection targets on their own.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>


#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/login/connlist.h"
#include "core/login/jelszodlg.h"
#include "core/login/loginrules.h"
#include "core/merkunit.h"
#include "core/login/orvosvaldlg.h"
#include "core/login/passwords.h"
#include "core/login/praxisvaltas.h"
#include "platform/sql/sql.h"
#include "support/child.h"
#include "support/database.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/workstation.h"

using platform::sql::Exec;
using platform::sql::Scalar;
using testsupport::Child;

namespace {

// This is the test server's port, which WriteList puts into every record unless a test passes
// another.
int ListPort() { return testsupport::Server().port; }

const char* const kDbA = "login_a";
const char* const kDbB = "login_b";
const char* const kDbC = "login_c";

struct Login {
  QString typed;
  TJelszoDlg::TOutcome outcome;
};

// Clears the globals a login writes, so that in a test with several logins each case checks only
// what its own login set.
void ResetLoginState() {
  using namespace merkunit;
  CurrentDoctorStamp.clear();
  CurrentDoctorName.clear();
  CurrentNurseId = -1;
  SubstituteLogin = ServiceLogin = false;
  LoginDatabaseName.clear();
  OperatorName.clear();
  ConnectionList.clear();
}

// Answers the next modal doctor choice: picks a doctor by position and confirms, or cancels.
void AnswerDoctorChoice(int index, bool ok) {
  // A zero-delay timer fires once the event loop turns, which happens inside the doctor choice the
  // login opens. So the answer has to be queued before the click that leads there.
  QTimer::singleShot(0, [index, ok] {
    ASSERT_NE(OrvosvalDlg, nullptr);
    if (ok) {
      Child<QComboBox>(OrvosvalDlg, "OrvosCombo")->setCurrentIndex(index);
      Child<QPushButton>(OrvosvalDlg, "OKBtn")->click();
    } else {
      Child<QPushButton>(OrvosvalDlg, "CancelBtn")->click();
    }
  });
}

class LoginTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::FreshAllDatabases(kDbA);
    testsupport::FreshDatabase(kDbB, "practice");
    testsupport::FreshDatabase(kDbC, "practice");
  }

  void SetUp() override {
    ASSERT_NE(ListPort(), 0);
    // adatok is program-wide and outlives each test, so it is created once and then reused.
    if (!adatok) adatok = new Tadatok;
    ResetLoginState();
    for (const char* db : {kDbA, kDbB, kDbC}) {
      QSqlDatabase c = testsupport::Connect("login_admin", db);
      Exec(c, "DELETE FROM apolok");
      Exec(c, "DELETE FROM orvosok");
      // The operator name contains the database name, for example Praxis login_b, so a test can
      // tell which practice record was loaded.
      Exec(c, "UPDATE praxadat SET MukodtetoNev=?, Jelszo=?, OrvosPecset='11111', "
              "Orvosnev='Dr. Fő Orvos', Helyettes1=NULL, Helyettes1Pecset=NULL, "
              "Helyettes1Jelszo=NULL, Helyettes2=NULL, Helyettes2Pecset=NULL, "
              "Helyettes2Jelszo=NULL, Helyettes3=NULL, Helyettes3Pecset=NULL, Helyettes3Jelszo=NULL",
           {QStringLiteral("Praxis ") + db, passwords::HashPassword("titok")});
    }
    // The order of the list sets the indexes in the practice combo (0, 1, 2) and the order the
    // switch cycles through.
    WriteList({{"A praxis", kDbA}, {"B praxis", kDbB}, {"C praxis", kDbC}});
  }

  static QSqlDatabase Admin(const char* db = kDbA) { return testsupport::Connect("login_admin", db); }

  // Every entry points at 127.0.0.1. A non-empty port replaces the test server's port, which lets
  // a test write one that is invalid.
  void WriteList(const QList<QPair<QString, QString>>& entries, const QString& port = {}) {
    QList<connlist::ConnectionRecord> records;
    for (const auto& [name, db] : entries)
      records.push_back({name, db, "127.0.0.1", port.isEmpty() ? QString::number(ListPort()) : port,
                         {}, {}});
    connlist::WriteConnectionFile(dir_.File("DBconns.dat"), records);
  }

  // Typing into the login dialog and pressing OK.
  TJelszoDlg::TOutcome TypeLogin(const QString& typed, int practice = 0) {
    TJelszoDlg dlg;
    // When FormShow fails, the outcome it left is returned and nothing is typed.
    if (!dlg.FormShow()) return dlg.Outcome();
    Child<QComboBox>(dlg, "PraxisCombo")->setCurrentIndex(practice);
    Child<QLineEdit>(dlg, "Edit1")->setText(typed);
    // The OK handler is called directly, so the dialog itself is never run modally here.
    dlg.BitBtn1Click();
    return dlg.Outcome();
  }

  // The standard practice: two substitutes with their own passwords, two nurses, two doctors.
  void StandardPractice() {
    QSqlDatabase c = Admin();
    Exec(c, "UPDATE praxadat SET Helyettes1='Dr. Egy', Helyettes1Pecset='22222', Helyettes1Jelszo=?, "
            "Helyettes2='Dr. Kettő', Helyettes2Pecset='33333', Helyettes2Jelszo=?",
         {passwords::HashPassword("helyes1"), passwords::HashPassword("helyes2")});
    Exec(c, "INSERT INTO apolok (nev, jelszo) VALUES ('Nagy Anna', ?), ('Kis Éva', ?)",
         {passwords::HashPassword("apolo1"), passwords::HashPassword("apolo2")});
    Exec(c, "INSERT INTO orvosok (Pecsetszam, Orvosnev) VALUES ('44444', 'Dr. Rendelő'), "
            "('55555', 'Dr. Másik')");
  }

  testsupport::TempProgramDir dir_;
  testsupport::MessageScript messages_;
};

const QString kWrong = QStringLiteral("Helytelen jelszó! Nem léphet a programba.");

// Typed passwords are trimmed, but the service code must match exactly, and matching is
// case-sensitive. A substitute's own password logs in as that substitute with their stamp, while a
// stamp number is refused. A nurse password leads to the doctor choice, answered with index 1, the
// second recorded doctor. A login without a nurse sets the nurse id to 0, while a rejected one
// leaves the -1 from ResetLoginState.
TEST_F(LoginTest, PasswordsDecideWhoWorks) {
  StandardPractice();
  const int kisEva = Scalar(Admin(), "SELECT apid FROM apolok WHERE nev='Kis Éva'").toInt();
  struct Case {
    const char* typed;
    bool accepted;
    const char* stamp;
    const char* name;
    bool service, substitute;
    int nurse;  // apid
  };
  const Case cases[] = {
      {"titok", true, "11111", "Dr. Fő Orvos", false, false, 0},
      {"  titok  ", true, "11111", "Dr. Fő Orvos", false, false, 0},
      {"KOBAL", true, "11111", "Dr. Fő Orvos", true, false, 0},
      {" KOBAL", false, "", "", false, false, -1},  // the service code only as typed exactly
      {"helyes2", true, "33333", "Dr. Kettő", false, true, 0},
      {" helyes1 ", true, "22222", "Dr. Egy", false, true, 0},
      {"22222", false, "", "", false, false, -1},  // a stamp number is no password
      {"apolo2", true, "55555", "Dr. Másik", false, false, kisEva},
      {"Titok", false, "", "", false, false, -1},
      {"", false, "", "", false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ResetLoginState();
    messages_.Clear();
    // The answer is queued before typing, because the click opens the doctor choice and waits in
    // it.
    if (c.nurse > 0) AnswerDoctorChoice(1, true);
    const auto outcome = TypeLogin(QString::fromUtf8(c.typed));
    if (!c.accepted) {
      EXPECT_EQ(outcome, TJelszoDlg::TOutcome::Ended);
      ASSERT_EQ(messages_.Messages().size(), 1u);
      EXPECT_EQ(messages_.Last().text, kWrong);
      EXPECT_EQ(messages_.Last().caption, "Figyelem!");
      EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
      continue;
    }
    EXPECT_EQ(outcome, TJelszoDlg::TOutcome::Accepted);
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_EQ(merkunit::CurrentDoctorStamp, c.stamp);
    EXPECT_EQ(merkunit::CurrentDoctorName, QString::fromUtf8(c.name));
    EXPECT_EQ(merkunit::ServiceLogin, c.service);
    EXPECT_EQ(merkunit::SubstituteLogin, c.substitute);
    EXPECT_EQ(merkunit::CurrentNurseId, c.nurse);
    EXPECT_EQ(merkunit::LoginDatabaseName, kDbA);
    EXPECT_EQ(merkunit::OperatorName, "Praxis login_a");  // the practice record is loaded
    // Practice data rights go to the main doctor and to the service login, never to a substitute.
    EXPECT_EQ(praxisvaltas::PracticeDataMenuEnabled(), !c.substitute || c.service);
  }
}

// A stored value that is NULL, empty or only blanks must refuse both an empty and a blank typed
// password. The nurses and the substitute below also hold empty or blank values, so none of them
// may admit either.
TEST_F(LoginTest, EmptyOrBlankStoredPasswordsNeverAdmit) {
  QSqlDatabase c = Admin();
  Exec(c, "INSERT INTO apolok (nev, jelszo) VALUES ('Üres', ''), ('Szóközös', '   ')");
  Exec(c, "INSERT INTO orvosok (Pecsetszam, Orvosnev) VALUES ('44444', 'Dr. Rendelő')");
  Exec(c, "UPDATE praxadat SET Helyettes1='Dr. Egy', Helyettes1Pecset='22222', Helyettes1Jelszo=''");
  for (const QVariant& stored : {QVariant(QString()), QVariant(QStringLiteral("")), QVariant(QStringLiteral("   "))}) {
    Exec(c, "UPDATE praxadat SET Jelszo=?", {stored});
    for (const char* typed : {"", "   "}) {
      SCOPED_TRACE(std::string("stored '") + stored.toString().toStdString() + "' typed '" + typed + "'");
      messages_.Clear();
      EXPECT_EQ(TypeLogin(typed), TJelszoDlg::TOutcome::Ended);
      EXPECT_TRUE(messages_.Shown(kWrong));
    }
  }
  // The service code still opens such a practice, so a password can be set.
  EXPECT_EQ(TypeLogin("KOBAL"), TJelszoDlg::TOutcome::Accepted);
  EXPECT_TRUE(merkunit::ServiceLogin);
}

// Only one row exists, so both the UPDATE in SetUp and the hash stored here address it without a
// key.
TEST_F(LoginTest, ClearPasswordOfAnOlderDatabaseAdmitsOnceAndIsThenHashed) {
  // A practice table as an older installation left it: no key, a narrow password column,
  // no substitute passwords, the password in clear.
  QSqlDatabase c = Admin();
  Exec(c, "DROP TABLE praxadat");
  Exec(c, "CREATE TABLE praxadat (MukodtetoNev VARCHAR(100), Orvosnev VARCHAR(100), "
          "OrvosPecset VARCHAR(10), Jelszo VARCHAR(10), Helyettes1 VARCHAR(100), "
          "Helyettes1Pecset VARCHAR(5), Helyettes2 VARCHAR(100), Helyettes2Pecset VARCHAR(5), "
          "Helyettes3 VARCHAR(100), Helyettes3Pecset VARCHAR(5), Naplokotet CHAR(1))");
  Exec(c, "INSERT INTO praxadat (MukodtetoNev, Orvosnev, OrvosPecset, Jelszo, Helyettes1, "
          "Helyettes1Pecset) VALUES ('Régi praxis', 'Dr. Régi', '77777', 'regi ', 'Dr. Egy', '22222')");
  Exec(c, "ALTER TABLE apolok MODIFY jelszo VARCHAR(10)");
  Exec(c, "INSERT INTO apolok (nev, jelszo) VALUES ('Nagy Anna', 'anna')");
  Exec(c, "INSERT INTO orvosok (Pecsetszam, Orvosnev) VALUES ('77777', 'Dr. Régi')");

  // The clear value 'regi ' with a trailing blank matches the typed ' regi'. The first accepted
  // login stores a hash of regi and adds the three substitute password columns.
  EXPECT_EQ(TypeLogin(" regi"), TJelszoDlg::TOutcome::Accepted);
  EXPECT_EQ(merkunit::CurrentDoctorStamp, "77777");
  const QString stored = Scalar(c, "SELECT Jelszo FROM praxadat").toString();
  EXPECT_TRUE(passwords::IsHashed(stored)) << stored.toStdString();
  EXPECT_TRUE(passwords::Matches("regi", stored));
  EXPECT_EQ(Scalar(c, "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() "
                      "AND TABLE_NAME='praxadat' AND COLUMN_NAME LIKE 'Helyettes_Jelszo'").toInt(), 3);
  // The stamp number that used to admit the substitute no longer does.
  messages_.Clear();
  EXPECT_EQ(TypeLogin("22222"), TJelszoDlg::TOutcome::Ended);
  // The hash admits from now on; the clear value is gone.
  EXPECT_EQ(TypeLogin("regi"), TJelszoDlg::TOutcome::Accepted);
  // After the upgrade, only the exact text matches the hash.
  EXPECT_EQ(TypeLogin("REGI"), TJelszoDlg::TOutcome::Ended);

  // The nurse's clear password is upgraded the same way on their first login, and index 0 picks
  // Dr. Régi.
  AnswerDoctorChoice(0, true);
  EXPECT_EQ(TypeLogin("anna"), TJelszoDlg::TOutcome::Accepted);
  EXPECT_GT(merkunit::CurrentNurseId, 0);
  const QString nurse = Scalar(c, "SELECT jelszo FROM apolok").toString();
  EXPECT_TRUE(passwords::IsHashed(nurse));
  EXPECT_TRUE(passwords::Matches("anna", nurse));
  testsupport::FreshDatabase(kDbA, "practice");  // the other tests expect the current table
}

// A clear password admitted, and meanwhile another workstation set a new one (the practice data or
// the staff dialog): hashing the clear value it read replaces nothing, the new password stays.
TEST_F(LoginTest, AClearPasswordChangedElsewhereMeanwhileIsNotReplacedByItsHash) {
  struct Case {
    const char* who;
    const char* reset;
    const char* change;
    const char* stored;
  };
  const Case cases[] = {
      {"practice", "UPDATE praxadat SET Jelszo='regi'", "UPDATE praxadat SET Jelszo=?", "SELECT Jelszo FROM praxadat"},
      {"nurse", "UPDATE apolok SET jelszo='regi'", "UPDATE apolok SET jelszo=?", "SELECT jelszo FROM apolok"},
  };
  Exec(Admin(), "INSERT INTO apolok (nev, jelszo) VALUES ('Nagy Anna', 'x')");
  Exec(Admin(), "UPDATE praxadat SET Jelszo='x'");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    Exec(Admin(), c.reset);
    // Both readings are taken before the other workstation writes, so Classify decides from the
    // old clear value.
    const loginrules::TPracticeLogin practice = loginrules::ReadPracticeLogin(Admin());
    const QVector<loginrules::TNurseLogin> nurses = loginrules::ReadNurses(Admin());
    const loginrules::TLoginDecision d = loginrules::Classify("regi", "KOBAL", practice, nurses);
    ASSERT_TRUE(d.upgradePractice || d.upgradeNurse);
    const QString fresh = passwords::HashPassword("uj");
    // The change runs on a separate connection under another account, between the reading and
    // StoreUpgrades.
    testsupport::OtherWorkstation<bool> there(QStringLiteral("login_there"), QString::fromLatin1(kDbA),
                                              [&c, fresh](const QSqlDatabase& db) {
                                                Exec(db, c.change, {fresh});
                                                return true;
                                              });
    ASSERT_TRUE(there.Result());
    loginrules::StoreUpgrades(Admin(), "regi", practice, nurses, d);
    // StoreUpgrades replaces only the value it read, so the fresh hash written elsewhere must
    // survive.
    EXPECT_EQ(Scalar(Admin(), c.stored).toString(), fresh);
    // Resetting to x keeps the next case from matching this case's password.
    Exec(Admin(), QString::fromLatin1(c.change), {QStringLiteral("x")});
  }
}

TEST_F(LoginTest, NurseWinsOverThePracticePasswordAndMustChooseADoctor) {
  StandardPractice();
  // This nurse shares the main doctor's password titok. The login must become a nurse login and
  // ask for a doctor.
  Exec(Admin(), "INSERT INTO apolok (nev, jelszo) VALUES ('Harmadik', ?)", {passwords::HashPassword("titok")});
  const int harmadik = Scalar(Admin(), "SELECT apid FROM apolok WHERE nev='Harmadik'").toInt();

  // Cancelling the doctor choice keeps the dialog open for another attempt.
  TJelszoDlg dlg;
  ASSERT_TRUE(dlg.FormShow());
  Child<QLineEdit>(dlg, "Edit1")->setText("titok");
  AnswerDoctorChoice(0, false);
  dlg.BitBtn1Click();
  // Cancelling keeps the outcome Open and shows one message, so the same dialog can be clicked
  // again.
  EXPECT_EQ(dlg.Outcome(), TJelszoDlg::TOutcome::Open);
  EXPECT_EQ(messages_.Texts(), QStringList{"Orvos választása nélkül nem léphet a programba."});
  AnswerDoctorChoice(0, true);
  dlg.BitBtn1Click();
  EXPECT_EQ(dlg.Outcome(), TJelszoDlg::TOutcome::Accepted);
  EXPECT_EQ(merkunit::CurrentNurseId, harmadik);
  EXPECT_EQ(merkunit::CurrentDoctorStamp, "44444");
  EXPECT_EQ(merkunit::CurrentDoctorName, "Dr. Rendelő");
}

// With no rows in orvosok the choice has nobody to offer. Two messages follow and the dialog stays
// open.
TEST_F(LoginTest, NurseWithoutRecordedDoctorsIsToldHowToRecordThem) {
  Exec(Admin(), "INSERT INTO apolok (nev, jelszo) VALUES ('Nagy Anna', ?)", {passwords::HashPassword("apolo1")});
  EXPECT_EQ(TypeLogin("apolo1"), TJelszoDlg::TOutcome::Open);
  ASSERT_EQ(messages_.Messages().size(), 2u);
  EXPECT_EQ(messages_.Messages()[0].text,
            "Nincs orvos rögzítve! A Praxisadatok menüben az\rOrvosok szakvizsgái gombra kattintva rögzítse.");
  EXPECT_EQ(messages_.Messages()[0].caption, "Figyelem!");
  EXPECT_EQ(messages_.Messages()[1].text, "Orvos választása nélkül nem léphet a programba.");
}

// Each failure ends the login with its own message: the missing list file, a port that is not a
// number, an empty list and a database that does not exist.
TEST_F(LoginTest, StartAndConnectionFailuresEndTheProgram) {
  // No connection list.
  QFile::remove(dir_.File("DBconns.dat"));
  EXPECT_EQ(TypeLogin("titok"), TJelszoDlg::TOutcome::Ended);
  EXPECT_EQ(messages_.Last().text, "Nem találom az adatkapcsolatok fájlját!");
  EXPECT_EQ(messages_.Last().caption, "Hiba!");

  // A port that is not a number.
  messages_.Clear();
  WriteList({{"A praxis", kDbA}}, "x12");
  EXPECT_EQ(TypeLogin("titok"), TJelszoDlg::TOutcome::Ended);
  EXPECT_TRUE(messages_.Last().text.startsWith("Nem sikerült az adatbázishoz kapcsolódni.\r"));
  EXPECT_EQ(messages_.Last().caption, "Hiba!");

  // An empty list.
  messages_.Clear();
  WriteList({});
  EXPECT_EQ(TypeLogin("titok"), TJelszoDlg::TOutcome::Ended);
  EXPECT_TRUE(messages_.Last().text.startsWith("Nem sikerült az adatbázishoz kapcsolódni.\r"));

  // The practice database is not there.
  messages_.Clear();
  WriteList({{"Nincs ilyen", "login_nincs"}});
  EXPECT_EQ(TypeLogin("titok"), TJelszoDlg::TOutcome::Ended);
  EXPECT_TRUE(messages_.Last().text.startsWith("Adatbázis hiba!\r"));
  EXPECT_EQ(messages_.Last().caption, "Hiba");
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Information);
}

// The combo is filled from the list in file order but stays hidden unless multiuser.dat exists.
// The first scope destroys its dialog before the file is written.
TEST_F(LoginTest, PracticeListShownOnlyWithMultiuserFile) {
  {
    TJelszoDlg dlg;
    ASSERT_TRUE(dlg.FormShow());
    const auto* practices = Child<QComboBox>(dlg, "PraxisCombo");
    EXPECT_EQ(practices->count(), 3);
    EXPECT_EQ(practices->itemText(1), "B praxis");
    EXPECT_EQ(practices->currentIndex(), 0);
    EXPECT_TRUE(practices->isHidden());
  }
  dir_.Write("multiuser.dat", "");
  TJelszoDlg dlg;
  ASSERT_TRUE(dlg.FormShow());
  EXPECT_FALSE(Child<QComboBox>(dlg, "PraxisCombo")->isHidden());
  EXPECT_FALSE(Child<QLabel>(dlg, "IntLbl")->isHidden());
}

TEST_F(LoginTest, ShowJelszoDlgReportsWhetherTheProgramMayGoOn) {
  // ShowJelszoDlg returns true only for an accepted login, and JelszoDlg is null again afterwards.
  // The queued timer types into the dialog while it runs.
  for (const auto& [typed, expected] : {std::pair{"titok", true}, std::pair{"rossz", false}}) {
    QTimer::singleShot(0, [typed = QString(typed)] {
      ASSERT_NE(JelszoDlg, nullptr);
      Child<QLineEdit>(JelszoDlg, "Edit1")->setText(typed);
      Child<QPushButton>(JelszoDlg, "BitBtn1")->click();
    });
    EXPECT_EQ(ShowJelszoDlg(), expected) << typed;
    EXPECT_EQ(JelszoDlg, nullptr);
  }
}

// Starting from B at index 1, each switch moves to the next entry and wraps around: C, A, then B.
// Both the Adat and Rendel connections follow the switch, the operator name is reloaded and the
// current patient is cleared, while master data stays on Torzsek.
TEST_F(LoginTest, SwitchCyclesThroughThePracticesAndRestoresOnFailure) {
  dir_.Write("multiuser.dat", "");
  dir_.Write("Localsets.ini", "[Other]\r\nskin=Windows\r\n");
  Exec(Admin(kDbB), "UPDATE praxadat SET Helyettes1='Dr. Egy', Helyettes1Pecset='22222', Helyettes1Jelszo=?",
       {passwords::HashPassword("helyes1")});
  for (const bool substitute : {false, true}) {
    SCOPED_TRACE(substitute ? "substitute" : "main doctor");
    ASSERT_EQ(TypeLogin(substitute ? "helyes1" : "titok", 1), TJelszoDlg::TOutcome::Accepted);
    ASSERT_TRUE(merkunit::ConnectionList.size() == 3);
    EXPECT_EQ(merkunit::OperatorName, "Praxis login_b");
    for (const char* expected : {kDbC, kDbA, kDbB}) {
      currentpatient::Set({.CurrentPatientId = 12, .CurrentPatientName = "Beteg"});
      const praxisvaltas::TSwitchResult r = praxisvaltas::PraxisvaltMenuClick();
      EXPECT_TRUE(r.switched);
      EXPECT_EQ(adatok->Target(Tadatok::AdatConnection).database, expected);
      EXPECT_EQ(adatok->Target(Tadatok::RendelConnection).database, expected);
      EXPECT_EQ(adatok->Target(Tadatok::AdatConnection).port, ListPort());
      EXPECT_EQ(merkunit::OperatorName, QStringLiteral("Praxis ") + expected);
      EXPECT_EQ(Scalar(adatok->Rendel(), "SELECT DATABASE()").toString(), expected);
      // onLoginDatabase is true only when the switch lands back on login_b, the database of the
      // login.
      EXPECT_EQ(r.onLoginDatabase, QString(expected) == kDbB);
      EXPECT_EQ(currentpatient::Get().CurrentPatientId, 0);
      EXPECT_TRUE(currentpatient::Get().CurrentPatientName.isEmpty());
      // A substitute gets no practice data rights anywhere, a main doctor only at home.
      EXPECT_EQ(praxisvaltas::PracticeDataMenuEnabled(), !substitute && r.onLoginDatabase);
    }
    EXPECT_EQ(adatok->Target(Tadatok::TorzsConnection).database, "Torzsek");
  }
  EXPECT_TRUE(messages_.Messages().empty());

  // A practice whose database is missing: the message, and the previous practice stays.
  WriteList({{"A praxis", kDbA}, {"Hiányzó", "login_nincs"}});
  ASSERT_EQ(TypeLogin("titok"), TJelszoDlg::TOutcome::Accepted);
  const praxisvaltas::TSwitchResult r = praxisvaltas::PraxisvaltMenuClick();
  EXPECT_FALSE(r.switched);
  EXPECT_TRUE(r.onLoginDatabase);
  EXPECT_EQ(messages_.Texts(), QStringList{"Nem sikerült a másik adatbázishoz kapcsolódni."});
  EXPECT_EQ(messages_.Last().caption, "Hiba!");
  EXPECT_EQ(adatok->Target(Tadatok::AdatConnection).database, kDbA);
  EXPECT_EQ(adatok->Target(Tadatok::RendelConnection).database, kDbA);
  EXPECT_EQ(merkunit::OperatorName, "Praxis login_a");
  EXPECT_EQ(Scalar(adatok->Adat(), "SELECT DATABASE()").toString(), kDbA);
}

TEST(LoginTargets, CentralPracticeUsesTheCentralAccountAndLocalMasterData) {
  testsupport::TempProgramDir dir;
  // A list naming the central server by its IP address means the central host.
  const auto central = praxisvaltas::LoginTargets({"kozponti", praxisvaltas::CentralIp(), "3307"});
  EXPECT_EQ(central.adat.server, Tadatok::CentralHost());
  EXPECT_EQ(central.adat.port, Tadatok::CentralPort());
  EXPECT_EQ(central.adat.user, Tadatok::CentralUser());
  EXPECT_EQ(central.adat.database, "kozponti");
  EXPECT_EQ(central.torzs.server, "localhost");
  EXPECT_EQ(central.torzs.port, 3307);
  EXPECT_EQ(central.torzs.database, "Torzsek");

  const auto local = praxisvaltas::LoginTargets({"helyi", "10.1.2.3", "3310"});
  EXPECT_EQ(local.adat.server, "10.1.2.3");
  EXPECT_EQ(local.adat.port, 3310);
  EXPECT_EQ(local.adat.user, Tadatok::LocalUser());
  EXPECT_EQ(local.torzs.server, "10.1.2.3");
  EXPECT_EQ(local.torzs.port, 3310);
  // The switch uses the entry's own port too.
  EXPECT_EQ(praxisvaltas::SwitchTarget({"helyi", "10.1.2.3", "3310"}).port, 3310);
  // A port containing non-digits throws std::invalid_argument.
  EXPECT_THROW(praxisvaltas::LoginTargets({"helyi", "10.1.2.3", "33a"}), std::invalid_argument);
}

TEST(LoginTargets, NextEntryWrapsAndStartsOverWhenTheCurrentIsNotListed) {
  // NextEntryIndex looks for the entry whose database item equals the current name,
  // case-sensitive, and returns the following index, wrapping at the end. A name that is not found
  // gives 0, and an empty list gives -1.
  const QStringList list{"\"A\";a;h;3307;;", "\"B\";b;h;3307;;", "\"C\";c;h;3307;;"};
  EXPECT_EQ(praxisvaltas::NextEntryIndex(list, "a"), 1);
  EXPECT_EQ(praxisvaltas::NextEntryIndex(list, "c"), 0);
  EXPECT_EQ(praxisvaltas::NextEntryIndex(list, "B"), 0);  // exact comparison
  EXPECT_EQ(praxisvaltas::NextEntryIndex({}, "a"), -1);
}

TEST(LoginRules, LaterMatchesOverrideEarlierOnes) {
  // Values an older or hand-edited record may hold: the same password more than once.
  loginrules::TPracticeLogin p;
  p.password = passwords::HashPassword("kozos");
  p.doctorStamp = "11111";
  p.substitutes[0] = {"Dr. Egy", "22222", passwords::HashPassword("kozos")};
  p.substitutes[2] = {"Dr. Három", "44444", "kozos"};  // clear: replaced after the login
  // When several entries match, the later one wins: the third substitute (index 2) beats the first
  // substitute and the main password, and a matching nurse beats them all. An upgrade is marked
  // only for the clear substitute value, not for the hashed ones.
  auto d = loginrules::Classify("kozos", "KOBAL", p, {});
  EXPECT_TRUE(d.accepted && d.substitute);
  EXPECT_EQ(d.substituteIndex, 2);
  EXPECT_EQ(d.stamp, "44444");
  EXPECT_FALSE(d.upgradePractice || d.upgradeSubstitute[0]);
  EXPECT_TRUE(d.upgradeSubstitute[2]);
  d = loginrules::Classify("kozos", "KOBAL", p, {{7, "Nővér", passwords::HashPassword("kozos")}});
  EXPECT_EQ(d.nurseIndex, 0);
  // An empty service code setting admits nobody.
  EXPECT_FALSE(loginrules::Classify("", "", p, {}).accepted);
}

// Two hashes of one password differ because each is salted. Verify tells a hash match (Yes) from a
// match against a clear stored value (YesLegacy), and the clear comparison trims the typed text.
// Empty or blank values never match. A hash with a count of 1 but empty salt and digest fails.
TEST(Passwords, SaltedHashesVerifyOnlyTheirPassword) {
  const QString h1 = passwords::HashPassword("titok"), h2 = passwords::HashPassword("titok");
  EXPECT_NE(h1, h2);  // salted
  EXPECT_FALSE(h1.contains("titok"));
  EXPECT_EQ(passwords::Verify("titok", h1), passwords::Match::Yes);
  EXPECT_EQ(passwords::Verify("Titok", h1), passwords::Match::No);
  EXPECT_EQ(passwords::Verify("", h1), passwords::Match::No);
  EXPECT_EQ(passwords::Verify(" titok ", "titok"), passwords::Match::YesLegacy);
  EXPECT_EQ(passwords::Verify("", ""), passwords::Match::No);
  EXPECT_EQ(passwords::Verify("  ", "  "), passwords::Match::No);
  EXPECT_EQ(passwords::Verify("x", passwords::kHashPrefix + "1$$"), passwords::Match::No);
  EXPECT_LE(h1.size(), passwords::kHashColumnWidth);
}

// The count of a stored hash is data: a damaged or planted one must not hold up the login.
TEST(Passwords, IterationCountsBeyondTheBoundNeverMatch) {
  const QString good = passwords::HashPassword("titok");
  // A stored hash is the prefix followed by count, salt and digest joined by '$'. Only the count
  // is replaced, so the salt and digest stay valid.
  const QStringList parts = good.mid(passwords::kHashPrefix.size()).split('$');
  for (const char* count : {"2147483647", "99999999", "0", "-5"}) {
    const QString stored = passwords::kHashPrefix + count + '$' + parts[1] + '$' + parts[2];
    // Counts far above the bound, including the largest int, as well as zero and negative counts,
    // must all give No.
    EXPECT_EQ(passwords::Verify("titok", stored), passwords::Match::No) << count;
  }
}

}  // namespace
