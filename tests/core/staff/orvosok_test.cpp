/*
 * Tests the doctor and nurse dialogs and the nurse password rules against a freshly built test
 * database. InputScript swaps in its own input-box backend for as long as it lives, answering each
 * prompt from a queue and putting the previous backend back when destroyed. StaffTest empties the
 * doctors table before each test and records message boxes through MessageScript. The tests drive
 * the dialogs through their click handlers or through buttons found by object name, then check the
 * widget state and read the database directly over a separate connection.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>
#include <deque>
#include <optional>

#include "core/adatok.h"
#include "core/staff/apolonokdlg.h"
#include "platform/ui/inputquery.h"
#include "core/login/loginrules.h"
#include "core/staff/orvosokdlg.h"
#include "core/login/passwords.h"
#include "core/staff/szemelyzet.h"
#include "platform/sql/sql.h"
#include "platform/ui/messages.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/programdir.h"

using platform::sql::Exec;
using platform::sql::Scalar;

namespace {

// Database name shared by the fresh-database setup, the data module and the direct connection in
// Db().
const char* const kOrvosokDb = "orvosok_test";

// Answers the input boxes in order; std::nullopt cancels one. Records the prompts.
class InputScript {
 public:
  // The backend records every prompt before anything else, so prompts also lists a box asked when
  // no answer was left. An empty queue fails the test and cancels the box; a nullopt entry cancels
  // without failing; otherwise the answer is written to value and true reports OK.
  InputScript() {
    previous_ = platform::ui::inputquery::SetBackend([this](const platform::ui::inputquery::Request& r, QString& value) {
      prompts.push_back(r.prompt);
      EXPECT_FALSE(answers_.empty()) << "unexpected input box " << r.prompt.toStdString();
      if (answers_.empty()) return false;
      std::optional<QString> a = answers_.front();
      answers_.pop_front();
      if (!a) return false;
      value = *a;
      return true;
    });
  }
  // Answers left over mean the dialog asked fewer boxes than were scripted. Restoring the previous
  // backend lets the tests open one script per scoped block, one after another.
  ~InputScript() {
    EXPECT_TRUE(answers_.empty()) << "input boxes not asked";
    platform::ui::inputquery::SetBackend(std::move(previous_));
  }
  // Returns itself so answers chain in the order the boxes are asked, for example
  // Answer("12345").Answer("Dr. Zöld Zoltán") for the stamp number and then the name.
  InputScript& Answer(std::optional<QString> a) {
    answers_.push_back(std::move(a));
    return *this;
  }
  QStringList prompts;

 private:
  std::deque<std::optional<QString>> answers_;
  platform::ui::inputquery::Backend previous_;
};

class StaffTest : public ::testing::Test {
 protected:
  // Emptying orvosok after the fresh setup means each test starts with no doctors, whatever the
  // fresh databases hold.
  void SetUp() override {
    testsupport::FreshAllDatabases(kOrvosokDb);
    testsupport::PointDataModuleAtTestServer(kOrvosokDb);
    Exec(Db(), "DELETE FROM orvosok");
  }
  // Every call opens the staff_admin connection to the test database; it is used for setup and
  // checks that go around the dialogs.
  static QSqlDatabase Db() { return testsupport::Connect("staff_admin", kOrvosokDb); }

  // Each test gets its own temporary program folder and its own record of message boxes.
  testsupport::TempProgramDir dir_;
  testsupport::MessageScript messages_;
};

TEST_F(StaffTest, DoctorsAreAddedSelectedAndDeletedWithoutTheirExams) {
  TOrvosokDlg dlg;
  dlg.FormShow();
  // With no doctor yet, delete and the exam panel are disabled and the new-exam panel is hidden.
  EXPECT_FALSE(testsupport::Child<QPushButton>(dlg, "OrvosTorlesBtn")->isEnabled());
  EXPECT_FALSE(testsupport::Child<QGroupBox>(dlg, "SzakPanel")->isEnabled());
  EXPECT_TRUE(testsupport::Child<QGroupBox>(dlg, "UjSzakPanel")->isHidden());

  {
    InputScript input;
    input.Answer("12345").Answer("Dr. Zöld Zoltán");
    dlg.UjOrvosBtnClick();
    // Exactly two boxes are asked, the stamp number first and the name second.
    EXPECT_EQ(input.prompts, (QStringList{"Orvos pecsétszáma:", "Orvos neve:"}));
  }
  // Once a doctor exists and is current, delete and the exam panel become enabled.
  EXPECT_TRUE(testsupport::Child<QPushButton>(dlg, "OrvosTorlesBtn")->isEnabled());
  EXPECT_TRUE(testsupport::Child<QGroupBox>(dlg, "SzakPanel")->isEnabled());
  {
    InputScript input;
    input.Answer("67890").Answer("Dr. Ábel Anna");
    dlg.UjOrvosBtnClick();
  }
  // Sorted by name, the new doctor current.
  ASSERT_EQ(dlg.Doctors().size(), 2);
  // Column 1 holds the name: "Dr. Ábel Anna" sorts before "Dr. Zöld Zoltán" and, as the doctor
  // just added, sits in current row 0.
  EXPECT_EQ(testsupport::Child<QTableWidget>(dlg, "OrvosGrid")->item(0, 1)->text(), "Dr. Ábel Anna");
  EXPECT_EQ(testsupport::Child<QTableWidget>(dlg, "OrvosGrid")->currentRow(), 0);
  {
    InputScript input;  // a cancelled name stores nothing
    input.Answer("11111").Answer(std::nullopt);
    dlg.UjOrvosBtnClick();
  }
  // The third doctor, whose name box was cancelled, left only the two earlier rows.
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM orvosok").toInt(), 2);

  // Exams of the current doctor (Dr. Ábel Anna).
  dlg.UjSzakBtnClick();
  // While the new-exam panel is open, the doctor panel is disabled; OK hides the panel and enables
  // the doctor panel again.
  EXPECT_FALSE(testsupport::Child<QGroupBox>(dlg, "UjSzakPanel")->isHidden());
  EXPECT_FALSE(testsupport::Child<QGroupBox>(dlg, "OrvosPanel")->isEnabled());
  dlg.UjSzakOKBtnClick();  // nothing chosen: nothing stored, the panel closes
  EXPECT_TRUE(testsupport::Child<QGroupBox>(dlg, "UjSzakPanel")->isHidden());
  EXPECT_TRUE(testsupport::Child<QGroupBox>(dlg, "OrvosPanel")->isEnabled());
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM user_szak").toInt(), 0);
  dlg.UjSzakBtnClick();
  // The exam is chosen the way the user would, by the index findText gives for its visible name.
  testsupport::Child<QComboBox>(dlg, "SzakvizsgaCombo")->setCurrentIndex(testsupport::Child<QComboBox>(dlg, "SzakvizsgaCombo")->findText("kardiológia"));
  dlg.UjSzakOKBtnClick();
  dlg.UjSzakBtnClick();
  testsupport::Child<QComboBox>(dlg, "SzakvizsgaCombo")->setCurrentIndex(testsupport::Child<QComboBox>(dlg, "SzakvizsgaCombo")->findText("háziorvostan"));
  dlg.UjSzakOKBtnClick();
  ASSERT_EQ(dlg.Exams().size(), 2);
  // The stored exam row is keyed by the doctor's stamp number and the exam name, and it carries
  // the exam code 12.
  EXPECT_EQ(Scalar(Db(), "SELECT szakkod FROM user_szak WHERE pecsetszam='67890' AND "
                         "szakvizsga='kardiológia'").toInt(), 12);
  // Deleting the exam in grid row 1 leaves one of the two.
  testsupport::Child<QTableWidget>(dlg, "SzakGrid")->setCurrentCell(1, 0);
  dlg.SzakTorlesBtnClick();
  ASSERT_EQ(dlg.Exams().size(), 1);
  // The other doctor has none.
  testsupport::Child<QTableWidget>(dlg, "OrvosGrid")->setCurrentCell(1, 0);
  // Making the other doctor current reloads Exams for that doctor alone.
  EXPECT_TRUE(dlg.Exams().isEmpty());

  // Deleting asks nothing and leaves the exams; the same stamp number shows them again.
  testsupport::Child<QTableWidget>(dlg, "OrvosGrid")->setCurrentCell(0, 0);
  // No question is asked and the exam rows in user_szak stay. Adding stamp number 67890 again
  // shows the kardiológia exam, because the exams are matched by stamp number.
  dlg.OrvosTorlesBtnClick();
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM orvosok").toInt(), 1);
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM user_szak").toInt(), 1);
  {
    InputScript input;
    input.Answer("67890").Answer("Dr. Ábel Anna");
    dlg.UjOrvosBtnClick();
  }
  ASSERT_EQ(dlg.Exams().size(), 1);
  EXPECT_EQ(dlg.Exams()[0].name, "kardiológia");
}

// The practice login is given the password "titok" and a substitute with stamp number 22222 and
// password "helyes1", both hashed. The first nurse, "Nagy Anna" with "apolo1", makes another
// nurse's password taken.
TEST_F(StaffTest, NursePasswordsAreCheckedAgainstEveryLoginPassword) {
  const QSqlDatabase db = Db();
  Exec(db, "UPDATE praxadat SET Jelszo=?, Helyettes1='Dr. Egy', Helyettes1Pecset='22222', "
           "Helyettes1Jelszo=?", {passwords::HashPassword("titok"), passwords::HashPassword("helyes1")});
  ASSERT_TRUE(szemelyzet::AddNurse(db, "Nagy Anna", "apolo1").isEmpty());
  struct Case {
    const char* name;
    const char* password;
    // The cases trace the rules. An empty name is refused, and so is an empty or all-blank
    // password. The practice password, the substitute's password, the substitute's stamp number
    // and another nurse's password with spaces around it are all refused as taken. "TITOK" is
    // stored, so the comparison looks at letter case.
    const char* refusal;  // nullptr: stored
  };
  const Case cases[] = {
      {"", "valami", szemelyzet::kNameEmpty},
      {"Kis Éva", "", szemelyzet::kPasswordEmpty},
      {"Kis Éva", "   ", szemelyzet::kPasswordEmpty},  // could never log in
      {"Kis Éva", "titok", szemelyzet::kPasswordTaken},
      {"Kis Éva", "helyes1", szemelyzet::kPasswordTaken},
      {"Kis Éva", "22222", szemelyzet::kPasswordTaken},  // a substitute's stamp number
      {"Kis Éva", " apolo1 ", szemelyzet::kPasswordTaken},
      {"Kis Éva", "TITOK", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / '" + c.password + "'");
    const QString refusal = szemelyzet::AddNurse(db, QString::fromUtf8(c.name), c.password);
    EXPECT_EQ(refusal, c.refusal ? QString::fromUtf8(c.refusal) : QString());
  }
  // Only "Kis Éva" / "TITOK" was stored, so the table holds two nurses.
  EXPECT_EQ(Scalar(db, "SELECT COUNT(*) FROM apolok").toInt(), 2);
  const QString stored = Scalar(db, "SELECT jelszo FROM apolok WHERE nev='Kis Éva'").toString();
  // The password is stored as a hash, not as the text typed.
  EXPECT_TRUE(passwords::IsHashed(stored));

  // A changed password: her own current one counts as taken.
  const int eva = Scalar(db, "SELECT apid FROM apolok WHERE nev='Kis Éva'").toInt();
  // Her own current password and another nurse's password are both refused; a new one is accepted
  // with an empty result.
  EXPECT_EQ(szemelyzet::ChangeNursePassword(db, eva, "TITOK"), szemelyzet::kPasswordTaken);
  EXPECT_EQ(szemelyzet::ChangeNursePassword(db, eva, "apolo1"), szemelyzet::kPasswordTaken);
  EXPECT_TRUE(szemelyzet::ChangeNursePassword(db, eva, "uj-eva").isEmpty());

  // The login finds her by the new password.
  const auto d = loginrules::Classify(" uj-eva", loginrules::ServiceCode(),
                                      loginrules::ReadPracticeLogin(db), loginrules::ReadNurses(db));
  // The typed text has a leading blank and still matches her. nurseIndex indexes the ReadNurses
  // list, and a negative value means no nurse matched.
  ASSERT_GE(d.nurseIndex, 0);
  EXPECT_EQ(loginrules::ReadNurses(db)[d.nurseIndex].apid, eva);
}

TEST_F(StaffTest, NursesDialogNeverShowsPasswords) {
  TApolonokDlg dlg;
  dlg.FormShow();
  auto* grid = testsupport::Child<QTableWidget>(dlg, "ApoloGrid");
  auto* password = testsupport::Child<QPushButton>(dlg, "JelszoBtn");
  // With no nurse in the grid, the password and delete buttons are disabled.
  EXPECT_FALSE(password->isEnabled());
  EXPECT_FALSE(testsupport::Child<QPushButton>(dlg, "TorlesBtn")->isEnabled());
  {
    InputScript input;
    input.Answer("Nagy Anna").Answer("apolo1");
    dlg.UjBtnClick();
    EXPECT_EQ(input.prompts, (QStringList{"Név:", "Jelszó:"}));
  }
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(grid->item(0, 0)->text(), "Nagy Anna");
  // Column 1 of the grid never holds the plain password.
  EXPECT_NE(grid->item(0, 1)->text(), "apolo1");
  EXPECT_TRUE(password->isEnabled());
  {
    InputScript input;  // a name left empty
    // Only one answer is scripted, so an empty name has to stop the dialog before it asks for the
    // password.
    input.Answer("");
    dlg.UjBtnClick();
  }
  EXPECT_EQ(messages_.Last().text, "A név nem maradhat üresen.");
  EXPECT_EQ(messages_.Last().caption, "Hiba!");
  {
    InputScript input;
    input.Answer("Kis Éva").Answer("apolo1");
    dlg.UjBtnClick();
  }
  EXPECT_EQ(messages_.Last().text, "Ilyen jelszó már van a rendszerben. Válasszon mást.");
  // The refused nurse adds no row.
  EXPECT_EQ(grid->rowCount(), 1);
  {
    InputScript input;
    input.Answer("masik");
    // The password button asks a single box and stores the new password hashed for the current
    // nurse.
    dlg.JelszoBtnClick();
  }
  EXPECT_TRUE(passwords::Matches("masik", Scalar(Db(), "SELECT jelszo FROM apolok").toString()));
  // Yes answers the delete confirmation in advance. Deleting the last nurse disables the password
  // button again.
  messages_.Yes();
  dlg.TorlesBtnClick();
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM apolok").toInt(), 0);
  EXPECT_FALSE(password->isEnabled());
}

TEST_F(StaffTest, DatabaseErrorsOfTheButtonsEndInTheErrorBox) {
  TOrvosokDlg doctors;
  doctors.FormShow();
  {
    InputScript input;
    input.Answer("12345").Answer("Dr. Zöld Zoltán");
    // Clicking the QPushButton goes through its signal connection, the way a user's click does,
    // not through a direct handler call.
    testsupport::Child<QPushButton>(doctors, "UjOrvosBtn")->click();
  }
  ASSERT_EQ(doctors.Doctors().size(), 1);
  // Dropping the table after the doctor is added makes the exam store fail in the database.
  Exec(Db(), "DROP TABLE user_szak");
  testsupport::Child<QPushButton>(doctors, "UjSzakBtn")->click();
  testsupport::Child<QComboBox>(doctors, "SzakvizsgaCombo")->setCurrentIndex(0);
  // The error must not escape the click: the handler shows one error box titled with the
  // application title.
  EXPECT_NO_THROW(testsupport::Child<QPushButton>(doctors, "UjSzakOKBtn")->click());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Error);
  EXPECT_EQ(messages_.Last().caption, platform::ui::ApplicationTitle());
  EXPECT_EQ(doctors.Doctors().size(), 1);  // the list keeps its contents

  messages_.Clear();
  TApolonokDlg nurses;
  nurses.FormShow();
  // The table is dropped after FormShow has loaded the grid. Both boxes are still asked, since
  // InputScript expects its queue to be emptied, so the failure comes after the name and password
  // are typed.
  Exec(Db(), "DROP TABLE apolok");
  {
    InputScript input;
    input.Answer("Nagy Anna").Answer("apolo1");
    EXPECT_NO_THROW(testsupport::Child<QPushButton>(nurses, "UjBtn")->click());
  }
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Error);
}

}  // namespace
